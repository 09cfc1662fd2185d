/* DCB (CEE) attributes of a converged port: what the switch at the other
 * end advertises over LLDP and DCBX.
 *
 * Scenario key of an FCoE or Ethernet function, for its whole port: "cee"
 * ({"status": 0 DCB up, 1 physical link up, 2 loopback, 3 link down
 * (default: 0 while the link is up, else 3), "error_reason", "link_speed"
 * (default 10), "switch_name"}). */
#include "tvasim.h"

namespace tvasim {

namespace {

void lldp_text(tva_cee_lldp_str_t &s, uint8_t sub_type, const std::string &text)
{
    s.sub_type = sub_type;
    s.len = static_cast<uint8_t>(std::min(text.size(), sizeof(s.value) - 1));
    std::memcpy(s.value, text.data(), s.len);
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
    a.nw_priority = 0;
}

void cee_get_attr(Request &r, tva_ioctl_cee_attr_t &p)
{
    if (r.fn->type == FnType::FC) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    /* The record follows the header when the sender moved it along, else it
     * is the sender's memory at buf_ptr. */
    uint8_t *out = nullptr;
    if (p.bufsz >= sizeof(tva_cee_attr_t)) {
        if (r.len >= sizeof p + sizeof(tva_cee_attr_t))
            out = r.data + sizeof p;
        else if (r.path != Request::Path::Bsg)
            out = r.client_buffer(offsetof(tva_ioctl_cee_attr_t, buf_ptr), sizeof(tva_cee_attr_t));
    }
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    tva_cee_attr_t a;
    fill_cee(*r.fn, a);
    std::memcpy(out, &a, sizeof a);
}

TVASIM_HANDLER(CEE_GET_ATTR, cee_get_attr);

} // namespace

} // namespace tvasim
