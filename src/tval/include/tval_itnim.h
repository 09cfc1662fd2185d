/* Initiator-target nexus requests. */
#ifndef TVAL_ITNIM_H
#define TVAL_ITNIM_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Nexus attributes of (lpwwn, rpwwn); copied out only on status 0. */
int tval_itnim_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn,
                        tva_itnim_attr_t *attr);

#endif
