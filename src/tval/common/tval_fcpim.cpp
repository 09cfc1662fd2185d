/* Initiator mode requests: LUN masking, profiling, tuning. */
#include "tval_config.h"
#include "tval_fcpim.h"
#include "tval_transport.h"

int tval_fcpim_lunmask_query(tval_t *ioc, tva_ioctl_fcpim_lunmask_query_t *out)
{
    if (!out)
        return TVA_STATUS_EINVAL;
    tva_ioctl_fcpim_lunmask_query_t p = {};
    int rc = tval_send<TVA_IOCTL_FCPIM_LUNMASK_QUERY>(ioc, &p);
    if (rc == TVA_STATUS_OK)
        *out = p;
    return rc;
}

int tval_fcpim_fast_failover(tval_t *ioc, uint32_t seconds)
{
    if (seconds > TVAL_FCPIM_PATHTOV_MAX)
        return TVA_STATUS_EINVAL_TOV;
    tva_ioctl_fcpim_t p = {};
    p.path_tov = static_cast<uint16_t>(seconds);
    int rc = tval_send<TVA_IOCTL_FCPIM_FAST_FAILOVER>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_config_update([&] { tval_config_fcpim(ioc, static_cast<uint16_t>(seconds)); });
}

int tval_fcpim_qdepth(tval_t *ioc, uint32_t depth)
{
    if (depth > TVAL_FCPIM_QDEPTH_MAX)
        return TVA_STATUS_EINVAL_QDEPTH;
    tva_ioctl_fcpim_qdepth_t p = {};
    p.q_depth = static_cast<uint16_t>(depth);
    int rc = tval_send<TVA_IOCTL_FCPIM_QDEPTH>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_config_update([&] { tval_config_qdepth(ioc, static_cast<uint16_t>(depth)); });
}

int tval_fcpim_get_modstats(tval_t *ioc, const tval_stats_t **desc, tva_itnim_iostats_t *iostats)
{
    return tval_get_stats<TVA_IOCTL_FCPIM_GET_MODSTATS>(ioc, [](auto &) {}, desc, iostats,
                                                        &tva_ioctl_fcpim_modstats_t::modstats, &tval_tva_itnim_iostats);
}

int tval_fcpim_clr_modstats(tval_t *ioc)
{
    tva_ioctl_fcpim_modstatsclr_t p = {};
    return tval_send<TVA_IOCTL_FCPIM_CLR_MODSTATS>(ioc, &p);
}

int tval_fcpim_profile_on(tval_t *ioc)
{
    tva_ioctl_fcpim_profile_t p = {};
    return tval_send<TVA_IOCTL_FCPIM_PROFILE_ON>(ioc, &p);
}

int tval_fcpim_profile_off(tval_t *ioc)
{
    tva_ioctl_fcpim_profile_t p = {};
    return tval_send<TVA_IOCTL_FCPIM_PROFILE_OFF>(ioc, &p);
}

int tval_fcpim_throttle_query(tval_t *ioc, tva_defs_fcpim_throttle_t *throttle)
{
    return tval_get<TVA_IOCTL_FCPIM_THROTTLE_QUERY>(ioc, throttle, &tva_ioctl_fcpim_throttle_t::throttle);
}

int tval_fcpim_throttle_set(tval_t *ioc, uint16_t value)
{
    tva_ioctl_fcpim_throttle_t p = {};
    p.throttle.cfg_value = value;
    return tval_send<TVA_IOCTL_FCPIM_THROTTLE_SET>(ioc, &p);
}
