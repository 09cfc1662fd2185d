/* Register reads and writes (the debug file system on this platform),
 * adapter memory reads, the port's transceiver and D-port state. */
#include <cstdlib>
#include <cstring>

#include "tval_diag.h"
#include "tval_transport.h"

int tval_diag_regread(tval_t *ioc, uint32_t address, uint32_t nwords, uint32_t *buf, int force)
{
    if (!buf && nwords)
        return TVA_STATUS_EINVAL;
    tva_ioctl_diag_regread_t req = {};
    req.off = address;
    req.nwords = nwords;
    req.force = force ? 1 : 0;
    req.buf_ptr = reinterpret_cast<uintptr_t>(buf);
    return tval_send<TVA_IOCTL_DIAG_REGREAD>(ioc, &req);
}

int tval_diag_regwrite(tval_t *ioc, uint32_t address, uint32_t value, int force)
{
    tva_ioctl_diag_regwrite_t req = {};
    req.off = address;
    req.word = value;
    req.force = force ? 1 : 0;
    return tval_send<TVA_IOCTL_DIAG_REGWRITE>(ioc, &req);
}

int tval_diag_memread(tval_t *ioc, uint64_t *base, uint32_t nwords, uint64_t offset, uint32_t *buf)
{
    if (!base || (nwords && !buf) || nwords > (UINT32_MAX - sizeof(tva_ioctl_diag_kva_t)) / 4)
        return TVA_STATUS_EINVAL;
    /* The words follow the record in the same allocation. */
    size_t len = static_cast<size_t>(nwords) * 4;
    auto *req = static_cast<tva_ioctl_diag_kva_t *>(calloc(1, sizeof(tva_ioctl_diag_kva_t) + len));
    if (!req)
        return TVA_STATUS_FAILED;
    uint8_t *data = reinterpret_cast<uint8_t *>(req) + sizeof(*req);
    req->uLength = nwords;
    req->kva_address = *base;
    req->uAddress = offset;
    req->buf_ptr = reinterpret_cast<uintptr_t>(data);
    int rc = tval_send<TVA_IOCTL_DIAG_MEMREAD>(ioc, req, static_cast<uint32_t>(len));
    if (rc == TVA_STATUS_OK) {
        *base = req->kva_address;
        if (len)
            memcpy(buf, data, len);
    }
    free(req);
    return rc;
}

int tval_sfp_media(tval_t *ioc, uint32_t *media)
{
    return tval_get<TVA_IOCTL_SFP_MEDIA>(ioc, media, &tva_ioctl_sfp_media_t::media);
}

int tval_sfp_speed(tval_t *ioc, uint32_t speed)
{
    tva_ioctl_sfp_speed_t p = {};
    p.speed = speed;
    return tval_send<TVA_IOCTL_SFP_SPEED>(ioc, &p);
}

int tval_diag_dport_get_state(tval_t *ioc, uint32_t *state)
{
    return tval_get<TVA_IOCTL_DIAG_DPORT_GET_STATE>(ioc, state, &tva_ioctl_diag_dport_get_state_t::state);
}
