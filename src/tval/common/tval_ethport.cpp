/* Ethernet port requests. */
#include "tval_ethport.h"
#include "tval_port.h"
#include "tval_transport.h"

int tval_ethport_get_attr(tval_t *ioc, tva_ethport_attr_t *attr)
{
    // The member pointer names the attr field of the reply record; that field is what lands in
    // *attr.
    return tval_get<TVA_IOCTL_ETHPORT_GET_ATTR>(ioc, attr, &tva_ioctl_ethport_attr_t::attr);
}

int tval_ethport_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_ethport_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_ETHPORT_GET_STATS>(ioc, desc, stats, &tva_ioctl_ethport_stats_t::stats,
                                                       &tval_tva_ethport_stats);
}

int tval_ethport_get_cfg(tval_t *ioc, tva_ethport_cfg_t *cfg)
{
    return tval_get<TVA_IOCTL_ETHPORT_GET_CFG>(ioc, cfg, &tva_ioctl_ethport_cfg_t::cfg);
}

int tval_ethport_reset_stats(tval_t *ioc)
{
    // No Ethernet-specific reset exists here: the generic port stats reset does the work.
    return tval_port_reset_stats(ioc);
}
