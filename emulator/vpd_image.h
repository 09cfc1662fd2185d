/* VPD images as adapters carry them, built from scenario data: the PCI VPD
 * format (vendor codes from 8 on) with a correct "RV" checksum, and the three
 * OEM layouts (vendor codes 1, 2 and 3). */
#ifndef TVASIM_VPD_IMAGE_H
#define TVASIM_VPD_IMAGE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tvasim {

constexpr size_t kVpdImageSize = 512;

struct VpdKeyword {
    std::string kw;            /* two characters */
    std::vector<uint8_t> data; /* at most 255 bytes; "V0" data is padded to 16 */
};

/* 512 bytes: 0x82, the product name in 128 bytes, 0x90 and the length of the
 * read-only keywords, the keywords in the order given, "RV" with the byte that
 * makes every byte up to it add up to 0 (plus rv_adjust, to build a broken
 * image), the end tag 0x78 and zeros. False with a reason when they do not
 * fit. */
bool build_pci_vpd(const std::string &product, const std::vector<VpdKeyword> &keywords, int rv_adjust,
                   std::vector<uint8_t> &out, std::string &err);

/* 512 bytes laid out as the OEM view of vendor 1, 2 or 3, each named field
 * filled with its text (cut to the field, no terminator when it fills it).
 * False with a reason for an unknown vendor or field name. */
bool build_oem_vpd(int vendor, const std::vector<std::pair<std::string, std::string>> &fields,
                   std::vector<uint8_t> &out, std::string &err);

} // namespace tvasim

#endif
