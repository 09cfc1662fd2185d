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

/* LUN masking on and off. */
int tval_fcpim_lunmask_enable(tval_t *ioc);
int tval_fcpim_lunmask_disable(tval_t *ioc);

/* Adds or deletes the entry (*lpwwn, rpwwn, lun); lun is 8 bytes in wire
 * order. An *lpwwn of 0 stands for the function's base port: on status 0 it
 * holds the WWN the driver filled in. The host's SCSI layer hears of the
 * change: an add that reached the driver rescans the target's host; a
 * delete the driver accepted, with masking enabled, removes the LUN's SCSI
 * device (after a mask read whose failure is returned). Otherwise the
 * result is the driver's status; a host notification that cannot be made
 * is silent. */
int tval_fcpim_lunmask_add(tval_t *ioc, uint16_t vf, wwn_t *lpwwn, wwn_t rpwwn, const uint8_t lun[8]);
int tval_fcpim_lunmask_delete(tval_t *ioc, uint16_t vf, wwn_t *lpwwn, wwn_t rpwwn, const uint8_t lun[8]);

/* Empties the mask; with masking enabled the SCSI devices of the entries
 * that were in use are removed from the host once the driver accepted. The
 * mask is read first (its failure is returned, nothing sent). */
int tval_fcpim_lunmask_clear(tval_t *ioc);

#endif
