/* IP over FC of an FC function. */
#ifndef TVAL_IPFC_H
#define TVAL_IPFC_H

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Switch IP over FC (effective at the port's next start) and record the
 * switch in /etc/tva.conf: the driver's failure, else the configuration
 * cycle's result. */
int tval_ipfc_enable(tval_t *ioc);
int tval_ipfc_disable(tval_t *ioc);

/* Through /dev/tvaipfc; copied out only on status 0. The attributes'
 * eth_name need not end in a zero. */
int tval_ipfc_get_attr(tval_t *ioc, tva_ipfc_attr_t *attr);
int tval_ipfc_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_ipfc_stats_t *stats);
int tval_ipfc_reset_stats(tval_t *ioc);

#endif
