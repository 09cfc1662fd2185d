/* Physical port requests. */
#include "tval_adapter.h"
#include "tval_port.h"
#include "tval_transport.h"

int tval_port_get_attr(tval_t *ioc, tva_port_attr_t *attr)
{
    return tval_get<TVA_IOCTL_PORT_GET_ATTR>(ioc, attr, &tva_ioctl_port_attr_t::attr);
}

int tval_port_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_port_stats_t *stats)
{
    return tval_get_trailing_stats<TVA_IOCTL_PORT_GET_STATS, tva_port_stats_req_t>(ioc, desc, stats,
                                                                                    &tval_tva_port_stats);
}

int tval_port_is_cna(tval_t *ioc, int current, int *flag)
{
    if (!flag)
        return TVA_STATUS_EINVAL;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    int mode = current ? attr.port_mode : attr.port_mode_cfg;
    *flag = mode == TVA_MODE_CNA;
    return TVA_STATUS_OK;
}
