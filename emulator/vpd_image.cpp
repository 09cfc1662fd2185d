/*
 * Builds 512-byte adapter VPD images for the emulator, in either the PCI layout or one of three
 * OEM struct layouts. Both builders fill a zeroed buffer and move it into out only on success, so
 * out is untouched whenever they return false with err set.
 */
#include "vpd_image.h"

#include <cstddef>
#include <cstring>

#include "tval_vpd.h"

namespace tvasim {

namespace {

constexpr size_t kProductLen = 128;
// 3 header bytes plus the 128-byte name puts the 0x90 tag at 131, its two length bytes at 132 and
// 133, and the keywords at 134.
constexpr size_t kKeywordStart = 134;
constexpr size_t kV0Len = 16;

struct OemField {
    int vendor;
    const char *name;
    size_t off, len;
};

// Offsets and sizes come from the vendor structs themselves, so each field lands exactly where
// that struct places it.
#define OEM_FIELD(v, type, f) {v, #f, offsetof(type, f), sizeof(type::f)}
const OemField oem_fields[] = {
    OEM_FIELD(1, ibm_vpd_data_t, Product_Description), OEM_FIELD(1, ibm_vpd_data_t, Part_Number),
    OEM_FIELD(1, ibm_vpd_data_t, ECL),                 OEM_FIELD(1, ibm_vpd_data_t, FRU),
    OEM_FIELD(1, ibm_vpd_data_t, sn),                  OEM_FIELD(2, qv_vpd_data_t, Product_Description),
    OEM_FIELD(2, qv_vpd_data_t, Part_Number),          OEM_FIELD(2, qv_vpd_data_t, EDC),
    OEM_FIELD(2, qv_vpd_data_t, sn),                   OEM_FIELD(2, qv_vpd_data_t, misc),
    OEM_FIELD(2, qv_vpd_data_t, MDC),                  OEM_FIELD(3, dell_vpd_data_t, Product_ID),
    OEM_FIELD(3, dell_vpd_data_t, Part_Number),        OEM_FIELD(3, dell_vpd_data_t, EDC),
    OEM_FIELD(3, dell_vpd_data_t, sn),
};
#undef OEM_FIELD

} // namespace

bool build_pci_vpd(const std::string &product, const std::vector<VpdKeyword> &keywords, int rv_adjust,
                   std::vector<uint8_t> &out, std::string &err)
{
    std::vector<uint8_t> b(kVpdImageSize, 0);
    b[0] = 0x82;
    b[1] = static_cast<uint8_t>(kProductLen);
    b[2] = 0;
    std::memcpy(b.data() + 3, product.data(), std::min(product.size(), kProductLen));
    b[131] = 0x90;
    size_t pos = kKeywordStart;
    for (const VpdKeyword &k : keywords) {
        std::vector<uint8_t> data = k.data;
        // The padding happens before the length check, so a short "V0" still takes 3 + 16 bytes of
        // room.
        if (k.kw == "V0" && data.size() < kV0Len)
            data.resize(kV0Len, 0);
        if (k.kw.size() != 2 || data.size() > 255) {
            err = "keyword \"" + k.kw + "\": two characters and at most 255 bytes of data expected";
            return false;
        }
        /* room for this keyword, "RV" and the end tag */
        if (pos + 3 + data.size() + 4 + 1 > kVpdImageSize) {
            err = "the keywords do not fit into 512 bytes";
            return false;
        }
        b[pos] = static_cast<uint8_t>(k.kw[0]);
        b[pos + 1] = static_cast<uint8_t>(k.kw[1]);
        b[pos + 2] = static_cast<uint8_t>(data.size());
        std::memcpy(b.data() + pos + 3, data.data(), data.size());
        pos += 3 + data.size();
    }
    b[pos] = 'R';
    b[pos + 1] = 'V';
    b[pos + 2] = 1;
    const size_t rv = pos + 3;
    const size_t end = rv + 1;
    // The length runs from 134 through the checksum byte: with no keywords, RV sits at 134, rv is
    // 137, end is 138, giving 4.
    b[132] = static_cast<uint8_t>((end - kKeywordStart) & 0xff);
    b[133] = static_cast<uint8_t>((end - kKeywordStart) >> 8);
    // The length bytes are written first because the checksum covers them.
    uint8_t sum = 0;
    for (size_t i = 0; i < rv; i++)
        sum = static_cast<uint8_t>(sum + b[i]);
    // If bytes 0 to rv-1 add up to 0x37, this stores 0xC9, so the total through rv is 0, or
    // rv_adjust modulo 256.
    b[rv] = static_cast<uint8_t>(0 - sum + rv_adjust);
    b[end] = 0x78;
    out = std::move(b);
    return true;
}

bool build_oem_vpd(int vendor, const std::vector<std::pair<std::string, std::string>> &fields,
                   std::vector<uint8_t> &out, std::string &err)
{
    if (vendor < 1 || vendor > 3) {
        err = "OEM fields exist for vendors 1, 2 and 3 only";
        return false;
    }
    std::vector<uint8_t> b(kVpdImageSize, 0);
    for (const auto &[name, text] : fields) {
        const OemField *f = nullptr;
        // The last matching entry wins.
        for (const OemField &o : oem_fields)
            if (o.vendor == vendor && name == o.name)
                f = &o;
        if (!f) {
            err = "vendor " + std::to_string(vendor) + " has no field \"" + name + "\"";
            return false;
        }
        // A repeated name overwrites the earlier text, and bytes not covered by any field stay
        // zero.
        std::memcpy(b.data() + f->off, text.data(), std::min(text.size(), f->len));
    }
    out = std::move(b);
    return true;
}

} // namespace tvasim
