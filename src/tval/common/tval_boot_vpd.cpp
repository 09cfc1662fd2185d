/* VPD rebuilt after an option ROM update for models M11, M12 and M13: the
 * firmware version keyword follows the new boot code, and the M11 gets a
 * usable VPD even when its own is missing. */
#include <array>
#include <cstring>

#include "tval_boot.h"
#include "tval_model.h"

namespace {

// Appender that is usable in constant evaluation, so the template is built at compile time. pos is
// the next byte to write and advances by every byte written.
struct vpd_writer {
    std::array<uint8_t, TVAL_VPD_SIZE> b{};
    size_t pos = 0;

    constexpr void byte(uint8_t v) { b[pos++] = v; }
    /* len bytes: the text, then NULs. */
    constexpr void field(const char *s, size_t len)
    {
        for (size_t i = 0; i < len; i++)
            b[pos + i] = 0;
        // The copy stops at the text's NUL, so a short literal is never read past its end, and the
        // zeros written above remain as padding.
        for (size_t i = 0; i < len && s[i]; i++)
            b[pos + i] = (uint8_t)s[i];
        pos += len;
    }
    // Writes one VPD keyword entry: two name bytes, one length byte, then exactly len data bytes.
    // search_vpd_keyword walks entries in this layout.
    constexpr void keyword(const char *kw, uint8_t len, const char *data)
    {
        byte((uint8_t)kw[0]);
        byte((uint8_t)kw[1]);
        byte(len);
        field(data, len);
    }
};

// Builds the template: a 128-byte identifier string under tag 0x82, the 0x90 read-only area with
// its keywords, then RV and the 0x78 end tag. Tracing the sizes puts 0x90 at byte 131, RV at 366,
// its single data byte at 369 and 0x78 at 370.
constexpr std::array<uint8_t, TVAL_VPD_SIZE> build_m11_template()
{
    vpd_writer w;
    w.byte(0x82);
    w.byte(128);
    w.byte(0);
    w.field("Telvarn-M11 Dual Port 16Gb Fibre Channel Mezzanine Card", 128);
    w.byte(0x90);
    w.byte(TVAL_VPD_M11_VPDR_LEN);
    w.byte(0);
    w.keyword("V0", 16, "\x23");
    w.keyword("PN", 16, "TVM11-0A2B3C");
    w.keyword("EC", 16, "2");
    w.keyword("MN", 4, "1028");
    w.keyword("SN", 16, "ARC044SAMPLE");
    w.keyword("V1", 18, "DSV1028VPDR.VER1.0");
    w.keyword("V2", 14, "FFV02.03.00.00");
    w.keyword("V3", 4, "NPY2");
    w.keyword("V4", 4, "PMT2");
    w.keyword("V5", 39, "NMVTelvarn Communications Corporation");
    w.keyword("V6", 6, "DTINIC");
    w.keyword("V7", 43, "DCM" TVAL_VPD_DCM_TEXT);
    w.keyword("RV", 1, "");
    w.byte(0x78);
    uint8_t sum = 0;
    // Bytes 0 to 368 are summed, and byte 369, RV's data byte, is set so that bytes 0 to 369 total
    // 0 modulo 256.
    for (size_t i = 0; i < 369; i++)
        sum = (uint8_t)(sum + w.b[i]);
    w.b[369] = (uint8_t)(0x100 - sum);
    return w.b;
}

constexpr std::array<uint8_t, TVAL_VPD_SIZE> m11_template = build_m11_template();
// These assertions pin the tag positions, so a change in any field length stops the build instead
// of shifting the layout.
static_assert(m11_template[131] == 0x90);
static_assert(m11_template[TVAL_VPD_M11_SN_OFF] == 'A');
static_assert(m11_template[366] == 'R' && m11_template[367] == 'V');
static_assert(m11_template[370] == 0x78);

int vpd_end(const uint8_t *vpd)
{
    // The length is read little-endian from bytes 132 and 133.
    int end = 153 + (vpd[132] | (vpd[133] << 8));
    /* The length comes from the adapter; never search past the image. */
    return end > TVAL_VPD_SIZE ? TVAL_VPD_SIZE : end;
}

} // namespace

// Exported view of the compile-time template. tval_boot_build_vpd copies it when an M11's own VPD
// is not used.
const std::array<uint8_t, TVAL_VPD_SIZE> &dell_vpd_bin = m11_template;

// Walks entries from TVAL_VPD_KW_START, each 3 header bytes plus its data length. It returns 1
// with the data offset and length of the first entry with this name, and returns 0 when the next
// header would not fit before the end.
int search_vpd_keyword(const char kw[2], const uint8_t *vpd, int *offset, int *len)
{
    const int end = vpd_end(vpd);
    int off = TVAL_VPD_KW_START;
    while (off + 2 < end) {
        if (vpd[off] == (uint8_t)kw[0] && vpd[off + 1] == (uint8_t)kw[1] && off + 3 < end) {
            *offset = off + 3;
            *len = vpd[off + 2];
            return 1;
        }
        // For example, an entry with length 16 moves off forward by 19, to the next keyword.
        off += vpd[off + 2] + 3;
    }
    return 0;
}

