// Version texts as fccomp meets them: two texts (split at the first newline)
// compared both ways, read by the three components' ParseVersion, and the
// first one taken as a kernel release. The comparison must be an order:
// -1, 0 or 1, 0 for a text against itself, opposite when swapped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "discovery.h"
#include "emulexcomp.h"
#include "qlogiccomp.h"
#include "telvarncomp.h"
#include "textconv.h"

namespace {

void check(bool ok)
{
    if (!ok)
        abort();
}

// The components create and write /var/zqm/Component.log. As root the
// process gets a private, empty /var (the host's is never touched) whose log
// goes nowhere; otherwise creating it fails and nothing is written.
void PrivateLog()
{
    if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount("fuzz", "/var", "tmpfs", 0, nullptr) == 0 && mkdir("/var/zqm", 0755) == 0) {
        int fd = open("/var/zqm/Component.log", O_CREAT | O_WRONLY, 0644);
        if (fd >= 0)
            close(fd);
        mount("/dev/null", "/var/zqm/Component.log", nullptr, MS_BIND, nullptr);
    }
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TelvarnComp::CComponent *telvarn;
    static EmulexComp::CComponent *emulex;
    static QLogicComp::CComponent *qlogic;
    if (!telvarn) {
        PrivateLog();
        telvarn = new TelvarnComp::CComponent;
        emulex = new EmulexComp::CComponent;
        qlogic = new QLogicComp::CComponent;
    }
    std::string text(reinterpret_cast<const char *>(data), size);
    size_t nl = text.find('\n');
    const std::string na = text.substr(0, nl), nb = nl == std::string::npos ? "" : text.substr(nl + 1);
    const std::wstring a = WidenBytes(na), b = WidenBytes(nb);

    int ab = CompareVersions(a, b), ba = CompareVersions(b, a);
    check(ab >= -1 && ab <= 1 && ab == -ba);
    check(CompareVersions(a, a) == 0);
    check(ActionWord(ab) != nullptr);

    const std::wstring t = telvarn->ParseVersion(a);
    check(t == a || a.find(t) != std::wstring::npos);
    const std::wstring e = emulex->ParseVersion(a);
    check(a.compare(0, e.size(), e) == 0);
    qlogic->ParseVersion(a);
    telvarn->KernelReleaseNeedsNoIoctl(na);
    return 0;
}
