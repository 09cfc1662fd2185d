/* Flash partition requests. Reads and writes build one allocation: the
 * 24-byte record followed by the data, and the transport moves it whole. */
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tval_adapter.h"
#include "tval_file.h"
#include "tval_flash.h"
#include "tval_transport.h"

namespace {

/* Record plus data area; buf_ptr points at the data, as the driver expects. */
tva_ioctl_flash_t *flash_request_alloc(int type, uint8_t instance, uint32_t size)
{
    // Capping size first keeps the sum of record and data from overflowing; calloc zeroes the data
    // area, so bytes the driver leaves unwritten read as zero.
    if (size > TVAL_FLASH_MAX_DATA)
        return nullptr;
    uint8_t *mem = static_cast<uint8_t *>(calloc(1, sizeof(tva_ioctl_flash_t) + size));
    if (!mem)
        return nullptr;
    auto *req = reinterpret_cast<tva_ioctl_flash_t *>(mem);
    req->instance = instance;
    req->type = (uint32_t)type;
    req->bufsz = size;
    // The data address travels as a 64-bit integer inside the record.
    req->buf_ptr = (uint64_t)(uintptr_t)(mem + sizeof(tva_ioctl_flash_t));
    return req;
}

uint8_t *flash_request_data(tva_ioctl_flash_t *req)
{
    return reinterpret_cast<uint8_t *>(req) + sizeof(*req);
}

} // namespace

int tval_flash_get_attr(tval_t *ioc, tva_flash_attr_t *attr)
{
    return tval_get<TVA_IOCTL_FLASH_GET_ATTR>(ioc, attr, &tva_ioctl_flash_attr_t::attr);
}

int tval_file_write(const char *file, const void *data, size_t len)
{
    FILE *fp = fopen(file, "wb");
    if (!fp)
        return TVA_STATUS_EFOPEN;
    // A zero length writes nothing but still creates or truncates the file. A failed fclose also
    // counts as failure, since buffered data is flushed there.
    size_t n = len ? fwrite(data, 1, len, fp) : 0;
    int closed = fclose(fp);
    return n == len && closed == 0 ? TVA_STATUS_OK : TVA_STATUS_FAILED;
}

int tval_file_read(const char *file, uint32_t *size, uint8_t **buf)
{
    *buf = nullptr;
    *size = 0;
    int fd = tval_open_input(file);
    if (fd < 0)
        return TVA_STATUS_EFOPEN;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return TVA_STATUS_EFOPEN;
    }
    if ((uint64_t)st.st_size > TVAL_FLASH_MAX_DATA) {
        close(fd);
        return TVA_STATUS_FLASH_BAD_LEN;
    }
    size_t len = (size_t)st.st_size;
    // malloc(1) for an empty file avoids a zero-size allocation; that file then fails below
    // because nothing was read.
    uint8_t *data = static_cast<uint8_t *>(malloc(len ? len : 1));
    if (!data) {
        close(fd);
        return TVA_STATUS_ENOMEM;
    }
    size_t n = tval_read_full(fd, data, len);
    close(fd);
    // Zero bytes read is a failure; a short read succeeds with *size set to what arrived.
    if (n == 0) {
        free(data);
        return TVA_STATUS_FAILED;
    }
    *buf = data;
    *size = (uint32_t)n;
    return TVA_STATUS_OK;
}

int tval_flash_read_part(tval_t *ioc, int type, uint8_t instance, void *buf, uint32_t size,
                         int to_file)
{
    // With to_file set, buf is a file path and the data goes there; otherwise buf must hold size
    // bytes.
    tva_ioctl_flash_t *req = flash_request_alloc(type, instance, size);
    if (!req)
        return TVA_STATUS_ENOMEM;
    int rc = tval_send_raw<TVA_IOCTL_FLASH_READ_PART>(ioc, req, size);
    if (rc != TVA_STATUS_OK) {
        free(req);
        return rc;
    }
    /* The driver reports how much it returned; never trust it past what
     * was allocated. */
    uint32_t got = req->bufsz < size ? req->bufsz : size;
    if (to_file) {
        rc = tval_file_write(static_cast<const char *>(buf), flash_request_data(req), got);
    } else {
        // All size bytes are copied; past what the driver returned they are the zeros left by
        // calloc.
        memcpy(buf, flash_request_data(req), size);
    }
    // The driver's reply status is checked only when the local write succeeded, so a file error
    // takes precedence.
    if (rc == TVA_STATUS_OK)
        rc = tval_reply_status(TVA_IOCTL_FLASH_READ_PART, req);
    free(req);
    return rc;
}

