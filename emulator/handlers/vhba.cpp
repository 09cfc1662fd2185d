/* Storage functions as virtual HBAs: attributes, enable and disable,
 * interrupt coalescing, the storage configuration, deleted nexuses.
 *
 * Scenario keys of a storage function (optional): "io_profile" (bool),
 * "path_tov" (seconds, default 30), "intr" ({"coalesce", "latency",
 * "delay"}: the interrupt settings before the host sets any; default on,
 * 225 and 1125 us on FC functions, 5 and 25 us on FCoE ones),
 * "del_itn_stats" (counters of deleted nexuses by field name). The port
 * log's enabled flag is the log's own (handlers/debug.cpp). */
#include "tvasim.h"

namespace tvasim {

namespace {

void vhba_get_attr(Request &r, tva_ioctl_vhba_attr_t &p)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    tva_vhba_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof(a));
    a.nwwn = to_wwn_t(f.nwwn);
    a.pwwn = to_wwn_t(f.pwwn);
    put_pid(a.pid, f.fcid);
    a.io_profile = f.setting(key::io_profile, false) ? 1 : 0;
    a.plog_enabled = plog_enabled(f) ? 1 : 0;
    a.path_tov = f.setting<uint16_t>(key::path_tov, 30);
}

/* The vHBA requests switch the function at once: nothing to poll for. */
void vhba_enable(Request &r, tva_ioctl_gen_t &)
{
    if (storage_only(r))
        r.fn->state = TVA_IOC_OPERATIONAL;
}

void vhba_disable(Request &r, tva_ioctl_gen_t &)
{
    if (storage_only(r))
        r.fn->state = TVA_IOC_DISABLED;
}

tva_iocfc_intr_attr_t intr_attr(const Function &f)
{
    const bool fc = f.type == FnType::FC;
    json j = f.setting<json>(key::intr, json::object());
    tva_iocfc_intr_attr_t a = {};
    a.coalesce = j.is_object() && j.value("coalesce", true) ? 1 : 0;
    a.latency = j.is_object() ? j.value<uint16_t>("latency", fc ? 225 : 5) : 0;
    a.delay = j.is_object() ? j.value<uint16_t>("delay", fc ? 1125 : 25) : 0;
    return a;
}

void iocfc_get_attr(Request &r, tva_ioctl_iocfc_attr_t &p)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    tva_iocfc_attr_t &a = p.iocfc_attr;
    std::memset(&a, 0, sizeof(a));
    a.config.num_cqs = 4;
    a.config.num_ioim_reqs = 2000;
    a.config.num_tskim_reqs = 128;
    a.config.num_fwtio_reqs = 0;
    a.config.num_fcxp_reqs = 64;
    a.config.num_uf_bufs = 64;
    a.config.num_rports = 1024;
    a.config.num_lports = static_cast<uint32_t>(f.max_vports + 1);
    a.config.num_sgpgs = 2048;
    a.config.num_sboot_tgts = 16;
    a.config.num_sboot_luns = 16;
    a.intr_attr = intr_attr(f);
}

void iocfc_intr_set(Request &r, tva_ioctl_iocfc_intr_t &p)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    if (p.attr.latency > 225 || p.attr.delay > 1125) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    f.set(key::intr, json{{"coalesce", p.attr.coalesce != 0}, {"latency", p.attr.latency}, {"delay", p.attr.delay}});
}

void fcpim_get_del_itn_stats(Request &r, tva_ioctl_fcpim_del_itn_stats_t &p)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    tva_fcpim_del_itn_stats_t &s = p.modstats;
    std::memset(&s, 0, sizeof(s));
    json j = f.setting<json>("del_itn_stats", json::object());
    if (!j.is_object())
        return;
    auto num = [&](const char *k, uint32_t &field) { field = j.value<uint32_t>(k, 0); };
    num("itn_deletes", s.itn_deletes);
    num("io_comps", s.io_comps);
    num("io_aborted", s.io_aborted);
    num("io_timedout", s.io_timedout);
    num("io_failed", s.io_failed);
    num("io_cleanups", s.io_cleanups);
    num("tm_comps", s.tm_comps);
    num("tm_failures", s.tm_failures);
}

TVASIM_HANDLER(VHBA_GET_ATTR, vhba_get_attr);
TVASIM_HANDLER(VHBA_ENABLE, vhba_enable);
TVASIM_HANDLER(VHBA_DISABLE, vhba_disable);
TVASIM_HANDLER(IOCFC_GET_ATTR, iocfc_get_attr);
TVASIM_HANDLER(IOCFC_INTR_SET, iocfc_intr_set);
TVASIM_HANDLER(FCPIM_GET_DEL_ITN_STATS, fcpim_get_del_itn_stats);

} // namespace

} // namespace tvasim
