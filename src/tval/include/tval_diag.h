/*
 * Register and adapter memory access of a function; its port's transceiver
 * and the diagnostic port mode.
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

/* Media code of the port's SFP (0..5, named by tval_get_sfp_media); set only
 * on status 0. An SFP the adapter does not support answers
 * TVA_STATUS_SFP_UNSUPP. */
int tval_sfp_media(tval_t *ioc, uint32_t *media);
/* 0 when the SFP supports the speed (enum tva_port_speed), else the
 * driver's status (TVA_STATUS_UNSUPP_SPEED, TVA_STATUS_SFP_UNSUPP). */
int tval_sfp_speed(tval_t *ioc, uint32_t speed);
/* The D-port state (enum tva_dport_state); set only on status 0. */
int tval_diag_dport_get_state(tval_t *ioc, uint32_t *state);

#endif
