/* The boot records kept by the adapter: boot over SAN, pre-boot
 * configuration, network boot. */
#include <cstring>

#include "tval_adapter.h"
#include "tval_bios.h"
#include "tval_transport.h"

// XORs the buffer as 16-bit words in host byte order, leaving out an odd last byte; words 0x0102
// and 0x0304 give 0x0206.
uint16_t tva_checksum_u16(const void *buf, size_t len)
{
    const uint8_t *b = static_cast<const uint8_t *>(buf);
    uint16_t sum = 0;
    for (size_t i = 0; i + 1 < len; i += 2) {
        uint16_t w;
        memcpy(&w, b + i, sizeof(w));
        sum ^= w;
    }
    return sum;
}

int tval_bios_cfg(tval_t *ioc, const tva_boot_cfg_t *cfg)
{
    if (!cfg)
        return TVA_STATUS_EINVAL;
    // An enabled record needs a non-zero speed and at most TVA_BOOT_BLUNS boot LUNs; a disabled
    // one is sent unchecked.
    if (cfg->enable == 1 && (cfg->speed == 0 || cfg->nbluns > TVA_BOOT_BLUNS))
        return TVA_STATUS_EINVAL;
    tva_ioctl_boot_t p = {};
    p.cfg = *cfg;
    // The checksum field is zeroed first so its old value does not feed into the new sum.
    p.cfg.chksum = 0;
    p.cfg.chksum = tva_checksum_u16(&p.cfg, sizeof(p.cfg));
    return tval_send<TVA_IOCTL_BIOS_CFG>(ioc, &p);
}

int tval_bios_query(tval_t *ioc, tva_boot_cfg_t *cfg)
{
    if (!cfg)
        return TVA_STATUS_EINVAL;
    tva_ioctl_boot_t p = {};
    /* A read the driver failed says nothing of the record: writing the
     * default over it could wipe a valid boot configuration. */
    int rc = tval_send<TVA_IOCTL_BIOS_QUERY>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    // A record of another version is replaced: a default enabled record with automatic speed is
    // written and handed back, and the caller sees only that write's status.
    if (p.cfg.version != TVAL_BOOT_CFG_VERSION) {
        tva_boot_cfg_t def = {};
        def.version = TVAL_BOOT_CFG_VERSION;
        def.enable = 1;
        def.speed = TVA_PORT_SPEED_AUTO;
        rc = tval_bios_cfg(ioc, &def);
        if (rc == TVA_STATUS_OK)
            *cfg = def;
        return rc;
    }
    tva_ioc_attr_t attr;
    rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Outside HBA mode the stored speed is not reported; the caller always sees automatic speed.
    if (attr.port_mode != TVA_MODE_HBA)
        p.cfg.speed = TVA_PORT_SPEED_AUTO;
    *cfg = p.cfg;
    return TVA_STATUS_OK;
}

int tval_bios_pbc_query(tval_t *ioc, tva_boot_pbc_t *pbc)
{
    return tval_get<TVA_IOCTL_BIOS_PBC_QUERY>(ioc, pbc, &tva_ioctl_preboot_t::cfg);
}

/* ---- network boot ----------------------------------------------------------------- */

int tval_ethboot_cfg(tval_t *ioc, const tva_ethboot_cfg_t *cfg)
{
    if (!cfg)
        return TVA_STATUS_EINVAL;
    tva_ioctl_ethboot_t p = {};
    p.cfg = *cfg;
    p.cfg.chksum = 0;
    p.cfg.chksum = tva_checksum_u16(&p.cfg, sizeof(p.cfg));
    return tval_send<TVA_IOCTL_ETHBOOT_CFG>(ioc, &p);
}

int tval_ethboot_query(tval_t *ioc, tva_ethboot_cfg_t *cfg)
{
    if (!cfg)
        return TVA_STATUS_EINVAL;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Network boot is not offered in HBA mode.
    if (attr.port_mode == TVA_MODE_HBA)
        return TVA_STATUS_CMD_NOTSUPP;
    tva_ioctl_ethboot_t p = {};
    // The raw send leaves the reply status for this code to judge, so an error reply still hands
    // back the record along with tval_reply_status.
    rc = tval_send_raw<TVA_IOCTL_ETHBOOT_QUERY>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (p.cfg.version == TVAL_BOOT_CFG_VERSION || p.status != TVA_STATUS_OK) {
        *cfg = p.cfg;
        return tval_reply_status(TVA_IOCTL_ETHBOOT_QUERY, &p);
    }
    // Only an OK reply with a different version gets here; a record with just the version set is
    // written and returned.
    tva_ethboot_cfg_t def = {};
    def.version = TVAL_BOOT_CFG_VERSION;
    rc = tval_ethboot_cfg(ioc, &def);
    if (rc == TVA_STATUS_OK)
        *cfg = def;
    return rc;
}

namespace {

int ethboot_switch(tval_t *ioc, uint8_t on)
{
    tva_ethboot_cfg_t cfg;
    int rc = tval_ethboot_query(ioc, &cfg);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Asking for the state already set writes nothing and returns TVA_STATUS_ETHBOOT_ENABLED or
    // TVA_STATUS_ETHBOOT_DISABLED, neither of which is OK.
    if (cfg.enable == on)
        return on ? TVA_STATUS_ETHBOOT_ENABLED : TVA_STATUS_ETHBOOT_DISABLED;
    cfg.enable = on;
    return tval_ethboot_cfg(ioc, &cfg);
}

} // namespace

int tval_ethboot_enable(tval_t *ioc)
{
    return ethboot_switch(ioc, 1);
}

int tval_ethboot_disable(tval_t *ioc)
{
    return ethboot_switch(ioc, 0);
}

int tval_ethboot_vlan(tval_t *ioc, uint16_t vlan)
{
    tva_ethboot_cfg_t cfg;
    int rc = tval_ethboot_query(ioc, &cfg);
    // An unchanged VLAN returns OK without a write.
    if (rc != TVA_STATUS_OK || cfg.vlan == vlan)
        return rc;
    cfg.vlan = vlan;
    return tval_ethboot_cfg(ioc, &cfg);
}