int tval_flash_update_part(tval_t *ioc, int type, uint8_t instance, const void *buf, int from_file,
                           uint32_t size)
{
    uint8_t *file_data = nullptr;
    const uint8_t *data = static_cast<const uint8_t *>(buf);
    int rc;

    if (from_file) {
        // When reading from a file, buf is a path and size is replaced by the file's length.
        rc = tval_file_read(static_cast<const char *>(buf), &size, &file_data);
        if (rc != TVA_STATUS_OK)
            return rc;
        data = file_data;
    }

    tva_ioctl_flash_t *req = flash_request_alloc(type, instance, size);
    if (!req) {
        free(file_data);
        return TVA_STATUS_ENOMEM;
    }
    if (size)
        memcpy(flash_request_data(req), data, size);
    rc = tval_send<TVA_IOCTL_FLASH_UPDATE_PART>(ioc, req, size);
    free(req);

    if (rc == TVA_STATUS_OK) {
        bool check = true;
        // Read-back runs for every partition except ASIC on the GEN2_REV2 device; if the attribute
        // query fails, its status is returned and nothing is compared.
        if (type == TVA_FLASH_PART_ASIC) {
            tva_ioc_attr_t attr;
            rc = tval_ioc_get_attr(ioc, &attr);
            if (rc == TVA_STATUS_OK && attr.pci_attr.device_id == TVA_PCI_DEVICE_GEN2_REV2)
                check = false;
        }
        if (rc == TVA_STATUS_OK && check) {
            uint8_t *back = static_cast<uint8_t *>(malloc(size ? size : 1));
            if (!back) {
                rc = TVA_STATUS_ENOMEM;
            } else {
                // The partition is read back and compared byte for byte with what was sent; a
                // mismatch gives TVA_STATUS_FAILED.
                rc = tval_flash_read_part(ioc, type, instance, back, size, 0);
                if (rc == TVA_STATUS_OK && size && memcmp(back, data, size) != 0)
                    rc = TVA_STATUS_FAILED;
                free(back);
            }
        }
    }
    free(file_data);
    return rc;
}

int tval_flash_erase_part(tval_t *ioc, int type, uint8_t instance)
{
    tva_ioctl_flash_t req = {};
    req.instance = instance;
    req.type = (uint32_t)type;
    return tval_send<TVA_IOCTL_FLASH_ERASE_PART>(ioc, &req);
}

int tval_flash_enable_optrom(tval_t *ioc)
{
    tva_ioctl_gen_t req = {};
    return tval_send<TVA_IOCTL_FLASH_ENABLE_OPTROM>(ioc, &req);
}

int tval_flash_disable_optrom(tval_t *ioc)
{
    tva_ioctl_gen_t req = {};
    return tval_send<TVA_IOCTL_FLASH_DISABLE_OPTROM>(ioc, &req);
}

int tval_flash_clr_cfg(tval_t *ioc)
{
    tva_flash_attr_t attr;
    int rc = tval_flash_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // npart is clamped to the size of the part array, so a bad count cannot read past it.
    uint32_t n = attr.npart < TVA_FLASH_PART_MAX ? attr.npart : TVA_FLASH_PART_MAX;
    for (uint32_t i = 0; i < n; i++) {
        // The listed types are kept, and only other types are erased, each with the port number as
        // instance; the first failed erase stops the loop.
        switch (attr.part[i].part_type) {
        case TVA_FLASH_PART_OPTROM:
        case TVA_FLASH_PART_ASIC:
        case TVA_FLASH_PART_MFG:
        case TVA_FLASH_PART_FWIMG:
        case TVA_FLASH_PART_VPD:
        case TVA_FLASH_PART_BOOTOVL:
        case TVA_FLASH_PART_LOG:
        case TVA_FLASH_PART_OPTROM2:
        case TVA_FLASH_PART_PXEOVL:
        case TVA_FLASH_PART_PORTCFG:
        case TVA_FLASH_PART_ASICBK:
            continue;
        default:
            break;
        }
        rc = tval_flash_erase_part(ioc, (int)attr.part[i].part_type, (uint8_t)ioc->port_num);
        if (rc != TVA_STATUS_OK)
            return rc;
    }
    return TVA_STATUS_OK;
}

int tval_flash_read_adapter_capability(tval_t *ioc, uint32_t *mask)
{
    // The capability flags are single bytes at offsets 132-137 of the manufacturing block: 'y'
    // sets the bit, 'n' or zero leaves it clear, and anything else marks the flash as bad. A block
    // with no bit set is also bad; for example, 'y' at 134 and 'n' elsewhere gives TVAL_CAP_HBA
    // alone.
    uint8_t mfg[TVAL_FLASH_MFG_BLOCK_SIZE];
    int rc = tval_flash_read_part(ioc, TVA_FLASH_PART_MFG, 0, mfg, sizeof(mfg), 0);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* cap_hba, cap_cna, cap_nic, cap_fc16g, cap_sriov, cap_mezz */
    static const struct {
        int offset;
        uint32_t bit;
    } caps[] = {{134, TVAL_CAP_HBA}, {133, TVAL_CAP_CNA},   {132, TVAL_CAP_NIC},
                {135, TVAL_CAP_FC16G}, {136, TVAL_CAP_SRIOV}, {137, TVAL_CAP_MEZZ}};
    uint32_t m = 0;
    for (const auto &c : caps) {
        uint8_t v = mfg[c.offset];
        if (v == 'y')
            m |= c.bit;
        else if (v != 'n' && v != '\0')
            return TVA_STATUS_BADFLASH;
    }
    if (m == 0)
        return TVA_STATUS_BADFLASH;
    *mask = m;
    return TVA_STATUS_OK;
}

