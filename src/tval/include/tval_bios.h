/* The boot records kept by the adapter: boot over SAN and the pre-boot
 * configuration of an FC port, network boot of an Ethernet function. */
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
/* The pre-boot configuration; set only on status 0. */
int tval_bios_pbc_query(tval_t *ioc, tva_boot_pbc_t *pbc);

/* Network boot of an Ethernet function. The query answers
 * TVA_STATUS_CMD_NOTSUPP on a port running as an HBA; a record that was
 * never written is replaced on the adapter by the default one (disabled,
 * VLAN 0). A record the driver answered with a failing status is handed
 * back with that status. */
int tval_ethboot_cfg(tval_t *ioc, const tva_ethboot_cfg_t *cfg);
int tval_ethboot_query(tval_t *ioc, tva_ethboot_cfg_t *cfg);
/* TVA_STATUS_ETHBOOT_ENABLED or _DISABLED when it is so already. */
int tval_ethboot_enable(tval_t *ioc);
int tval_ethboot_disable(tval_t *ioc);
/* Writes the VLAN only when it differs from the stored one. */
int tval_ethboot_vlan(tval_t *ioc, uint16_t vlan);

#endif
