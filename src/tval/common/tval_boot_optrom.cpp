/* Option ROM chains: device-id patching, checksums and the boot-code version
 * text taken from the first x86 image. */
#include <cstring>

#include "tva_ioctl.h"
#include "tval_boot.h"

// Per-thread text of TVAL_BOOT_FWVER_LEN characters plus a terminator. capture_version fills it
// and tval_boot_reset_fwver resets it, so update work running on different threads keeps separate
// versions.
thread_local char tval_boot_curr_fwver[TVAL_BOOT_FWVER_LEN + 1];
// Set by the first capture on this thread. While it is set, later x86 images and later calls skip
// the capture, until tval_boot_reset_fwver clears it.
static thread_local bool fwver_captured;

void tval_boot_reset_fwver(void)
{
    // The buffer is filled with '0' characters rather than NULs, so a version that was never
    // captured still reads as a full-length run of zeros.
    memset(tval_boot_curr_fwver, '0', TVAL_BOOT_FWVER_LEN);
    tval_boot_curr_fwver[TVAL_BOOT_FWVER_LEN] = '\0';
    fwver_captured = false;
}

bool tval_boot_devid_patchable(uint16_t devid)
{
    // Only these four ids are written into each image's PCI data structure and x86 PnP header. For
    // any other id the walk rewrites checksums only.
    return devid == TVA_PCI_DEVICE_GEN2_CNA || devid == TVA_PCI_DEVICE_GEN1_CNA || devid == TVA_PCI_DEVICE_GEN2_FC ||
           devid == TVA_PCI_DEVICE_GEN2_REV2;
}

void tval_swap32(uint8_t *buf, size_t len)
{
    // Each complete 4-byte group is reversed in place, and a remainder shorter than 4 bytes is
    // left alone. For example, len 10 swaps bytes 0-3 and 4-7 and keeps bytes 8-9.
    for (size_t i = 0; i + 4 <= len; i += 4) {
        uint8_t b0 = buf[i], b1 = buf[i + 1];
        buf[i] = buf[i + 3];
        buf[i + 1] = buf[i + 2];
        buf[i + 2] = b1;
        buf[i + 3] = b0;
    }
}

static uint8_t sum8(const uint8_t *p, size_t n)
{
    // The sum is taken modulo 256. The image and PnP checksums below are set so that the covered
    // bytes total 0 under this sum.
    uint8_t s = 0;
    for (size_t i = 0; i < n; i++)
        s = (uint8_t)(s + p[i]);
    return s;
}

/* "2.3.0.0" with its NUL becomes "02.03.00.00" and a NUL. */
static void capture_version(const uint8_t ver[8])
{
    // Indices 0 to 11 are written. The eighth source byte, the version's own NUL, lands at index
    // 11 and ends the text there.
    for (int i = 0; i < 4; i++) {
        tval_boot_curr_fwver[3 * i] = '0';
        tval_boot_curr_fwver[3 * i + 1] = (char)ver[2 * i];
        tval_boot_curr_fwver[3 * i + 2] = (char)ver[2 * i + 1];
    }
    // The flag makes only the first x86 image seen since the last reset supply the version.
    fwver_captured = true;
}

/* True when [off, off + len) lies inside [0, size). */
static bool fits(size_t off, size_t len, size_t size)
{
    // The check is written as len <= size - off, after off <= size, so off + len is never formed
    // and cannot wrap. For example, off 10, len SIZE_MAX, size 100 is refused.
    return off <= size && len <= size - off;
}

// Walks a chain of option ROM images. Each image header points to its PCI data structure, whose
// imglen, in 512-byte units, gives the start of the next image. The walk returns OK at the
// last-image bit and BAD_BOOT_CODE when any structure would leave the buffer.
int tval_update_device_id_chksum(uint8_t *buf, size_t size, uint16_t devid, int capture)
{
    const bool patch = tval_boot_devid_patchable(devid);
    size_t off = 0;

    for (;;) {
        // A chain whose final image lacks the last-image bit runs past the end of the buffer and
        // is refused here.
        if (off >= size)
            return TVA_STATUS_BAD_BOOT_CODE;
        /* Every pointer in the chain comes from the file, so each structure
         * is checked to lie inside the buffer before it is touched. */
        pci_optrom_hdr_t rom;
        if (!fits(off, sizeof(rom), size))
            return TVA_STATUS_BAD_BOOT_CODE;
        memcpy(&rom, buf + off, sizeof(rom));

        // pcids is relative to the start of the current image, not to the start of the buffer.
        size_t ds_off = off + rom.pcids;
        pci_3_0_ds_t ds;
        if (!fits(ds_off, sizeof(ds), size))
            return TVA_STATUS_BAD_BOOT_CODE;
        memcpy(&ds, buf + ds_off, sizeof(ds));
        // For example, imglen 64 gives 32768 bytes. A zero length would keep off unchanged and
        // repeat the same image forever, so zero is refused.
        size_t imglen = (size_t)ds.imglen * 512;
        if (imglen == 0 || !fits(off, imglen, size))
            return TVA_STATUS_BAD_BOOT_CODE;

        if (patch) {
            ds.devid = devid;
            // Only the two devid bytes are written back; the rest of the structure in the buffer
            // is untouched.
            memcpy(buf + ds_off + offsetof(pci_3_0_ds_t, devid), &ds.devid, sizeof(ds.devid));
        }

        if (ds.codetype == TVAL_OPTROM_CODETYPE_X86) {
            if (capture && !fwver_captured) {
                size_t voff = off + rom.verptr;
                if (!fits(voff, 8, size))
                    return TVA_STATUS_BAD_BOOT_CODE;
                capture_version(buf + voff);
            }
            // Without patching, the first x86 image ends the walk before its checksum byte is
            // rewritten, and images after it are not visited.
            if (!patch)
                return TVA_STATUS_OK;
            size_t pnp_off = off + rom.pnphdr;
            pnp_hdr_t pnp;
            if (!fits(pnp_off, sizeof(pnp), size))
                return TVA_STATUS_BAD_BOOT_CODE;
            memcpy(&pnp, buf + pnp_off, sizeof(pnp));
            // pnp.len counts 16-byte units, and the checksum below covers that many bytes.
            size_t pnp_len = (size_t)pnp.len * 16;
            if (!fits(pnp_off, pnp_len, size))
                return TVA_STATUS_BAD_BOOT_CODE;
            // The id is stored little-endian at bytes 12 and 13 of the PnP header.
            buf[pnp_off + 12] = (uint8_t)devid;
            buf[pnp_off + 13] = (uint8_t)(devid >> 8);
            buf[pnp_off + offsetof(pnp_hdr_t, cksum)] = 0;
            // The checksum byte is zeroed before summing so its old value does not count. The byte
            // is then set to the two's complement; for example, a sum of 0x37 gives 0xC9.
            buf[pnp_off + offsetof(pnp_hdr_t, cksum)] = (uint8_t)(0x100 - sum8(buf + pnp_off, pnp_len));
        }

        // The final byte of each image is its checksum byte, set the same way so the whole image
        // sums to 0 modulo 256.
        uint8_t *last = buf + off + imglen - 1;
        *last = 0;
        *last = (uint8_t)(0x100 - sum8(buf + off, imglen));

        off += imglen;
        // This indicator bit marks the final image of the chain.
        if (ds.indr & TVAL_OPTROM_LAST_IMAGE)
            return TVA_STATUS_OK;
    }
}