/* ---- one writer per adapter ------------------------------------------------ */

namespace {

/* Between two attempts of a waiting writer. */
constexpr long LOCK_POLL_MS = 50;

int64_t monotonic_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Uses the monotonic clock, which wall-clock changes do not move, for the lock deadline.
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

void sleep_ms(long ms)
{
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000};
    // nanosleep writes the time still left into ts, so an interrupted sleep resumes for the
    // remainder only.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

/* The lock file, created on first use. The directory is world-writable:
 * never follow a link planted there, never block on a FIFO, and use only a
 * regular file. */
int open_lock_file(const char *path)
{
    int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // A missing directory is created once and the open retried; chmod follows because the umask
    // can strip bits from the mode given to mkdir.
    if (fd < 0 && errno == ENOENT && mkdir(TVAL_FLASH_LOCK_DIR, 01777) == 0) {
        chmod(TVAL_FLASH_LOCK_DIR, 01777);
        fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    }
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int tval_flash_lock_path(const tval_t *ioc, char *path, size_t size)
{
    /* The record keeps at most 11 characters of the serial number, and
     * serial numbers of one batch differ in the last: take the adapter's
     * own when it answers. */
    const char *src = ioc->serialnum;
    size_t n = strnlen(ioc->serialnum, sizeof(ioc->serialnum));
    tva_ioc_attr_t attr;
    // The lock name comes from the adapter's reported serial if it answers with one, else from the
    // record's serial, then the hardware path, then "unknown". Characters other than letters,
    // digits, '-', '.' and '_' become '_', so "AB 12/3" becomes "AB_12_3".
    if (tval_ioc_get_attr(const_cast<tval_t *>(ioc), &attr) == TVA_STATUS_OK &&
        attr.adapter_attr.serial_num[0] != '\0') {
        src = attr.adapter_attr.serial_num;
        n = strnlen(src, sizeof(attr.adapter_attr.serial_num));
    }
    if (n == 0) {
        src = ioc->adapter_hwpath;
        n = strnlen(ioc->adapter_hwpath, sizeof(ioc->adapter_hwpath));
    }
    if (n == 0) {
        src = "unknown";
        n = strlen(src);
    }
    char name[TVAL_HWPATH_LEN + 1];
    // The name is cut to TVAL_HWPATH_LEN characters.
    if (n >= sizeof(name))
        n = sizeof(name) - 1;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)src[i];
        name[i] = isalnum(c) || c == '-' || c == '.' || c == '_' ? (char)c : '_';
    }
    name[n] = '\0';
    int len = snprintf(path, size, "%s/tva-flash-%s.lock", TVAL_FLASH_LOCK_DIR, name);
    // A path that does not fit in size is an error rather than a truncated name.
    return len >= 0 && (size_t)len < size ? TVA_STATUS_OK : TVA_STATUS_EINVAL;
}

int tval_flash_lock(const tval_t *ioc, uint32_t wait_ms, tval_flash_lock_t *lock)
{
    char path[128];
    lock->fd = -1;
    int rc = tval_flash_lock_path(ioc, path, sizeof(path));
    if (rc != TVA_STATUS_OK)
        return rc;
    int fd = open_lock_file(path);
    if (fd < 0)
        return TVA_STATUS_EFOPEN;

    // A wait_ms of 0 still makes one attempt. The loop polls every 50 ms and sleeps only the time
    // left, so wait_ms 120 tries at about 0, 50, 100 and 120 ms.
    const int64_t deadline = monotonic_ms() + wait_ms;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        // EINTR is retried like a busy lock; any other flock error gives up.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            close(fd);
            return TVA_STATUS_FAILED;
        }
        int64_t left = deadline - monotonic_ms();
        if (left <= 0) {
            close(fd);
            return TVA_STATUS_DEVBUSY;
        }
        sleep_ms(left < LOCK_POLL_MS ? (long)left : LOCK_POLL_MS);
    }
    /* Who holds it, for an operator looking at the file; nothing depends
     * on it. */
    char pid[24];
    int len = snprintf(pid, sizeof(pid), "%ld\n", (long)getpid());
    // The file is truncated before the pid is written, so a longer earlier pid leaves no trailing
    // digits.
    if (ftruncate(fd, 0) == 0) {
        ssize_t w = pwrite(fd, pid, (size_t)len, 0);
        (void)w;
    }
    // lock->fd holds the lock until tval_flash_unlock; it stays -1 on every failure path.
    lock->fd = fd;
    return TVA_STATUS_OK;
}

void tval_flash_unlock(tval_flash_lock_t *lock)
{
    if (lock->fd < 0)
        return;
    /* Closing the only descriptor of the open file drops the lock. */
    close(lock->fd);
    // Resetting to -1 makes a second unlock do nothing.
    lock->fd = -1;
}
