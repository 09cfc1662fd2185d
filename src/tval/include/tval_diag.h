/*
 * Register and adapter memory access of a function.
 */
#ifndef TVAL_DIAG_H
#define TVAL_DIAG_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Reads nwords 32-bit registers from address on into buf (room for nwords
 * words). force asks the driver to read even where it would refuse. */
int tval_diag_regread(tval_t *ioc, uint32_t address, uint32_t nwords, uint32_t *buf, int force);
int tval_diag_regwrite(tval_t *ioc, uint32_t address, uint32_t value, int force);

/* Reads nwords words of adapter memory at offset into buf and returns the
 * memory base in *base; with 0 words and no buffer only the base. Words
 * are copied out on status 0 only. */
int tval_diag_memread(tval_t *ioc, uint64_t *base, uint32_t nwords, uint64_t offset, uint32_t *buf);

#endif
