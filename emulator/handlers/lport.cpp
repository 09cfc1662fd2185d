/* Logical ports of a storage function: its base port and its virtual
 * ports, as the fabric knows them, with their attributes and statistics.
 *
 * Scenario keys of a storage function: "roles" (of the base port: 1
 * initiator, 2 target, 3 both; default 1), "vports" (virtual ports present
 * from the start, each {"pwwn", "nwwn", "symname", "preboot", "synth_fc"}),
 * "npiv_ports" (more virtual ports logged in through it, 2f:ff:... WWNs,
 * besides those created on the host) and "lport_symname" (the base port's
 * symbolic name, default "<model> port <n>"; 128 characters fill the field
 * with no terminator). A switch's "ip" (default 10.0.0.<domain>; 16
 * characters fill the field) is the switch address a logical port reports.
 * Virtual ports are initiators. The list requests answer the whole count,
 * also when it is more than the room the sender gave, and write as many
 * entries as fit. */
#include "tvasim.h"

namespace tvasim {

namespace {

/* One logical port of a function: index 0 is the base port. */
struct Lport {
    size_t index = 0;
    Wwn pwwn{};
    const Vport *vp = nullptr; /* a virtual port created on the host or in the scenario */
    bool base() const { return index == 0; }
};

/* Base port first, then the virtual ports of the host and the scenario,
 * then the other NPIV ports of the scenario. */
std::vector<Wwn> lport_wwns(const Function &fn)
{
    std::vector<Wwn> list{fn.pwwn};
    for (const Vport &v : fn.vports)
        list.push_back(v.pwwn);
    const uint32_t npiv = std::min<uint32_t>(fn.setting<uint32_t>("npiv_ports", 0), 0xffff);
    for (uint32_t i = 1; i <= npiv; i++)
        list.push_back({0x2f, 0xff, fn.pwwn[4], fn.pwwn[5], fn.pwwn[6], fn.pwwn[7], uint8_t(i >> 8), uint8_t(i)});
    return list;
}

/* The logical port pwwn of the function; false when it has none of that
 * WWN (or is no storage function). */
bool find_lport(const Function &fn, wwn_t pwwn, Lport &out)
{
    if (!fn.storage())
        return false;
    /* as the driver looks ports up, a WWN of 0 names the base port */
    const Wwn want = pwwn == 0 ? fn.pwwn : from_wwn_t(pwwn);
    std::vector<Wwn> list = lport_wwns(fn);
    auto at = std::find(list.begin(), list.end(), want);
    if (at == list.end())
        return false;
    out.index = static_cast<size_t>(at - list.begin());
    out.pwwn = want;
    out.vp = out.index >= 1 && out.index <= fn.vports.size() ? &fn.vports[out.index - 1] : nullptr;
    return true;
}

/* A text into a fixed field: as many characters as fit, no terminator when
 * it fills the field. */
template <size_t N> void fill_str(char (&dst)[N], const std::string &s)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, s.data(), std::min(N, s.size()));
}

