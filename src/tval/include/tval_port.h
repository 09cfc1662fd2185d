/* Physical port requests. */
#ifndef TVAL_PORT_H
#define TVAL_PORT_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* The port's attributes; copied out only on status 0. */
int tval_port_get_attr(tval_t *ioc, tva_port_attr_t *attr);

/* The port's 336 bytes of statistics (FC or Ethernet counters) and, in
 * *desc, their table (tval_tva_port_stats); both set only on status 0. */
int tval_port_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_port_stats_t *stats);

/* *flag = 1 when the port's mode is CNA, else 0: the mode it runs in
 * (current non-zero) or the one configured for the next start. */
int tval_port_is_cna(tval_t *ioc, int current, int *flag);

#endif
