/* Requests about the fabric side of a storage function. */
#ifndef TVAL_FABRIC_H
#define TVAL_FABRIC_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The port WWNs of every logical port (base and virtual) of the function in
 * virtual fabric vf. On entry *count is the room at wwns, on status 0 the
 * number copied there: never more than the room, whatever count the driver
 * claims. TVA_STATUS_ENOMEM when the request cannot be allocated. */
int tval_fabric_get_lports(tval_t *ioc, uint16_t vf, wwn_t *wwns, int *count);

#endif
