/* Physical port and trunk requests. */
#include <cstdio>
#include <cstring>
#include <vector>

#include "tval_bios.h"
#include "tval_config.h"
#include "tval_ethport.h"
#include "tval_flash.h"
#include "tval_model.h"
#include "tval_port.h"
#include "tval_qos.h"
#include "tval_ratelim.h"
#include "tval_setting.h"

// Looks up the port record by the IOC's adapter index and port number; null for a null IOC.
tval_port_t *tval_port_of_ioc(const tval_t *ioc)
{
    return ioc ? tval_adapter_get_port(tval_adapter_get_by_idx(ioc->ad_id), ioc->port_num) : nullptr;
}

int tval_port_get_attr(tval_t *ioc, tva_port_attr_t *attr)
{
    return tval_get<TVA_IOCTL_PORT_GET_ATTR>(ioc, attr, &tva_ioctl_port_attr_t::attr);
}

int tval_port_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_port_stats_t *stats)
{
    return tval_get_trailing_stats<TVA_IOCTL_PORT_GET_STATS, tva_port_stats_req_t>(ioc, desc, stats,
                                                                                    &tval_tva_port_stats);
}

int tval_fcoe_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_fcport_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_FCOE_GET_STATS>(ioc, desc, stats, &tva_ioctl_fcport_stats_t::stats,
                                                    &tval_tva_fcport_stats);
}

namespace {

/* Switches the port or its FCoE function, then records the enable flag. */
template <uint32_t Code> int switch_and_record(tval_t *ioc, int enabled)
{
    // The callback records the enable flag in the saved configuration, so port and FCoE switches
    // share this path.
    return tval_send_gen_and_record<Code>(ioc, [&] { tval_config_enable(ioc, enabled); });
}

/* Boot over SAN starts the port with the topology of its record; after the
 * port was disabled the record follows the port's configured topology. */
int align_boot_topology(tval_t *ioc)
{
    tva_port_attr_t attr;
    int rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_boot_cfg_t boot;
    rc = tval_bios_query(ioc, &boot);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Nothing changes unless boot over SAN is enabled (enable 1) with a different topology; then
    // only the topology is replaced and the rest of the boot record goes back as read.
    if (boot.enable != 1 || boot.topology == attr.pport_cfg.topology)
        return TVA_STATUS_OK;
    boot.topology = attr.pport_cfg.topology;
    return tval_bios_cfg(ioc, &boot);
}

} // namespace

int tval_fcoe_port_enable(tval_t *ioc)
{
    return switch_and_record<TVA_IOCTL_FCOE_PORT_ENABLE>(ioc, 1);
}

int tval_fcoe_port_disable(tval_t *ioc)
{
    return switch_and_record<TVA_IOCTL_FCOE_PORT_DISABLE>(ioc, 0);
}

namespace {

/* The FCoE function to switch alone, or null to switch the whole port: a
 * converged port's Ethernet side stays as it is when it is up while
 * enabling, or down already while disabling. */
int fcoe_alone(tval_t *ioc, bool enable, tval_t **fcoe)
{
    *fcoe = nullptr;
    tval_port_t *port = tval_port_of_ioc(ioc);
    if (!port)
        return TVA_STATUS_FAILED;
    tval_t *fc = tval_port_get_first_fcioc(port);
    tval_t *eth = tval_port_get_first_ethioc(port);
    // A port lacking an FC or an Ethernet function is switched whole.
    if (!fc || !eth)
        return TVA_STATUS_OK;
    tva_ethport_attr_t ea;
    int rc = tval_ethport_get_attr(eth, &ea);
    if (rc != TVA_STATUS_OK)
        return rc;
    bool down = ea.port_state == TVA_PORT_ST_DISABLED;
    // Enabling with the Ethernet side neither disabled nor disabling, or disabling with it already
    // disabled, switches only the FC function; enabling while it is disabled or disabling, or
    // disabling while it is up, switches the whole port.
    if (enable ? !down && ea.port_state != TVA_PORT_ST_DISABLING : down)
        *fcoe = fc;
    return TVA_STATUS_OK;
}

} // namespace

