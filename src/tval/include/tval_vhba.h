/* Virtual HBA requests: the storage function's attributes, switching it,
 * its interrupt coalescing, and the counters of deleted nexuses. */
#ifndef TVAL_VHBA_H
#define TVAL_VHBA_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_ioctl_stats.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* The storage function's vHBA attributes; copied out only on status 0. */
int tval_vhba_get_attr(tval_t *ioc, tva_vhba_attr_t *attr);
int tval_vhba_enable(tval_t *ioc);
int tval_vhba_disable(tval_t *ioc);

/* The storage function's configuration and interrupt attributes. */
int tval_iocfc_get_attr(tval_t *ioc, tva_iocfc_attr_t *attr);
/* Sets interrupt coalescing (FC and FCoE records only, TVA_STATUS_FAILED
 * otherwise) and, once the driver took it, records the values in
 * /etc/tva.conf: the load's or the sync's failure is returned. */
int tval_iocfc_intr_set(tval_t *ioc, int coalesce, uint16_t delay, uint16_t latency);

/* Counters of the nexuses deleted since the driver started, with their
 * table (tval_tva_fcpim_del_itn_stats); both set only on status 0. */
int tval_fcpim_get_del_itn_stats(tval_t *ioc, const tval_stats_t **desc, tva_fcpim_del_itn_stats_t *stats);

/* Storage PCI functions in the adapter's configuration: as the vNIC
 * operations, for class FC. */
int tval_vhba_create(tval_t *ioc, int bw_min, int bw_max, int *pcifn, int port);
int tval_vhba_delete(tval_t *ioc, int port, int pcifn);
int tval_vhba_set_bw(tval_t *ioc, int bw_min, int bw_max, int port, int pcifn);

#endif
