// A 512-byte VPD image of any content (the input, zero-padded), walked for
// keywords and fixed up as the boot update does. A keyword found has its data
// inside the image (its length byte is the image's word, for the user to
// clamp); after a VPD is built its bytes up to the "RV" checksum byte add up
// to 0.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tval_boot.h"

namespace {

void inside(int found, int offset, int len)
{
    if (found && (offset < 0 || offset >= TVAL_VPD_SIZE || len < 0 || len > 255))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Byte 0: the model and VPD version for the build; bytes 1-2: a keyword;
    // the rest: the image.
    if (size < 3)
        return 0;
    uint8_t vpd[TVAL_VPD_SIZE] = {};
    memcpy(vpd, data + 3, size - 3 < sizeof vpd ? size - 3 : sizeof vpd);
    const char kw[2] = {(char)data[1], (char)data[2]};

    int offset = -1, len = -1;
    int found = search_vpd_keyword(kw, vpd, &offset, &len);
    inside(found, offset, len);
    found = tval_vpd_find_fw_ver_offset(vpd, &offset, &len);
    inside(found, offset, len);

    uint8_t work[TVAL_VPD_SIZE];
    memcpy(work, vpd, sizeof work);
    tval_check_and_update_falder1_vpdr_len(work);
    tval_update_falder1_dcm(work);
    tval_vpd_update_checksum(work);

    static const char serial[12] = {'T', 'V', 'A', '0', '0', '0', '0', '0', '0', '0', '0', '1'};
    static const char fwver[TVAL_BOOT_FWVER_LEN] = {'0', '3', '.', '0', '3', '.', '0', '0', '.', '0', '0'};
    uint8_t out[TVAL_VPD_SIZE];
    tval_vpd_model_t model = (tval_vpd_model_t)(data[0] & 3);
    if (tval_boot_build_vpd(model, (data[0] >> 2) & 3, data[0] >> 4, vpd, serial, fwver, out) == 1) {
        // Models other than M11 are written byte-swapped; the sum is taken
        // before that swap.
        if (model != TVAL_VPD_MODEL_M11)
            tval_swap32(out, sizeof out);
        int rv_off, rv_len;
        if (search_vpd_keyword("RV", out, &rv_off, &rv_len)) {
            uint8_t sum = 0;
            for (int i = 0; i <= rv_off && i < TVAL_VPD_SIZE; i++)
                sum = (uint8_t)(sum + out[i]);
            if (sum != 0)
                abort();
        }
    }
    return 0;
}