int tval_port_enable(tval_t *ioc)
{
    tval_t *fcoe;
    int rc = fcoe_alone(ioc, true, &fcoe);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The FCoE switch records the flag through switch_and_record, like the whole-port path below.
    if (fcoe)
        return tval_fcoe_port_enable(fcoe);
    return switch_and_record<TVA_IOCTL_PORT_ENABLE>(ioc, 1);
}

int tval_port_disable(tval_t *ioc)
{
    tval_t *fcoe;
    int rc = fcoe_alone(ioc, false, &fcoe);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (fcoe)
        return tval_fcoe_port_disable(fcoe);
    // Here sending and recording are separate steps, so the record is written only after the
    // driver took the disable.
    rc = tval_send_gen<TVA_IOCTL_PORT_DISABLE>(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* The port is down now: the file must say so before anything else can
     * fail, or the driver's next start enables it again. */
    rc = tval_config_update([&] { tval_config_enable(ioc, 0); });
    /* Boot over SAN is the storage side's. */
    int boot = tval_ioc_is_storage(ioc) ? align_boot_topology(ioc) : TVA_STATUS_OK;
    return rc != TVA_STATUS_OK ? rc : boot;
}

int tval_port_cfg_topology(tval_t *ioc, int topology)
{
    tva_ioctl_port_cfg_topo_t p = {};
    p.topo = static_cast<uint32_t>(topology);
    // Each setter below sends a zeroed request carrying its one value and records the same value
    // in the saved configuration through the callback.
    return tval_send_and_record<TVA_IOCTL_PORT_CFG_TOPOLOGY>(ioc, &p, [&] { tval_config_topology(ioc, topology); });
}

int tval_port_cfg_speed(tval_t *ioc, int speed)
{
    tva_ioctl_port_cfg_speed_t p = {};
    p.speed = static_cast<uint32_t>(speed);
    return tval_send_and_record<TVA_IOCTL_PORT_CFG_SPEED>(ioc, &p, [&] { tval_config_speed(ioc, speed); });
}

int tval_port_cfg_hardalpa(tval_t *ioc, uint8_t alpa)
{
    tva_ioctl_port_alpa_t p = {};
    p.alpa = alpa;
    return tval_send_and_record<TVA_IOCTL_PORT_CFG_HARDALPA>(ioc, &p, [&] { tval_config_alpa(ioc, alpa, 1); });
}

int tval_port_clr_hardalpa(tval_t *ioc)
{
    tva_ioctl_port_alpa_t p = {};
    // Clearing sends alpa 0 and records address 0 with the flag 0.
    return tval_send_and_record<TVA_IOCTL_PORT_CLR_HARDALPA>(ioc, &p, [&] { tval_config_alpa(ioc, 0, 0); });
}

int tval_port_cfg_maxfrsize(tval_t *ioc, uint16_t size)
{
    tva_ioctl_port_cfg_maxfrsize_t p = {};
    p.maxfrsize = size;
    return tval_send_and_record<TVA_IOCTL_PORT_CFG_MAXFRSIZE>(ioc, &p, [&] { tval_config_maxfrsz(ioc, size); });
}

int tval_ioc_set_name(tval_t *ioc, const char *name)
{
    if (!ioc || !name)
        return TVA_STATUS_EINVAL;
    tva_ioctl_ioc_set_adapter_name_t p = {};
    // The name is cut to one byte less than the field, so the zeroed request keeps a terminator.
    size_t len = strnlen(name, sizeof(p.name) - 1);
    memcpy(p.name, name, len);
    int rc = tval_send<TVA_IOCTL_IOC_SET_NAME>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    static_assert(sizeof(ioc->port_name) >= sizeof(p.name));
    // The cached name changes only after the driver accepted it; the static_assert above ensures
    // it fits.
    memset(ioc->port_name, 0, sizeof(ioc->port_name));
    memcpy(ioc->port_name, p.name, len);
    // A failing configuration update is returned although the device already has the new name.
    return tval_config_update([&] { tval_config_ioc_name(ioc, ioc->port_name); });
}

int tval_port_reset_stats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_PORT_RESET_STATS>(ioc);
}

