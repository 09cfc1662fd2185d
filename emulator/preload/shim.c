/* Preload shim of tvasim, loaded before umockdev's in the command's
 * processes: forwards SIOCETHTOOL requests on a socket to tvasim, which
 * plays the network driver of the emulated interfaces. Every other ioctl,
 * and ethtool requests on interfaces tvasim does not know, go on unchanged.
 * It also sends scandir() of /sys to the testbed: glibc's scandir opens
 * the directory inside libc, where umockdev's redirection cannot see it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "../ethtool_proto.h"

#include <dirent.h>
#include <limits.h>
#include <stdio.h>

/* /sys/... as the testbed's; any other path unchanged. */
static const char *testbed_path(const char *path, char *buf, size_t n)
{
    /* Only "/sys" itself or a path under "/sys/" is rewritten, so "/sysfs" checks its path[4] and
       passes through. The path also passes through unchanged when UMOCKDEV_DIR is unset, and then
       the caller reaches the real file. For example, root "/tmp/tb" and "/sys/class/net" give
       "/tmp/tb/sys/class/net". */
    const char *root = getenv("UMOCKDEV_DIR");
    if (!root || !path || strncmp(path, "/sys", 4) != 0 || (path[4] != '/' && path[4] != 0))
        return path;
    /* snprintf returns the length it needed, so a value of at least n means the joined path was
       cut short, and the original path is used instead. */
    if ((size_t)snprintf(buf, n, "%s%s", root, path) >= n)
        return path;
    return buf;
}

typedef int (*scandir_filter)(const struct dirent *);
typedef int (*scandir_compar)(const struct dirent **, const struct dirent **);
typedef int (*scandir_fn)(const char *, struct dirent ***, scandir_filter, scandir_compar);
typedef int (*scandir64_filter)(const struct dirent64 *);
typedef int (*scandir64_compar)(const struct dirent64 **, const struct dirent64 **);
typedef int (*scandir64_fn)(const char *, struct dirent64 ***, scandir64_filter, scandir64_compar);

static void *next_fn(const char *name)
{
    /* RTLD_NEXT finds the definition that comes after this library in lookup order, which is the
       one the call would have reached without the shim. */
    void *f = dlsym(RTLD_NEXT, name);
    /* Setting ENOSYS gives the wrappers' -1 a meaningful errno. */
    if (!f)
        errno = ENOSYS;
    return f;
}

int scandir(const char *dir, struct dirent ***list, scandir_filter filter, scandir_compar compar)
{
    scandir_fn next = (scandir_fn)next_fn("scandir");
    /* The rewritten path lives in this frame, so it stays valid for the whole call to next. */
    char buf[PATH_MAX];
    return next ? next(testbed_path(dir, buf, sizeof buf), list, filter, compar) : -1;
}

int scandir64(const char *dir, struct dirent64 ***list, scandir64_filter filter, scandir64_compar compar)
{
    scandir64_fn next = (scandir64_fn)next_fn("scandir64");
    char buf[PATH_MAX];
    return next ? next(testbed_path(dir, buf, sizeof buf), list, filter, compar) : -1;
}

typedef int (*ioctl_fn)(int, unsigned long, ...);

static int real_ioctl(int fd, unsigned long req, void *arg)
{
    static ioctl_fn next;
    /* The looked-up function is kept in a static, so dlsym runs again only while the lookup keeps
       failing. */
    if (!next)
        next = (ioctl_fn)dlsym(RTLD_NEXT, "ioctl");
    if (!next) {
        errno = ENOSYS;
        return -1;
    }
    return next(fd, req, arg);
}

/* Loops over short reads and retries on EINTR. A 0 from read, meaning the peer closed, counts as
   failure just as an error does. */
