/* Ethernet port attributes.
 *
 * Scenario key of an Ethernet function: "mtu" (default 1500). Its state
 * follows the port's enable switch and link. */
#include "tvasim.h"

namespace tvasim {

namespace {

void ethport_get_attr(Request &r, tva_ioctl_ethport_attr_t &p)
{
    Function &fn = *r.fn;
    if (fn.type != FnType::Eth) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    tva_ethport_attr_t &a = p.attr;
    a.mtu = fn.setting<uint32_t>("mtu", 1500);
    a.speed_supported = TVA_PORT_SPEED_10GBPS;
    a.port_state = port_state(fn);
    a.speed = a.port_state == TVA_PORT_ST_LINKUP ? TVA_PORT_SPEED_10GBPS : TVA_PORT_SPEED_UNKNOWN;
}

TVASIM_HANDLER(ETHPORT_GET_ATTR, ethport_get_attr);

} // namespace

} // namespace tvasim
