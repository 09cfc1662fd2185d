/* Remote port requests. */
#ifndef TVAL_RPORT_H
#define TVAL_RPORT_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Attributes of remote port rpwwn as local port lpwwn sees it; an lpwwn of
 * 0 is the physical port's. Copied out only on status 0. */
int tval_rport_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_rport_attr_t *attr);

/* SCSI host, bus (channel) and target of a remote port; filled only when the
 * status is 0. */
int tval_rport_get_scsi_address(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn,
                                uint32_t *host, uint32_t *bus, uint32_t *target);

#endif
