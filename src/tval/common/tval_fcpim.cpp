/* Initiator mode requests: LUN masking. */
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
