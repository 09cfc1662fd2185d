/* Virtual fabrics of a storage function: only the base fabric's login
 * statistics are served. */
#ifndef TVAL_VF_H
#define TVAL_VF_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* The fabric login counters of virtual fabric vf (0: the base fabric) and,
 * in *desc, their table (tval_tva_vf_stats); set only on status 0. */
int tval_vf_get_stats(tval_t *ioc, uint16_t vf, const tval_stats_t **desc, tva_vf_stats_t *stats);
int tval_vf_reset_stats(tval_t *ioc, uint16_t vf);

/* Virtual fabric management is not offered: each of these answers
 * TVA_STATUS_CMD_NOTSUPP without a request. */
int tval_vf_mode_enable(tval_t *ioc, uint16_t default_vf);
int tval_vf_mode_disable(tval_t *ioc);
int tval_vf_add(tval_t *ioc, uint16_t vf);
int tval_vf_delete(tval_t *ioc, uint16_t vf);
int tval_vf_list(tval_t *ioc, uint16_t *vfs, int *count);
int tval_vf_list_all(tval_t *ioc, uint16_t *vfs, int *count);
int tval_vf_get_attr(tval_t *ioc, uint16_t vf, void *attr);

#endif
