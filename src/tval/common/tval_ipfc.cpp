/* IP over FC of an FC function. */
#include "tval_ipfc.h"
#include "tval_setting.h"

int tval_ipfc_enable(tval_t *ioc)
{
    // The callback records the IP over FC enable flag in the saved configuration, 1 here and 0 in
    // tval_ipfc_disable.
    return tval_send_gen_and_record<TVA_IOCTL_IPFC_ENABLE>(ioc, [&] { tval_config_ipfc_enable(ioc, 1); });
}

int tval_ipfc_disable(tval_t *ioc)
{
    return tval_send_gen_and_record<TVA_IOCTL_IPFC_DISABLE>(ioc, [&] { tval_config_ipfc_enable(ioc, 0); });
}

int tval_ipfc_get_attr(tval_t *ioc, tva_ipfc_attr_t *attr)
{
    return tval_get<TVA_IOCTL_IPFC_GET_ATTR>(ioc, attr, &tva_ioctl_ipfc_attr_t::attr);
}

int tval_ipfc_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_ipfc_stats_t *stats)
{
    // Hands out the statistics with tval_tva_ipfc_stats as the descriptor table for reading them.
    return tval_get_stats<TVA_IOCTL_IPFC_GET_STATS>(ioc, desc, stats, &tva_ioctl_ipfc_stats_t::stats,
                                                    &tval_tva_ipfc_stats);
}

int tval_ipfc_reset_stats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_IPFC_RESET_STATS>(ioc);
}
