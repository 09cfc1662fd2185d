/*
 * Keeps the in-progress flash record: Exists treats any lstat result other than "no such file" as
 * present, Write puts the content in a new temporary file beside the path, syncs it and renames it
 * over the path, and Remove unlinks it. After a rename or unlink, the containing directory is
 * synced.
 */
#include "flashrecord.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one descriptor and closes it when it goes out of scope; Release hands it over so it is not
// closed twice.
class CFd {
public:
    explicit CFd(int fd) : fd(fd) {}
    ~CFd()
    {
        if (fd >= 0)
            close(fd);
    }
    CFd(const CFd &) = delete;
    CFd &operator=(const CFd &) = delete;
    int Get() const { return fd; }
    int Release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }

private:
    int fd;
};

// "/var/zqm/f" gives "/var/zqm", "/f" gives "/", and "f" gives ".".
std::string DirOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Loops over partial writes and retries after EINTR; a zero-byte write counts as failure.
bool WriteAll(int fd, const std::string &data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool CFlashRecord::Exists() const
{
    struct stat st;
    // Anything under the name counts: when in doubt, flash again.
    return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool CFlashRecord::Write(const std::string &content, std::string &error) const
{
    std::string tmp = path + ".XXXXXX";
    CFd fd(mkostemp(tmp.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        error = tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd.Get(), content) && fsync(fd.Get()) == 0;
    // Saved now because the unlink below may change errno.
    int err = errno;
    if (ok) {
        ok = close(fd.Release()) == 0 && rename(tmp.c_str(), path.c_str()) == 0;
        err = errno;
    }
    if (!ok) {
        unlink(tmp.c_str());
        error = path + ": " + std::strerror(err);
        return false;
    }
    // The rename itself must survive a power loss.
    CFd dir(open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        fsync(dir.Get());
    return true;
}

bool CFlashRecord::Remove() const
{
    // A record that is already absent counts as removed.
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return false;
    CFd dir(open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        fsync(dir.Get());
    return true;
}
