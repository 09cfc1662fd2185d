/* Virtual NIC requests: Ethernet PCI functions created, deleted and given
 * bandwidth through the adapter's PCI function configuration (effective
 * after a host reboot), and the running function's attributes and
 * counters. */
#ifndef TVAL_VNIC_H
#define TVAL_VNIC_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_ioctl_stats.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Bandwidths are in units of 100 Mbit/s. ioc is an operational function
 * of the adapter (TVA_STATUS_IOC0_DISABLED otherwise); *pcifn receives the
 * new function's number. */
int tval_vnic_create(tval_t *ioc, int bw_min, int bw_max, int *pcifn, int port);
/* The configured function pcifn of port must be an Ethernet one
 * (TVA_STATUS_INV_PCIFN otherwise). */
int tval_vnic_delete(tval_t *ioc, int port, int pcifn);
/* Sent through ioc and, for a port other than 0, again through the named
 * function's own record when the scan found it; the last status. */
int tval_vnic_set_bw(tval_t *ioc, int bw_min, int bw_max, int port, int pcifn);

int tval_vnic_enable(tval_t *ioc);
int tval_vnic_disable(tval_t *ioc);
/* 39 KB and 78 KB answers, each read into a request allocated for the call
 * (TVA_STATUS_ENOMEM when that fails). Counts in them are the driver's:
 * readers limit them to the arrays. */
int tval_vnic_get_attr(tval_t *ioc, tva_vnic_attr_t *attr);
int tval_vnic_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_vnic_stats_t *stats);
int tval_vnic_clear_stats(tval_t *ioc);

/* The bodies shared with the vHBA counterparts: the same requests for a
 * function of PCI class cls (TVA_PCI_CLASS_ETH or TVA_PCI_CLASS_FC). */
int tval_pcifn_fn_create(tval_t *ioc, uint16_t cls, int bw_min, int bw_max, int *pcifn, int port);
int tval_pcifn_fn_delete(tval_t *ioc, uint16_t cls, int port, int pcifn);
int tval_pcifn_fn_set_bw(tval_t *ioc, uint16_t cls, int bw_min, int bw_max, int port, int pcifn);

#endif
