/* The fabric side of a storage function: login counters of its base
 * virtual fabric (the only one), and the FCoE function's counters. Both
 * follow the port's traffic since their own reset (reset_traffic(fn, "vf"),
 * reset_traffic(fn, "fcoe")): a fabric login per link start. */
#include "tvasim.h"

namespace tvasim {

namespace {

void vf_get_stats(Request &r, tva_ioctl_vf_stats_t &p)
{
    if (!r.fn->storage() || p.vf_id != 0) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    const Traffic t = traffic_since_reset(*r.fn, "vf");
    tva_vf_stats_t &s = p.stats;
    std::memset(&s, 0, sizeof s);
    s.flogi_sent = static_cast<uint32_t>(t.link_ups);
    s.flogi_accepts = static_cast<uint32_t>(t.link_ups);
    s.fabric_onlines = static_cast<uint32_t>(t.link_ups);
    s.fabric_offlines = static_cast<uint32_t>(t.link_downs);
    s.fabric_cleanups = static_cast<uint32_t>(t.link_downs);
}

void vf_reset_stats(Request &r, tva_ioctl_vf_reset_stats_t &p)
{
    if (!r.fn->storage() || p.vf_id != 0)
        p.status = TVA_STATUS_CMD_NOTSUPP;
    else
        reset_traffic(*r.fn, "vf");
}

void fcoe_get_stats(Request &r, tva_ioctl_fcport_stats_t &p)
{
    if (r.fn->type != FnType::FCoE) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    const Traffic t = traffic_since_reset(*r.fn, "fcoe");
    std::memset(&p.stats, 0, sizeof p.stats);
    tva_fcoe_stats_t &s = p.stats.fcoe;
    s.secs_reset = static_cast<uint64_t>(t.seconds);
    s.cee_linkups = s.fip_linkups = t.link_ups;
    s.cee_linkdns = s.fip_linkdns = t.link_downs;
    /* FIP: a VLAN request and a discovery per link start */
    s.vlan_req = s.vlan_notify = t.link_ups;
    s.disc_req = s.disc_rsp = t.link_ups;
    s.txf_ucast = t.tx_frames;
    s.txf_ucast_vlan = t.tx_frames;
    s.txf_ucast_octets = t.tx_words * 4;
    s.rxf_ucast = t.rx_frames;
    s.rxf_ucast_vlan = t.rx_frames;
    s.rxf_ucast_octets = t.rx_words * 4;
}

TVASIM_HANDLER(VF_GET_STATS, vf_get_stats);
TVASIM_HANDLER(VF_RESET_STATS, vf_reset_stats);
TVASIM_HANDLER(FCOE_GET_STATS, fcoe_get_stats);

} // namespace

} // namespace tvasim
