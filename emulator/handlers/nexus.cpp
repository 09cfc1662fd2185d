/* The requests the SCSI and FC pass-through rely on: the nexus attributes,
 * attributes and SCSI address of a remote port (the LUN mask is
 * lunmask.cpp). */
#include "tvasim.h"

namespace tvasim {

/* Virtual ports see what their base port sees. */
RemotePort *find_rport(Function &f, wwn_t lpwwn, wwn_t rpwwn, uint32_t &status)
{
    if (!is_lport(f, lpwwn)) {
        status = TVA_STATUS_UNKNOWN_LWWN;
        return nullptr;
    }
    for (RemotePort &r : f.rports)
        if (to_wwn_t(r.pwwn) == rpwwn)
            return &r;
    status = TVA_STATUS_UNKNOWN_RWWN;
    return nullptr;
}

/* A key of the remote port's scenario object, else of its SAN port's. */
const json *rport_key(const RemotePort &rp, const char *k)
{
    const json *sources[] = {&rp.raw, rp.port ? &rp.port->raw : nullptr};
    for (const json *j : sources)
        if (j && j->is_object() && j->contains(k))
            return &(*j)[k];
    return nullptr;
}

namespace {

void itnim_get_attr(Request &r, tva_ioctl_itnim_attr_t &p)
{
    RemotePort *rp = find_rport(*r.fn, p.lpwwn, p.rpwwn, p.status);
    std::memset(&p.attr, 0, sizeof(p.attr));
    if (!rp)
        return;
    p.attr.state = rp->online ? TVA_ITNIM_ONLINE : TVA_ITNIM_OFFLINE;
    /* what the PRLI agreed: FCP-2 recovery by default, the remote port's
     * "retry", "rec_support", "task_retry_id", "conf_comp" (bools) where given */
    auto flag = [&](const char *k, bool def) -> uint8_t {
        const json *v = rport_key(*rp, k);
        return (v && v->is_boolean() ? v->get<bool>() : def) ? 1 : 0;
    };
    p.attr.retry = flag("retry", true);
    p.attr.rec_support = flag("rec_support", true);
    p.attr.task_retry_id = flag("task_retry_id", false);
    p.attr.conf_comp = flag("conf_comp", false);
}

/* The remote port as the local port's login knows it; a port that is not
 * logged in now has no address. Its symbolic name is the name server's
 * (a login carries none). Keys of a remote port or SAN port: "class" (2,
 * 3 or [2, 3]; default 3), "cisc" (bool), "qos_priority" (1 high, 2
 * medium, 3 low), "qos_flow_id", "rpsc" (false: it does not tell its speed,
 * which stays unknown until one is assigned). Rate limiting applies to a
 * remote port slower than the function's port while the port's "ratelimit"
 * is on. */
void rport_get_attr(Request &r, tva_ioctl_rport_attr_t &p)
{
    Function &fn = *r.fn;
    RemotePort *rp = find_rport(fn, p.pwwn, p.rpwwn, p.status);
    std::memset(&p.attr, 0, sizeof(p.attr));
    if (!rp)
        return;
    tva_rport_attr_t &a = p.attr;
    a.nwwn = to_wwn_t(rp->nwwn);
    a.pwwn = to_wwn_t(rp->pwwn);
    uint32_t cos = 8; /* class 3 */
    if (const json *c = rport_key(*rp, "class")) {
        cos = 0;
        for (const json &v : c->is_array() ? *c : json::array({*c}))
            if (v.is_number())
                cos |= v.get<int>() == 2 ? 4 : v.get<int>() == 3 ? 8 : 0;
    }
    a.cos_supported = a.fc_cos = cos;
    a.state = rp->online ? TVA_RPORT_ONLINE : TVA_RPORT_OFFLINE;
    if (rp->online)
        put_pid(a.pid, rp->fcid);
    a.scsi_function = rp->target_role ? TVA_RPORT_TARGET : TVA_RPORT_INITIATOR;
    const json *cisc = rport_key(*rp, "cisc");
    a.cisc = cisc && cisc->is_boolean() && cisc->get<bool>();
    a.df_sz = rp->port ? rp->port->maxframe : 2048;
    const json *prio = rport_key(*rp, "qos_priority");
    a.qos_attr.qos_priority = prio && prio->is_number() ? prio->get<uint8_t>() : 0;
    const json *flow = rport_key(*rp, "qos_flow_id");
    a.qos_attr.qos_flow_id = flow && flow->is_number() ? flow->get<uint32_t>() : 0;
    const json *rpsc = rport_key(*rp, "rpsc");
    const uint32_t speed = rp->port ? rp->port->speed : 8; /* the speed enum counts in Gbit/s */
    if (!(rpsc && rpsc->is_boolean() && !rpsc->get<bool>()))
        a.curr_speed = rp->online ? speed : 0;
    if (const json *assigned = assigned_speed(fn, *rp); assigned && assigned->is_number())
        a.assigned_speed = assigned->get<uint32_t>();
    const uint32_t effective = a.curr_speed ? a.curr_speed : a.assigned_speed;
    a.trl_enforced = fn.setting("ratelimit", false) && effective != 0 && effective < port_speed(fn);
}

void rport_get_scsi_address(Request &r, tva_ioctl_rport_scsi_addr_t &p)
{
    RemotePort *rp = find_rport(*r.fn, p.pwwn, p.rpwwn, p.status);
    if (rp) {
        p.host = static_cast<uint32_t>(r.fn->host);
        p.bus = static_cast<uint32_t>(rp->channel);
        p.target = static_cast<uint32_t>(rp->target);
        p.lun = 0;
    }
}

TVASIM_HANDLER(ITNIM_GET_ATTR, itnim_get_attr);
TVASIM_HANDLER(RPORT_GET_ATTR, rport_get_attr);
TVASIM_HANDLER(RPORT_GET_SCSI_ADDRESS, rport_get_scsi_address);

} // namespace

} // namespace tvasim
