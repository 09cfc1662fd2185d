/* FRU VPD area: size query and chunked transfers. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tval_flash.h"
#include "tval_fruvpd.h"
#include "tval_transport.h"

namespace {

struct free_deleter {
    void operator()(void *p) const { free(p); }
};
template <class T> using heap_ptr = std::unique_ptr<T, free_deleter>;

template <uint32_t Code> int transfer(tval_t *ioc, uint8_t *buf, uint32_t len)
{
    /* 4 KiB of chunk: on the heap rather than the stack. */
    heap_ptr<tva_ioctl_fruvpd_t> req(static_cast<tva_ioctl_fruvpd_t *>(malloc(sizeof(tva_ioctl_fruvpd_t))));
    if (!req)
        return TVA_STATUS_ENOMEM;
    for (uint32_t off = 0; off < len;) {
        uint32_t chunk = len - off < TVA_FRUVPD_CHUNK ? len - off : TVA_FRUVPD_CHUNK;
        memset(req.get(), 0, sizeof(*req));
        req->offset = off;
        req->len = chunk;
        if constexpr (Code == TVA_IOCTL_FRUVPD_WRITE)
            memcpy(req->data, buf + off, chunk);
        int rc = tval_send<Code>(ioc, req.get());
        if (rc != TVA_STATUS_OK)
            return rc;
        if constexpr (Code == TVA_IOCTL_FRUVPD_READ)
            memcpy(buf + off, req->data, chunk);
        off += chunk;
    }
    return TVA_STATUS_OK;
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
    heap_ptr<uint8_t> area(static_cast<uint8_t *>(malloc(size ? size : 1)));
    if (!area)
        return TVA_STATUS_ENOMEM;
    rc = tval_fruvpd_transfer_data(ioc, area.get(), 0, size);
    if (rc != TVA_STATUS_OK)
        return rc;
    FILE *fp = fopen(file, "wb");
    if (!fp)
        return TVA_STATUS_EFOPEN;
    size_t n = fwrite(area.get(), 1, size, fp);
    int closed = fclose(fp);
    return n == size && closed == 0 ? TVA_STATUS_OK : TVA_STATUS_FAILED;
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
    uint8_t *raw = nullptr;
    rc = tval_file_read(file, &size, &raw);
    heap_ptr<uint8_t> data(raw);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (size > max)
        return TVA_STATUS_INVALID_FRU_VPD_FILE;
    return tval_fruvpd_transfer_data(ioc, data.get(), 1, size);
}
