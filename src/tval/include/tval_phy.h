/* The external PHY module of a converged port: attributes, statistics, and
 * its firmware, read and written through the port's function. */
#ifndef TVAL_PHY_H
#define TVAL_PHY_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Attribute status of a PHY. */
#define TVA_PHY_STATUS_GOOD 0
#define TVA_PHY_STATUS_NOT_PRESENT 1
#define TVA_PHY_STATUS_BAD 2

/* Bytes of PHY firmware that phy --read saves. */
#define TVAL_PHY_FW_READ_SIZE 4096

/* Exclusive-or of len bytes; a PHY image is sound when it is 0. */
uint8_t tva_checksum_u8(const uint8_t *buf, size_t len);

/* The PHY attributes of the port of ioc; copied only on status 0. */
int tval_phy_get_attr(tval_t *ioc, tva_phy_attr_t *attr);

/* The PHY counters and, in *desc, their table (tval_tva_phy_stats); both
 * set only on status 0. */
int tval_phy_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_phy_stats_t *stats);

/* Reads size bytes of PHY firmware into buf (to_file 0), or into the file
 * named by buf (to_file 1, created or truncated). Never more than size bytes
 * are taken from the answer, whatever length the driver reports; nothing is
 * stored when the request fails. */
int tval_phy_read(tval_t *ioc, void *buf, uint32_t size, int to_file);

/* Writes the image file to the PHY and reads it back, holding the adapter's
 * flash lock (TVA_STATUS_DEVBUSY when another writer keeps it): an image
 * whose bytes do not XOR to 0 is TVA_STATUS_CHECKSUM_FAIL and is never sent;
 * a read-back that differs is TVA_STATUS_FAILED. */
int tval_phy_update(tval_t *ioc, const char *file);

#endif
