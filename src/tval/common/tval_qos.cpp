/* Quality of service of an FC port. */
#include "tval_port.h"
#include "tval_qos.h"
#include "tval_setting.h"

namespace {

// Returns EINVAL for a null handle, QOS_FC_ONLY when the IOC is not of FC type, and OK otherwise.
// Each public function below runs this check before any request reaches the driver, either
// directly or through fc_port_attr.
int fc_only(const tval_t *ioc)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    return ioc->ioc_type == TVA_IOC_TYPE_FC ? TVA_STATUS_OK : TVA_STATUS_QOS_FC_ONLY;
}

/* The attributes of an FC port, which a setting checks against first. */
int fc_port_attr(tval_t *ioc, tva_port_attr_t *attr)
{
    // The port attributes are asked for only after the FC check passes, so a non-FC IOC gets
    // QOS_FC_ONLY without a port request being sent.
    int rc = fc_only(ioc);
    return rc != TVA_STATUS_OK ? rc : tval_port_get_attr(ioc, attr);
}

} // namespace

int tval_qos_get_attr(tval_t *ioc, tva_qos_attr_t *attr)
{
    int rc = fc_only(ioc);
    return rc != TVA_STATUS_OK ? rc : tval_get<TVA_IOCTL_QOS_GET_ATTR>(ioc, attr, &tva_ioctl_qos_attr_t::attr);
}

int tval_qos_get_vc_attr(tval_t *ioc, tva_qos_vc_attr_t *attr)
{
    int rc = fc_only(ioc);
    return rc != TVA_STATUS_OK ? rc : tval_get<TVA_IOCTL_QOS_GET_VC_ATTR>(ioc, attr, &tva_ioctl_qos_vc_attr_t::attr);
}

int tval_qos_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_fcport_stats_t *stats)
{
    int rc = fc_only(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_get_stats<TVA_IOCTL_QOS_GET_STATS>(ioc, desc, stats, &tva_ioctl_qos_stats_t::stats,
                                                   &tval_tva_fcport_stats);
}

int tval_qos_reset_stats(tval_t *ioc)
{
    int rc = fc_only(ioc);
    return rc != TVA_STATUS_OK ? rc : tval_send_gen<TVA_IOCTL_QOS_RESET_STATS>(ioc);
}

int tval_qos_enable(tval_t *ioc)
{
    tva_port_attr_t attr;
    int rc = fc_port_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The refusals come in a fixed order: already enabled, then rate limiting on, then loop
    // topology. A port with both QoS and rate limiting on therefore reports QOS_ENABLED.
    // tval_ratelim_enable checks the same pair the other way round.
    if (attr.pport_cfg.qos_enabled)
        return TVA_STATUS_QOS_ENABLED;
    if (attr.pport_cfg.ratelimit)
        return TVA_STATUS_ERROR_TRL_ENABLED;
    if (attr.pport_cfg.topology == TVA_PORT_TOPOLOGY_LOOP)
        return TVA_STATUS_TOPOLOGY_LOOP;
    return tval_send_gen_and_record<TVA_IOCTL_QOS_ENABLE>(ioc, [&] { tval_config_qos(ioc, 1); });
}

int tval_qos_disable(tval_t *ioc)
{
    int rc = fc_only(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_send_gen_and_record<TVA_IOCTL_QOS_DISABLE>(ioc, [&] { tval_config_qos(ioc, 0); });
}

int tval_qos_set_bw(tval_t *ioc, uint8_t high, uint8_t med, uint8_t low)
{
    tva_port_attr_t attr;
    int rc = fc_port_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (attr.pport_cfg.ratelimit)
        return TVA_STATUS_ERROR_TRL_ENABLED;
    tva_ioctl_qos_bw_t p = {};
    // high, med and low go to the driver as given, after a leading 1 that this function always
    // sets; their range is left to the driver.
    p.qos_bw = {1, high, med, low};
    return tval_send<TVA_IOCTL_QOS_SET_BW>(ioc, &p);
}
