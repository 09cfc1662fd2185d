/* The fabric side of a storage function: login counters of its base
 * virtual fabric (the only one), following the port's traffic since their
 * own reset (reset_traffic(fn, "vf")): a fabric login per link start. */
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

TVASIM_HANDLER(VF_GET_STATS, vf_get_stats);
TVASIM_HANDLER(VF_RESET_STATS, vf_reset_stats);

} // namespace

} // namespace tvasim