static int read_full(int fd, void *buf, size_t n)
{
    uint8_t *p = buf;
    while (n) {
        ssize_t r = read(fd, p, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return -1;
        p += r;
        n -= (size_t)r;
    }
    return 0;
}

static int write_full(int fd, const void *buf, size_t n)
{
    const uint8_t *p = buf;
    while (n) {
        /* MSG_NOSIGNAL makes a closed peer show up as an error return instead of a SIGPIPE that
           would end the traced process. */
        ssize_t r = send(fd, p, n, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return -1;
        p += r;
        n -= (size_t)r;
    }
    return 0;
}

/* Length of the ethtool record of cmd, 0 when not forwarded. */
static size_t record_len(const void *data)
{
    uint32_t cmd;
    /* The command is the record's first 32-bit word. It is copied out with memcpy because ifr_data
       need not be aligned. */
    memcpy(&cmd, data, 4);
    switch (cmd) {
    case ETHTOOL_GDRVINFO:
        return sizeof(struct ethtool_drvinfo);
    case ETHTOOL_GLINK:
        return sizeof(struct ethtool_value);
    case ETHTOOL_FLASHDEV:
        return sizeof(struct ethtool_flash);
    case ETHTOOL_GEEPROM:
    case ETHTOOL_SEEPROM: {
        struct ethtool_eeprom e;
        memcpy(&e, data, sizeof(e));
        /* EEPROM data follows the header, so the whole record is header plus e.len. A length that
           would not fit in TVASIM_ETH_MAX bytes is not forwarded. For example, e.len 128 gives
           sizeof(e) + 128. */
        if (e.len > TVASIM_ETH_MAX - sizeof(e))
            return 0;
        return sizeof(e) + e.len;
    }
    default:
        return 0;
    }
}

/* 1: answered (result in *ret), 0: not ours. */
static int forward(struct ifreq *ifr, int *ret)
{
    const char *path = getenv("TVASIM_ETHTOOL_SOCKET");
    /* Returning 0 anywhere here hands the request to the real ioctl. That happens when there is no
       socket, no record, a command that is not forwarded, a path that is too long, or a failed
       socket or connect. */
    if (!path || !ifr || !ifr->ifr_data)
        return 0;
    size_t len = record_len(ifr->ifr_data);
    if (!len)
        return 0;
    struct sockaddr_un sa;
    memset(&sa, 0, sizeof(sa));
    sa.sun_family = AF_UNIX;
    if (strlen(path) >= sizeof(sa.sun_path))
        return 0;
    strcpy(sa.sun_path, path);
    /* errno is restored on every path that declines or succeeds, so the caller sees only the
       errors it should. */
    int saved = errno;
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    if (connect(s, (struct sockaddr *)&sa, sizeof(sa)) != 0) {
        close(s);
        errno = saved;
        return 0;
    }
    struct tvasim_eth_req req;
    memset(&req, 0, sizeof(req));
    req.magic = TVASIM_ETH_MAGIC;
    req.len = (uint32_t)len;
    /* At most IFNAMSIZ bytes are copied, then the name is terminated, so a truncated name is still
       a string. */
    memcpy(req.ifname, ifr->ifr_name, sizeof(req.ifname) < IFNAMSIZ ? sizeof(req.ifname) : IFNAMSIZ);
    req.ifname[sizeof(req.ifname) - 1] = 0;
    struct tvasim_eth_rsp rsp;
    /* The wire order is request header, then len record bytes, then response header. The record
       comes back only on success with a matching length, and it overwrites the caller's buffer in
       place. */
    int ok = write_full(s, &req, sizeof(req)) == 0 && write_full(s, ifr->ifr_data, len) == 0 &&
             read_full(s, &rsp, sizeof(rsp)) == 0;
    if (ok && rsp.result == 0 && rsp.len == len)
        ok = read_full(s, ifr->ifr_data, len) == 0;
    close(s);
    /* Once connected, a broken exchange is answered here as -1 with EIO and is not passed on to
       the real ioctl. */
    if (!ok) {
        *ret = -1;
        errno = EIO;
        return 1;
    }
    if (rsp.result == TVASIM_ETH_NOT_MINE) {
        errno = saved;
        return 0;
    }
    if (rsp.result != 0) {
        *ret = -1;
        /* A nonzero result other than TVASIM_ETH_NOT_MINE is used directly as the errno value. */
        errno = rsp.result;
        return 1;
    }
    *ret = 0;
    errno = saved;
    return 1;
}

int ioctl(int fd, unsigned long req, ...)
{
    va_list ap;
    va_start(ap, req);
    /* The third argument is read as a pointer for every request and passed on unchanged to the
       real ioctl. */
    void *arg = va_arg(ap, void *);
    va_end(ap);
    if (req == SIOCETHTOOL) {
        int ret;
        if (forward((struct ifreq *)arg, &ret))
            return ret;
    }
    return real_ioctl(fd, req, arg);
}