int tval_fcoe_reset_stats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_FCOE_RESET_STATS>(ioc);
}

namespace {

int bbsc_check(const tval_t *ioc)
{
    if (!ioc)
        return TVA_STATUS_NO_PORT_INSTANCE;
    // A null IOC gives TVA_STATUS_NO_PORT_INSTANCE; only an FC-type IOC may switch.
    return ioc->ioc_type == TVA_IOC_TYPE_FC ? TVA_STATUS_OK : TVA_STATUS_BBSC_FC_ONLY;
}

} // namespace

int tval_port_bbsc_enable(tval_t *ioc)
{
    int rc = bbsc_check(ioc);
    return rc != TVA_STATUS_OK ? rc : tval_send_gen<TVA_IOCTL_PORT_BBSC_ENABLE>(ioc);
}

int tval_port_bbsc_disable(tval_t *ioc)
{
    int rc = bbsc_check(ioc);
    return rc != TVA_STATUS_OK ? rc : tval_send_gen<TVA_IOCTL_PORT_BBSC_DISABLE>(ioc);
}

int tval_faa_query(tval_t *ioc, tva_faa_attr_t *attr)
{
    return tval_get<TVA_IOCTL_FAA_QUERY>(ioc, attr, &tva_ioctl_faa_attr_t::faa_attr);
}

int tval_port_mode_get(tval_t *ioc, int current, int *mode)
{
    if (!mode)
        return TVA_STATUS_EINVAL;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    *mode = current ? attr.port_mode : attr.port_mode_cfg;
    return TVA_STATUS_OK;
}

int tval_port_is_cna(tval_t *ioc, int current, int *flag)
{
    if (!flag)
        return TVA_STATUS_EINVAL;
    int mode;
    int rc = tval_port_mode_get(ioc, current, &mode);
    // *flag changes only when the mode was read.
    if (rc == TVA_STATUS_OK)
        *flag = mode == TVA_MODE_CNA;
    return rc;
}

