/* The manufacturing block update. */
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "tval_flash.h"
#include "tval_mfg.h"
#include "tval_model.h"
#include "tval_transport.h"

namespace {

/* Capability mask bit -> the block's "y" byte. */
struct cap_byte {
    uint32_t bit;
    // Each entry pairs a cap_mask bit with the block byte that is set to 'y' when that bit is
    // present.
    uint8_t tva_mfg_block_t::*field;
};
const cap_byte cap_bytes[] = {
    {TVAL_CAP_NIC, &tva_mfg_block_t::cap_nic},     {TVAL_CAP_CNA, &tva_mfg_block_t::cap_cna},
    {TVAL_CAP_HBA, &tva_mfg_block_t::cap_hba},     {TVAL_CAP_FC16G, &tva_mfg_block_t::cap_fc16g},
    {TVAL_CAP_SRIOV, &tva_mfg_block_t::cap_sriov}, {TVAL_CAP_MEZZ, &tva_mfg_block_t::cap_mezz},
};

// Clears all of dst, then copies at most min(max, N) bytes of src: with N 16, max 11 and a
// 20-character src, dst gets 11 characters and 5 zero bytes.
template <size_t N> void put_text(char (&dst)[N], const char *src, size_t max)
{
    size_t len = strnlen(src, max < N ? max : N);
    memset(dst, 0, N);
    memcpy(dst, src, len);
}

} // namespace

int tval_mfg_update(tval_t *ioc, const char *serial, const char *partnum, wwn_t wwn,
                    const mac_t *mac, uint32_t card_type, uint32_t nports,
                    const char *card_type_text, uint32_t cap_mask, const char *initial_mode,
                    const char *asic_file, int nfc_load)
{
    (void)card_type_text;
    if (!ioc || !serial || !partnum || !initial_mode)
        return TVA_STATUS_EINVAL;
    // The card type must name a known model; its mfg field decides below whether capability bytes
    // and an ASIC block go into the update.
    const tval_model_t *model = tval_model_by_card_type(card_type);
    if (!model)
        return TVA_STATUS_EINVAL;
    /* Longer texts and counts would be cut or wrap in their fields. */
    if (strnlen(serial, TVAL_MFG_SERIAL_MAX + 1) > TVAL_MFG_SERIAL_MAX || nports == 0 ||
        nports > TVAL_MFG_NPORTS_MAX)
        return TVA_STATUS_EINVAL;
    const bool caps = model->mfg == TVAL_MODEL_MFG_CAPS;

    uint8_t *asic = nullptr;
    uint32_t asic_len = 0;
    // For other models asic_file is ignored and asic_len stays 0.
    if (caps && asic_file) {
        int rc = tval_file_read(asic_file, &asic_len, &asic);
        if (rc != TVA_STATUS_OK)
            return rc;
        /* The flag byte must be there; the block and the record travel as
         * one transfer. */
        if (asic_len < TVAL_MFG_ASIC_MIN || asic_len > UINT32_MAX - sizeof(tva_ioctl_flash_mfg_t)) {
            free(asic);
            return TVA_STATUS_EINVAL;
        }
        // Only the copy in memory is changed; the file keeps its bytes.
        if (nfc_load)
            asic[TVAL_MFG_ASIC_NFC_BYTE] |= TVAL_MFG_ASIC_NFC_BIT;
        else
            asic[TVAL_MFG_ASIC_NFC_BYTE] &= (uint8_t)~TVAL_MFG_ASIC_NFC_BIT;
    }

    time_t now = time(nullptr);
    struct tm local;
    uint8_t *mem = nullptr;
    // Without the local date the update fails before the request buffer is allocated.
    if (now == (time_t)-1 || !localtime_r(&now, &local)) {
        free(asic);
        return TVA_STATUS_FAILED;
    }
    // One zeroed allocation holds the request record followed directly by the ASIC bytes.
    mem = static_cast<uint8_t *>(calloc(1, sizeof(tva_ioctl_flash_mfg_t) + asic_len));
    if (!mem) {
        free(asic);
        return TVA_STATUS_ENOMEM;
    }

    tva_mfg_block_t blk = {};
    blk.version = 3;
    memcpy(blk.mfg_sig, "MFG", 3);
    blk.mfgsize = 1;
    put_text(blk.tvrn_serialnum, serial, TVAL_MFG_SERIAL_MAX);
    put_text(blk.tvrn_partnum, partnum, TVAL_MFG_PARTNUM_MAX);
    // tm_mon counts from 0, hence the +1; the year is stored as a full year in network byte order,
    // like card_type below.
    blk.mfg_day = (uint8_t)local.tm_mday;
    blk.mfg_month = (uint8_t)(local.tm_mon + 1);
    blk.mfg_year = htons((uint16_t)(local.tm_year + 1900));
    blk.mfg_wwn = wwn;
    blk.num_wwn = (uint8_t)nports;
    blk.mfg_nports = (uint8_t)nports;
    if (mac)
        blk.mfg_mac = *mac;
    blk.card_type = htonl(card_type);
    if (caps)
        for (const cap_byte &c : cap_bytes)
            if (cap_mask & c.bit)
                blk.*c.field = 'y';
    // One byte short of the field, so its last byte stays zero.
    put_text(blk.initial_mode, initial_mode, sizeof(blk.initial_mode) - 1);

    auto *req = reinterpret_cast<tva_ioctl_flash_mfg_t *>(mem);
    memcpy(mem + offsetof(tva_ioctl_flash_mfg_t, mfg_block), &blk, sizeof(blk));
    if (asic_len) {
        uint8_t *after = mem + sizeof(tva_ioctl_flash_mfg_t);
        memcpy(after, asic, asic_len);
        // asic_block carries the address of the bytes right after the record, and asic_len goes to
        // the send as its extra length.
        req->asic_block = (uint64_t)(uintptr_t)after;
        req->asic_blen = asic_len;
    }
    // The file buffer is freed once its bytes are copied; the request buffer is freed after the
    // send whatever its result.
    free(asic);
    int rc = tval_send<TVA_IOCTL_MFG_UPDATE>(ioc, req, asic_len);
    free(mem);
    return rc;
}
