/* Port requests: attributes, statistics, enable and disable (the port or
 * its FCoE function alone), the settings the driver keeps, names, credit
 * recovery, mode, network partitioning and the fabric assigned address.
 *
 * Scenario keys of a function read here (all optional): "link" ("up" or
 * "down", default up), "port_symname", "cos_supported", "authfail",
 * "loopback", "qos_enabled", "ratelimit", "trl_def_speed", "faa" ({"state":
 * 1 enabled or 2 disabled, "source": 1 factory, 2 blade system or 3 fabric,
 * "wwn"}). Live settings of the function (the scenario gives their starting
 * values): "enabled" (false: the port is disabled), "speed", "topology",
 * "maxfrsize", "hardalpa", "bb_scn", "bbsc_op", "preboot_disabled". The
 * statistics are the port's traffic (traffic()) since the last
 * reset_traffic(fn, "port"), an FCoE function's own since its "fcoe"
 * reset. */
#include <cstring>

#include "tvasim.h"

namespace tvasim {

bool port_enabled(const Function &fn)
{
    return fn.setting(key::port_enabled, true);
}

uint32_t max_speed(const Function &fn)
{
    return fn.type == FnType::FC ? fn.adapter->max_speed : static_cast<uint32_t>(TVA_PORT_SPEED_10GBPS);
}

namespace {

/* The network driver answers for the physical port: through the port's
 * storage function when it has one. */
const Function &physical_port(const Function &fn)
{
    if (!fn.storage())
        for (const Function *f : fn.adapter->functions)
            if (f->port == fn.port && f->storage())
                return *f;
    return fn;
}

void port_get_attr(Request &req, tva_ioctl_port_attr_t &p)
{
    const Function &fn = physical_port(*req.fn);
    tva_port_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof a);
    a.nwwn = to_wwn_t(fn.nwwn);
    a.pwwn = to_wwn_t(fn.pwwn);
    a.factorynwwn = to_wwn_t(fn.factory_nwwn);
    a.factorypwwn = to_wwn_t(fn.factory_pwwn);
    a.cos_supported = fn.setting<uint32_t>(key::cos_supported, 8);
    std::string symname = fn.setting<std::string>(key::port_symname, "");
    if (symname.empty())
        symname = fn.adapter->model + " port " + std::to_string(fn.port);
    put_str(a.port_symname, symname);
    a.speed_supported = max_speed(fn);
    tva_port_cfg_t &c = a.pport_cfg;
    c.topology = fn.setting<uint8_t>(key::topology, TVA_PORT_TOPOLOGY_AUTO);
    c.speed = fn.setting<uint8_t>(key::speed, TVA_PORT_SPEED_AUTO);
    c.trunked = port_trunked(*fn.adapter, fn.port);
    c.qos_enabled = fn.setting("qos_enabled", false);
    int alpa = fn.setting<int>(key::hardalpa, -1);
    c.cfg_hardalpa = alpa >= 0;
    c.hardalpa = static_cast<uint8_t>(alpa >= 0 ? alpa : 0);
    c.maxfrsize = fn.setting<uint16_t>(key::maxfrsize, 2112);
    c.rx_bbcredit = 64;
    c.tx_bbcredit = 16;
    c.ratelimit = fn.setting("ratelimit", false);
    c.trl_def_speed = fn.setting<uint8_t>("trl_def_speed", TVA_PORT_SPEED_1GBPS);
    c.bb_scn = 0;
    c.bb_scn_state = fn.setting(key::bbsc, false);
    if (const json *faa = fn.find("faa"); faa && faa->is_object())
        c.faa_state = faa->value("state", 2);
    else
        c.faa_state = 2;
    c.path_tov = 30;
    c.q_depth = 32;
    a.port_state = port_state(fn);
    a.speed = port_speed(fn);
    if (a.port_state == TVA_PORT_ST_LINKUP) {
        bool loop = c.topology == TVA_PORT_TOPOLOGY_LOOP;
        a.topology = loop ? TVA_PORT_TOPOLOGY_LOOP : TVA_PORT_TOPOLOGY_P2P;
        a.port_type = loop ? TVA_PORT_TYPE_NLPORT : TVA_PORT_TYPE_NPORT;
        uint32_t fcid = fn.fcid;
        if (loop && c.cfg_hardalpa)
            fcid = (fcid & 0xffff00u) | c.hardalpa;
        put_pid(a.pid, fcid);
        a.bbsc_op_status = fn.setting(key::bbsc_op, static_cast<bool>(c.bb_scn_state));
    } else {
        a.topology = TVA_PORT_TOPOLOGY_NONE;
        a.port_type = TVA_PORT_TYPE_UNKNOWN;
    }
    a.loopback = fn.setting<uint32_t>("loopback", 0);
    a.authfail = fn.setting<uint32_t>("authfail", 0);
    a.fcoe_vlan = fn.type == FnType::FCoE ? 1002 : 0;
    if (!fn.storage()) {
        /* a NIC port: no FC identity, no FC settings */
        a.nwwn = a.pwwn = a.factorynwwn = a.factorypwwn = 0;
        a.port_type = TVA_PORT_TYPE_UNKNOWN;
        a.topology = TVA_PORT_TOPOLOGY_NONE;
        a.pid = 0;
    }
    diag_port_attr(fn, a);
}

void port_get_stats(Request &req, tva_ioctl_port_stats_t &p)
{
    /* The record follows the header when the sender moved it along, else it
     * is the sender's memory at buf_ptr. */
    uint8_t *out = req.data_area(sizeof p, offsetof(tva_ioctl_port_stats_t, buf_ptr), TVA_PORT_STATS_SIZE);
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    Function &fn = *req.fn;
    /* What the port carried since its statistics were last reset. */
    const Traffic t = traffic_read(fn, "port");
    tva_port_stats_t s;
    std::memset(&s, 0, sizeof s);
    if (fn.type == FnType::FC) {
        s.fc.secs_reset = static_cast<uint64_t>(t.seconds * t.rate);
        s.fc.tx_frames = t.tx_frames;
        s.fc.tx_words = t.tx_words;
        s.fc.rx_frames = t.rx_frames;
        s.fc.rx_words = t.rx_words;
        s.fc.lip_count = 0;
        s.fc.nos_count = t.link_downs;
        s.fc.ols_count = t.link_ups;
        s.fc.lr_count = t.link_ups + t.link_downs;
        s.fc.lrr_count = t.link_ups;
        s.fc.link_failures = t.link_failures;
        s.fc.loss_of_syncs = t.loss_of_sync;
        s.fc.loss_of_signals = t.loss_of_signal;
        s.fc.err_enc_out = t.invalid_tx_words;
    } else {
        s.eth.secs_reset = static_cast<uint64_t>(t.seconds * t.rate);
        s.eth.tx_packets = t.tx_frames;
        s.eth.tx_bytes = t.tx_words * 4;
        s.eth.rx_packets = t.rx_frames;
        s.eth.rx_bytes = t.rx_words * 4;
        /* a little multicast and broadcast chatter in small frames; the
         * rest full-sized */
        s.eth.tx_mcast_packets = t.tx_frames / 500;
        s.eth.tx_bcast_packets = t.tx_frames / 1000;
        s.eth.rx_mcast_packets = t.rx_frames / 400;
        s.eth.rx_bcast_packets = t.rx_frames / 1200;
        s.eth.frame_64 =
            s.eth.tx_mcast_packets + s.eth.tx_bcast_packets + s.eth.rx_mcast_packets + s.eth.rx_bcast_packets;
        s.eth.frame_1024_1518 = t.tx_frames + t.rx_frames - s.eth.frame_64;
    }
    std::memcpy(out, &s, sizeof s);
}

TVASIM_HANDLER(PORT_GET_ATTR, port_get_attr);
TVASIM_HANDLER(PORT_GET_STATS, port_get_stats);

/* ---- enable and disable ------------------------------------------------------------ */

/* A physical port switches every function on it. */
void set_port_enabled(Function &fn, bool on)
{
    for (Function *f : fn.adapter->functions) {
        if (f->port != fn.port)
            continue;
        f->set(key::port_enabled, on);
        f->set(key::preboot_disabled, false);
        /* credit recovery as configured takes effect when the port starts */
        if (on)
            f->set(key::bbsc_op, f->setting(key::bbsc, false));
    }
}

void port_enable(Request &r, tva_ioctl_gen_t &)
{
    set_port_enabled(*r.fn, true);
}

void port_disable(Request &r, tva_ioctl_gen_t &)
{
    set_port_enabled(*r.fn, false);
}

void fcoe_port_switch(Request &r, tva_ioctl_gen_t &p, bool on)
{
    Function &fn = *r.fn;
    if (fn.type != FnType::FCoE) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    fn.set(key::port_enabled, on);
    fn.set(key::preboot_disabled, false);
}

void fcoe_port_enable(Request &r, tva_ioctl_gen_t &p)
{
    fcoe_port_switch(r, p, true);
}

void fcoe_port_disable(Request &r, tva_ioctl_gen_t &p)
{
    fcoe_port_switch(r, p, false);
}

TVASIM_HANDLER(PORT_ENABLE, port_enable);
TVASIM_HANDLER(PORT_DISABLE, port_disable);
TVASIM_HANDLER(FCOE_PORT_ENABLE, fcoe_port_enable);
TVASIM_HANDLER(FCOE_PORT_DISABLE, fcoe_port_disable);

/* ---- settings -------------------------------------------------------------------------- */

/* Storage functions keep the port settings (storage_only); the Ethernet
 * driver has none. */

void port_cfg_topology(Request &r, tva_ioctl_port_cfg_topo_t &p)
{
    if (!storage_only(r))
        return;
    if (p.topo != TVA_PORT_TOPOLOGY_P2P && p.topo != TVA_PORT_TOPOLOGY_LOOP && p.topo != TVA_PORT_TOPOLOGY_AUTO) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    if (r.fn->type == FnType::FCoE && p.topo == TVA_PORT_TOPOLOGY_LOOP) {
        p.status = TVA_STATUS_NO_TOPOLOGY_FOR_CNA;
        return;
    }
    r.fn->set(key::topology, p.topo);
}

void port_cfg_speed(Request &r, tva_ioctl_port_cfg_speed_t &p)
{
    if (!storage_only(r))
        return;
    Function &fn = *r.fn;
    bool ok;
    if (fn.type == FnType::FCoE)
        ok = p.speed == TVA_PORT_SPEED_10GBPS || p.speed == TVA_PORT_SPEED_AUTO;
    else
        ok = p.speed == TVA_PORT_SPEED_AUTO ||
             ((p.speed == 1 || p.speed == 2 || p.speed == 4 || p.speed == 8 || p.speed == 16) && p.speed <= max_speed(fn));
    if (!ok) {
        p.status = TVA_STATUS_UNSUPP_SPEED;
        return;
    }
    fn.set(key::speed, p.speed);
}

void port_cfg_hardalpa(Request &r, tva_ioctl_port_alpa_t &p)
{
    if (storage_only(r))
        r.fn->set(key::hardalpa, p.alpa);
}

void port_clr_hardalpa(Request &r, tva_ioctl_port_alpa_t &)
{
    if (storage_only(r))
        r.fn->set(key::hardalpa, -1);
}

void port_cfg_maxfrsize(Request &r, tva_ioctl_port_cfg_maxfrsize_t &p)
{
    if (!storage_only(r))
        return;
    if (p.maxfrsize != 512 && p.maxfrsize != 1024 && p.maxfrsize != 2048 && p.maxfrsize != 2112) {
        p.status = TVA_STATUS_INVLD_DFSZ;
        return;
    }
    r.fn->set(key::maxfrsize, p.maxfrsize);
}

void ioc_set_name(Request &r, tva_ioctl_ioc_set_adapter_name_t &p)
{
    r.fn->port_name.assign(p.name, strnlen(p.name, sizeof(p.name)));
}

void port_reset_stats(Request &r, tva_ioctl_gen_t &)
{
    reset_traffic(*r.fn, "port");
}

/* The FCoE function's share of the port's traffic since its own reset: one
 * FIP VLAN and discovery exchange and one FIP login per link up. */
void fcoe_get_stats(Request &r, tva_ioctl_fcport_stats_t &p)
{
    Function &fn = *r.fn;
    if (fn.type != FnType::FCoE) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    const Traffic t = traffic_read(fn, "fcoe");
    tva_fcoe_stats_t &s = p.stats.fcoe;
    std::memset(&p.stats, 0, sizeof p.stats);
    s.secs_reset = static_cast<uint64_t>(t.seconds * t.rate);
    s.cee_linkups = s.fip_linkups = t.link_ups;
    s.cee_linkdns = s.fip_linkdns = t.link_downs;
    s.vlan_req = s.vlan_notify = t.link_ups;
    s.disc_req = s.disc_rsp = t.link_ups;
    s.logo_req = t.link_downs;
    s.txf_mcast = s.txf_mcast_vlan = 2 * t.link_ups;
    s.txf_ucast = s.txf_ucast_vlan = t.tx_frames;
    s.txf_ucast_octets = t.tx_words * 4;
    s.rxf_ucast = s.rxf_ucast_vlan = t.rx_frames;
    s.rxf_ucast_octets = t.rx_words * 4;
    s.rxf_mcast = s.rxf_mcast_vlan = t.link_ups;
}

void fcoe_reset_stats(Request &r, tva_ioctl_gen_t &p)
{
    if (r.fn->type != FnType::FCoE)
        p.status = TVA_STATUS_CMD_NOTSUPP;
    else
        reset_traffic(*r.fn, "fcoe");
}

void bbsc_switch(Request &r, tva_ioctl_gen_t &p, bool on)
{
    Function &fn = *r.fn;
    if (fn.type != FnType::FC) {
        p.status = TVA_STATUS_BBSC_FC_ONLY;
        return;
    }
    /* the port goes on as it started until it starts again */
    if (!fn.settings.is_object() || !fn.settings.contains(key::bbsc_op))
        fn.set(key::bbsc_op, fn.setting(key::bbsc, false));
    fn.set(key::bbsc, on);
}

void port_bbsc_enable(Request &r, tva_ioctl_gen_t &p)
{
    bbsc_switch(r, p, true);
}

void port_bbsc_disable(Request &r, tva_ioctl_gen_t &p)
{
    bbsc_switch(r, p, false);
}

void port_nwpart_enable(Request &r, tva_ioctl_gen_t &)
{
    r.fn->set(key::nw_part, true);
}

void port_nwpart_disable(Request &r, tva_ioctl_gen_t &)
{
    r.fn->set(key::nw_part, false);
}

/* The mode every function of the port takes at the next start. */
void port_cfg_mode(Request &r, tva_ioctl_port_cfg_mode_t &p)
{
    if (p.cfg.mode < TVA_MODE_HBA || p.cfg.mode > TVA_MODE_NIC) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    bool found = false;
    for (Function *f : r.fn->adapter->functions) {
        if (f->port != p.instance)
            continue;
        f->set(key::port_mode_cfg, p.cfg.mode);
        found = true;
    }
    if (!found)
        p.status = TVA_STATUS_EINVAL;
}

void faa_query(Request &r, tva_ioctl_faa_attr_t &p)
{
    Function &fn = *r.fn;
    if (fn.type != FnType::FC) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    tva_faa_attr_t &a = p.faa_attr;
    std::memset(&a, 0, sizeof a);
    a.faa = to_wwn_t(fn.factory_pwwn);
    a.faa_state = 2;
    a.pwwn_source = 1;
    if (const json *faa = fn.find("faa"); faa && faa->is_object()) {
        a.faa_state = faa->value("state", a.faa_state);
        a.pwwn_source = faa->value("source", a.pwwn_source);
        Wwn w;
        if (parse_wwn(faa->value("wwn", std::string()), w))
            a.faa = to_wwn_t(w);
    }
}

TVASIM_HANDLER(PORT_CFG_TOPOLOGY, port_cfg_topology);
TVASIM_HANDLER(PORT_CFG_SPEED, port_cfg_speed);
TVASIM_HANDLER(PORT_CFG_HARDALPA, port_cfg_hardalpa);
TVASIM_HANDLER(PORT_CLR_HARDALPA, port_clr_hardalpa);
TVASIM_HANDLER(PORT_CFG_MAXFRSIZE, port_cfg_maxfrsize);
TVASIM_HANDLER(IOC_SET_NAME, ioc_set_name);
TVASIM_HANDLER(PORT_RESET_STATS, port_reset_stats);
TVASIM_HANDLER(FCOE_GET_STATS, fcoe_get_stats);
TVASIM_HANDLER(FCOE_RESET_STATS, fcoe_reset_stats);
TVASIM_HANDLER(PORT_BBSC_ENABLE, port_bbsc_enable);
TVASIM_HANDLER(PORT_BBSC_DISABLE, port_bbsc_disable);
TVASIM_HANDLER(PORT_NWPART_ENABLE, port_nwpart_enable);
TVASIM_HANDLER(PORT_NWPART_DISABLE, port_nwpart_disable);
TVASIM_HANDLER(PORT_CFG_MODE, port_cfg_mode);
TVASIM_HANDLER(FAA_QUERY, faa_query);

} // namespace

