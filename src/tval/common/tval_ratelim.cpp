/* Target rate limiting of an FC port. */
#include "tval_port.h"
#include "tval_ratelim.h"
#include "tval_setting.h"

int tval_ratelim_get_attr(tval_t *ioc, tval_trl_attr_t *trl)
{
    // Only the output is checked for null; the handle goes straight to tval_port_get_attr.
    if (!trl)
        return TVA_STATUS_EINVAL;
    tva_port_attr_t attr;
    int rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Both values come from the port configuration; no rate-limit request is sent.
    trl->trlenabled = attr.pport_cfg.ratelimit;
    trl->trldefspeed = attr.pport_cfg.trl_def_speed;
    return TVA_STATUS_OK;
}

int tval_ratelim_enable(tval_t *ioc)
{
    tva_port_attr_t attr;
    int rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (attr.pport_cfg.ratelimit)
        return TVA_STATUS_RLIM_EN;
    if (attr.pport_cfg.qos_enabled)
        return TVA_STATUS_ERROR_QOS_ENABLED;
    if (attr.pport_cfg.topology == TVA_PORT_TOPOLOGY_LOOP)
        return TVA_STATUS_TOPOLOGY_LOOP;
    return tval_send_gen_and_record<TVA_IOCTL_RATELIM_ENABLE>(ioc, [&] { tval_config_ratelim(ioc, 1); });
}

int tval_ratelim_disable(tval_t *ioc)
{
    // No state check precedes the request, so an already disabled port is left for the driver to
    // judge.
    return tval_send_gen_and_record<TVA_IOCTL_RATELIM_DISABLE>(ioc, [&] { tval_config_ratelim(ioc, 0); });
}

int tval_ratelim_set_speed(tval_t *ioc, int speed)
{
    tva_ioctl_trl_speed_t p = {};
    // A negative speed wraps in the cast, e.g. -1 becomes 4294967295, while the recorded setting
    // keeps the signed value.
    p.speed = static_cast<uint32_t>(speed);
    return tval_send_and_record<TVA_IOCTL_RATELIM_SET_SPEED>(ioc, &p, [&] { tval_config_defspeed(ioc, speed); });
}
