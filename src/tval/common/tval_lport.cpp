/* Logical port requests. */
#include "tval_lport.h"
#include "tval_transport.h"

int tval_lport_get_attr(tval_t *ioc, uint16_t vf, wwn_t pwwn, tva_lport_attr_t *attr)
{
    if (!attr)
        return TVA_STATUS_EINVAL;
    tva_ioctl_lport_attr_t p = {};
    p.vf_id = vf;
    p.pwwn = pwwn;
    int rc = tval_send<TVA_IOCTL_LPORT_GET_ATTR>(ioc, &p);
    if (rc == TVA_STATUS_OK)
        *attr = p.port_attr;
    return rc;
}
