// The outer boot image file as any bytes. With the first input byte odd, the
// digest after "<hash>" in the second member is set to the first member's,
// so inputs also get past the hash check to the image archive and index.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "../scratch.h"
#include "tval_boot.h"

namespace {

size_t octal(const uint8_t *p, size_t n)
{
    size_t v = 0;
    for (size_t i = 0; i < n && p[i] >= '0' && p[i] <= '7'; i++)
        v = v * 8 + (p[i] - '0');
    return v;
}

// Puts the right digest after the second member's "<hash>", where the input
// has the room for it.
void fix_hash(std::vector<uint8_t> &f)
{
    if (f.size() < 512)
        return;
    size_t first = octal(&f[124], 12);
    if (first > f.size())
        return;
    size_t second = 512 + (first + 511) / 512 * 512;
    if (second + 512 > f.size())
        return;
    static const char tag[] = "<hash>";
    for (size_t i = second + 512; i + 6 + 32 <= f.size(); i++) {
        if (memcmp(&f[i], tag, 6) != 0)
            continue;
        char digest[32];
        tval_compute_md5_hash(first, &f[512], digest);
        memcpy(&f[i + 6], digest, 32);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        // The check writes its temporary archive to the working directory.
        if (chdir(FuzzScratchDir("bootimage").c_str()) != 0)
            abort();
        ready = true;
    }
    if (size == 0)
        return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1)
        fix_hash(file);
    FILE *out = fopen("image", "wb");
    if (!out || (!file.empty() && fwrite(file.data(), 1, file.size(), out) != file.size()) || fclose(out) != 0)
        abort();

    FILE *img = nullptr;
    int tmp_made = 0;
    char tmpname[256];
    int rc = tval_check_file_contains_tar("image", &img, &tmp_made, tmpname);
    if (rc == TVA_STATUS_OK) {
        if (!img)
            abort();
        tval_boot_image_t image;
        if (tval_populate_flash_data(img, &image) == TVA_STATUS_OK) {
            for (int c = 0; c < image.card_count; c++) {
                for (int p = 0; p < image.pcarddata[c].portcnt; p++)
                    (void)image.pcarddata[c].port[p];
                tval_boot_find_image(image.pimagefiledata, image.image_count, image.pcarddata[c].firmware_name);
            }
        }
        // As the update does in every outcome.
        tval_boot_image_free(&image);
    }
    if (img)
        fclose(img);
    if (tmp_made)
        unlink(tmpname);
    return 0;
}