void fill_lport_attr(const Function &fn, const Lport &lp, tva_lport_attr_t &a)
{
    std::memset(&a, 0, sizeof a);
    const bool up = link_up(fn);
    const bool loop = fn.setting<uint32_t>(key::topology, TVA_PORT_TOPOLOGY_AUTO) == TVA_PORT_TOPOLOGY_LOOP;
    const bool fabric = fn.sw >= 0 && !loop;
    a.state = up ? TVA_LPORT_ONLINE : TVA_LPORT_OFFLINE;
    const uint32_t fcid = up ? fn.fcid + static_cast<uint32_t>(lp.index) : 0;
    put_pid(a.pid, fcid);
    tva_lport_cfg_t &c = a.port_cfg;
    c.pwwn = to_wwn_t(lp.pwwn);
    c.nwwn = to_wwn_t(lp.vp ? lp.vp->nwwn : fn.nwwn);
    if (lp.base())
        fill_str(c.sym_name, fn.setting<std::string>("lport_symname",
                                                       fn.adapter->model + " port " + std::to_string(fn.port)));
    else if (lp.vp)
        fill_str(c.sym_name, vport_symname(fn, *lp.vp));
    c.roles = lp.base() ? fn.setting<uint32_t>("roles", TVA_LPORT_ROLE_FCP_IM) : uint32_t(TVA_LPORT_ROLE_FCP_IM);
    c.preboot_vp = lp.vp && lp.vp->preboot;
    c.synth_fc = lp.vp && lp.vp->synth_fc;
    if (!lp.base())
        a.port_type = TVA_PORT_TYPE_VPORT;
    else if (!up)
        a.port_type = TVA_PORT_TYPE_UNKNOWN;
    else
        a.port_type = loop ? TVA_PORT_TYPE_NLPORT : fabric ? TVA_PORT_TYPE_NPORT : TVA_PORT_TYPE_P2P;
    a.loopback = fn.setting<uint32_t>("loopback", 0);
    if (up && fabric) {
        std::lock_guard<std::mutex> g(host().lock);
        a.fabric_name = to_wwn_t(fabric_name(fn.sw));
        const Switch &sw = host().san.switches[size_t(fn.sw)];
        std::string ip = "10.0.0." + std::to_string(sw.domain);
        if (sw.raw.is_object() && sw.raw.contains("ip") && sw.raw["ip"].is_string())
            ip = sw.raw["ip"].get<std::string>();
        fill_str(a.fabric_ip_addr, ip);
    }
    if (fn.type == FnType::FCoE && up) {
        /* fabric provided MAC: FC-MAP 0e:fc:00 and the FC address */
        const uint8_t fpma[6] = {0x0e, 0xfc, 0x00, uint8_t(fcid >> 16), uint8_t(fcid >> 8), uint8_t(fcid)};
        std::memcpy(a.fpma_mac.mac, fpma, 6);
    }
    a.authfail = static_cast<uint16_t>(fn.setting<uint32_t>("authfail", 0));
}

void fabric_get_lports(Request &r, tva_ioctl_fabric_get_lports_t &p)
{
    Function &fn = *r.fn;
    if (!storage_only(r))
        return;
    std::vector<Wwn> list = lport_wwns(fn);
    uint8_t *out = r.data_area(sizeof p, offsetof(tva_ioctl_fabric_get_lports_t, buf_ptr),
                               uint64_t(p.nports) * sizeof(wwn_t));
    if (!out && p.nports) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    const size_t n = std::min<size_t>(p.nports, list.size());
    for (size_t i = 0; i < n; i++) {
        wwn_t w = to_wwn_t(list[i]);
        std::memcpy(out + i * sizeof w, &w, sizeof w);
    }
    p.nports = static_cast<uint32_t>(list.size());
}

void lport_get_attr(Request &r, tva_ioctl_lport_attr_t &p)
{
    Lport lp;
    if (!find_lport(*r.fn, p.pwwn, lp)) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return;
    }
    fill_lport_attr(*r.fn, lp, p.port_attr);
}

void vport_get_attr(Request &r, tva_ioctl_vport_attr_t &p)
{
    Lport lp;
    if (!find_lport(*r.fn, p.vpwwn, lp) || lp.base()) {
        p.status = TVA_STATUS_UNKNOWN_VWWN;
        return;
    }
    std::memset(&p.vport_attr, 0, sizeof p.vport_attr);
    fill_lport_attr(*r.fn, lp, p.vport_attr.port_attr);
    p.vport_attr.vport_state = lp.vp              ? vport_state(*r.fn, *lp.vp)
                               : link_up(*r.fn) ? uint32_t(TVA_VPORT_ONLINE)
                                                : uint32_t(TVA_VPORT_OFFLINE);
    /* no address before the fabric accepted the login */
    if (p.vport_attr.vport_state != TVA_VPORT_ONLINE)
        p.vport_attr.port_attr.pid = 0;
}

/* Each logical port keeps its own counter set. */
std::string lport_set(const Wwn &w)
{
    return "lport:" + wwn_hex(w);
}

/* The login and name-server work of a logical port since its counters were
 * reset: one login per link up (the base port's FLOGI, a virtual port's
 * FDISC), its registrations, and a fabric poll a minute. */
