/* Remote port requests. */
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
