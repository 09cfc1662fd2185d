/* Remote port requests. */
#ifndef TVAL_RPORT_H
#define TVAL_RPORT_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Attributes of remote port rpwwn as local port lpwwn sees it; an lpwwn of
 * 0 is the physical port's. Copied out only on status 0. */
int tval_rport_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_rport_attr_t *attr);

/* SCSI host, bus (channel) and target of a remote port; filled only when the
 * status is 0. */
int tval_rport_get_scsi_address(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn,
                                uint32_t *host, uint32_t *bus, uint32_t *target);

/* The same for the remote port of a qualifier (its WWN and address), as
 * the remote port list gives them. */
int tval_rport_get_attr_by_qualifier(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, const tva_rport_qualifier_t *qual,
                                     tva_rport_attr_t *attr);

/* Counters of a remote port (tval_tva_rport_stats; record and table only on
 * status 0), and their reset. An lpwwn of 0 is the physical port's (its
 * attribute read's failure is returned). */
int tval_rport_get_stats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                         tva_rport_stats_t *stats);
int tval_rport_reset_stats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn);

/* Assigns a speed (enum tva_port_speed) to a remote port; the driver
 * answers TVA_STATUS_RPSC_ENABLED where the remote port tells its own. */
int tval_rport_set_speed(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, int speed);

/* The remote port's symbolic name as the fabric's name server has it
 * (GSPN_ID for the address rport_pid, held as in the attributes), asked
 * from local port lpwwn. TVA_STATUS_PORT_OFFLINE while the local port has
 * no address, TVA_STATUS_NO_FABRIC on a point-to-point link,
 * TVA_STATUS_FABRIC_RJT when the name server does not accept. The name is
 * copied bounded by what arrived and by its room, and terminated; an empty
 * answer leaves it as it was. */
int tval_get_rport_symname(tval_t *ioc, uint16_t vf_id, uint32_t rport_pid, wwn_t lpwwn, wwn_t rpwwn,
                           tva_rport_symname_t *name);

/* The remote port's link error status block (ELS RLS from the physical
 * port), descriptor tval_tva_rport_remote_link_stats.
 * TVA_STATUS_PORT_OFFLINE / TVA_STATUS_RPORT_OFFLINE while either end has
 * no address; TVA_STATUS_FAILED for anything but a whole accept. */
int tval_rport_get_remote_link_error_status(tval_t *ioc, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                                            tva_rport_remote_link_stats_t *stats);

#endif
