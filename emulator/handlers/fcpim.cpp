/* Initiator mode: the remote ports a logical port sees, the nexus
 * statistics and I/O profile, the remote port counters and assigned speed,
 * and the initiator module's path time-out, queue depth, profiling and I/O
 * throttle.
 *
 * Scenario keys of a storage function (all optional):
 *   "rport_count_extra"  the remote port list claims this many more entries
 *                        than there are (a driver that over-reports)
 *   "clock_res_mul", "clock_res_div"  the profile's clock: a latency of t
 *                        ticks is t * mul / div ms (1 and 1000: microseconds)
 *   "ioprofile"          fields that replace the profile's own: "index",
 *                        "start_time", "iocomps" (list), "min", "max",
 *                        "count", "avg" (lists of tick values)
 *   "throttle_max", "throttle"  the throttle's highest and current value
 *                        (2000, and the highest)
 * A nexus's I/O is its share of the port's (split evenly between the online
 * targets); its latencies are its LUNs' ("latency_us", default 150) plus the
 * transfer at "mb_per_s" (400). */
#include <cmath>

#include "tvasim.h"

namespace tvasim {

uint32_t online_targets(const Function &fn)
{
    uint32_t n = 0;
    for (const RemotePort &rp : fn.rports)
        n += rp.online && rp.target_role ? 1 : 0;
    return n;
}

/* key::rport_speed maps remote port WWNs (hex) to the speed assigned. */
const json *assigned_speed(const Function &fn, const RemotePort &rp)
{
    const json *all = fn.find(key::rport_speed);
    if (!all || !all->is_object())
        return nullptr;
    const auto it = all->find(wwn_hex(rp.pwwn));
    return it != all->end() ? &*it : nullptr;
}

namespace {

std::string rport_set(const char *kind, const RemotePort &rp)
{
    return std::string(kind) + ":" + wwn_hex(rp.pwwn);
}

/* The nexus's share of what the port moved since the set was reset. */
Traffic nexus_traffic(Function &fn, const RemotePort &rp, const char *kind)
{
    Traffic t = traffic_read(fn, rport_set(kind, rp).c_str());
    const uint32_t n = online_targets(fn);
    if (!rp.target_role || n == 0)
        return Traffic{};
    for (uint64_t *c : {&t.input_requests, &t.output_requests, &t.control_requests, &t.input_bytes, &t.output_bytes,
                        &t.tx_frames, &t.rx_frames})
        *c /= n;
    return t;
}

void get_rport_qualifiers(Request &r, tva_ioctl_lport_get_rports_t &p)
{
    Function &fn = *r.fn;
    if (!is_lport(fn, p.pwwn)) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return;
    }
    uint8_t *out = r.data_area(sizeof p, offsetof(tva_ioctl_lport_get_rports_t, rbuf_ptr),
                               uint64_t(p.nrports) * sizeof(tva_rport_qualifier_t));
    if (!out && p.nrports) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    const size_t n = std::min<size_t>(p.nrports, fn.rports.size());
    for (size_t i = 0; i < n; i++) {
        const RemotePort &rp = fn.rports[i];
        tva_rport_qualifier_t q = {};
        q.pwwn = to_wwn_t(rp.pwwn);
        put_pid(q.pid, rp.fcid);
        std::memcpy(out + i * sizeof q, &q, sizeof q);
    }
    p.nrports = static_cast<uint32_t>(fn.rports.size() + fn.setting<uint32_t>("rport_count_extra", 0));
}

/* ---- nexus ------------------------------------------------------------------ */

void itnim_get_itnstats(Request &r, tva_ioctl_itnim_itnstats_t &p)
{
    RemotePort *rp = find_rport(*r.fn, p.lpwwn, p.rpwwn, p.status);
    std::memset(&p.itnstats, 0, sizeof p.itnstats);
    if (!rp)
        return;
    const Traffic t = traffic_since_reset(*r.fn, rport_set("itnim", *rp).c_str());
    uint32_t logins, logouts;
    login_counts(*r.fn, t, logins, logouts);
    tva_itnim_stats_t &s = p.itnstats;
    s.prli_sent = s.prli_accepts = s.onlines = logins;
    s.offlines = logouts;
    if (rp->initiator_role && !rp->target_role)
        s.initiator_modes = logins;
}

void itnim_get_iostats(Request &r, tva_ioctl_itnim_iostats_t &p)
{
    RemotePort *rp = find_rport(*r.fn, p.lpwwn, p.rpwwn, p.status);
    if (rp)
        fill_iostats(nexus_traffic(*r.fn, *rp, "itnim"), rp->online && rp->target_role ? 1 : 0, p.iostats);
}

void itnim_reset_stats(Request &r, tva_ioctl_itnim_reset_stats_t &p)
{
    if (RemotePort *rp = find_rport(*r.fn, p.lpwwn, p.rpwwn, p.status))
        reset_traffic(*r.fn, rport_set("itnim", *rp).c_str());
}

/* Bucket of an I/O of n bytes: < 512, then one per power of two up to 2M. */
size_t size_bucket(uint64_t n)
{
    size_t b = 0;
    for (uint64_t limit = 512; b < TVA_IOBUCKET_MAX - 1 && n >= limit; limit <<= 1)
        b++;
    return b;
}

template <size_t N, class T> void override_list(const json &o, const char *k, T (&dst)[N])
{
    auto it = o.find(k);
    if (it == o.end() || !it->is_array())
        return;
    for (size_t i = 0; i < N && i < it->size(); i++)
        if ((*it)[i].is_number_unsigned() || (*it)[i].is_number_integer())
            dst[i] = (*it)[i].get<T>();
}

void itnim_get_ioprofile(Request &r, tva_ioctl_itnim_ioprofile_t &p)
{
    Function &fn = *r.fn;
    RemotePort *rp = find_rport(fn, p.lpwwn, p.rpwwn, p.status);
    tva_itnim_ioprofile_t &io = p.ioprofile;
    std::memset(&io, 0, sizeof io);
    if (!rp)
        return;
    if (!fn.setting(key::io_profile, false)) {
        p.status = TVA_STATUS_IOPROFILE_OFF;
        return;
    }
    io.clock_res_mul = fn.setting<uint32_t>("clock_res_mul", 1);
    io.clock_res_div = fn.setting<uint32_t>("clock_res_div", 1000);
    io.index = TVA_IOBUCKET_MAX;
    io.io_profile_start_time = static_cast<uint32_t>(1700000000 + fn.setting<double>(key::io_profile_start, 0));
    tva_itnim_latency_t &l = io.io_latency;
    for (size_t i = 0; i < TVA_IOBUCKET_MAX; i++)
        l.min[i] = UINT64_MAX; /* nothing completed there yet */
    const Traffic t = nexus_traffic(fn, *rp, "ioprofile");
    const uint64_t ios = t.input_requests + t.output_requests;
    if (ios) {
        const uint64_t size = (t.input_bytes + t.output_bytes) / ios;
        const json *lun = rp->luns.empty() ? nullptr : &rp->luns[0].raw;
        auto lun_num = [&](const char *k, double def) {
            return lun && lun->is_object() && lun->contains(k) && (*lun)[k].is_number() ? (*lun)[k].get<double>() : def;
        };
        const double us = lun_num("latency_us", 150) + double(size) / lun_num("mb_per_s", 400);
        /* ticks of the clock: ms = ticks * mul / div */
        const double per_ms = io.clock_res_mul ? double(io.clock_res_div) / io.clock_res_mul : 0;
        const uint64_t ticks = static_cast<uint64_t>(std::llround(us / 1000 * per_ms));
        const size_t b = size_bucket(size);
        io.iocomps[b] = static_cast<uint32_t>(ios);
        l.count[b] = ios;
        l.min[b] = ticks * 4 / 5;
        l.max[b] = ticks * 3;
        l.avg[b] = ticks * ios; /* the sum; the reader divides by the count */
    }
    if (const json *o = fn.find("ioprofile"); o && o->is_object()) {
        io.index = o->value("index", io.index);
        io.io_profile_start_time = o->value("start_time", io.io_profile_start_time);
        override_list(*o, "iocomps", io.iocomps);
        override_list(*o, "min", l.min);
        override_list(*o, "max", l.max);
        override_list(*o, "count", l.count);
        override_list(*o, "avg", l.avg);
    }
}

/* ---- remote port counters and speed ----------------------------------------- */

void rport_get_stats(Request &r, tva_ioctl_rport_stats_t &p)
{
    RemotePort *rp = find_rport(*r.fn, p.pwwn, p.rpwwn, p.status);
    std::memset(&p.stats, 0, sizeof p.stats);
    if (!rp)
        return;
    const Traffic t = traffic_since_reset(*r.fn, rport_set("rport", *rp).c_str());
    const Traffic io = nexus_traffic(*r.fn, *rp, "rport");
    uint32_t logins, logouts;
    login_counts(*r.fn, t, logins, logouts);
    tva_rport_stats_t &s = p.stats;
    s.plogi_sent = s.plogi_accepts = logins;
    s.prli_sent = s.prli_accepts = rp->target_role ? logins : 0;
    s.gpn_id_sent = s.gpn_id_accepts = logins;
    s.rpsc_sent = s.rpsc_accepts = logins;
    s.onlines = logins;
    s.offlines = s.rscn_recvd = logouts;
    tva_rport_hal_stats_t &h = s.hal_stats;
    h.create_reqs = h.create_comps = h.fw_create_msgs = logins;
    h.online_events = h.online_acks = logins;
    h.offline_events = h.offline_acks = logouts;
    h.frames_tx = static_cast<uint32_t>(io.tx_frames);
    h.frames_rx = static_cast<uint32_t>(io.rx_frames);
    h.speed_sets = h.fw_speed_msgs = assigned_speed(*r.fn, *rp) ? 1 : 0;
}

void rport_reset_stats(Request &r, tva_ioctl_rport_reset_stats_t &p)
{
    if (RemotePort *rp = find_rport(*r.fn, p.pwwn, p.rpwwn, p.status))
        reset_traffic(*r.fn, rport_set("rport", *rp).c_str());
}

/* A speed is assigned where the remote port does not tell its own (RPSC):
 * the remote port's "rpsc": false; elsewhere the learned speed wins. */
void rport_set_speed(Request &r, tva_ioctl_rport_set_speed_t &p)
{
    Function &fn = *r.fn;
    RemotePort *rp = find_rport(fn, p.pwwn, p.rpwwn, p.status);
    if (!rp)
        return;
    const json *rpsc = rport_key(*rp, "rpsc");
    if (!(rpsc && rpsc->is_boolean() && !rpsc->get<bool>())) {
        p.status = TVA_STATUS_RPSC_ENABLED;
        return;
    }
    switch (p.speed) {
    case TVA_PORT_SPEED_1GBPS: case TVA_PORT_SPEED_2GBPS: case TVA_PORT_SPEED_4GBPS: case TVA_PORT_SPEED_8GBPS:
    case TVA_PORT_SPEED_10GBPS: case TVA_PORT_SPEED_16GBPS:
        break;
    default:
        p.status = TVA_STATUS_UNSUPP_SPEED;
        return;
    }
    fn.set_in(key::rport_speed, wwn_hex(rp->pwwn), p.speed);
}

/* ---- initiator module ---------------------------------------------------------- */

void fcpim_fast_failover(Request &r, tva_ioctl_fcpim_t &p)
{
    if (p.path_tov > 60) {
        p.status = TVA_STATUS_EINVAL_TOV;
        return;
    }
    r.fn->set(key::path_tov, p.path_tov);
}

void fcpim_qdepth(Request &r, tva_ioctl_fcpim_qdepth_t &p)
{
    if (p.q_depth > 2000) {
        p.status = TVA_STATUS_EINVAL_QDEPTH;
        return;
    }
    r.fn->set(key::q_depth, p.q_depth);
}

void fcpim_get_modstats(Request &r, tva_ioctl_fcpim_modstats_t &p)
{
    fill_iostats(traffic_read(*r.fn, "fcpim"), online_targets(*r.fn), p.modstats);
}

void fcpim_clr_modstats(Request &r, tva_ioctl_fcpim_modstatsclr_t &)
{
    reset_traffic(*r.fn, "fcpim");
}

void fcpim_profile_on(Request &r, tva_ioctl_fcpim_profile_t &)
{
    Function &fn = *r.fn;
    if (fn.setting(key::io_profile, false))
        return;
    fn.set(key::io_profile, true);
    fn.set(key::io_profile_start, std::floor(host().uptime()));
    for (const RemotePort &rp : fn.rports)
        reset_traffic(fn, rport_set("ioprofile", rp).c_str());
}

void fcpim_profile_off(Request &r, tva_ioctl_fcpim_profile_t &)
{
    r.fn->set(key::io_profile, false);
}

void throttle_values(const Function &fn, tva_defs_fcpim_throttle_t &t)
{
    t.max_value = static_cast<uint16_t>(std::min<uint32_t>(fn.setting<uint32_t>("throttle_max", 2000), 0xffff));
    t.cur_value = static_cast<uint16_t>(std::min<uint32_t>(fn.setting<uint32_t>("throttle", t.max_value), 0xffff));
    t.cfg_value = static_cast<uint16_t>(std::min<uint32_t>(fn.setting<uint32_t>(key::throttle_cfg, t.cur_value), 0xffff));
}

void fcpim_throttle_query(Request &r, tva_ioctl_fcpim_throttle_t &p)
{
    std::memset(&p.throttle, 0, sizeof p.throttle);
    throttle_values(*r.fn, p.throttle);
}

void fcpim_throttle_set(Request &r, tva_ioctl_fcpim_throttle_t &p)
{
    tva_defs_fcpim_throttle_t t;
    throttle_values(*r.fn, t);
    if (p.throttle.cfg_value == 0 || p.throttle.cfg_value > t.max_value) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    r.fn->set(key::throttle_cfg, p.throttle.cfg_value);
}

TVASIM_HANDLER(LPORT_GET_RPORT_QUALIFIERS, get_rport_qualifiers);
TVASIM_HANDLER(ITNIM_GET_ITNSTATS, itnim_get_itnstats);
TVASIM_HANDLER(ITNIM_GET_IOSTATS, itnim_get_iostats);
TVASIM_HANDLER(ITNIM_RESET_STATS, itnim_reset_stats);
TVASIM_HANDLER(ITNIM_GET_IOPROFILE, itnim_get_ioprofile);
TVASIM_HANDLER(RPORT_GET_STATS, rport_get_stats);
TVASIM_HANDLER(RPORT_RESET_STATS, rport_reset_stats);
TVASIM_HANDLER(RPORT_SET_SPEED, rport_set_speed);
TVASIM_HANDLER(FCPIM_FAST_FAILOVER, fcpim_fast_failover);
TVASIM_HANDLER(FCPIM_QDEPTH, fcpim_qdepth);
TVASIM_HANDLER(FCPIM_GET_MODSTATS, fcpim_get_modstats);
TVASIM_HANDLER(FCPIM_CLR_MODSTATS, fcpim_clr_modstats);
TVASIM_HANDLER(FCPIM_PROFILE_ON, fcpim_profile_on);
TVASIM_HANDLER(FCPIM_PROFILE_OFF, fcpim_profile_off);
TVASIM_HANDLER(FCPIM_THROTTLE_QUERY, fcpim_throttle_query);
TVASIM_HANDLER(FCPIM_THROTTLE_SET, fcpim_throttle_set);

} // namespace

} // namespace tvasim
