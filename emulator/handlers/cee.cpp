/* DCB (CEE) attributes of a converged port: what the switch at the other
 * end advertises over LLDP and DCBX.
 *
 * Scenario key of an FCoE or Ethernet function, for its whole port: "cee"
 * ({"status": 0 DCB up, 1 physical link up, 2 loopback, 3 link down
 * (default: 0 while the link is up, else 3), "error_reason", "link_speed"
 * (default 10), "switch_name", "nw_priority", "lldp", "dcbx"}). "lldp" replaces
 * what the switch advertises: {"chassis_id", "port_id", "port_desc",
 * "sys_name", "sys_desc", "mgmt_addr": each {"sub_type", "value" (text or
 * {"hex"}), "len" (default: the value's length; up to 255 whatever the
 * value holds)} or null for none, "ttl", "system_cap"}. "dcbx": {"pgid" [8],
 * "pg_percentage" [8], "pfc_primap", "fcoe_primap", "iscsi_primap",
 * "dcbx_version", "lls_fcoe", "lls_lan"}. The counters follow the port's
 * time and link events since reset_traffic(fn, "cee"): an LLDP frame each
 * way every 30 seconds of link. */
#include "tvasim.h"

namespace tvasim {

namespace {

void lldp_text(tva_cee_lldp_str_t &s, uint8_t sub_type, const std::string &text)
{
    s.sub_type = sub_type;
    s.len = static_cast<uint8_t>(std::min(text.size(), sizeof(s.value) - 1));
    std::memcpy(s.value, text.data(), s.len);
}

void apply_lldp_str(const json &j, tva_cee_lldp_str_t &s)
{
    std::memset(&s, 0, sizeof s);
    if (!j.is_object())
        return;
    std::vector<uint8_t> v;
    if (const auto it = j.find("value"); it != j.end())
        scenario_bytes(*it, v);
    s.sub_type = j.value("sub_type", 0);
    const size_t n = std::min(v.size(), sizeof s.value);
    std::memcpy(s.value, v.data(), n);
    s.len = static_cast<uint8_t>(std::min<uint32_t>(j.value("len", static_cast<uint32_t>(n)), 255));
}

void apply_lldp(const json &cfg, tva_cee_lldp_cfg_t &l)
{
    const auto it = cfg.find("lldp");
    if (it == cfg.end() || !it->is_object())
        return;
    const json &j = *it;
    const std::pair<const char *, tva_cee_lldp_str_t *> fields[] = {
        {"chassis_id", &l.chassis_id}, {"port_id", &l.port_id},   {"port_desc", &l.port_desc},
        {"sys_name", &l.sys_name},     {"sys_desc", &l.sys_desc}, {"mgmt_addr", &l.mgmt_addr}};
    for (const auto &[k, s] : fields)
        if (const auto f = j.find(k); f != j.end())
            apply_lldp_str(*f, *s);
    l.time_to_live = j.value("ttl", l.time_to_live);
    l.enabled_system_cap = j.value("system_cap", l.enabled_system_cap);
}

void apply_dcbx(const json &cfg, tva_cee_dcbx_cfg_t &d)
{
    const auto it = cfg.find("dcbx");
    if (it == cfg.end() || !it->is_object())
        return;
    const json &j = *it;
    for (const auto &[k, arr] : {std::pair<const char *, uint8_t *>{"pgid", d.pgid}, {"pg_percentage", d.pg_percentage}})
        if (const auto f = j.find(k); f != j.end() && f->is_array())
            for (size_t i = 0; i < 8 && i < f->size(); i++)
                arr[i] = (*f)[i].is_number_unsigned() ? (*f)[i].get<uint8_t>() : 0;
    d.pfc_primap = j.value("pfc_primap", d.pfc_primap);
    d.fcoe_primap = j.value("fcoe_primap", d.fcoe_primap);
    d.iscsi_primap = j.value("iscsi_primap", d.iscsi_primap);
    d.dcbx_version = j.value("dcbx_version", d.dcbx_version);
    d.lls_fcoe = j.value("lls_fcoe", d.lls_fcoe);
    d.lls_lan = j.value("lls_lan", d.lls_lan);
}

void fill_cee(const Function &fn, tva_cee_attr_t &a)
{
    std::memset(&a, 0, sizeof a);
    /* DCB belongs to the physical port: any of its functions may carry it */
    json cfg = json::object();
    for (const Function *f : fn.adapter->functions)
        if (const json *c = f->find("cee"); f->port == fn.port && c && c->is_object())
            cfg = *c;
    const bool up = link_up(fn);
    a.cee_status = cfg.value("status", up ? CEE_UP : CEE_PHY_DOWN);
    a.error_reason = cfg.value("error_reason", 0);
    a.link_speed = cfg.value("link_speed", up ? TVA_PORT_SPEED_10GBPS : TVA_PORT_SPEED_UNKNOWN);
    std::memcpy(a.src_mac.mac, fn.mac.data(), 6);

    /* The switch: chassis by its MAC, the port by its name. */
    tva_cee_lldp_cfg_t &l = a.lldp_remote;
    l.chassis_id.sub_type = 4;
    l.chassis_id.len = 6;
    const uint8_t sw_mac[6] = {0x00, 0x05, 0x33, 0x4e, 0x00, static_cast<uint8_t>(fn.adapter->index)};
    std::memcpy(l.chassis_id.value, sw_mac, 6);
    lldp_text(l.port_id, 5, "Te 0/" + std::to_string(fn.port + 1));
    lldp_text(l.port_desc, 0, "10GbE port " + std::to_string(fn.port + 1));
    lldp_text(l.sys_name, 0, cfg.value("switch_name", std::string("tvasim-dcb-switch")));
    lldp_text(l.sys_desc, 0, "tvasim converged switch");
    l.time_to_live = 120;
    l.enabled_system_cap = 4; /* bridge */

    /* Priority 3 carries FCoE in group 1 with 40 %, the rest is LAN. */
    tva_cee_dcbx_cfg_t &d = a.dcbx_remote;
    for (int i = 0; i < 8; i++)
        d.pgid[i] = i == 3 ? 1 : 0;
    d.pg_percentage[0] = 60;
    d.pg_percentage[1] = 40;
    d.pfc_primap = 0x08;
    d.fcoe_primap = 0x08;
    d.dcbx_version = 2;
    d.lls_fcoe = 2;
    d.lls_lan = 2;
    a.nw_priority = cfg.value("nw_priority", 0);
    apply_lldp(cfg, l);
    apply_dcbx(cfg, d);
}

/* An FC port has no CEE: the request is answered "not supported". */
bool has_cee(Request &r)
{
    return only(r, r.fn->type != FnType::FC);
}

/* Where a CEE record goes: after the request's header, or at its buf_ptr;
 * null (the status set) without CEE or without room. */
template <class Rec, class P> uint8_t *cee_record(Request &r, P &p)
{
    if (!has_cee(r))
        return nullptr;
    uint8_t *out = p.bufsz >= sizeof(Rec) ? r.data_area(sizeof p, offsetof(P, buf_ptr), sizeof(Rec)) : nullptr;
    if (!out)
        p.status = TVA_STATUS_EINVAL;
    return out;
}

void cee_get_attr(Request &r, tva_ioctl_cee_attr_t &p)
{
    uint8_t *out = cee_record<tva_cee_attr_t>(r, p);
    if (!out)
        return;
    tva_cee_attr_t a;
    fill_cee(*r.fn, a);
    std::memcpy(out, &a, sizeof a);
}

void cee_get_stats(Request &r, tva_ioctl_cee_stats_t &p)
{
    uint8_t *out = cee_record<tva_cee_stats_t>(r, p);
    if (!out)
        return;
    const Traffic t = traffic_since_reset(*r.fn, "cee");
    tva_cee_stats_t s;
    std::memset(&s, 0, sizeof s);
    const uint32_t lldp = static_cast<uint32_t>(t.seconds_up * t.rate / 30) + static_cast<uint32_t>(t.link_ups);
    s.lldp_tx_frames = lldp;
    s.lldp_rx_frames = lldp;
    s.lldp_rx_frames_new = static_cast<uint32_t>(t.link_ups);
    s.dcbx_phylink_ups = static_cast<uint32_t>(t.link_ups);
    s.dcbx_phylink_downs = static_cast<uint32_t>(t.link_downs);
    s.dcbx_rx_tlvs = lldp;
    s.dcbx_cee_cfg_new = static_cast<uint32_t>(t.link_ups);
    s.cee_status_up = static_cast<uint32_t>(t.link_ups);
    s.cee_status_down = static_cast<uint32_t>(t.link_downs);
    std::memcpy(out, &s, sizeof s);
}

void cee_reset_stats(Request &r, tva_ioctl_gen_t &)
{
    if (has_cee(r))
        reset_traffic(*r.fn, "cee");
}

TVASIM_HANDLER(CEE_GET_ATTR, cee_get_attr);
TVASIM_HANDLER(CEE_GET_STATS, cee_get_stats);
TVASIM_HANDLER(CEE_RESET_STATS, cee_reset_stats);

} // namespace

} // namespace tvasim
