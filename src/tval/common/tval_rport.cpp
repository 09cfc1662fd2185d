/* Remote port requests. */
#include "tval_port.h"
#include "tval_rport.h"
#include "tval_transport.h"

int tval_rport_get_scsi_address(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, uint32_t *host,
                                uint32_t *bus, uint32_t *target)
{
    if (!host || !bus || !target)
        return TVA_STATUS_EINVAL;
    tva_ioctl_rport_scsi_addr_t p = {};
    p.vf_id = vf_id;
    p.pwwn = lpwwn;
    p.rpwwn = rpwwn;
    int rc = tval_send<TVA_IOCTL_RPORT_GET_SCSI_ADDRESS>(ioc, &p);
    if (rc == TVA_STATUS_OK) {
        *host = p.host;
        *bus = p.bus;
        *target = p.target;
    }
    return rc;
}

int tval_rport_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_rport_attr_t *attr)
{
    if (!attr)
        return TVA_STATUS_EINVAL;
    if (lpwwn == 0) {
        tva_port_attr_t port;
        int rc = tval_port_get_attr(ioc, &port);
        if (rc != TVA_STATUS_OK)
            return rc;
        lpwwn = port.pwwn;
    }
    tva_ioctl_rport_attr_t p = {};
    p.vf_id = vf_id;
    p.pwwn = lpwwn;
    p.rpwwn = rpwwn;
    int rc = tval_send<TVA_IOCTL_RPORT_GET_ATTR>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    *attr = p.attr;
    /* the driver's name is not trusted to be terminated */
    attr->symname.symname[sizeof(attr->symname.symname) - 1] = '\0';
    return TVA_STATUS_OK;
}
