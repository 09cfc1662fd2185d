/* Initiator-target nexus requests. */
#include "tval_itnim.h"
#include "tval_transport.h"

int tval_itnim_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_itnim_attr_t *attr)
{
    if (!attr)
        return TVA_STATUS_EINVAL;
    tva_ioctl_itnim_attr_t p = {};
    p.vf_id = vf_id;
    p.lpwwn = lpwwn;
    p.rpwwn = rpwwn;
    int rc = tval_send<TVA_IOCTL_ITNIM_GET_ATTR>(ioc, &p);
    if (rc == TVA_STATUS_OK)
        *attr = p.attr;
    return rc;
}
