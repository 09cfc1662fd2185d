/* Ethernet port attributes, configuration and counters.
 *
 * Scenario keys of an Ethernet function: "mtu" (default 1500), "pause"
 * (default true: pause frames both ways), "rss" (default true). Its state
 * follows the port's enable switch and link; its counters are the port's
 * traffic since the port statistics reset (reset_traffic(fn, "port")). */
#include <algorithm>
#include <cstring>

#include "tvasim.h"

namespace tvasim {

namespace {

void ethport_get_attr(Request &r, tva_ioctl_ethport_attr_t &p)
{
    if (!eth_only(r))
        return;
    Function &fn = *r.fn;
    tva_ethport_attr_t &a = p.attr;
    a.mtu = fn.setting<uint32_t>("mtu", 1500);
    a.speed_supported = TVA_PORT_SPEED_10GBPS;
    a.port_state = port_state(fn);
    a.speed = a.port_state == TVA_PORT_ST_LINKUP ? TVA_PORT_SPEED_10GBPS : TVA_PORT_SPEED_UNKNOWN;
}

void ethport_get_cfg(Request &r, tva_ioctl_ethport_cfg_t &p)
{
    if (!eth_only(r))
        return;
    const Function &fn = *r.fn;
    tva_ethport_cfg_t &c = p.cfg;
    std::memset(&c, 0, sizeof c);
    c.mtu = fn.setting<uint32_t>("mtu", 1500);
    c.speed = TVA_PORT_SPEED_10GBPS;
    c.port_state = port_state(fn);
    const bool pause = fn.setting("pause", true);
    c.pause_tx = pause;
    c.pause_rx = pause;
    c.rss_enabled = fn.setting("rss", true);
}

/* One direction's counters: a little multicast and broadcast chatter in
 * small frames (one frame in mcast_per, one in bcast_per), the rest
 * unicast. */
template <class Counters>
void fill_function_counters(Counters &c, uint64_t frames, uint64_t words, uint64_t mcast_per, uint64_t bcast_per)
{
    c.mcast = frames / mcast_per;
    c.bcast = frames / bcast_per;
    c.ucast = frames - c.mcast - c.bcast;
    c.mcast_octets = c.mcast * 64;
    c.bcast_octets = c.bcast * 64;
    c.ucast_octets = words * 4 - std::min(words * 4, c.mcast_octets + c.bcast_octets);
}

void ethport_get_stats(Request &r, tva_ioctl_ethport_stats_t &p)
{
    if (!eth_only(r))
        return;
    const Traffic t = traffic_since_reset(*r.fn, "port");
    tva_ethport_stats_t &s = p.stats;
    std::memset(&s, 0, sizeof s);
    fill_function_counters(s.txf_stats[0], t.tx_frames, t.tx_words, 500, 1000);
    fill_function_counters(s.rxf_stats[0], t.rx_frames, t.rx_words, 400, 1200);
    tvnd_ethport_stats_t &d = s.drv_stats;
    d.tx_packets = t.tx_frames;
    d.rx_packets = t.rx_frames;
    d.tx_bytes = t.tx_words * 4;
    d.rx_bytes = t.rx_words * 4;
    d.multicast = s.rxf_stats[0].mcast;
    d.rx_crc_errors = t.invalid_crcs;
    d.rx_errors = t.invalid_crcs;
}

TVASIM_HANDLER(ETHPORT_GET_ATTR, ethport_get_attr);
TVASIM_HANDLER(ETHPORT_GET_CFG, ethport_get_cfg);
TVASIM_HANDLER(ETHPORT_GET_STATS, ethport_get_stats);

} // namespace

} // namespace tvasim
