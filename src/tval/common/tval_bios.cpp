/* The boot-over-SAN record of an FC port, kept by the adapter. */
#include <cstring>

#include "tval_adapter.h"
#include "tval_bios.h"
#include "tval_transport.h"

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
    if (cfg->enable == 1 && (cfg->speed == 0 || cfg->nbluns > TVA_BOOT_BLUNS))
        return TVA_STATUS_EINVAL;
    tva_ioctl_boot_t p = {};
    p.cfg = *cfg;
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
    if (attr.port_mode != TVA_MODE_HBA)
        p.cfg.speed = TVA_PORT_SPEED_AUTO;
    *cfg = p.cfg;
    return TVA_STATUS_OK;
}
