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

/* A local port WWN of 0 stands for the physical port's. */
static int rport_local_wwn(tval_t *ioc, wwn_t *lpwwn)
{
    if (*lpwwn != 0)
        return TVA_STATUS_OK;
    tva_port_attr_t port;
    int rc = tval_port_get_attr(ioc, &port);
    if (rc == TVA_STATUS_OK)
        *lpwwn = port.pwwn;
    return rc;
}

/* The attribute request with the remote port's address (0: by WWN alone). */
static int rport_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, uint32_t pid, tva_rport_attr_t *attr)
{
    if (!attr)
        return TVA_STATUS_EINVAL;
    int rc = rport_local_wwn(ioc, &lpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_rport_attr_t p = {};
    p.vf_id = vf_id;
    p.pwwn = lpwwn;
    p.rpwwn = rpwwn;
    p.pid = pid;
    rc = tval_send<TVA_IOCTL_RPORT_GET_ATTR>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    *attr = p.attr;
    /* the driver's name is not trusted to be terminated */
    attr->symname.symname[sizeof(attr->symname.symname) - 1] = '\0';
    return TVA_STATUS_OK;
}

int tval_rport_get_attr(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, tva_rport_attr_t *attr)
{
    return rport_attr(ioc, vf_id, lpwwn, rpwwn, 0, attr);
}

int tval_rport_get_attr_by_qualifier(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, const tva_rport_qualifier_t *qual,
                                     tva_rport_attr_t *attr)
{
    if (!qual)
        return TVA_STATUS_EINVAL;
    return rport_attr(ioc, vf_id, lpwwn, qual->pwwn, qual->pid, attr);
}

int tval_rport_get_stats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                         tva_rport_stats_t *stats)
{
    if (!desc || !stats)
        return TVA_STATUS_EINVAL;
    int rc = rport_local_wwn(ioc, &lpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    auto addr = [=](tva_ioctl_rport_stats_t &p) {
        p.vf_id = vf_id;
        p.pwwn = lpwwn;
        p.rpwwn = rpwwn;
    };
    return tval_get_stats<TVA_IOCTL_RPORT_GET_STATS>(ioc, addr, desc, stats, &tva_ioctl_rport_stats_t::stats,
                                                     &tval_tva_rport_stats);
}

int tval_rport_reset_stats(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn)
{
    int rc = rport_local_wwn(ioc, &lpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_rport_reset_stats_t p = {};
    p.vf_id = vf_id;
    p.pwwn = lpwwn;
    p.rpwwn = rpwwn;
    return tval_send<TVA_IOCTL_RPORT_RESET_STATS>(ioc, &p);
}

int tval_rport_set_speed(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, int speed)
{
    tva_ioctl_rport_set_speed_t p = {};
    p.vf_id = vf_id;
    p.speed = static_cast<uint32_t>(speed);
    p.pwwn = lpwwn;
    p.rpwwn = rpwwn;
    return tval_send<TVA_IOCTL_RPORT_SET_SPEED>(ioc, &p);
}
