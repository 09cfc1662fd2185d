/* The boot-over-SAN record of an FC port. An adapter fresh from the factory
 * holds an erased record (all bytes 0xff) until the first write; a written
 * record must carry a good checksum (the exclusive-or of all its 16-bit
 * words is 0). Live setting of the function: "boot_cfg" (the record's
 * bytes). */
#include "tvasim.h"

namespace tvasim {

namespace {

void bios_query(Request &r, tva_ioctl_boot_t &p)
{
    std::memset(&p.cfg, 0xff, sizeof p.cfg);
    const json *j = r.fn->find(key::boot_cfg);
    if (!j || !j->is_array() || j->size() != sizeof p.cfg)
        return;
    uint8_t *b = reinterpret_cast<uint8_t *>(&p.cfg);
    for (size_t i = 0; i < sizeof p.cfg; i++)
        b[i] = (*j)[i].is_number_unsigned() ? (*j)[i].get<uint8_t>() : 0xff;
}

void bios_cfg(Request &r, tva_ioctl_boot_t &p)
{
    uint16_t sum = 0;
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&p.cfg);
    for (size_t i = 0; i < sizeof p.cfg; i += 2)
        sum ^= static_cast<uint16_t>(b[i] | b[i + 1] << 8);
    if (sum != 0) {
        p.status = TVA_STATUS_CHECKSUM_FAIL;
        return;
    }
    r.fn->set(key::boot_cfg, std::vector<uint8_t>(b, b + sizeof p.cfg));
}

TVASIM_HANDLER(BIOS_QUERY, bios_query);
TVASIM_HANDLER(BIOS_CFG, bios_cfg);

} // namespace

} // namespace tvasim