uint32_t port_state(const Function &fn)
{
    if (fn.state == TVA_IOC_DISABLED || fn.state == TVA_IOC_DISABLING)
        return TVA_PORT_ST_IOCDIS;
    if (fn.state == TVA_IOC_FAIL || fn.state == TVA_IOC_INITFAIL || fn.state == TVA_IOC_HWFAIL)
        return TVA_PORT_ST_IOCDOWN;
    if (fn.setting(key::preboot_disabled, false))
        return TVA_PORT_ST_PREBOOT_DISABLED;
    /* D-port mode is entered from a disabled port and runs on its own */
    if (dport_enabled(fn))
        return TVA_PORT_ST_DPORT;
    if (!port_enabled(fn))
        return TVA_PORT_ST_DISABLED;
    return link_up(fn) ? TVA_PORT_ST_LINKUP : TVA_PORT_ST_LINKDOWN;
}

bool link_up(const Function &fn)
{
    return port_enabled(fn) && fn.setting<std::string>(key::link, "up") != "down";
}

uint32_t port_speed(const Function &fn)
{
    if (port_state(fn) != TVA_PORT_ST_LINKUP)
        return TVA_PORT_SPEED_UNKNOWN;
    /* a port that reports no speed (or another one) while its link is up */
    if (const json *cur = fn.find("current_speed"); cur && cur->is_number_unsigned())
        return cur->get<uint32_t>();
    uint32_t cfg = fn.setting<uint32_t>(key::speed, TVA_PORT_SPEED_AUTO);
    uint32_t top = max_speed(fn);
    return (cfg == TVA_PORT_SPEED_AUTO || cfg == 0 || cfg > top) ? top : cfg;
}

bool port_trunked(const Adapter &a, int port)
{
    return port >= 0 && port < 32 && (a.setting<uint32_t>(key::trunk_ports, 0) >> port) & 1u;
}

} // namespace tvasim
