/* Whole-adapter requests: enable and disable a function, adapter name,
 * personality mode, PCI function configuration.
 *
 * Enabling or disabling answers at once and leaves the function enabling
 * (12) or disabling (9) for "transition_reads" attribute reads (default 1)
 * before it is operational or disabled; "stuck_in_transition" keeps it
 * there for good.
 */
#include "tvasim.h"

namespace tvasim {

void advance_state(Function &f)
{
    uint32_t target;
    if (f.state == TVA_IOC_ENABLING)
        target = TVA_IOC_OPERATIONAL;
    else if (f.state == TVA_IOC_DISABLING)
        target = TVA_IOC_DISABLED;
    else
        return;
    if (f.setting<bool>(key::stuck_in_transition, false))
        return;
    int left = f.setting<int>(key::transition_left, 0);
    if (left > 0)
        f.set(key::transition_left, left - 1);
    else
        f.state = target;
}

namespace {

void start_transition(Function &f, uint32_t through)
{
    f.state = through;
    f.set(key::transition_left, f.setting<int>(key::transition_reads, 1));
}

void ioc_enable(Request &r, tva_ioctl_gen_t &p)
{
    Function &f = *r.fn;
    if (f.state == TVA_IOC_OPERATIONAL)
        p.status = TVA_STATUS_IOC_ENABLED;
    else if (f.state != TVA_IOC_ENABLING)
        start_transition(f, TVA_IOC_ENABLING);
}

/* Disabling a disabled function is no error: there is nothing to do. */
void ioc_disable(Request &r, tva_ioctl_gen_t &)
{
    Function &f = *r.fn;
    if (f.state != TVA_IOC_DISABLED && f.state != TVA_IOC_DISABLING)
        start_transition(f, TVA_IOC_DISABLING);
}

/* The adapter's name, as the information request reports it. */
void adapter_set_name(Request &r, tva_ioctl_ioc_set_adapter_name_t &p)
{
    r.fn->adapter->name.assign(p.name, strnlen(p.name, sizeof(p.name)));
}

/* The personality after the next reboot, for every function. */
void adapter_cfg_mode(Request &r, tva_ioctl_adapter_cfg_mode_t &p)
{
    Function &f = *r.fn;
    if (p.cfg.mode < TVA_MODE_HBA || p.cfg.mode > TVA_MODE_NIC) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    if (f.device_id != TVA_PCI_DEVICE_GEN2_REV2) {
        p.status = TVA_STATUS_FEATURE_NOT_SUPPORTED;
        return;
    }
    for (Function *g : f.adapter->functions)
        g->set(key::port_mode_cfg, static_cast<uint8_t>(p.cfg.mode));
}

/* The entry of a function as the adapter runs it now. */
tva_ablk_cfg_pf_t active_entry(const Function &f)
{
    tva_ablk_cfg_pf_t e = {};
    e.pers = f.storage() ? TVA_PCI_CLASS_FC : TVA_PCI_CLASS_ETH;
    e.port_id = static_cast<uint8_t>(f.port);
    e.optrom = f.setting<bool>(key::optrom, true);
    e.valid = 1;
    e.sriov = f.setting<bool>(key::sriov, false);
    e.max_vfs = f.setting<uint8_t>(key::max_vfs, 0);
    e.enabled = f.state == TVA_IOC_OPERATIONAL;
    e.num_qpairs = f.setting<uint16_t>(key::qpairs, f.storage() ? 4 : 8);
    e.num_vectors = f.setting<uint16_t>(key::msix_vectors, f.storage() ? 8 : 16);
    e.bw_min = f.setting<uint16_t>(key::bw_min, 0);
    e.bw_max = f.setting<uint16_t>(key::bw_max, 100);
    return e;
}

/* A configured entry that differs from what runs: {"pcifn": 3, "port": 1,
 * "type": "fc" or "eth", "enabled": false, "valid": true, "optrom", "sriov",
 * "max_vfs", "qpairs", "msix_vectors", "bw_min", "bw_max"}. */
void apply_configured(tva_ablk_cfg_inst_t &inst, const json &e)
{
    if (!e.is_object() || !e.contains("pcifn") || !e["pcifn"].is_number_unsigned())
        return;
    unsigned fn = e["pcifn"].get<unsigned>();
    if (fn >= TVA_ABLK_MAX_PFS)
        return;
    tva_ablk_cfg_pf_t &pf = inst.pf_cfg[fn];
    if (!pf.valid) {
        /* a function that does not run yet: as one of its type would */
        Function like;
        if (auto t = e.find("type"); t != e.end() && *t == "eth")
            like.type = FnType::Eth;
        pf = active_entry(like);
    }
    auto num = [&](const char *k, auto &field) {
        if (auto it = e.find(k); it != e.end() && it->is_number_unsigned())
            field = static_cast<std::remove_reference_t<decltype(field)>>(it->get<unsigned>());
    };
    auto flag = [&](const char *k, uint8_t &field) {
        if (auto it = e.find(k); it != e.end() && it->is_boolean())
            field = it->get<bool>();
    };
    if (auto it = e.find("type"); it != e.end() && it->is_string())
        pf.pers = it->get<std::string>() == "eth" ? TVA_PCI_CLASS_ETH : TVA_PCI_CLASS_FC;
    num("port", pf.port_id);
    num("max_vfs", pf.max_vfs);
    num("qpairs", pf.num_qpairs);
    num("msix_vectors", pf.num_vectors);
    num("bw_min", pf.bw_min);
    num("bw_max", pf.bw_max);
    flag("enabled", pf.enabled);
    flag("valid", pf.valid);
    flag("optrom", pf.optrom);
    flag("sriov", pf.sriov);
}

void pcifn_cfg_get(Request &r, tva_ioctl_pcifn_cfg_t &p)
{
    Adapter &a = *r.fn->adapter;
    tva_ablk_cfg_t &cfg = p.pcifn_cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    tva_ablk_cfg_inst_t &active = cfg.inst[0];
    active.nports = a.nports;
    active.max_pfs = TVA_ABLK_MAX_PFS;
    for (const Function *f : a.functions) {
        if (f->pcifn < 0 || f->pcifn >= TVA_ABLK_MAX_PFS)
            continue;
        active.pf_cfg[f->pcifn] = active_entry(*f);
        if (f->port >= 0 && f->port < TVA_ABLK_MAX_PORTS) {
            tva_ablk_cfg_port_t &pc = active.port_cfg[f->port];
            if (pc.max_pfs++ == 0)
                pc.mode = f->storage() && f->type == FnType::FC ? TVA_MODE_HBA : TVA_MODE_CNA;
        }
    }
    cfg.inst[1] = active;
    for (const Function *f : a.functions)
        if (f->port >= 0 && f->port < TVA_ABLK_MAX_PORTS)
            cfg.inst[1].port_cfg[f->port].mode =
                f->setting<uint8_t>(key::port_mode_cfg, active.port_cfg[f->port].mode);
    if (const json *conf = a.find(key::pcifn_configured); conf && conf->is_array())
        for (const json &e : *conf)
            apply_configured(cfg.inst[1], e);
}

TVASIM_HANDLER(IOC_ENABLE, ioc_enable);
TVASIM_HANDLER(IOC_DISABLE, ioc_disable);
TVASIM_HANDLER(ADAPTER_SET_NAME, adapter_set_name);
TVASIM_HANDLER(ADAPTER_CFG_MODE, adapter_cfg_mode);
TVASIM_HANDLER(PCIFN_CFG_GET, pcifn_cfg_get);

} // namespace

} // namespace tvasim
