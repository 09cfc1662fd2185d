/* Target rate limiting of an FC port. */
#ifndef TVAL_RATELIM_H
#define TVAL_RATELIM_H

#include <cstdint>

#include "tva_status.h"
#include "tval.h"

typedef struct tval_trl_attr_s {
    uint8_t trlenabled;
    uint8_t trldefspeed; /* enum tva_port_speed */
} tval_trl_attr_t;

/* Whether rate limiting is on and its default speed, from the port
 * attributes; set only on status 0. */
int tval_ratelim_get_attr(tval_t *ioc, tval_trl_attr_t *trl);

/* Switch rate limiting (effective at the port's next start) and record the
 * switch in /etc/tva.conf. Enabling refuses a port with rate limiting on
 * already (TVA_STATUS_RLIM_EN), with QoS on (TVA_STATUS_ERROR_QOS_ENABLED)
 * or configured for loop (TVA_STATUS_TOPOLOGY_LOOP). */
int tval_ratelim_enable(tval_t *ioc);
int tval_ratelim_disable(tval_t *ioc);
/* The default speed (enum tva_port_speed) of remote ports whose speed is
 * unknown; recorded in /etc/tva.conf. */
int tval_ratelim_set_speed(tval_t *ioc, int speed);

#endif
