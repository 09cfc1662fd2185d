/* FRU VPD area: size query and chunked transfers. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tval_flash.h"
#include "tval_fruvpd.h"
#include "tval_transport.h"

namespace {

// Moves len bytes between buf and the device's FRU VPD area in pieces of at most TVA_FRUVPD_CHUNK,
// each request carrying the piece's offset and length; Code picks the direction at compile time.
// It stops at the first failing status, so a failed read leaves buf filled only up to that piece.
template <uint32_t Code> int transfer(tval_t *ioc, uint8_t *buf, uint32_t len)
{
    /* 4 KiB of chunk: on the heap rather than the stack. */
    tva_ioctl_fruvpd_t *req = static_cast<tva_ioctl_fruvpd_t *>(malloc(sizeof(tva_ioctl_fruvpd_t)));
    if (!req)
        return TVA_STATUS_ENOMEM;
    int rc = TVA_STATUS_OK;
    for (uint32_t off = 0, chunk; off < len; off += chunk) {
        // The last piece is the remainder: a len of two and a half chunks goes out as two full
        // chunks and then half of one.
        chunk = len - off < TVA_FRUVPD_CHUNK ? len - off : TVA_FRUVPD_CHUNK;
        // The single request buffer is reused, so clearing it keeps bytes of an earlier piece out
        // of a shorter later one.
        memset(req, 0, sizeof(*req));
        req->offset = off;
        req->len = chunk;
        if constexpr (Code == TVA_IOCTL_FRUVPD_WRITE)
            memcpy(req->data, buf + off, chunk);
        rc = tval_send<Code>(ioc, req);
        if (rc != TVA_STATUS_OK)
            break;
        if constexpr (Code == TVA_IOCTL_FRUVPD_READ)
            memcpy(buf + off, req->data, chunk);
    }
    free(req);
    return rc;
}

} // namespace

int tval_fruvpd_get_max_size(tval_t *ioc, uint32_t *size)
{
    return tval_get<TVA_IOCTL_FRUVPD_GET_MAX_SIZE>(ioc, size, &tva_ioctl_fruvpd_max_size_t::max_size);
}

int tval_fruvpd_transfer_data(tval_t *ioc, uint8_t *buf, int write, uint32_t len)
{
    if (len == 0)
        return TVA_STATUS_FAILED;
    if (!ioc || !buf)
        return TVA_STATUS_EINVAL;
    return write ? transfer<TVA_IOCTL_FRUVPD_WRITE>(ioc, buf, len)
                 : transfer<TVA_IOCTL_FRUVPD_READ>(ioc, buf, len);
}

int tval_fruvpd_read(tval_t *ioc, const char *file)
{
    if (!file)
        return TVA_STATUS_EINVAL;
    uint32_t size = 0;
    int rc = tval_fruvpd_get_max_size(ioc, &size);
    if (rc != TVA_STATUS_OK)
        return rc;
    // When the reported maximum is zero one byte is allocated, and the zero-length transfer below
    // returns TVA_STATUS_FAILED, so no file is written.
    uint8_t *area = static_cast<uint8_t *>(malloc(size ? size : 1));
    if (!area)
        return TVA_STATUS_ENOMEM;
    rc = tval_fruvpd_transfer_data(ioc, area, 0, size);
    if (rc == TVA_STATUS_OK) {
        FILE *fp = fopen(file, "wb");
        if (!fp) {
            rc = TVA_STATUS_EFOPEN;
        } else {
            size_t n = fwrite(area, 1, size, fp);
            int closed = fclose(fp);
            // A short write or a failing fclose both count as failure.
            rc = n == size && closed == 0 ? TVA_STATUS_OK : TVA_STATUS_FAILED;
        }
    }
    free(area);
    return rc;
}

int tval_fruvpd_update(tval_t *ioc, const char *file)
{
    if (!file)
        return TVA_STATUS_EINVAL;
    uint32_t max = 0;
    int rc = tval_fruvpd_get_max_size(ioc, &max);
    if (rc != TVA_STATUS_OK)
        return rc;
    uint32_t size = 0;
    uint8_t *data = nullptr;
    rc = tval_file_read(file, &size, &data);
    if (rc != TVA_STATUS_OK)
        return rc;
    // A file larger than the reported maximum is refused before anything is sent; a smaller one is
    // written from offset 0 for its own length only.
    rc = size > max ? TVA_STATUS_INVALID_FRU_VPD_FILE : tval_fruvpd_transfer_data(ioc, data, 1, size);
    free(data);
    return rc;
}
