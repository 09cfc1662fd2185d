/* Trace, saved-state, driver-state and core dumps, the driver trace switch
 * and the port log. Each dump request carries its room right after the
 * header in one allocation, so that every path (bsg, the Ethernet control
 * node, the debug file system) finds it at buf_ptr. */
#include <cstdio>
#include <cstdlib>

#include "tval_debug.h"
#include "tval_flash.h"
#include "tval_transport.h"

namespace {

/* What the driver says it delivered, never more than the room it had. */
size_t delivered(uint32_t bufsz, size_t room)
{
    return bufsz < room ? bufsz : room;
}

/* One buffer of TVA_DEBUG_TRC_SIZE bytes to a file: on the driver's status
 * 0, or whenever the request went through (always). */
template <uint32_t Code>
int dump_buffer(tval_t *ioc, const char *file, bool always)
{
    if (!ioc || !file)
        return TVA_STATUS_EINVAL;
    auto *req = static_cast<tva_debug_trc_req_t *>(calloc(1, sizeof(tva_debug_trc_req_t)));
    if (!req)
        return TVA_STATUS_ENOMEM;
    req->hdr.bufsz = TVA_DEBUG_TRC_SIZE;
    req->hdr.buf_ptr = reinterpret_cast<uintptr_t>(req->buf);
    int rc = tval_send_raw<Code>(ioc, &req->hdr, sizeof(req->buf));
    if (rc == TVA_STATUS_OK) {
        rc = static_cast<int>(req->hdr.status);
        if (rc == TVA_STATUS_OK || always) {
            int wrc = tval_file_write(file, req->buf, delivered(req->hdr.bufsz, sizeof(req->buf)));
            if (rc == TVA_STATUS_OK)
                rc = wrc;
        }
    }
    free(req);
    return rc;
}

template <uint32_t Code>
int send_gen(tval_t *ioc)
{
    tva_ioctl_gen_t req = {};
    return tval_send<Code>(ioc, &req);
}

} // namespace

int tval_debug_drv_trace(tval_t *ioc, const char *file)
{
    return dump_buffer<TVA_IOCTL_DEBUG_DRV_TRACE>(ioc, file, false);
}

int tval_debug_fw_trace(tval_t *ioc, const char *file)
{
    return dump_buffer<TVA_IOCTL_DEBUG_FW_TRACE>(ioc, file, false);
}

int tval_debug_fw_state(tval_t *ioc, const char *file)
{
    return dump_buffer<TVA_IOCTL_DEBUG_FW_STATE>(ioc, file, false);
}

int tval_debug_drv_state(tval_t *ioc, const char *file)
{
    return dump_buffer<TVA_IOCTL_DEBUG_DRV_STATE>(ioc, file, true);
}

int tval_debug_fw_core(tval_t *ioc, const char *file)
{
    if (!ioc || !file)
        return TVA_STATUS_EINVAL;
    auto *req = static_cast<tva_debug_core_req_t *>(calloc(1, sizeof(tva_debug_core_req_t)));
    if (!req)
        return TVA_STATUS_ENOMEM;
    FILE *fp = fopen(file, "w");
    if (!fp) {
        free(req);
        return TVA_STATUS_EFOPEN;
    }
    uint64_t offset = 0;
    int rc;
    for (;;) {
        req->hdr.status = TVA_STATUS_OK;
        req->hdr.bufsz = TVA_DEBUG_CORE_SIZE;
        req->hdr.buf_ptr = reinterpret_cast<uintptr_t>(req->buf);
        req->hdr.offset = offset;
        rc = tval_send_raw<TVA_IOCTL_DEBUG_FW_CORE>(ioc, &req->hdr, sizeof(req->buf));
        if (rc == TVA_STATUS_OK)
            rc = static_cast<int>(req->hdr.status);
        if (rc != TVA_STATUS_OK)
            break;
        size_t n = delivered(req->hdr.bufsz, sizeof(req->buf));
        if (n && fwrite(req->buf, 1, n, fp) != n) {
            rc = TVA_STATUS_FAILED;
            break;
        }
        if (req->hdr.offset == 0)
            break; /* that was the last piece */
        /* A driver that does not move on would be asked forever. */
        if (n == 0 || req->hdr.offset <= offset) {
            rc = TVA_STATUS_FAILED;
            break;
        }
        offset = req->hdr.offset;
    }
    if (fclose(fp) != 0 && rc == TVA_STATUS_OK)
        rc = TVA_STATUS_FAILED;
    free(req);
    return rc;
}

int tval_debug_fw_state_clr(tval_t *ioc)
{
    return send_gen<TVA_IOCTL_DEBUG_FW_STATE_CLR>(ioc);
}

int tval_debug_control_dtrc(tval_t *ioc, int start)
{
    return start ? send_gen<TVA_IOCTL_DEBUG_DTRC_START>(ioc) : send_gen<TVA_IOCTL_DEBUG_DTRC_STOP>(ioc);
}

int tval_debug_control_ftrc(tval_t *ioc, int start)
{
    (void)ioc;
    (void)start;
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_debug_portlog(tval_t *ioc, tva_plog_t *plog)
{
    if (!plog)
        return TVA_STATUS_EINVAL;
    auto *req = static_cast<tva_debug_plog_req_t *>(calloc(1, sizeof(tva_debug_plog_req_t)));
    if (!req)
        return TVA_STATUS_ENOMEM;
    req->hdr.bufsz = sizeof(req->plog);
    req->hdr.buf_ptr = reinterpret_cast<uintptr_t>(&req->plog);
    int rc = tval_send<TVA_IOCTL_DEBUG_PORTLOG>(ioc, &req->hdr, sizeof(req->plog));
    if (rc == TVA_STATUS_OK)
        *plog = req->plog;
    free(req);
    return rc;
}

int tval_debug_portlog_clr(tval_t *ioc)
{
    return send_gen<TVA_IOCTL_DEBUG_PORTLOG_CLR>(ioc);
}

int tval_debug_portlog_ctl(tval_t *ioc, int enable)
{
    tva_ioctl_portlogctl_t req = {};
    req.ctl = enable ? 1 : 0;
    return tval_send<TVA_IOCTL_DEBUG_PORTLOG_CTL>(ioc, &req);
}
