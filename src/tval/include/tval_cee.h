/* DCB (CEE) requests of a converged port. */
#ifndef TVAL_CEE_H
#define TVAL_CEE_H

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The DCB attributes of an FCoE or Ethernet function; an FC function is
 * TVA_STATUS_CMD_NOTSUPP without a request. The attributes are copied out
 * whenever the request reached the driver, whatever status it answered. */
int tval_cee_get_attr(tval_t *ioc, tva_cee_attr_t *attr);

#endif
