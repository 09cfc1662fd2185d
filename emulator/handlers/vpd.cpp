/* Identity data of an adapter: the FRU VPD area and the manufacturing
 * request, which writes the MFG partition and, for the models that take
 * one, the ASIC block.
 *
 * The FRU VPD area is "fru_vpd_size" bytes (default 8192) starting out with
 * the scenario's "fru_vpd" (text or {"hex": ...}), 0xff after it.
 */
#include <algorithm>
#include <arpa/inet.h>

#include "tval_model.h"
#include "tvasim.h"

namespace tvasim {
namespace {

constexpr uint32_t kDefaultFruSize = 8192;

uint32_t fru_size(const Adapter &a)
{
    return a.setting<uint32_t>(key::fru_vpd_size, kDefaultFruSize);
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::vector<uint8_t> from_hex(const std::string &h)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < h.size(); i += 2) {
        int hi = hex_digit(h[i]), lo = hex_digit(h[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}

std::string to_hex(const std::vector<uint8_t> &b)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(b.size() * 2);
    for (uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

/* The whole area: the live contents once written, else the scenario's. */
std::vector<uint8_t> fru_area(const Adapter &a)
{
    std::vector<uint8_t> area;
    if (a.settings.is_object() && a.settings.contains(key::fru_vpd) && a.settings[key::fru_vpd].is_string()) {
        area = from_hex(a.settings[key::fru_vpd].get<std::string>());
    } else if (a.raw.is_object() && a.raw.contains(key::fru_vpd)) {
        const json &j = a.raw[key::fru_vpd];
        if (j.is_string())
            area.assign(j.get_ref<const std::string &>().begin(), j.get_ref<const std::string &>().end());
        else if (j.is_object() && j.contains("hex") && j["hex"].is_string())
            area = from_hex(j["hex"].get<std::string>());
    }
    area.resize(fru_size(a), 0xff);
    return area;
}

bool fru_range_ok(const Adapter &a, const tva_ioctl_fruvpd_t &p)
{
    uint64_t end = static_cast<uint64_t>(p.offset) + p.len;
    return p.len <= TVA_FRUVPD_CHUNK && end <= fru_size(a);
}

void fruvpd_get_max_size(Request &r, tva_ioctl_fruvpd_max_size_t &p)
{
    p.max_size = fru_size(*r.fn->adapter);
}

void fruvpd_read(Request &r, tva_ioctl_fruvpd_t &p)
{
    Adapter &a = *r.fn->adapter;
    if (!fru_range_ok(a, p)) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::vector<uint8_t> area = fru_area(a);
    std::memcpy(p.data, area.data() + p.offset, p.len);
}

void fruvpd_write(Request &r, tva_ioctl_fruvpd_t &p)
{
    Adapter &a = *r.fn->adapter;
    if (!fru_range_ok(a, p)) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::vector<uint8_t> area = fru_area(a);
    std::memcpy(area.data() + p.offset, p.data, p.len);
    a.set(key::fru_vpd, to_hex(area));
}

/* The ASIC block travels right after the record when the sender moved it
 * along, else wherever asic_block points. */
uint8_t *asic_data(Request &r, const tva_ioctl_flash_mfg_t &p)
{
    if (r.len >= sizeof(p) + p.asic_blen)
        return r.data + sizeof(p);
    return r.client_buffer(offsetof(tva_ioctl_flash_mfg_t, asic_block), p.asic_blen);
}

void mfg_update(Request &r, tva_ioctl_flash_mfg_t &p)
{
    Adapter &a = *r.fn->adapter;
    tva_mfg_block_t blk;
    std::memcpy(&blk, reinterpret_cast<const uint8_t *>(&p) + offsetof(tva_ioctl_flash_mfg_t, mfg_block), sizeof(blk));
    if (std::memcmp(blk.mfg_sig, "MFG", 3) != 0 || !tval_model_by_card_type(ntohl(blk.card_type))) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    ensure_flash(a);
    Partition *mfg = a.partition(TVA_FLASH_PART_MFG, 0);
    Partition *asic = a.partition(TVA_FLASH_PART_ASIC, 0);
    if (!mfg || mfg->size < sizeof(blk) || (p.asic_blen && (!asic || p.asic_blen > asic->size))) {
        p.status = TVA_STATUS_FLASH_BAD_LEN;
        return;
    }
    const uint8_t *block = p.asic_blen ? asic_data(r, p) : nullptr;
    if (p.asic_blen && !block) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&blk);
    mfg->data.assign(b, b + sizeof(blk));
    if (block)
        asic->data.assign(block, block + p.asic_blen);
}

TVASIM_HANDLER(FRUVPD_GET_MAX_SIZE, fruvpd_get_max_size);
TVASIM_HANDLER(FRUVPD_READ, fruvpd_read);
TVASIM_HANDLER(FRUVPD_WRITE, fruvpd_write);
TVASIM_HANDLER(MFG_UPDATE, mfg_update);

} // namespace
} // namespace tvasim
