/* Quality of service of an FC port. */
#ifndef TVAL_QOS_H
#define TVAL_QOS_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Every operation here is TVA_STATUS_QOS_FC_ONLY without a request unless
 * the function is FC. */

/* The QoS state and bandwidths; copied out only on status 0. */
int tval_qos_get_attr(tval_t *ioc, tva_qos_attr_t *attr);
/* The virtual channels' credits and priorities; copied out only on status 0. */
int tval_qos_get_vc_attr(tval_t *ioc, tva_qos_vc_attr_t *attr);
/* The QoS counters in the port statistics union, their table in *desc
 * (tval_tva_fcport_stats); set only on status 0. */
int tval_qos_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_fcport_stats_t *stats);
int tval_qos_reset_stats(tval_t *ioc);

/* Switch QoS (effective at the port's next start) and record the switch in
 * /etc/tva.conf. Enabling refuses a port with QoS on already
 * (TVA_STATUS_QOS_ENABLED), with rate limiting on
 * (TVA_STATUS_ERROR_TRL_ENABLED) or configured for loop
 * (TVA_STATUS_TOPOLOGY_LOOP). */
int tval_qos_enable(tval_t *ioc);
int tval_qos_disable(tval_t *ioc);

/* The high, medium and low priorities' bandwidths in percent; refused with
 * TVA_STATUS_ERROR_TRL_ENABLED while rate limiting is on. Not recorded. */
int tval_qos_set_bw(tval_t *ioc, uint8_t high, uint8_t med, uint8_t low);

#endif
