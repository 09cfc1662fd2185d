/* Virtual (NPIV) ports of a storage function: create and delete (through
 * the FC transport's sysfs files, recorded in /etc/tva.conf), start, stop
 * and their counters. */
#ifndef TVAL_VPORT_H
#define TVAL_VPORT_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_ioctl_stats.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Creates the virtual port cfg describes (a node WWN of 0 stands for the
 * function's own; roles 1, 4 or 5, else TVA_STATUS_FAILED) and records it
 * in /etc/tva.conf: the record's failure is returned. */
int tval_vport_create(tval_t *ioc, uint16_t vf_id, tva_lport_cfg_t *cfg);
/* Deletes it and removes its record. */
int tval_vport_delete(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn, wwn_t vnwwn);
int tval_vport_start(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn);
int tval_vport_stop(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn);
/* Counters and, in *desc, their table (tval_tva_vport_stats); both set
 * only on status 0. */
int tval_vport_get_stats(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn, const tval_stats_t **desc,
                         tva_vport_stats_t *stats);
int tval_vport_reset_stats(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn);
/* Attributes of the virtual port vpwwn; copied out only on status 0. */
int tval_vport_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn, tva_vport_attr_t *attr);
/* Display name of a virtual port state; "Unknown" outside the states the
 * driver defines. */
const char *tval_vport_get_state_name(int state);

#endif
