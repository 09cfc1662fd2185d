/* Virtual port requests. */
#include "tval_adapter.h"
#include "tval_config.h"
#include "tval_transport.h"
#include "tval_vport.h"

namespace {

/* Start and stop differ only in the code; the node WWN is not sent. */
template <uint32_t Code> int vport_switch(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn)
{
    // vnwwn stays 0 from the zero fill.
    tva_ioctl_vport_t p = {};
    p.vf_id = vf_id;
    p.vpwwn = vpwwn;
    return tval_send<Code>(ioc, &p);
}

} // namespace

int tval_vport_create(tval_t *ioc, uint16_t vf_id, tva_lport_cfg_t *cfg)
{
    if (!ioc || !cfg)
        return TVA_STATUS_EINVAL;
    // A node WWN of 0 means the function's own. It is read from the IOC information and written
    // back into cfg, so the caller sees the WWN actually used.
    if (cfg->nwwn == 0) {
        tva_ioctl_ioc_info_t info;
        int rc = tval_ioc_get_info(ioc, &info);
        if (rc != TVA_STATUS_OK)
            return rc;
        cfg->nwwn = info.nwwn;
    }
    // Only roles 1 (initiator), 4 (IP over FC) or 5 (both) are accepted; role 2 and any other
    // combination fail before anything is sent.
    if (cfg->roles != TVA_LPORT_ROLE_FCP_IM && cfg->roles != TVA_LPORT_ROLE_FCP_IPFC &&
        cfg->roles != (TVA_LPORT_ROLE_FCP_IM | TVA_LPORT_ROLE_FCP_IPFC))
        return TVA_STATUS_FAILED;
    tva_ioctl_vport_create_t p = {};
    p.vf_id = vf_id;
    // The virtual port's WWN goes out twice, as vpwwn and inside the copied cfg.
    p.vpwwn = cfg->pwwn;
    p.port_cfg = *cfg;
    int rc = tval_send<TVA_IOCTL_VPORT_CREATE>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The saved configuration records the new port, with last argument 0, only after the driver
    // created it.
    return tval_config_vport(ioc, vf_id, cfg, 0);
}

int tval_vport_delete(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn, wwn_t vnwwn)
{
    tva_ioctl_vport_t p = {};
    p.vf_id = vf_id;
    p.vpwwn = vpwwn;
    p.vnwwn = vnwwn;
    int rc = tval_send<TVA_IOCTL_VPORT_DELETE>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    // For the delete record only pwwn identifies the port; last argument 1 asks for its removal
    // from the saved configuration.
    tva_lport_cfg_t cfg = {};
    cfg.pwwn = vpwwn;
    return tval_config_vport(ioc, vf_id, &cfg, 1);
}

int tval_vport_start(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn)
{
    return vport_switch<TVA_IOCTL_VPORT_START>(ioc, vf_id, vpwwn);
}

int tval_vport_stop(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn)
{
    return vport_switch<TVA_IOCTL_VPORT_STOP>(ioc, vf_id, vpwwn);
}

int tval_vport_get_stats(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn, const tval_stats_t **desc,
                         tva_vport_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_VPORT_GET_STATS>(
        ioc,
        [&](tva_ioctl_vport_stats_t &p) {
            p.vf_id = vf_id;
            p.vpwwn = vpwwn;
        },
        desc, stats, &tva_ioctl_vport_stats_t::vport_stats, &tval_tva_vport_stats);
}

int tval_vport_reset_stats(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn)
{
    tva_ioctl_vport_reset_stats_t p = {};
    p.vf_id = vf_id;
    p.vpwwn = vpwwn;
    return tval_send<TVA_IOCTL_VPORT_RESET_STATS>(ioc, &p);
}

int tval_vport_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t vpwwn, tva_vport_attr_t *attr)
{
    return tval_get<TVA_IOCTL_VPORT_GET_ATTR>(
        ioc,
        [&](tva_ioctl_vport_attr_t &p) {
            p.vf_id = vf_id;
            p.vpwwn = vpwwn;
        },
        attr, &tva_ioctl_vport_attr_t::vport_attr);
}

const char *tval_vport_get_state_name(int state)
{
    // Values outside 0..11 (UNINIT..ERROR), including TVA_VPORT_MAX_STATE, get "Unknown" without
    // reaching the lookup.
    if (state < TVA_VPORT_UNINIT || state > TVA_VPORT_ERROR)
        return "Unknown";
    return tval_vport_state_to_string(state);
}
