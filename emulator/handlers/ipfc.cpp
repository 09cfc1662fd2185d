/* IP over FC of a storage function (attributes and statistics come through
 * /dev/tvaipfc, the switch through the function's bsg node).
 *
 * Scenario keys: "ipfc_enabled" (live; default true, as /etc/tva.conf
 * assumes), "ipfc_mtu" (default 65280), "ipfc_eth_name" (the network
 * interface, default "fcip<host>"; up to 64 bytes are answered, without a
 * terminating zero when it is that long). ARP and FARP counters follow the link starts and the port's
 * frames since reset_traffic(fn, "ipfc") while IP over FC is on. */
#include <algorithm>
#include <cstring>
#include <string>

#include "tvasim.h"

namespace tvasim {

namespace {

void ipfc_get_attr(Request &r, tva_ioctl_ipfc_attr_t &p)
{
    if (!storage_only(r))
        return;
    const Function &fn = *r.fn;
    std::memset(&p.attr, 0, sizeof p.attr);
    p.attr.enabled = fn.setting("ipfc_enabled", true) ? 1 : 0;
    p.attr.mtu = fn.setting<uint32_t>("ipfc_mtu", 65280);
    const std::string name = fn.setting<std::string>("ipfc_eth_name", "fcip" + std::to_string(fn.host));
    std::memcpy(p.attr.eth_name, name.data(), std::min(name.size(), sizeof p.attr.eth_name));
}

void ipfc_get_stats(Request &r, tva_ioctl_ipfc_stats_t &p)
{
    if (!storage_only(r))
        return;
    const Function &fn = *r.fn;
    std::memset(&p.stats, 0, sizeof p.stats);
    if (!fn.setting("ipfc_enabled", true))
        return;
    const Traffic t = traffic_since_reset(fn, "ipfc");
    tva_ipfc_stats_t &s = p.stats;
    /* a FARP for the broadcast server at each link start, answered; ARP
     * traffic about one in 100000 frames each way */
    s.farp_req_sent = static_cast<uint32_t>(t.link_ups);
    s.farp_rsp_recvd = static_cast<uint32_t>(t.link_ups);
    s.arp_req_sent = static_cast<uint32_t>(t.tx_frames / 100000);
    s.arp_rsp_recvd = s.arp_req_sent;
    s.arp_req_recvd = static_cast<uint32_t>(t.rx_frames / 100000);
    s.arp_rsp_sent = s.arp_req_recvd;
}

void ipfc_reset_stats(Request &r, tva_ioctl_gen_t &)
{
    if (storage_only(r))
        reset_traffic(*r.fn, "ipfc");
}

void ipfc_enable(Request &r, tva_ioctl_gen_t &)
{
    if (storage_only(r))
        r.fn->set("ipfc_enabled", true);
}

void ipfc_disable(Request &r, tva_ioctl_gen_t &)
{
    if (storage_only(r))
        r.fn->set("ipfc_enabled", false);
}

TVASIM_HANDLER(IPFC_GET_ATTR, ipfc_get_attr);
TVASIM_HANDLER(IPFC_GET_STATS, ipfc_get_stats);
TVASIM_HANDLER(IPFC_RESET_STATS, ipfc_reset_stats);
TVASIM_HANDLER(IPFC_ENABLE, ipfc_enable);
TVASIM_HANDLER(IPFC_DISABLE, ipfc_disable);

} // namespace

} // namespace tvasim
