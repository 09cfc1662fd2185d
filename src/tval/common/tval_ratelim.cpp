/* Target rate limiting of an FC port. */
#include "tval_port.h"
#include "tval_ratelim.h"

int tval_ratelim_get_attr(tval_t *ioc, tval_trl_attr_t *trl)
{
    if (!trl)
        return TVA_STATUS_EINVAL;
    tva_port_attr_t attr;
    int rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    trl->trlenabled = attr.pport_cfg.ratelimit;
    trl->trldefspeed = attr.pport_cfg.trl_def_speed;
    return TVA_STATUS_OK;
}
