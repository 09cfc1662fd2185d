// The per-adapter flash lock: its file name, a second writer that waits and
// then gives up or gets it, a holder that dies, and lock files that are not
// plain files. Runs in a namespace with a /run of its own (nsrun.sh).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tval_flash.h"

namespace {

tval_t Ioc(const char *serial, size_t n, const char *hwpath = "0000:0a:00.0")
{
    tval_t ioc;
    memset(&ioc, 0, sizeof(ioc));
    memcpy(ioc.serialnum, serial, n);
    snprintf(ioc.adapter_hwpath, sizeof(ioc.adapter_hwpath), "%s", hwpath);
    return ioc;
}

std::string LockPath(const tval_t &ioc)
{
    char path[128];
    EXPECT_EQ(tval_flash_lock_path(&ioc, path, sizeof(path)), TVA_STATUS_OK);
    return path;
}

TEST(FlashLock, FileNamedBySerialNumberInsideTheLockDirectory)
{
    struct {
        const char *what;
        tval_t ioc;
        const char *path;
    } cases[] = {
        {"serial", Ioc("TVA1234567", 10), "/run/lock/tva-flash-TVA1234567.lock"},
        {"twelve characters, no terminator", Ioc("ABCDEFGHIJKL", 12), "/run/lock/tva-flash-ABCDEFGHIJKL.lock"},
        {"slashes and blanks", Ioc("../x y/z", 8), "/run/lock/tva-flash-.._x_y_z.lock"},
        {"no serial: the adapter's PCI path", Ioc("", 0), "/run/lock/tva-flash-0000_0a_00.0.lock"},
        {"neither", Ioc("", 0, ""), "/run/lock/tva-flash-unknown.lock"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LockPath(c.ioc), c.path) << c.what;
}

TEST(FlashLock, SecondWriterWaitsThenGivesUpOrGetsIt)
{
    tval_t ioc = Ioc("TVA000000001", 12);
    tval_flash_lock_t first = TVAL_FLASH_LOCK_INIT, second = TVAL_FLASH_LOCK_INIT;
    ASSERT_EQ(tval_flash_lock(&ioc, 0, &first), TVA_STATUS_OK);
    // another descriptor of the same process is another writer too
    EXPECT_EQ(tval_flash_lock(&ioc, 0, &second), TVA_STATUS_DEVBUSY);
    EXPECT_EQ(tval_flash_lock(&ioc, 120, &second), TVA_STATUS_DEVBUSY);
    EXPECT_EQ(second.fd, -1);
    // another adapter is free
    tval_t other = Ioc("TVA000000002", 12);
    EXPECT_EQ(tval_flash_lock(&other, 0, &second), TVA_STATUS_OK);
    tval_flash_unlock(&second);
    tval_flash_unlock(&first);
    tval_flash_unlock(&first); // not held: nothing
    EXPECT_EQ(tval_flash_lock(&ioc, 0, &second), TVA_STATUS_OK);
    tval_flash_unlock(&second);

    // a holder that lets go while the writer waits
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        tval_flash_lock_t l = TVAL_FLASH_LOCK_INIT;
        if (tval_flash_lock(&ioc, 0, &l) != TVA_STATUS_OK)
            _exit(1);
        if (write(ready[1], "x", 1) != 1)
            _exit(1);
        usleep(300 * 1000);
        _exit(0); // dying releases it
    }
    char x;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    EXPECT_EQ(tval_flash_lock(&ioc, 0, &second), TVA_STATUS_DEVBUSY);
    EXPECT_EQ(tval_flash_lock(&ioc, TVAL_FLASH_LOCK_WAIT_MS, &second), TVA_STATUS_OK);
    tval_flash_unlock(&second);
    int ws = 0;
    waitpid(holder, &ws, 0);
    EXPECT_EQ(ws, 0);

    // a holder killed outright frees it as well
    holder = fork();
    if (holder == 0) {
        tval_flash_lock_t l = TVAL_FLASH_LOCK_INIT;
        if (tval_flash_lock(&ioc, 0, &l) != TVA_STATUS_OK || write(ready[1], "x", 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    EXPECT_EQ(tval_flash_lock(&ioc, 0, &second), TVA_STATUS_DEVBUSY);
    kill(holder, SIGKILL);
    waitpid(holder, &ws, 0);
    EXPECT_EQ(tval_flash_lock(&ioc, 0, &second), TVA_STATUS_OK);
    tval_flash_unlock(&second);
    close(ready[0]);
    close(ready[1]);
}

TEST(FlashLock, OnlyAPlainFileServes)
{
    tval_t link = Ioc("LINKED", 6), fifo = Ioc("FIFO", 4), dir = Ioc("DIR", 3);
    ASSERT_EQ(symlink("/run/planted", LockPath(link).c_str()), 0);
    ASSERT_EQ(mkfifo(LockPath(fifo).c_str(), 0600), 0);
    ASSERT_EQ(mkdir(LockPath(dir).c_str(), 0700), 0);
    for (tval_t *ioc : {&link, &fifo, &dir}) {
        tval_flash_lock_t l = TVAL_FLASH_LOCK_INIT;
        EXPECT_EQ(tval_flash_lock(ioc, 0, &l), TVA_STATUS_EFOPEN) << LockPath(*ioc);
        EXPECT_EQ(l.fd, -1);
    }
    struct stat st;
    EXPECT_NE(lstat("/run/planted", &st), 0) << "followed the link";
}

} // namespace
