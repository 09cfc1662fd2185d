/* Virtual ports' start, stop and counters (their attributes:
 * handlers/lport.cpp). A virtual port the host deleted answers 30
 * (unknown WWN). Its counters follow the port's traffic since its own
 * reset: one FDISC and its acceptance per link up, the name-server
 * registrations that follow, and one fabric offline per link down; a
 * stopped port logs out and counts nothing more until it starts again.
 * Its state: FDISC for "fdisc_seconds" after its creation (default 0.5,
 * times the time scale), then ONLINE; OFFLINE while the link is down, the
 * port is stopped, or its switch refuses NPIV logins ("npiv": false). */
#include "tvasim.h"

namespace tvasim {

namespace {

Vport *find_vport(Function &f, wwn_t pwwn)
{
    const Wwn w = from_wwn_t(pwwn);
    for (Vport &v : f.vports)
        if (v.pwwn == w)
            return &v;
    return nullptr;
}

std::string counter_set(const Vport &v)
{
    return "vport " + wwn_hex(v.pwwn);
}

/* "stopped_vports": WWNs (hex) of the virtual ports stopped by the host. */
bool stopped(const Function &f, const Vport &v)
{
    json list = f.setting<json>("stopped_vports", json::array());
    return list.is_array() && std::find(list.begin(), list.end(), wwn_hex(v.pwwn)) != list.end();
}

void set_stopped(Function &f, const Vport &v, bool on)
{
    json list = f.setting<json>("stopped_vports", json::array());
    if (!list.is_array())
        list = json::array();
    json out = json::array();
    for (const json &j : list)
        if (j != wwn_hex(v.pwwn))
            out.push_back(j);
    if (on)
        out.push_back(wwn_hex(v.pwwn));
    f.set("stopped_vports", out);
}

template <class P> Vport *vport_of(Request &r, P &p)
{
    Vport *v = r.fn->storage() ? find_vport(*r.fn, p.vpwwn) : nullptr;
    if (!v)
        p.status = r.fn->storage() ? TVA_STATUS_UNKNOWN_VWWN : TVA_STATUS_CMD_NOTSUPP;
    return v;
}

void vport_start(Request &r, tva_ioctl_vport_t &p)
{
    if (Vport *v = vport_of(r, p))
        set_stopped(*r.fn, *v, false);
}

void vport_stop(Request &r, tva_ioctl_vport_t &p)
{
    if (Vport *v = vport_of(r, p))
        set_stopped(*r.fn, *v, true);
}

void vport_get_stats(Request &r, tva_ioctl_vport_stats_t &p)
{
    Vport *v = vport_of(r, p);
    if (!v)
        return;
    Function &f = *r.fn;
    tva_vport_stats_t &s = p.vport_stats;
    std::memset(&s, 0, sizeof s);
    const std::string set = counter_set(*v);
    const Traffic t = traffic_since_reset(f, set.c_str());
    /* a port created after the host came up has seen its own login only */
    const uint32_t ups = static_cast<uint32_t>(std::min<uint64_t>(t.link_ups, 0xffffffffu)) + 1;
    const uint32_t downs = static_cast<uint32_t>(std::min<uint64_t>(t.link_downs, 0xffffffffu));
    s.port_stats.fdisc_sent = ups;
    s.port_stats.fdisc_accepts = ups;
    s.port_stats.ns_plogi_sent = ups;
    s.port_stats.ns_plogi_accepts = ups;
    s.port_stats.ns_rft_id_sent = ups;
    s.port_stats.ns_rft_id_accepts = ups;
    s.port_stats.ns_rff_id_sent = ups;
    s.port_stats.ns_rff_id_accepts = ups;
    s.fdisc_sent = ups;
    s.fdisc_accepts = ups;
    s.fab_online = ups;
    s.fab_offline = downs;
    s.fab_cleanup = downs;
    if (stopped(f, *v)) {
        s.logo_sent = 1;
        s.logo_accepts = 1;
    }
}

void vport_reset_stats(Request &r, tva_ioctl_vport_reset_stats_t &p)
{
    if (Vport *v = vport_of(r, p))
        reset_traffic(*r.fn, counter_set(*v).c_str());
}

TVASIM_HANDLER(VPORT_START, vport_start);
TVASIM_HANDLER(VPORT_STOP, vport_stop);
TVASIM_HANDLER(VPORT_GET_STATS, vport_get_stats);
TVASIM_HANDLER(VPORT_RESET_STATS, vport_reset_stats);

} // namespace

void vport_created(Function &f, const Vport &v, bool created)
{
    if (!created) {
        f.erase_in("vport_since", wwn_hex(v.pwwn));
        return;
    }
    f.set_in("vport_since", wwn_hex(v.pwwn), host().uptime());
    /* its counters start with it */
    reset_traffic(f, counter_set(v).c_str());
}

uint32_t vport_state(const Function &f, const Vport &v)
{
    if (!link_up(f) || stopped(f, v))
        return TVA_VPORT_OFFLINE;
    if (f.sw >= 0) {
        std::lock_guard<std::mutex> g(host().lock);
        const json &sw = host().san.switches[size_t(f.sw)].raw;
        if (sw.is_object() && sw.contains("npiv") && sw["npiv"].is_boolean() && !sw["npiv"].get<bool>())
            return TVA_VPORT_OFFLINE;
    }
    /* the fabric's answer to the FDISC takes a moment */
    json since = f.setting<json>("vport_since", json::object());
    auto at = since.is_object() ? since.find(wwn_hex(v.pwwn)) : since.end();
    if (at != since.end() && at->is_number()) {
        const double login = f.setting<double>("fdisc_seconds", 0.5) * time_scale();
        if (host().uptime() - at->get<double>() < login)
            return TVA_VPORT_FDISC;
    }
    return TVA_VPORT_ONLINE;
}

} // namespace tvasim
