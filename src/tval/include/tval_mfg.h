/*
 * The manufacturing block: serial and part number, WWN, MAC, card type,
 * capabilities and initial mode, burnt into the MFG flash partition together
 * with the ASIC block of the models that take one.
 */
#ifndef TVAL_MFG_H
#define TVAL_MFG_H

#include <cstdint>

#include "tva_status.h"
#include "tval.h"

#define TVAL_MFG_SERIAL_MAX 11  /* characters of the serial number */
#define TVAL_MFG_PARTNUM_MAX 16 /* characters of the part number that are kept */
#define TVAL_MFG_NPORTS_MAX 255 /* the port count is one byte */
/* The ASIC block carries the NFC-load flag in bit 0x4 of byte 31. */
#define TVAL_MFG_ASIC_NFC_BYTE 31
#define TVAL_MFG_ASIC_NFC_BIT 0x4
#define TVAL_MFG_ASIC_MIN (TVAL_MFG_ASIC_NFC_BYTE + 1)

/* Writes the manufacturing block of the IOC's adapter. card_type must be
 * one of the family's models (TVA_STATUS_EINVAL otherwise); nports 1..255;
 * mac null for none; cap_mask TVAL_CAP_* bits and the ASIC block file (null
 * for none, at least 32 bytes) count only for the models that take them.
 * initial_mode is "hba", "cna" or "nic". card_type_text is the card type as
 * it was typed; the block holds the number only. The NFC-load flag of the
 * ASIC block is set when nfc_load is non-zero and cleared otherwise. */
int tval_mfg_update(tval_t *ioc, const char *serial, const char *partnum, wwn_t wwn,
                    const mac_t *mac, uint32_t card_type, uint32_t nports,
                    const char *card_type_text, uint32_t cap_mask, const char *initial_mode,
                    const char *asic_file, int nfc_load);

#endif
