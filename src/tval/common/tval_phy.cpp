/* PHY requests. Firmware reads and writes build one allocation: the 24-byte
 * record followed by the data, and the transport moves it whole. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "tval_file.h"
#include "tval_flash.h"
#include "tval_phy.h"
#include "tval_transport.h"

namespace {

/* Record plus size data bytes, buf_ptr pointing at the data; freed with free(). */
tva_ioctl_phy_t *phy_request_alloc(const tval_t *ioc, uint64_t size)
{
    if (size > SIZE_MAX - sizeof(tva_ioctl_phy_t))
        return nullptr;
    uint8_t *mem = static_cast<uint8_t *>(calloc(1, sizeof(tva_ioctl_phy_t) + static_cast<size_t>(size)));
    if (!mem)
        return nullptr;
    auto *req = reinterpret_cast<tva_ioctl_phy_t *>(mem);
    req->instance = static_cast<uint16_t>(ioc->port_num);
    req->bufsz = size;
    req->buf_ptr = reinterpret_cast<uintptr_t>(mem + sizeof(tva_ioctl_phy_t));
    return req;
}

uint8_t *phy_request_data(tva_ioctl_phy_t *req)
{
    return reinterpret_cast<uint8_t *>(req) + sizeof(*req);
}

} // namespace

uint8_t tva_checksum_u8(const uint8_t *buf, size_t len)
{
    uint8_t sum = 0;
    for (size_t i = 0; buf && i < len; i++)
        sum ^= buf[i];
    return sum;
}

int tval_phy_get_attr(tval_t *ioc, tva_phy_attr_t *attr)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    return tval_get<TVA_IOCTL_PHY_GET_ATTR>(
        ioc, [ioc](tva_ioctl_phy_attr_t &p) { p.instance = static_cast<uint16_t>(ioc->port_num); }, attr,
        &tva_ioctl_phy_attr_t::attr);
}

int tval_phy_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_phy_stats_t *stats)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    return tval_get_stats<TVA_IOCTL_PHY_GET_STATS>(
        ioc, [ioc](tva_ioctl_phy_stats_t &p) { p.instance = static_cast<uint16_t>(ioc->port_num); }, desc, stats,
        &tva_ioctl_phy_stats_t::stats, &tval_tva_phy_stats);
}

int tval_phy_read(tval_t *ioc, void *buf, uint32_t size, int to_file)
{
    if (!ioc || !buf)
        return TVA_STATUS_EINVAL;
    tva_ioctl_phy_t *req = phy_request_alloc(ioc, size);
    if (!req)
        return TVA_STATUS_ENOMEM;
    int rc = tval_send<TVA_IOCTL_PHY_READ>(ioc, req, size);
    if (rc != TVA_STATUS_OK) {
        free(req);
        return rc;
    }
    /* The driver's length is not trusted beyond the room it was given. */
    size_t len = req->bufsz < size ? static_cast<size_t>(req->bufsz) : size;
    if (to_file)
        rc = tval_file_write(static_cast<const char *>(buf), phy_request_data(req), len);
    else
        memcpy(buf, phy_request_data(req), size);
    free(req);
    return rc;
}

int tval_phy_update(tval_t *ioc, const char *file)
{
    if (!ioc || !file)
        return TVA_STATUS_EINVAL;
    struct stat st;
    if (stat(file, &st) != 0)
        return TVA_STATUS_FAILED;
    /* Only a regular file, opened without blocking: a FIFO would hold the
     * update for good, and a device has no size to send. */
    int fd = tval_open_input(file);
    if (fd < 0)
        return TVA_STATUS_EFOPEN;
    /* It is read back in one request, whose length is 32 bits. */
    if (fstat(fd, &st) != 0 || st.st_size <= 0 ||
        static_cast<uint64_t>(st.st_size) > UINT32_MAX - sizeof(tva_ioctl_phy_t)) {
        close(fd);
        return TVA_STATUS_FAILED;
    }
    uint32_t size = static_cast<uint32_t>(st.st_size);
    tva_ioctl_phy_t *req = phy_request_alloc(ioc, size);
    if (!req) {
        close(fd);
        return TVA_STATUS_ENOMEM;
    }
    size_t n = tval_read_full(fd, phy_request_data(req), size);
    close(fd);
    /* A file that changed size while read is not sent in part. */
    if (n != size) {
        free(req);
        return TVA_STATUS_FAILED;
    }
    if (tva_checksum_u8(phy_request_data(req), size) != 0) {
        free(req);
        return TVA_STATUS_CHECKSUM_FAIL;
    }
    /* The write and its read-back hold the adapter's flash lock: no other
     * writer of the adapter runs in between. */
    tval_flash_lock_t lock = TVAL_FLASH_LOCK_INIT;
    int rc = tval_flash_lock(ioc, TVAL_FLASH_LOCK_WAIT_MS, &lock);
    if (rc == TVA_STATUS_OK)
        rc = tval_send<TVA_IOCTL_PHY_UPDATE>(ioc, req, size);
    if (rc == TVA_STATUS_OK) {
        uint8_t *back = static_cast<uint8_t *>(malloc(size));
        if (!back)
            rc = TVA_STATUS_ENOMEM;
        else if ((rc = tval_phy_read(ioc, back, size, 0)) == TVA_STATUS_OK &&
                 memcmp(back, phy_request_data(req), size) != 0)
            rc = TVA_STATUS_FAILED;
        free(back);
    }
    tval_flash_unlock(&lock);
    free(req);
    return rc;
}
