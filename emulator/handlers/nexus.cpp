/* The requests the SCSI and FC pass-through rely on: the nexus attributes,
 * attributes and SCSI address of a remote port, and the function's LUN
 * mask.
 *
 * LUN mask in a scenario function (or in its live settings, which win):
 *   "lunmask": { "enabled": true,
 *                "entries": [ { "lpwwn": "10:00:..", "rpwwn": "50:06:..", "lun": 2,
 *                               "active": true } ] }
 * A function without one answers "disabled". */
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
        for (const json *j : {&rp->raw, rp->port ? &rp->port->raw : nullptr})
            if (j && j->is_object() && j->contains(k) && (*j)[k].is_boolean())
                return (*j)[k].get<bool>() ? 1 : 0;
        return def ? 1 : 0;
    };
    p.attr.retry = flag("retry", true);
    p.attr.rec_support = flag("rec_support", true);
    p.attr.task_retry_id = flag("task_retry_id", false);
    p.attr.conf_comp = flag("conf_comp", false);
}

/* The remote port as the local port's login knows it; a port that is not
 * logged in now has no address. */
void rport_get_attr(Request &r, tva_ioctl_rport_attr_t &p)
{
    RemotePort *rp = find_rport(*r.fn, p.pwwn, p.rpwwn, p.status);
    std::memset(&p.attr, 0, sizeof(p.attr));
    if (!rp)
        return;
    tva_rport_attr_t &a = p.attr;
    a.nwwn = to_wwn_t(rp->nwwn);
    a.pwwn = to_wwn_t(rp->pwwn);
    a.cos_supported = 8; /* class 3 */
    a.fc_cos = 8;
    a.state = rp->online ? TVA_RPORT_ONLINE : TVA_RPORT_OFFLINE;
    if (rp->online) {
        uint8_t *pid = reinterpret_cast<uint8_t *>(&a.pid);
        pid[0] = static_cast<uint8_t>(rp->fcid >> 16);
        pid[1] = static_cast<uint8_t>(rp->fcid >> 8);
        pid[2] = static_cast<uint8_t>(rp->fcid);
    }
    a.scsi_function = rp->target_role ? TVA_RPORT_TARGET : TVA_RPORT_INITIATOR;
    a.df_sz = 2048;
    a.curr_speed = 8;
    if (const SanPort *sp = rp->port) {
        a.df_sz = sp->maxframe;
        a.curr_speed = sp->speed; /* the speed enum counts in Gbit/s */
        put_str(a.symname.symname, sp->symname);
    }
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

void lunmask_query(Request &r, tva_ioctl_fcpim_lunmask_query_t &p)
{
    std::memset(&p.lun_mask, 0, sizeof(p.lun_mask));
    p.lun_mask.status = TVA_LUNMASK_DISABLED;
    const json *cfg = r.fn->find(key::lunmask);
    if (!cfg || !cfg->is_object())
        return;
    if (cfg->value("enabled", false))
        p.lun_mask.status = TVA_LUNMASK_ENABLED;
    auto it = cfg->find("entries");
    if (it == cfg->end() || !it->is_array())
        return;
    size_t n = 0;
    for (const json &e : *it) {
        if (n == TVA_LUNMASK_MAX || !e.is_object())
            break;
        tva_lun_mask_t &m = p.lun_mask.lun_list[n++];
        Wwn w{};
        if (parse_wwn(e.value("lpwwn", std::string()), w))
            m.lp_wwn = to_wwn_t(w);
        w = {};
        if (parse_wwn(e.value("rpwwn", std::string()), w))
            m.rp_wwn = to_wwn_t(w);
        uint32_t lun = e.value("lun", 0u);
        m.lun[0] = static_cast<uint8_t>(lun >> 8);
        m.lun[1] = static_cast<uint8_t>(lun);
        m.state = e.value("active", true) ? TVA_LUNMASK_ENTRY_ACTIVE : 0;
    }
}

TVASIM_HANDLER(ITNIM_GET_ATTR, itnim_get_attr);
TVASIM_HANDLER(RPORT_GET_ATTR, rport_get_attr);
TVASIM_HANDLER(RPORT_GET_SCSI_ADDRESS, rport_get_scsi_address);
TVASIM_HANDLER(FCPIM_LUNMASK_QUERY, lunmask_query);

} // namespace

} // namespace tvasim
