/* Logical ports of a storage function: its base port and its virtual
 * ports, as the fabric knows them.
 *
 * Scenario keys of a storage function: "roles" (of the base port: 1
 * initiator, 2 target, 3 both; default 1) and "npiv_ports" (more virtual
 * ports logged in through it, 2f:ff:... WWNs, besides those created on the
 * host). Virtual ports are initiators. The list request answers the whole
 * count, also when it is more than the room the sender gave, and writes as
 * many WWNs as fit. */
#include "tvasim.h"

namespace tvasim {

namespace {

/* Base port first, then the virtual ports created on the host, then the
 * other NPIV ports of the scenario. */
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

void fabric_get_lports(Request &r, tva_ioctl_fabric_get_lports_t &p)
{
    Function &fn = *r.fn;
    if (!fn.storage()) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    const size_t room = p.nports;
    const size_t bytes = room * sizeof(wwn_t);
    /* The WWNs follow the header when the sender moved them along. */
    uint8_t *out = nullptr;
    if (room == 0)
        out = r.data;
    else if (r.len >= sizeof p && r.len - sizeof p >= bytes)
        out = r.data + sizeof p;
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::vector<Wwn> list = lport_wwns(fn);
    size_t n = std::min(room, list.size());
    for (size_t i = 0; i < n; i++) {
        wwn_t w = to_wwn_t(list[i]);
        std::memcpy(out + i * sizeof w, &w, sizeof w);
    }
    p.nports = static_cast<uint32_t>(list.size());
}

void lport_get_attr(Request &r, tva_ioctl_lport_attr_t &p)
{
    Function &fn = *r.fn;
    /* as the driver looks ports up, a WWN of 0 names the base port */
    const Wwn want = p.pwwn == 0 ? fn.pwwn : from_wwn_t(p.pwwn);
    std::vector<Wwn> list = fn.storage() ? lport_wwns(fn) : std::vector<Wwn>{};
    auto at = std::find(list.begin(), list.end(), want);
    if (at == list.end()) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return;
    }
    const size_t index = static_cast<size_t>(at - list.begin());
    const Vport *vp = index >= 1 && index <= fn.vports.size() ? &fn.vports[index - 1] : nullptr;
    const bool base = index == 0;
    tva_lport_attr_t &a = p.port_attr;
    std::memset(&a, 0, sizeof a);
    const bool up = link_up(fn);
    a.state = up ? TVA_LPORT_ONLINE : TVA_LPORT_OFFLINE;
    uint32_t fcid = up ? fn.fcid + static_cast<uint32_t>(index) : 0;
    uint8_t *pid = reinterpret_cast<uint8_t *>(&a.pid);
    pid[0] = static_cast<uint8_t>(fcid >> 16);
    pid[1] = static_cast<uint8_t>(fcid >> 8);
    pid[2] = static_cast<uint8_t>(fcid);
    tva_lport_cfg_t &c = a.port_cfg;
    c.pwwn = to_wwn_t(want);
    c.nwwn = to_wwn_t(vp ? vp->nwwn : fn.nwwn);
    put_str(c.sym_name, vp ? vp->symname : fn.adapter->model + " port " + std::to_string(fn.port));
    c.roles = base ? fn.setting<uint32_t>("roles", TVA_LPORT_ROLE_FCP_IM) : uint32_t(TVA_LPORT_ROLE_FCP_IM);
    a.port_type = !base ? TVA_PORT_TYPE_VPORT : up ? TVA_PORT_TYPE_NPORT : TVA_PORT_TYPE_UNKNOWN;
    if (up) {
        Wwn fabric = {0x10, 0x00, 0x00, 0x05, 0x1e, 0x00, 0x00, static_cast<uint8_t>(fn.fcid >> 16)};
        a.fabric_name = to_wwn_t(fabric);
    }
    if (fn.type == FnType::FCoE) {
        /* fabric provided MAC: FC-MAP 0e:fc:00 and the FC address */
        const uint8_t fpma[6] = {0x0e, 0xfc, 0x00, pid[0], pid[1], pid[2]};
        std::memcpy(a.fpma_mac.mac, fpma, 6);
    }
}

TVASIM_HANDLER(FABRIC_GET_LPORTS, fabric_get_lports);
TVASIM_HANDLER(LPORT_GET_ATTR, lport_get_attr);

} // namespace

} // namespace tvasim