int tval_port_cfg_mode(tval_t *ioc, const tva_port_cfg_mode_t *cfg, int port, int cleanup)
{
    // port must fit the 16-bit instance field of the request.
    if (!ioc || !cfg || port < 0 || port > UINT16_MAX)
        return TVA_STATUS_EINVAL;
    int rc = tval_ioc_require_operational(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_port_attr_t attr;
    rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // A trunked port refuses a mode change before the mode itself is checked.
    if (attr.pport_cfg.trunked)
        return TVA_STATUS_ERROR_TRUNK_ENABLED;
    rc = tval_verify_mode_change(ioc, static_cast<int>(cfg->mode));
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_port_cfg_mode_t p = {};
    p.instance = static_cast<uint16_t>(port);
    p.cfg = *cfg;
    /* Nothing is cleared unless the driver took the new mode. */
    rc = tval_send<TVA_IOCTL_PORT_CFG_MODE>(ioc, &p);
    if (rc != TVA_STATUS_OK || !cleanup)
        return rc;
    // Cleanup clears the saved configuration of the target port number, then the flash
    // configuration; the flash step is skipped if the first fails.
    rc = tval_conf_cleanup(tval_adapter_get_port(tval_adapter_get_by_idx(ioc->ad_id), port));
    return rc != TVA_STATUS_OK ? rc : tval_flash_clr_cfg(ioc);
}

int tval_port_get_type(tval_t *ioc, char *text, size_t size)
{
    if (!ioc || !text || size == 0)
        return TVA_STATUS_EINVAL;
    const char *kind;
    switch (ioc->ioc_type) {
    case TVA_IOC_TYPE_FC:
        kind = "FC";
        break;
    case TVA_IOC_TYPE_FCoE:
    case TVA_IOC_TYPE_LL:
        kind = "Eth";
        break;
    default:
        printf("Unrecognized IOC type %d\n", ioc->ioc_type);
        return TVA_STATUS_EINVAL;
    }
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    const tval_model_t *model = tval_model_by_card_type(attr.adapter_attr.card_type);
    // The speed comes from the card's model for the FC or Ethernet side; a speed of 10 on an
    // Ethernet function gives "10G Eth", cut to fit size.
    unsigned gbps = tval_model_speed_gbps(model, ioc->ioc_type == TVA_IOC_TYPE_FC);
    if (gbps == 0) {
        printf("Unrecognized Card Type\n");
        return TVA_STATUS_EINVAL;
    }
    snprintf(text, size, "%uG %s", gbps, kind);
    return TVA_STATUS_OK;
}

const char *tval_port_get_state_name(int state)
{
    // Values outside 0..TVA_PORT_ST_DPORT give "Unknown" without reaching the lookup.
    if (state < 0 || state > TVA_PORT_ST_DPORT)
        return "Unknown";
    return tval_port_states_to_string(state);
}

int tval_port_nwpart_enable(tval_t *ioc, int)
{
    // The int argument is ignored, here and in the disable below.
    return tval_send_gen<TVA_IOCTL_PORT_NWPART_ENABLE>(ioc);
}

int tval_port_nwpart_disable(tval_t *ioc, int)
{
    return tval_send_gen<TVA_IOCTL_PORT_NWPART_DISABLE>(ioc);
}

/* ---- trunking ------------------------------------------------------------------ */

int tval_port_get_trunk_attr(tval_t *ioc, tva_trunk_attr_t *attr)
{
    return tval_get<TVA_IOCTL_PORT_GET_TRUNK_ATTR>(ioc, attr, &tva_ioctl_trunk_attr_t::attr);
}

namespace {

template <uint32_t Code> int send_trunk(tval_t *ioc)
{
    tva_ioctl_port_trunk_t p = {};
    // The bitmap holds one bit for this port: port 2 gives 0x4. A null IOC or a port number
    // outside 0..15 sends an empty map.
    if (ioc && ioc->port_num >= 0 && ioc->port_num < 16)
        p.pp_bmap = static_cast<uint16_t>(1u << ioc->port_num);
    return tval_send<Code>(ioc, &p);
}

/* The first FC function of port number pn, or null. */
tval_t *port_fcioc(tval_adapter_t *adapter, int pn)
{
    return tval_port_get_first_fcioc(tval_adapter_get_port(adapter, pn));
}

/* What every FC function of a trunk must agree on. */
struct trunk_ref {
    // Taken from the first FC function checked; each later function is compared with it field by
    // field.
    uint8_t speed;
    bool qos;
    uint8_t high, med, low;
    uint8_t trl;
};

// Fails on a function that is already trunked or has a fabric-assigned address, then compares its
// speed, QoS and rate limit with ref.
int trunk_check_function(tval_t *ioc, trunk_ref *ref, bool first)
{
    tva_port_attr_t attr;
    int rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (attr.pport_cfg.trunked)
        return TVA_STATUS_TRUNK_ENABLED;
    tva_faa_attr_t faa;
    rc = tval_faa_query(ioc, &faa);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (faa.pwwn_source == 3) /* an address the fabric assigned */
        return TVA_STATUS_ERROR_FAA_OPER;
    tva_qos_attr_t qos;
    rc = tval_qos_get_attr(ioc, &qos);
    if (rc != TVA_STATUS_OK)
        return rc;
    tval_trl_attr_t trl;
    rc = tval_ratelim_get_attr(ioc, &trl);
    if (rc != TVA_STATUS_OK)
        return rc;
    trunk_ref mine = {attr.pport_cfg.speed, qos.state != TVA_QOS_DISABLED, qos.qos_bw.high, qos.qos_bw.med,
                      qos.qos_bw.low, trl.trlenabled};
    if (first) {
        *ref = mine;
        return TVA_STATUS_OK;
    }
    // Check order decides which mismatch is reported when several differ: QoS first, then rate
    // limit, then speed.
    if (mine.qos != ref->qos || mine.high != ref->high || mine.med != ref->med || mine.low != ref->low)
        return TVA_STATUS_QOS_MISMATCH;
    if (mine.trl != ref->trl)
        return TVA_STATUS_TRL_MISMATCH;
    if (mine.speed != ref->speed)
        return TVA_STATUS_SPEED_MISMATCH;
    return TVA_STATUS_OK;
}

/* The adapter of an index when it can trunk; *rc says why not. */
tval_adapter_t *trunk_adapter(int ad, int *rc)
{
    tval_adapter_t *adapter = tval_adapter_get_by_idx(ad);
    *rc = adapter ? tval_adapter_is_trunk_capable(adapter) : TVA_STATUS_FAILED;
    return *rc == TVA_STATUS_OK ? adapter : nullptr;
}

/* Undoes a half-done change: sends Code to the first FC function of each
 * port from `from` to `to` (either direction), going on past a failure.
 * False when one of those ports has no FC function. */
template <uint32_t Code> bool trunk_rollback(tval_adapter_t *adapter, int from, int to)
{
    bool all = true;
    int step = from <= to ? 1 : -1;
    // to + step stops one past the end in either direction: from 3 to 0 visits 3, 2, 1, 0.
    for (int pn = from; pn != to + step; pn += step) {
        tval_t *ioc = port_fcioc(adapter, pn);
        if (ioc)
            send_trunk<Code>(ioc);
        else
            all = false;
    }
    return all;
}

} // namespace

int tval_port_enable_trunk(tval_t *ioc)
{
    return send_trunk<TVA_IOCTL_PORT_ENABLE_TRUNK>(ioc);
}

int tval_port_disable_trunk(tval_t *ioc)
{
    return send_trunk<TVA_IOCTL_PORT_DISABLE_TRUNK>(ioc);
}

int tval_adapter_is_trunk_capable(tval_adapter_t *adapter)
{
    // Only the first IOC's attributes are consulted; refusals come in the order is_mezz,
    // cna_capable, fewer than 2 ports.
    tval_t *ioc = tval_adapter_get_first_ioc(adapter);
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (attr.adapter_attr.is_mezz)
        return TVA_STATUS_TRUNK_UNSUPP_MEZZ;
    if (attr.adapter_attr.cna_capable)
        return TVA_STATUS_TRUNK_UNSUPP_CNA;
    if (attr.adapter_attr.nports < 2)
        return TVA_STATUS_TRUNK_UNSUPP_SINGLE_PORT;
    return TVA_STATUS_OK;
}

int tval_trunk_query(int ad, tva_trunk_attr_t *attr)
{
    int rc;
    tval_adapter_t *adapter = trunk_adapter(ad, &rc);
    if (!adapter)
        return rc;
    // Answers from the first port record that exists; if it has no FC function the result is
    // TVA_STATUS_NO_PORT_INSTANCE even when later ports have one.
    for (int pn = 0; pn < adapter->port_count; pn++) {
        tval_port_t *port = tval_adapter_get_port(adapter, pn);
        if (!port)
            continue;
        tval_t *ioc = tval_port_get_first_fcioc(port);
        return ioc ? tval_port_get_trunk_attr(ioc, attr) : TVA_STATUS_NO_PORT_INSTANCE;
    }
    return TVA_STATUS_NO_PORT_INSTANCE;
}

int tval_trunk_enable(int ad)
{
    int rc;
    tval_adapter_t *adapter = trunk_adapter(ad, &rc);
    if (!adapter)
        return rc;
    trunk_ref ref = {};
    bool first = true;
    for (int pn = 0; pn < adapter->port_count; pn++) {
        // Every FC function of every port, following next from the first FC one, is checked before
        // any enable is sent; the first one sets the reference.
        for (tval_t *ioc = port_fcioc(adapter, pn); ioc; ioc = ioc->next) {
            rc = trunk_check_function(ioc, &ref, first);
            if (rc != TVA_STATUS_OK)
                return rc;
            first = false;
        }
    }
    for (int pn = 0; pn < adapter->port_count; pn++) {
        tval_t *ioc = port_fcioc(adapter, pn);
        rc = ioc ? tval_port_enable_trunk(ioc) : TVA_STATUS_NO_PORT_INSTANCE;
        if (rc != TVA_STATUS_OK) {
            // A failure at port pn untrunks ports pn-1 down to 0 again; when one of them has no FC
            // function the result becomes TVA_STATUS_FAILED instead of the send's status.
            if (pn > 0 && !trunk_rollback<TVA_IOCTL_PORT_DISABLE_TRUNK>(adapter, pn - 1, 0))
                return TVA_STATUS_FAILED;
            return rc;
        }
    }
    return TVA_STATUS_OK;
}

int tval_trunk_disable(int ad)
{
    int rc;
    tval_adapter_t *adapter = trunk_adapter(ad, &rc);
    if (!adapter)
        return rc;
    const int nports = adapter->port_count;
    std::vector<bool> trunked(static_cast<size_t>(nports));
    int untrunked = 0;
    // Every port needs an FC function; its trunked flag is recorded and untrunked ports are
    // counted.
    for (int pn = 0; pn < nports; pn++) {
        tval_t *ioc = port_fcioc(adapter, pn);
        if (!ioc)
            return TVA_STATUS_NO_PORT_INSTANCE;
        tva_port_attr_t attr;
        rc = tval_port_get_attr(ioc, &attr);
        if (rc != TVA_STATUS_OK)
            return rc;
        trunked[pn] = attr.pport_cfg.trunked != 0;
        untrunked += !trunked[pn];
    }
    // No trunked port means nothing to do, reported as TVA_STATUS_TRUNK_DISABLED.
    if (untrunked == nports)
        return TVA_STATUS_TRUNK_DISABLED;
    if (untrunked > 0) {
        /* Partly trunked: untrunk every trunked port; the first failure
         * counts, a later success must not hide it. */
        int first = TVA_STATUS_OK;
        for (int pn = 0; pn < nports; pn++) {
            if (!trunked[pn])
                continue;
            rc = tval_port_disable_trunk(port_fcioc(adapter, pn));
            if (first == TVA_STATUS_OK)
                first = rc;
        }
        return first;
    }
    // Fully trunked: untrunks from the highest port down; a failure at pn retrunks pn+1 to the
    // last port, so with 4 ports a failure at port 1 retrunks 2 and 3.
    for (int pn = nports - 1; pn >= 0; pn--) {
        rc = tval_port_disable_trunk(port_fcioc(adapter, pn));
        if (rc != TVA_STATUS_OK) {
            if (pn + 1 < nports && !trunk_rollback<TVA_IOCTL_PORT_ENABLE_TRUNK>(adapter, pn + 1, nports - 1))
                return TVA_STATUS_NO_PORT_INSTANCE;
            return rc;
        }
    }
    return TVA_STATUS_OK;
}

// Returns TVA_STATUS_NEED_PORTS_DISABLE when any FC port of the adapter is trunked and not every
// one is disabled; ports without an FC function are skipped.
int tval_trunk_get_ports_state(tval_t *ioc)
{
    tval_port_t *own = tval_port_of_ioc(ioc);
    if (!own)
        return TVA_STATUS_FAILED;
    tval_adapter_t *adapter = tval_adapter_get_by_idx(ioc->ad_id);
    bool trunked = false, all_disabled = true;
    for (int pn = 0; pn < adapter->port_count; pn++) {
        tval_t *fc = port_fcioc(adapter, pn);
        if (!fc)
            continue;
        tva_port_attr_t attr;
        int rc = tval_port_get_attr(fc, &attr);
        if (rc != TVA_STATUS_OK)
            return rc;
        trunked = trunked || attr.pport_cfg.trunked;
        all_disabled = all_disabled && attr.port_state == TVA_PORT_ST_DISABLED;
    }
    return trunked && !all_disabled ? TVA_STATUS_NEED_PORTS_DISABLE : TVA_STATUS_OK;
}
