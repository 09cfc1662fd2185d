/* Physical port requests. */
#ifndef TVAL_PORT_H
#define TVAL_PORT_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The port's attributes; copied out only on status 0. */
int tval_port_get_attr(tval_t *ioc, tva_port_attr_t *attr);

/* The port's 336 bytes of statistics (FC or Ethernet counters); copied out
 * only on status 0. */
int tval_port_get_stats(tval_t *ioc, tva_port_stats_t *stats);

#endif
