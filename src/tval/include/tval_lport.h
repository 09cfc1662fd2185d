/* Logical port requests. */
#ifndef TVAL_LPORT_H
#define TVAL_LPORT_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Attributes of the logical port pwwn of virtual fabric vf; copied out only
 * on status 0 (TVA_STATUS_UNKNOWN_LWWN for a WWN the function has not). */
int tval_lport_get_attr(tval_t *ioc, uint16_t vf, wwn_t pwwn, tva_lport_attr_t *attr);

#endif
