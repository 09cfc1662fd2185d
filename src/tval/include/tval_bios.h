/* The boot-over-SAN record of an FC port, kept by the adapter. */
#ifndef TVAL_BIOS_H
#define TVAL_BIOS_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

#define TVAL_BOOT_CFG_VERSION 1

/* Checksum of a record: the exclusive-or of its 16-bit words. */
uint16_t tva_checksum_u16(const void *buf, size_t len);

/* Writes the record with its checksum. A record that enables boot with no
 * speed or more than 4 boot LUNs is TVA_STATUS_EINVAL. */
int tval_bios_cfg(tval_t *ioc, const tva_boot_cfg_t *cfg);
/* Reads the record. One that was never written (version other than 1) is
 * replaced on the adapter by the default record (boot enabled, auto speed),
 * which is returned. When the port does not run as an HBA the speed given
 * back is auto. Set only on status 0. */
int tval_bios_query(tval_t *ioc, tva_boot_cfg_t *cfg);

#endif
