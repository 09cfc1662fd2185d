/* The boot records of the adapter. An adapter fresh from the factory holds
 * erased records (all bytes 0xff) until the first write; a written record
 * must carry a good checksum (the exclusive-or of all its 16-bit words is
 * 0), else the write is refused with TVA_STATUS_CHECKSUM_FAIL.
 *
 * Live settings of a function: "boot_cfg" (the boot-over-SAN record's
 * bytes, storage functions), "ethboot_cfg" (the network boot record's
 * bytes, Ethernet functions). Scenario key of a storage function: "pbc",
 * the pre-boot configuration ({"enable": false, "speed": 15, "topology": 5,
 * "luns": [{"pwwn": "...", "lun": n}], at most 8}). */
#include "tvasim.h"

namespace tvasim {

namespace {

/* The stored record's bytes, or the erased record. */
template <class T> void read_record(const Function &fn, const char *k, T &rec)
{
    std::memset(&rec, 0xff, sizeof rec);
    const json *j = fn.find(k);
    if (!j || !j->is_array() || j->size() != sizeof rec)
        return;
    uint8_t *b = reinterpret_cast<uint8_t *>(&rec);
    for (size_t i = 0; i < sizeof rec; i++)
        b[i] = (*j)[i].is_number_unsigned() ? (*j)[i].get<uint8_t>() : 0xff;
}

template <class T> void write_record(Function &fn, const char *k, const T &rec, uint32_t &status)
{
    uint16_t sum = 0;
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&rec);
    for (size_t i = 0; i < sizeof rec; i += 2)
        sum ^= static_cast<uint16_t>(b[i] | b[i + 1] << 8);
    if (sum != 0) {
        status = TVA_STATUS_CHECKSUM_FAIL;
        return;
    }
    fn.set(k, std::vector<uint8_t>(b, b + sizeof rec));
}

void bios_query(Request &r, tva_ioctl_boot_t &p)
{
    read_record(*r.fn, key::boot_cfg, p.cfg);
}

void bios_cfg(Request &r, tva_ioctl_boot_t &p)
{
    write_record(*r.fn, key::boot_cfg, p.cfg, p.status);
}

void bios_pbc_query(Request &r, tva_ioctl_preboot_t &p)
{
    tva_boot_pbc_t &c = p.cfg;
    std::memset(&c, 0, sizeof c);
    c.speed = TVA_PORT_SPEED_AUTO;
    c.topology = TVA_PORT_TOPOLOGY_P2P;
    const json *j = r.fn->find("pbc");
    if (!j || !j->is_object())
        return;
    c.enable = j->value("enable", false);
    c.speed = j->value("speed", c.speed);
    c.topology = j->value("topology", c.topology);
    if (const auto it = j->find("luns"); it != j->end() && it->is_array()) {
        for (const json &l : *it) {
            if (c.nbluns == TVA_PBC_BLUNS || !l.is_object())
                break;
            tva_boot_bootlun_t &b = c.pblun[c.nbluns++];
            Wwn w{};
            parse_wwn(l.value("pwwn", std::string()), w);
            b.pwwn = to_wwn_t(w);
            const uint64_t lun = l.value("lun", uint64_t{0});
            b.lun[0] = static_cast<uint8_t>(lun >> 8);
            b.lun[1] = static_cast<uint8_t>(lun);
        }
    }
}

/* Network boot belongs to the Ethernet functions. */
void ethboot_query(Request &r, tva_ioctl_ethboot_t &p)
{
    if (eth_only(r))
        read_record(*r.fn, "ethboot_cfg", p.cfg);
}

void ethboot_cfg(Request &r, tva_ioctl_ethboot_t &p)
{
    if (!eth_only(r))
        return;
    if (p.cfg.vlan > 4094) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    write_record(*r.fn, "ethboot_cfg", p.cfg, p.status);
}

TVASIM_HANDLER(BIOS_QUERY, bios_query);
TVASIM_HANDLER(BIOS_CFG, bios_cfg);
TVASIM_HANDLER(BIOS_PBC_QUERY, bios_pbc_query);
TVASIM_HANDLER(ETHBOOT_QUERY, ethboot_query);
TVASIM_HANDLER(ETHBOOT_CFG, ethboot_cfg);

} // namespace

} // namespace tvasim
