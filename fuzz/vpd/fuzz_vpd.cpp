// The VPD display parser over any 512 bytes an adapter might report. The
// first input byte picks the vendor code; the image is exactly 512 bytes on
// the heap so that a read past it is caught.
#include <cstdlib>
#include <cstring>

#include "tval_vpd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const int vendors[] = {8, 16, 32, 248, 1, 7};
    int vendor = vendors[data[0] % 6];
    uint8_t *img = static_cast<uint8_t *>(calloc(1, TVAL_VPD_IMAGE_SIZE));
    if (!img)
        return 0;
    memcpy(img, data + 1, size - 1 < TVAL_VPD_IMAGE_SIZE ? size - 1 : TVAL_VPD_IMAGE_SIZE);
    int count = 0, oem = 0;
    if (tval_vpd_get_size(img, &count, &oem, vendor) == TVA_STATUS_OK && count > 0) {
        tval_vpd_name_value_t *pairs = static_cast<tval_vpd_name_value_t *>(calloc((size_t)count, sizeof(*pairs)));
        if (pairs) {
            if (tval_vpd_populate_params(img, vendor, pairs, count) == TVA_STATUS_OK)
                for (int i = 0; i < count; i++)
                    if (strnlen(pairs[i].name, sizeof(pairs[i].name)) == sizeof(pairs[i].name) ||
                        strnlen(pairs[i].value, sizeof(pairs[i].value)) == sizeof(pairs[i].value))
                        abort(); // every pair is a terminated text
            free(pairs);
        }
    }
    free(img);
    return 0;
}