void lport_get_stats(Request &r, tva_ioctl_lport_stats_t &p)
{
    Function &fn = *r.fn;
    Lport lp;
    if (!find_lport(fn, p.pwwn, lp)) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return;
    }
    const Traffic t = traffic_since_reset(fn, lport_set(lp.pwwn).c_str());
    uint32_t logins, logouts;
    login_counts(fn, t, logins, logouts);
    const uint32_t polls = static_cast<uint32_t>(t.seconds_up * t.rate / 60);
    tva_lport_stats_t &s = p.port_stats;
    std::memset(&s, 0, sizeof s);
    if (lp.base()) {
        s.flogi_sent = s.flogi_accepts = logins;
        s.ns_plogi_sent = s.ns_plogi_accepts = logins;
        s.ms_plogi_sent = s.ms_plogi_accepts = logins;
        s.scr_sent = s.scr_accepts = logins;
        s.rports_created = logins * static_cast<uint32_t>(fn.rports.size());
    } else {
        s.fdisc_sent = s.fdisc_accepts = logins;
        s.ns_plogi_sent = s.ns_plogi_accepts = logins;
    }
    s.ns_rft_id_sent = s.ns_rft_id_accepts = logins;
    s.ns_rff_id_sent = s.ns_rff_id_accepts = logins;
    s.ns_rspn_id_sent = s.ns_rspn_id_accepts = logins;
    s.ns_gid_ft_sent = s.ns_gid_ft_accepts = logins + polls;
    s.rscn_recvd = s.rscn_port = logouts;
    s.onlines = logins;
    s.offlines = logouts;
    s.rports_deleted = logouts * static_cast<uint32_t>(fn.rports.size());
}

}

void login_counts(const Function &fn, const Traffic &t, uint32_t &logins, uint32_t &logouts)
{
    /* the power-on bring-up is in the counters until a reset takes it out */
    const bool bring_up = t.link_downs > fn.io.link_downs;
    logins = static_cast<uint32_t>(t.link_ups);
    logouts = static_cast<uint32_t>(t.link_downs - (bring_up ? 1 : 0));
}

/* I/O statistics of what t moved (shared with the nexus requests). */
void fill_iostats(const Traffic &t, uint32_t nexuses, tva_itnim_iostats_t &s)
{
    std::memset(&s, 0, sizeof s);
    s.input_reqs = static_cast<uint32_t>(t.input_requests);
    s.output_reqs = static_cast<uint32_t>(t.output_requests);
    s.ctrl_reqs = static_cast<uint32_t>(t.control_requests);
    s.total_ios = s.input_reqs + s.output_reqs + s.ctrl_reqs;
    s.io_comps = s.iocomp_ok = s.total_ios;
    s.rd_throughput = static_cast<uint32_t>(t.input_bytes);
    s.wr_throughput = static_cast<uint32_t>(t.output_bytes);
    s.itn_creates = s.itn_onlines = s.fw_creates = nexuses;
}

namespace {

void lport_get_iostats(Request &r, tva_ioctl_lport_iostats_t &p)
{
    Function &fn = *r.fn;
    Lport lp;
    if (!find_lport(fn, p.pwwn, lp)) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return;
    }
    Traffic t = lp.base() ? traffic_read(fn, lport_set(lp.pwwn).c_str()) : Traffic{};
    fill_iostats(t, lp.base() ? online_targets(fn) : 0, p.iostats);
}

void lport_reset_stats(Request &r, tva_ioctl_lport_reset_stats_t &p)
{
    Function &fn = *r.fn;
    Lport lp;
    if (!find_lport(fn, p.pwwn, lp)) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return;
    }
    reset_traffic(fn, lport_set(lp.pwwn).c_str());
}

TVASIM_HANDLER(FABRIC_GET_LPORTS, fabric_get_lports);
TVASIM_HANDLER(LPORT_GET_ATTR, lport_get_attr);
TVASIM_HANDLER(VPORT_GET_ATTR, vport_get_attr);
TVASIM_HANDLER(LPORT_GET_STATS, lport_get_stats);
TVASIM_HANDLER(LPORT_GET_IOSTATS, lport_get_iostats);
TVASIM_HANDLER(LPORT_RESET_STATS, lport_reset_stats);

} // namespace

/* Whether pwwn names a logical port of the function (0: its base port). */
bool is_lport(const Function &fn, wwn_t pwwn)
{
    Lport lp;
    return find_lport(fn, pwwn, lp);
}

} // namespace tvasim
