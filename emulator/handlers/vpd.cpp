/* Identity data of an adapter: the FRU VPD area and the manufacturing
 * request, which writes the MFG partition and, for the models that take
 * one, the ASIC block.
 *
 * The FRU VPD area is "fru_vpd_size" bytes (default 8192) starting out with
 * the scenario's "fru_vpd", 0xff after it.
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

/* The whole area: the live contents once written, else the scenario's,
 * erased (0xff) past them. */
std::vector<uint8_t> fru_area(const Adapter &a)
{
    std::vector<uint8_t> area = a.setting<std::vector<uint8_t>>(key::fru_vpd, {});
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
    a.set(key::fru_vpd, area);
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
    /* the ASIC block follows the record */
    const uint8_t *block =
        p.asic_blen ? r.data_area(sizeof(p), offsetof(tva_ioctl_flash_mfg_t, asic_block), p.asic_blen) : nullptr;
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
