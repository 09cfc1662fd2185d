/* Ethernet port requests. */
#ifndef TVAL_ETHPORT_H
#define TVAL_ETHPORT_H

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The Ethernet port's attributes (state, speeds, MTU); copied out only on
 * status 0. */
int tval_ethport_get_attr(tval_t *ioc, tva_ethport_attr_t *attr);

#endif
