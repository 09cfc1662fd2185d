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

#endif
