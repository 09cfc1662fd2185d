/* Virtual HBA requests. */
#include "tval_vhba.h"
#include "tval_transport.h"

int tval_vhba_get_attr(tval_t *ioc, tva_vhba_attr_t *attr)
{
    if (!ioc || !attr)
        return TVA_STATUS_EINVAL;
    tva_ioctl_vhba_attr_t req = {};
    req.pcifn_id = static_cast<uint16_t>(ioc->pcifn_id);
    int rc = tval_send<TVA_IOCTL_VHBA_GET_ATTR>(ioc, &req);
    if (rc == TVA_STATUS_OK)
        *attr = req.attr;
    return rc;
}
