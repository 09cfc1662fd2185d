/*
 * The field-replaceable-unit VPD area: a block of bytes the driver reads and
 * writes in chunks of at most 4096.
 */
#ifndef TVAL_FRUVPD_H
#define TVAL_FRUVPD_H

#include <cstdint>

#include "tva_status.h"
#include "tval.h"

/* The area's size as the driver reports it. */
int tval_fruvpd_get_max_size(tval_t *ioc, uint32_t *size);

/* Moves len bytes between buf and the area from offset 0: write 1 writes buf
 * into the area, 0 reads the area into buf. A failing chunk ends the transfer
 * (the chunks before it stay written) and its status is returned; a length of
 * 0 is TVA_STATUS_FAILED. */
int tval_fruvpd_transfer_data(tval_t *ioc, uint8_t *buf, int write, uint32_t len);

/* The whole area into the file (created or truncated). */
int tval_fruvpd_read(tval_t *ioc, const char *file);

/* The file's bytes into the area from offset 0; a file larger than the area
 * is TVA_STATUS_INVALID_FRU_VPD_FILE and nothing is written. */
int tval_fruvpd_update(tval_t *ioc, const char *file);

#endif
