/* Trunking: the FC ports of an adapter as one link.
 *
 * The adapter keeps which of its ports are trunked (live setting
 * "trunk_ports", a bit per port; the scenario gives the starting value).
 * The trunk's attributes hold link records for ports 0 and 1, as the
 * driver's do. Scenario keys of a function: "trunk_wwn" (the switch port
 * WWN at the other end of the link; default derived from the function's
 * FC address) and "deskew" (nanoseconds, default 0 for port 0 and 12 for
 * port 1). */
#include "tvasim.h"

namespace tvasim {

namespace {

void set_trunked(Request &r, tva_ioctl_port_trunk_t &p, bool on)
{
    Function &fn = *r.fn;
    Adapter &a = *fn.adapter;
    if (fn.type != FnType::FC) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    if (!a.trunk_capable) {
        p.status = a.is_mezz ? TVA_STATUS_TRUNK_UNSUPP_MEZZ : TVA_STATUS_TRUNK_UNSUPP_SINGLE_PORT;
        return;
    }
    if (fn.port < 0 || fn.port >= 32) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    uint32_t ports = a.setting<uint32_t>(key::trunk_ports, 0);
    uint32_t bit = 1u << fn.port;
    a.set(key::trunk_ports, on ? ports | bit : ports & ~bit);
}

void port_enable_trunk(Request &r, tva_ioctl_port_trunk_t &p)
{
    set_trunked(r, p, true);
}

void port_disable_trunk(Request &r, tva_ioctl_port_trunk_t &p)
{
    set_trunked(r, p, false);
}

/* The FC function of port n of the adapter, or null. */
Function *fc_function(Adapter &a, int port)
{
    for (Function *f : a.functions)
        if (f->port == port && f->type == FnType::FC)
            return f;
    return nullptr;
}

void port_get_trunk_attr(Request &r, tva_ioctl_trunk_attr_t &p)
{
    Adapter &a = *r.fn->adapter;
    tva_trunk_attr_t &t = p.attr;
    std::memset(&t, 0, sizeof t);
    if (r.fn->type != FnType::FC) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    /* The trunk runs at its members' speed. */
    bool any = false;
    uint32_t up_speed = 0;
    Function *lead = nullptr;
    for (Function *f : a.functions) {
        if (f->type != FnType::FC || !port_trunked(a, f->port))
            continue;
        any = true;
        if (!lead || f->port < lead->port)
            lead = f;
        up_speed = std::max(up_speed, port_speed(*f));
    }
    if (!any) {
        t.state = TVA_TRUNK_DISABLED;
        return;
    }
    t.state = up_speed ? TVA_TRUNK_ONLINE : TVA_TRUNK_OFFLINE;
    t.speed = up_speed;
    if (up_speed) {
        put_pid(t.port_id, lead->fcid);
    }
    for (int n = 0; n < 2; n++) {
        Function *f = fc_function(a, n);
        tva_trunk_link_attr_t &l = t.link_attr[n];
        if (!f || !port_trunked(a, n)) {
            l.link_state = TVA_TRUNK_LINK_STATE_DN_LINKDN;
            continue;
        }
        Wwn w = {0x20, uint8_t(n), 0x00, 0x05, 0x1e, uint8_t(f->fcid >> 16), uint8_t(f->fcid >> 8), 0x00};
        parse_wwn(f->setting<std::string>("trunk_wwn", ""), w);
        l.trunk_wwn = to_wwn_t(w);
        l.fctl = 0; /* normal flow control */
        l.speed = port_speed(*f);
        l.link_state = l.speed ? TVA_TRUNK_LINK_STATE_UP : TVA_TRUNK_LINK_STATE_DN_LINKDN;
        l.deskew = f->setting<uint32_t>("deskew", n == 0 ? 0 : 12);
    }
}

TVASIM_HANDLER(PORT_ENABLE_TRUNK, port_enable_trunk);
TVASIM_HANDLER(PORT_DISABLE_TRUNK, port_disable_trunk);
TVASIM_HANDLER(PORT_GET_TRUNK_ATTR, port_get_trunk_attr);

} // namespace

} // namespace tvasim
