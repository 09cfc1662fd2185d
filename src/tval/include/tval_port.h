/*
 * Physical port and trunk requests.
 *
 * Every operation takes a function of the port (its IOC record) unless it
 * says otherwise and returns a tva_status_t: the transport's status when the
 * request did not reach the driver, else the driver's. Settings the driver
 * accepted are recorded in /etc/tva.conf; a failure to record one is
 * returned although the driver applies it.
 */
#ifndef TVAL_PORT_H
#define TVAL_PORT_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"
#include "tval_adapter.h"

/* The port record a function belongs to; null when its adapter or port is
 * not in the adapter tree. */
tval_port_t *tval_port_of_ioc(const tval_t *ioc);

/* The port's attributes; copied out only on status 0. */
int tval_port_get_attr(tval_t *ioc, tva_port_attr_t *attr);

/* The port's 336 bytes of statistics (FC or Ethernet counters) and, in
 * *desc, their table (tval_tva_port_stats); both set only on status 0. */
int tval_port_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_port_stats_t *stats);
int tval_port_reset_stats(tval_t *ioc);

/* Enable or disable the port. On a converged port whose Ethernet side stays
 * up (enable) or is already down (disable) only the FCoE function is
 * switched. The enable flag is recorded; disabling then brings the
 * boot-over-SAN topology in line with the port's. TVA_STATUS_FAILED when
 * the function's adapter or port is gone. */
int tval_port_enable(tval_t *ioc);
int tval_port_disable(tval_t *ioc);
/* The FCoE function of a converged port alone; its enable flag recorded. */
int tval_fcoe_port_enable(tval_t *ioc);
int tval_fcoe_port_disable(tval_t *ioc);
/* The FCoE function's 360 bytes of counters and, in *desc, their table
 * (tval_tva_fcport_stats: print it with the filter "fcoe"); both set only
 * on status 0. */
int tval_fcoe_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_fcport_stats_t *stats);
int tval_fcoe_reset_stats(tval_t *ioc);

/* Configured settings, each recorded in /etc/tva.conf. */
int tval_port_cfg_topology(tval_t *ioc, int topology); /* enum tva_port_topology */
int tval_port_cfg_speed(tval_t *ioc, int speed);       /* enum tva_port_speed */
int tval_port_cfg_hardalpa(tval_t *ioc, uint8_t alpa);
int tval_port_clr_hardalpa(tval_t *ioc);
int tval_port_cfg_maxfrsize(tval_t *ioc, uint16_t size);
/* Names one function (at most 63 characters are sent); on success the
 * record's port_name follows. An empty name clears it. */
int tval_ioc_set_name(tval_t *ioc, const char *name);

/* Fibre Channel credit recovery: TVA_STATUS_NO_PORT_INSTANCE without a
 * function, TVA_STATUS_BBSC_FC_ONLY unless it is FC. Not recorded. */
int tval_port_bbsc_enable(tval_t *ioc);
int tval_port_bbsc_disable(tval_t *ioc);

/* The fabric assigned address attributes; copied out only on status 0. */
int tval_faa_query(tval_t *ioc, tva_faa_attr_t *attr);

/* The port's mode (enum tva_mode_s): the one it runs in (current non-zero)
 * or the one configured for the next start. Set only on status 0. */
int tval_port_mode_get(tval_t *ioc, int current, int *mode);
/* *flag = 1 when that mode is CNA, else 0. */
int tval_port_is_cna(tval_t *ioc, int current, int *flag);

/* Changes the operating mode (cfg->mode, enum tva_mode_s) of port number
 * port, from the next host start: TVA_STATUS_IOC0_DISABLED unless the
 * function is operational, TVA_STATUS_ERROR_TRUNK_ENABLED on a trunked
 * port, then tval_verify_mode_change. With cleanup, once the driver took
 * the mode, the port's settings and the configuration kept in flash are
 * cleared. */
int tval_port_cfg_mode(tval_t *ioc, const tva_port_cfg_mode_t *cfg, int port, int cleanup);

/* The port type text of a function, at most 14 characters: its speed class
 * and "FC" or "Eth" ("16G FC"). An unknown function type or card type is
 * printed as such and gives TVA_STATUS_EINVAL. */
#define TVAL_PORT_TYPE_LEN 16
int tval_port_get_type(tval_t *ioc, char *text, size_t size);

/* "Unknown" for a state outside 0..16, else its name ("Disabled#" for a
 * port disabled by the pre-boot configuration). */
const char *tval_port_get_state_name(int state);

/* Network partitioning of the port; n is not sent. */
int tval_port_nwpart_enable(tval_t *ioc, int n);
int tval_port_nwpart_disable(tval_t *ioc, int n);

/* ---- trunking: the FC ports of an adapter as one link ----------------------- */

/* 0 when the adapter can trunk: TVA_STATUS_TRUNK_UNSUPP_MEZZ,
 * TVA_STATUS_TRUNK_UNSUPP_CNA or TVA_STATUS_TRUNK_UNSUPP_SINGLE_PORT when
 * not, TVA_STATUS_FAILED without a function. */
int tval_adapter_is_trunk_capable(tval_adapter_t *adapter);
/* By adapter index (1..count); TVA_STATUS_FAILED for an index with no
 * adapter. Enabling checks that every FC function agrees in speed, QoS and
 * rate limiting, then trunks port by port; a port that fails leaves the
 * ports before it untrunked again. Disabling a partly trunked adapter
 * untrunks each trunked port and returns the first failure; disabling a
 * fully trunked one goes from the last port down and, when one fails,
 * trunks the ports above it again. */
int tval_trunk_enable(int ad);
int tval_trunk_disable(int ad);
/* The trunk attributes, read through the first port's first FC function. */
int tval_trunk_query(int ad, tva_trunk_attr_t *attr);
/* The trunk's record of the link of port n: the driver keeps them for ports
 * 0 and 1 only, so null for any other port. */
static inline const tva_trunk_link_attr_t *tval_trunk_link(const tva_trunk_attr_t *trunk, int port)
{
    const int n = static_cast<int>(sizeof(trunk->link_attr) / sizeof(trunk->link_attr[0]));
    return trunk && port >= 0 && port < n ? &trunk->link_attr[port] : nullptr;
}
/* Per-port requests. */
int tval_port_get_trunk_attr(tval_t *ioc, tva_trunk_attr_t *attr);
int tval_port_enable_trunk(tval_t *ioc);
int tval_port_disable_trunk(tval_t *ioc);
/* 0 when the adapter's ports are not trunked or are all disabled,
 * TVA_STATUS_NEED_PORTS_DISABLE when trunked and a port is not disabled. */
int tval_trunk_get_ports_state(tval_t *ioc);

#endif
