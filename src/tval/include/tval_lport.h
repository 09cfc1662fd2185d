/* Logical port requests. */
#ifndef TVAL_LPORT_H
#define TVAL_LPORT_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Attributes of the logical port pwwn of virtual fabric vf; copied out only
 * on status 0 (TVA_STATUS_UNKNOWN_LWWN for a WWN the function has not). */
int tval_lport_get_attr(tval_t *ioc, uint16_t vf, wwn_t pwwn, tva_lport_attr_t *attr);

/* Statistics of the logical port (tval_tva_lport_stats) and the I/O
 * statistics of its nexuses (tval_tva_itnim_iostats); the record and its
 * table are handed back only on status 0. A pwwn of 0 is sent as it is. */
int tval_lport_get_stats(tval_t *ioc, uint16_t vf, wwn_t pwwn, const tval_stats_t **desc,
                         tva_lport_stats_t *stats);
int tval_lport_get_iostats(tval_t *ioc, uint16_t vf, wwn_t pwwn, const tval_stats_t **desc,
                           tva_itnim_iostats_t *iostats);
int tval_lport_reset_stats(tval_t *ioc, uint16_t vf, wwn_t pwwn);

/* The remote ports the logical port sees, in one request with room for
 * *count entries: their port WWNs, or their whole qualifiers (WWN and
 * address). On status 0 *count is the number copied, never more than the
 * room whatever count the driver claims. TVA_STATUS_ENOMEM when the request
 * cannot be allocated. */
int tval_lport_get_rports(tval_t *ioc, uint16_t vf, wwn_t pwwn, wwn_t *rwwns, int *count);
int tval_lport_get_rport_qualifiers(tval_t *ioc, uint16_t vf, wwn_t pwwn, tva_rport_qualifier_t *quals,
                                    int *count);

#endif
