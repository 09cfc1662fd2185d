/* Initiator-target nexus requests. */
#ifndef TVAL_ITNIM_H
#define TVAL_ITNIM_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Nexus attributes of (lpwwn, rpwwn); copied out only on status 0. */
int tval_itnim_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn,
                        tva_itnim_attr_t *attr);

/* Login statistics (tval_tva_itnim_stats) and I/O statistics
 * (tval_tva_itnim_iostats) of the nexus; record and table handed back only
 * on status 0. An lpwwn of 0 is sent as it is. */
int tval_itnim_get_itnstats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                            tva_itnim_stats_t *stats);
int tval_itnim_get_iostats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                           tva_itnim_iostats_t *iostats);
int tval_itnim_reset_stats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn);

/* The nexus's I/O profile with its latencies converted from clock units:
 * value * clock_res_mul / clock_res_div (64-bit, the product wrapping), an
 * unset minimum (all ones) as 0, the average divided by its count. Only the
 * buckets below index (at most TVA_IOBUCKET_MAX) are converted.
 * TVA_STATUS_IOPROFILE_OFF while profiling is off; TVA_STATUS_FAILED for a
 * clock_res_div of 0. Copied out only on status 0. */
int tval_itnim_get_ioprofile(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn,
                             tva_itnim_ioprofile_t *profile);
/* Converts a profile as the driver delivered it, in place (the part of
 * tval_itnim_get_ioprofile after the request). */
int tval_itnim_convert_ioprofile(tva_itnim_ioprofile_t *profile);

/* Bytes read plus bytes written (32-bit, wrapping) of an I/O statistics
 * record, found through its table by the counters' labels (an entry whose
 * offset lies outside the record is not read); 0 without a table or record. */
uint32_t tval_itnim_get_iothroughput(const tval_stats_t *desc, const tva_itnim_iostats_t *iostats);

#endif
