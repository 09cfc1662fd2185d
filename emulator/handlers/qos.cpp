/* Quality of service and target rate limiting of an FC port.
 *
 * Scenario keys of an FC function (live settings of the same names once a
 * request changed them): "qos_enabled" (default false), "qos_bw" ([high,
 * medium, low] percent, default [60, 30, 10]), "ratelimit" (default false),
 * "trl_def_speed" (default 1). The bandwidths the driver takes: each
 * priority at most the one above it, together at most 100 %. The QoS
 * counters are the port's traffic since reset_traffic(fn, "qos"). */
#include "tvasim.h"

namespace tvasim {

namespace {

bool fc_only(Request &r, uint32_t refusal)
{
    return only(r, r.fn->type == FnType::FC, refusal);
}

tva_qos_bw_t configured_bw(const Function &fn)
{
    uint8_t bw[3] = {60, 30, 10};
    if (const json *j = fn.find("qos_bw"); j && j->is_array() && j->size() == 3)
        for (size_t i = 0; i < 3; i++)
            if ((*j)[i].is_number_unsigned())
                bw[i] = static_cast<uint8_t>(std::min<uint32_t>((*j)[i].get<uint32_t>(), 100));
    return {1, bw[0], bw[1], bw[2]};
}

uint8_t qos_state(const Function &fn)
{
    if (!fn.setting("qos_enabled", false))
        return TVA_QOS_DISABLED;
    return link_up(fn) ? TVA_QOS_ONLINE : TVA_QOS_OFFLINE;
}

void qos_get_attr(Request &r, tva_ioctl_qos_attr_t &p)
{
    if (!fc_only(r, TVA_STATUS_QOS_FC_ONLY))
        return;
    const Function &fn = *r.fn;
    tva_qos_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof a);
    a.state = qos_state(fn);
    a.total_bb_cr = 64;
    a.qos_bw = configured_bw(fn);
    if (a.state == TVA_QOS_ONLINE)
        a.qos_bw_op = a.qos_bw;
}

/* The port's 64 credits: 16 shared, the rest over the channels by their
 * priority's bandwidth (channel 0 carries class F, 1-15 the priorities in
 * turn: high, medium, low). */
void qos_get_vc_attr(Request &r, tva_ioctl_qos_vc_attr_t &p)
{
    if (!fc_only(r, TVA_STATUS_QOS_FC_ONLY))
        return;
    const Function &fn = *r.fn;
    tva_qos_vc_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof a);
    if (qos_state(fn) != TVA_QOS_ONLINE)
        return;
    const tva_qos_bw_t bw = configured_bw(fn);
    const uint8_t share[3] = {bw.high, bw.med, bw.low};
    a.total_vc_count = TVA_QOS_VC_MAX;
    a.shared_credit = 16;
    a.elp_opmode_flags = 0x2; /* QoS negotiated in ELP */
    a.vc_info[0] = {2, 0, 0, 0};
    for (int i = 1; i < TVA_QOS_VC_MAX; i++) {
        const int prio = (i - 1) % 3;
        const uint8_t credit = static_cast<uint8_t>(std::max(1, share[prio] * 46 / 100 / 5));
        a.vc_info[i] = {credit, static_cast<uint8_t>(prio == 0 ? 2 : 1), static_cast<uint8_t>(prio + 1), 0};
    }
}

void qos_get_stats(Request &r, tva_ioctl_qos_stats_t &p)
{
    if (!fc_only(r, TVA_STATUS_QOS_FC_ONLY))
        return;
    const Function &fn = *r.fn;
    const Traffic t = traffic_since_reset(fn, "qos");
    std::memset(&p.stats, 0, sizeof p.stats);
    tva_qos_stats_t &s = p.stats.fcqos;
    /* a fabric login and an exchange of link parameters per link start */
    s.flogi_sent = t.link_ups;
    s.flogi_acc_recvd = t.link_ups;
    if (fn.setting("qos_enabled", false)) {
        s.elp_recvd = t.link_ups;
        s.elp_accepted = t.link_ups;
        s.qos_rscn_recvd = t.link_downs;
    }
}

void qos_reset_stats(Request &r, tva_ioctl_gen_t &)
{
    if (fc_only(r, TVA_STATUS_QOS_FC_ONLY))
        reset_traffic(*r.fn, "qos");
}

void qos_switch(Request &r, bool on)
{
    if (fc_only(r, TVA_STATUS_QOS_FC_ONLY))
        r.fn->set("qos_enabled", on);
}

void qos_enable(Request &r, tva_ioctl_gen_t &)
{
    qos_switch(r, true);
}

void qos_disable(Request &r, tva_ioctl_gen_t &)
{
    qos_switch(r, false);
}

void qos_set_bw(Request &r, tva_ioctl_qos_bw_t &p)
{
    if (!fc_only(r, TVA_STATUS_QOS_FC_ONLY))
        return;
    const tva_qos_bw_t &b = p.qos_bw;
    if (b.high < b.med || b.med < b.low || b.high + b.med + b.low > 100) {
        p.status = TVA_STATUS_QOS_BW_INVALID;
        return;
    }
    r.fn->set("qos_bw", std::vector<unsigned>{b.high, b.med, b.low});
}

void ratelim_switch(Request &r, bool on)
{
    if (fc_only(r, TVA_STATUS_RLIM_FC_ONLY))
        r.fn->set("ratelimit", on);
}

void ratelim_enable(Request &r, tva_ioctl_gen_t &)
{
    ratelim_switch(r, true);
}

void ratelim_disable(Request &r, tva_ioctl_gen_t &)
{
    ratelim_switch(r, false);
}

void ratelim_set_speed(Request &r, tva_ioctl_trl_speed_t &p)
{
    if (!fc_only(r, TVA_STATUS_RLIM_FC_ONLY))
        return;
    const uint32_t s = p.speed;
    if ((s != 1 && s != 2 && s != 4 && s != 8) || s > r.fn->adapter->max_speed) {
        p.status = TVA_STATUS_UNSUPP_SPEED;
        return;
    }
    r.fn->set("trl_def_speed", s);
}

TVASIM_HANDLER(QOS_GET_ATTR, qos_get_attr);
TVASIM_HANDLER(QOS_GET_VC_ATTR, qos_get_vc_attr);
TVASIM_HANDLER(QOS_GET_STATS, qos_get_stats);
TVASIM_HANDLER(QOS_RESET_STATS, qos_reset_stats);
TVASIM_HANDLER(QOS_ENABLE, qos_enable);
TVASIM_HANDLER(QOS_DISABLE, qos_disable);
TVASIM_HANDLER(QOS_SET_BW, qos_set_bw);
TVASIM_HANDLER(RATELIM_ENABLE, ratelim_enable);
TVASIM_HANDLER(RATELIM_DISABLE, ratelim_disable);
TVASIM_HANDLER(RATELIM_SET_SPEED, ratelim_set_speed);

} // namespace

} // namespace tvasim
