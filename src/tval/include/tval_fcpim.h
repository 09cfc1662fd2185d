/* Initiator mode requests: LUN masking, profiling, tuning. */
#ifndef TVAL_FCPIM_H
#define TVAL_FCPIM_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Longest path time-out in seconds, deepest queue. */
#define TVAL_FCPIM_PATHTOV_MAX 60
#define TVAL_FCPIM_QDEPTH_MAX 2000

/* The function's LUN mask: the whole payload, copied out only on status 0. */
int tval_fcpim_lunmask_query(tval_t *ioc, tva_ioctl_fcpim_lunmask_query_t *out);

/* Path time-out in seconds (above TVAL_FCPIM_PATHTOV_MAX:
 * TVA_STATUS_EINVAL_TOV, nothing sent) and queue depth (above
 * TVAL_FCPIM_QDEPTH_MAX: TVA_STATUS_EINVAL_QDEPTH). Once the driver took the
 * value it is recorded in /etc/tva.conf; the result is then the load's or
 * the sync's. */
int tval_fcpim_fast_failover(tval_t *ioc, uint32_t seconds);
int tval_fcpim_qdepth(tval_t *ioc, uint32_t depth);

/* I/O statistics of the function's whole initiator module
 * (tval_tva_itnim_iostats; record and table only on status 0), and their
 * reset. */
int tval_fcpim_get_modstats(tval_t *ioc, const tval_stats_t **desc, tva_itnim_iostats_t *iostats);
int tval_fcpim_clr_modstats(tval_t *ioc);

/* I/O profiling on and off. */
int tval_fcpim_profile_on(tval_t *ioc);
int tval_fcpim_profile_off(tval_t *ioc);

/* The I/O throttle record (copied out only on status 0), and a new
 * configured value (effective when the adapter next starts). */
int tval_fcpim_throttle_query(tval_t *ioc, tva_defs_fcpim_throttle_t *throttle);
int tval_fcpim_throttle_set(tval_t *ioc, uint16_t value);

#endif