// Tries V0 to V9 and then VA to VZ, and returns the first whose data starts with "FFV". In the
// template this is V2, with the offset at its 'F' and length 14.
int tval_vpd_find_fw_ver_offset(const uint8_t *vpd, int *offset, int *len)
{
    static const char suffixes[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const char *s = suffixes; *s; s++) {
        char kw[2] = {'V', *s};
        int off, n;
        if (!search_vpd_keyword(kw, vpd, &off, &n))
            continue;
        if (n >= 3 && off + 3 <= TVAL_VPD_SIZE && memcmp(vpd + off, "FFV", 3) == 0) {
            *offset = off;
            *len = n;
            return 1;
        }
    }
    return 0;
}

// Sets RV's first data byte so that bytes 0 through that byte sum to 0 modulo 256. A VPD without
// RV is left unchanged.
void tval_vpd_update_checksum(uint8_t *vpd)
{
    int off, len;
    if (!search_vpd_keyword("RV", vpd, &off, &len))
        return;
    vpd[off] = 0;
    uint8_t sum = 0;
    for (int i = 0; i <= off; i++)
        sum = (uint8_t)(sum + vpd[i]);
    vpd[off] = (uint8_t)(0 - sum);
}

void tval_update_adapter_falder1_sn(uint8_t *vpd, const char serial_num[12])
{
    // Exactly 12 bytes are copied with no terminator; the rest of the template's 16-byte SN field
    // stays as built.
    memcpy(vpd + TVAL_VPD_M11_SN_OFF, serial_num, 12);
}

void tval_check_and_update_falder1_vpdr_len(uint8_t *vpd)
{
    // The length byte at 132 is rewritten only when the first keyword is V0, as in the template
    // layout. Only this one byte is set.
    if (vpd[TVAL_VPD_KW_START] == 'V' && vpd[TVAL_VPD_KW_START + 1] == '0')
        vpd[132] = TVAL_VPD_M11_VPDR_LEN;
}

void tval_update_falder1_dcm(uint8_t *vpd)
{
    const size_t text_len = sizeof(TVAL_VPD_DCM_TEXT) - 1;
    // The scan tests every byte offset rather than keyword boundaries. The first V7 whose data
    // begins with "DCM" gets the text after those three letters replaced.
    for (size_t i = 0; i + 6 + text_len <= TVAL_VPD_SIZE; i++) {
        if (vpd[i] == 'V' && vpd[i + 1] == '7' && memcmp(vpd + i + 3, "DCM", 3) == 0) {
            memcpy(vpd + i + 6, TVAL_VPD_DCM_TEXT, text_len);
            return;
        }
    }
}

tval_vpd_model_t tval_boot_vpd_model(const char *model_descr, size_t size)
{
    const tval_model_t *m = tval_model_by_descr(model_descr, size);
    // A description with no known model is handled like any other card and gets
    // TVAL_VPD_MODEL_OTHER.
    switch (m ? m->card_type : 0) {
    case TVA_CARD_TYPE_M11: return TVAL_VPD_MODEL_M11;
    case TVA_CARD_TYPE_M12: return TVAL_VPD_MODEL_M12;
    case TVA_CARD_TYPE_M13: return TVAL_VPD_MODEL_M13;
    default: return TVAL_VPD_MODEL_OTHER;
    }
}

// Returns 1 after filling out, and 0 with out untouched for other models or for an M12 or M13
// without VPD. Edits follow a fixed order: FFV version, then the M11 DCM text, then the checksum,
// then the swap.
int tval_boot_build_vpd(tval_vpd_model_t model, uint32_t vpd_version, uint32_t vpd_len,
                        const uint8_t *vpd_data, const char serial_num[12],
                        const char fwver[TVAL_BOOT_FWVER_LEN], uint8_t out[TVAL_VPD_SIZE])
{
    switch (model) {
    case TVAL_VPD_MODEL_M11:
        // An M11 keeps its own VPD only at version 3 with data; otherwise it gets the template
        // with its serial number.
        if (vpd_version == 3 && vpd_len != 0) {
            memcpy(out, vpd_data, TVAL_VPD_SIZE);
        } else {
            memcpy(out, dell_vpd_bin.data(), TVAL_VPD_SIZE);
            tval_update_adapter_falder1_sn(out, serial_num);
        }
        tval_check_and_update_falder1_vpdr_len(out);
        break;
    case TVAL_VPD_MODEL_M12:
    case TVAL_VPD_MODEL_M13:
        if (vpd_len == 0)
            return 0;
        memcpy(out, vpd_data, TVAL_VPD_SIZE);
        break;
    default:
        return 0;
    }

    int off, len;
    if (tval_vpd_find_fw_ver_offset(out, &off, &len)) {
        // The characters after "FFV" are capped by the version length and the buffer end; for
        // example, len 14 gives 11 characters.
        int n = len - 3;
        if (n > TVAL_BOOT_FWVER_LEN)
            n = TVAL_BOOT_FWVER_LEN;
        if (n > TVAL_VPD_SIZE - (off + 3))
            n = TVAL_VPD_SIZE - (off + 3);
        if (n > 0 && memcmp(out + off + 3, fwver, (size_t)n) != 0)
            memcpy(out + off + 3, fwver, (size_t)n);
    }
    if (model == TVAL_VPD_MODEL_M11)
        tval_update_falder1_dcm(out);
    // The checksum is computed after every content edit so that it covers them.
    tval_vpd_update_checksum(out);
    if (model != TVAL_VPD_MODEL_M11)
        tval_swap32(out, TVAL_VPD_SIZE);
    return 1;
}
