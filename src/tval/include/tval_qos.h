/* Quality of service of an FC port. */
#ifndef TVAL_QOS_H
#define TVAL_QOS_H

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The QoS state and bandwidths; TVA_STATUS_QOS_FC_ONLY without a request
 * unless the function is FC. Copied out only on status 0. */
int tval_qos_get_attr(tval_t *ioc, tva_qos_attr_t *attr);

#endif
