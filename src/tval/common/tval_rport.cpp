/* Remote port requests, and what the fabric and the remote port tell of
 * one: its symbolic name in the name server, its link error status. */
#include <cstring>

#include "tval_be.h"
#include "tval_fcdiag.h"
#include "tval_lport.h"
#include "tval_port.h"
#include "tval_rport.h"
#include "tval_transport.h"

// The port is addressed by virtual fabric and both WWNs, and a local WWN of 0 is passed on
// unchanged here. The three outputs are written only when the request succeeds.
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
    // A nonzero WWN is kept. Otherwise it becomes the physical port's WWN; if the attribute
    // request fails, it stays 0 and the error is returned.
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
    // On failure *attr is not written, so the caller's structure keeps its old contents.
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
    // Unlike tval_rport_get_attr, which sends address 0, this sends the qualifier's address along
    // with its WWN.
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
    // The lambda captures by value after the substitution, so the stats request carries the
    // physical port's WWN when 0 was given.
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

// Unlike the attribute and stats calls, a local WWN of 0 is sent here unchanged.
int tval_rport_set_speed(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, int speed)
{
    tva_ioctl_rport_set_speed_t p = {};
    p.vf_id = vf_id;
    p.speed = static_cast<uint32_t>(speed);
    p.pwwn = lpwwn;
    p.rpwwn = rpwwn;
    return tval_send<TVA_IOCTL_RPORT_SET_SPEED>(ioc, &p);
}

int tval_get_rport_symname(tval_t *ioc, uint16_t vf_id, uint32_t rport_pid, wwn_t lpwwn, wwn_t rpwwn,
                           tva_rport_symname_t *name)
{
    (void)rpwwn; /* the question goes to the name server, not to the remote port */
    if (!name)
        return TVA_STATUS_EINVAL;
    tva_lport_attr_t lport;
    int rc = tval_lport_get_attr(ioc, vf_id, lpwwn, &lport);
    if (rc != TVA_STATUS_OK)
        return rc;
    // A local port without an address (pid 0) is reported offline. A point-to-point link has no
    // fabric, so there is no name server to ask.
    if (lport.pid == 0)
        return TVA_STATUS_PORT_OFFLINE;
    if (lport.port_type == TVA_PORT_TYPE_P2P)
        return TVA_STATUS_NO_FABRIC;

    uint8_t fchs[TVA_FCHS_SIZE];
    // The frame goes to the directory server from the local port's own address.
    tval_gs_req_fchdr_build(fchs, TVAL_FC_DIRECTORY, tval_pid_to_fcaddr(lport.pid));
    uint8_t req[TVAL_CT_HDR_LEN + 4] = {};
    tval_gs_req_cthdr_build(req, 0xfc, 0x02, 0x0118); /* directory, name server: GSPN_ID */
    // Three bytes of rport_pid fill payload bytes 1 to 3; byte 0 stays zero from the initializer.
    std::memcpy(&req[TVAL_CT_HDR_LEN + 1], &rport_pid, 3); /* the address, most significant byte first */
    uint8_t rsp[512] = {};
    uint32_t n = sizeof(rsp);
    rc = tval_fcpt(ioc, vf_id, lpwwn, 0, TVAL_FCPT_CLASS_CT, TVAL_FCPT_CTS, TVAL_FCPT_COS, fchs, req, sizeof(req),
                   rsp, &n);
    if (rc != TVA_STATUS_OK)
        return rc;
    // An empty reply returns OK with *name untouched.
    if (n == 0)
        return TVA_STATUS_OK;
    // The driver's count is capped at the buffer size before any offset into rsp is read.
    n = n < sizeof(rsp) ? n : static_cast<uint32_t>(sizeof(rsp));
    // Ten bytes are needed to read the 16-bit response code at offset 8. Any code other than
    // accept is reported as a fabric reject.
    if (n < 10 || tval_get_be16(&rsp[8]) != TVAL_CT_RSP_ACCEPT)
        return TVA_STATUS_FABRIC_RJT;
    /* The length byte is the name server's word: never more than arrived,
     * never more than the name holds. */
    size_t len = n > 16 ? rsp[16] : 0;
    // Example: n = 40 and rsp[16] = 30 give arrived 23 and len 23, which is then capped at the
    // name size minus one. With n = 17, arrived is 0, so nothing is copied.
    const size_t arrived = n > 17 ? n - 17 : 0;
    len = len < arrived ? len : arrived;
    len = len < sizeof(name->symname) - 1 ? len : sizeof(name->symname) - 1;
    // With len 0 the name is neither copied nor terminated, so the caller's buffer is left as it
    // was.
    if (len) {
        std::memcpy(name->symname, &rsp[17], len);
        name->symname[len] = '\0';
    }
    return TVA_STATUS_OK;
}

int tval_rport_get_remote_link_error_status(tval_t *ioc, wwn_t lpwwn, wwn_t rpwwn, const tval_stats_t **desc,
                                            tva_rport_remote_link_stats_t *stats)
{
    if (!desc || !stats)
        return TVA_STATUS_EINVAL;
    tva_port_attr_t port;
    int rc = tval_port_get_attr(ioc, &port);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Both ends need an address, since the ELS is addressed from the local port to the remote
    // port. The remote attributes are asked for on virtual fabric 0.
    if (port.pid == 0)
        return TVA_STATUS_PORT_OFFLINE;
    tva_rport_attr_t rport;
    rc = tval_rport_get_attr(ioc, 0, lpwwn, rpwwn, &rport);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (rport.pid == 0)
        return TVA_STATUS_RPORT_OFFLINE;

    uint8_t fchs[TVA_FCHS_SIZE];
    tval_els_req_fchdr_build(fchs, tval_pid_to_fcaddr(rport.pid), tval_pid_to_fcaddr(port.pid));
    // Only the first byte is set; the remaining 35 request bytes are zero.
    uint8_t req[36] = {0x0f}; /* RLS */
    uint8_t rsp[28] = {};
    uint32_t n = sizeof(rsp);
    rc = tval_fcpt(ioc, 0, lpwwn, rpwwn, TVAL_FCPT_CLASS_ELS, TVAL_FCPT_CTS, TVAL_FCPT_COS, fchs, req, sizeof(req),
                   rsp, &n);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* an accept carries the command word and six counters: 28 bytes */
    static const uint8_t ls_acc[4] = {TVAL_ELS_LS_ACC, 0, 0, 0};
    // A reply fails if it is shorter than 28 bytes or its first word is not LS_ACC followed by
    // three zero bytes. In that case *stats and *desc are untouched.
    if (n < sizeof(rsp) || std::memcmp(rsp, ls_acc, sizeof(ls_acc)) != 0)
        return TVA_STATUS_FAILED;
    uint32_t *out[] = {&stats->lfc, &stats->lsyc, &stats->lsic, &stats->pspec, &stats->itwc, &stats->icc};
    // Counter i sits big-endian at offset 4 + 4i, so the last one, icc, fills bytes 24 to 27, the
    // end of the 28-byte buffer.
    for (size_t i = 0; i < 6; i++)
        *out[i] = tval_get_be32(&rsp[4 + 4 * i]);
    *desc = &tval_tva_rport_remote_link_stats;
    return TVA_STATUS_OK;
}
