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

bool eth_only(Request &r, uint32_t &status)
{
    if (r.fn->type == FnType::Eth)
        return true;
    status = TVA_STATUS_CMD_NOTSUPP;
    return false;
}

void ethport_get_attr(Request &r, tva_ioctl_ethport_attr_t &p)
{
    if (!eth_only(r, p.status))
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
    if (!eth_only(r, p.status))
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

void ethport_get_stats(Request &r, tva_ioctl_ethport_stats_t &p)
{
    if (!eth_only(r, p.status))
        return;
    const Traffic t = traffic_since_reset(*r.fn, "port");
    tva_ethport_stats_t &s = p.stats;
    std::memset(&s, 0, sizeof s);
    /* a little multicast and broadcast chatter in small frames; the rest
     * unicast */
    tvn_stats_txf_t &tx = s.txf_stats[0];
    tx.mcast = t.tx_frames / 500;
    tx.bcast = t.tx_frames / 1000;
    tx.ucast = t.tx_frames - tx.mcast - tx.bcast;
    tx.mcast_octets = tx.mcast * 64;
    tx.bcast_octets = tx.bcast * 64;
    tx.ucast_octets = t.tx_words * 4 - std::min(t.tx_words * 4, tx.mcast_octets + tx.bcast_octets);
    tvn_stats_rxf_t &rx = s.rxf_stats[0];
    rx.mcast = t.rx_frames / 400;
    rx.bcast = t.rx_frames / 1200;
    rx.ucast = t.rx_frames - rx.mcast - rx.bcast;
    rx.mcast_octets = rx.mcast * 64;
    rx.bcast_octets = rx.bcast * 64;
    rx.ucast_octets = t.rx_words * 4 - std::min(t.rx_words * 4, rx.mcast_octets + rx.bcast_octets);
    tvnd_ethport_stats_t &d = s.drv_stats;
    d.tx_packets = t.tx_frames;
    d.rx_packets = t.rx_frames;
    d.tx_bytes = t.tx_words * 4;
    d.rx_bytes = t.rx_words * 4;
    d.multicast = rx.mcast;
    d.rx_crc_errors = t.invalid_crcs;
    d.rx_errors = t.invalid_crcs;
}

TVASIM_HANDLER(ETHPORT_GET_ATTR, ethport_get_attr);
TVASIM_HANDLER(ETHPORT_GET_CFG, ethport_get_cfg);
TVASIM_HANDLER(ETHPORT_GET_STATS, ethport_get_stats);

} // namespace

} // namespace tvasim
