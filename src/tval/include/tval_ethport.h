/* Ethernet port requests. */
#ifndef TVAL_ETHPORT_H
#define TVAL_ETHPORT_H

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* The Ethernet port's attributes (state, speeds, MTU); copied out only on
 * status 0. */
int tval_ethport_get_attr(tval_t *ioc, tva_ethport_attr_t *attr);
/* The port's transmit, receive and driver counters; copied out only on
 * status 0. */
int tval_ethport_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_ethport_stats_t *stats);
/* The configuration the port runs with; copied out only on status 0. */
int tval_ethport_get_cfg(tval_t *ioc, tva_ethport_cfg_t *cfg);
/* Clears the port's counters (the port statistics reset). */
int tval_ethport_reset_stats(tval_t *ioc);

#endif
