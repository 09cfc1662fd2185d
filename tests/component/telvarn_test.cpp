#include "console_texts.h"
#include "flashrecord.h"
#include "scratch_dir.h"
#include "telvarncomp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/utsname.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(TelvarnParseVersion, TakesTheLastFourNumberVersion)
{
    struct Case {
        const wchar_t *text, *expect;
    } cases[] = {
        {L"3.0.3.0", L"3.0.3.0"},
        {L"BIOS 3.0.3.0", L"3.0.3.0"},
        {L"BIOS 1.2.3.4 UEFI 5.6.7.8 (x)", L"5.6.7.8"},
        {L"ROM\n3.0.3.0\n", L"3.0.3.0"},
        // A first field of several digits stays whole.
        {L"10.2.0.1", L"10.2.0.1"},
        {L"v123.45.6.7-beta", L"123.45.6.7"},
        // Without four dotted numbers the text is kept as it is.
        {L"3.0.3", L"3.0.3"},
        {L"Undefined", L"Undefined"},
        {L"", L""},
    };
    TelvarnComp::CComponent cmp;
    for (const Case &c : cases)
        EXPECT_EQ(cmp.ParseVersion(c.text), c.expect) << testing::PrintToString(std::wstring(c.text));
}

TEST(TelvarnKernel, PicksTheUtilityBuildByRelease)
{
    struct Case {
        const char *release;
        bool noIoctl;
        std::string log;
    } cases[] = {
        {"2.6.18-194.el5", false, "Kernel : 2  major : 6  minor : 18\n"},
        {"2.6.32-71.el6.x86_64", true, "Kernel : 2  major : 6  minor : 32\n"},
        {"3.0.13-0.27-default", true, "Kernel : 3  major : 0  minor : 13\n"},
        {"2.6.9-89.ELsmp", false, "Kernel : 2  major : 6  minor : 9\n"},
        {"2.6.31.14", false, "Kernel : 2  major : 6  minor : 31\n"},
        {"2.7.0", true, "Kernel : 2  major : 7  minor : 0\n"},
        {"6.1.0-13-amd64", true, "Kernel : 6  major : 1  minor : 0\n"},
        {"99999999999.0.0", true, "Kernel : 2147483647  major : 0  minor : 0\n"},
        {"2.6", false, "uname -r: 2.6 is not in a proper format.\n"},
        {"linux-2.6.32", false, "uname -r: linux-2.6.32 is not in a proper format.\n"},
        {"", false, "uname -r:  is not in a proper format.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.release);
        TelvarnComp::CComponent cmp;
        const std::string before = ComponentLogText();
        CaptureStdout();
        EXPECT_EQ(cmp.KernelReleaseNeedsNoIoctl(c.release), c.noIoctl);
        EXPECT_EQ(GetCapturedStdout(), c.log);
        EXPECT_EQ(ComponentLogText(), before + c.log);
    }
}

TEST(TelvarnFlash, RunsTheUtilityWithItsOutputInTheLog)
{
    struct utsname u;
    ASSERT_EQ(uname(&u), 0);

    struct Case {
        const char *name;
        const char *tail;  // last line of the fake utility
        int result;
        std::string exitLine;
        std::string shellSays = "";
    } cases[] = {
        {"success", "exit 0", ExitFlashed, "Flash Engine exit code: 0\n"},
        {"failure", "exit 3", ExitFailed, "Flash Engine exit code: 3\n"},
        {"utility killed", "kill -9 $$", ExitFailed, "Flash Engine exit code: 137\n", "Killed\n"},
        // The shell itself killed: no exit status at all, which is no success.
        {"shell killed", "[ \"$(cat /proc/$PPID/comm)\" = sh ] && kill -9 $PPID; exit 0", ExitFailed,
         "Flash Engine exit code: 137\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        for (const char *build : {"ioctl", "noioctl"}) {
            dir.Write(std::string(build) + "/tvcli", std::string("#!/bin/sh\n") + "echo \"" + build +
                                                         " build: $*\"\necho progress >&2\necho three >&3\n" +
                                                         c.tail + "\n");
            chmod((dir / build + "/tvcli").c_str(), 0755);
        }
        TelvarnComp::CComponent cmp;
        CaptureStdout();
        const bool noIoctl = cmp.KernelReleaseNeedsNoIoctl(u.release);
        const std::string kernelLine = GetCapturedStdout();
        const std::string before = ComponentLogText();

        CaptureStdout();
        EXPECT_EQ(cmp.Flash(), c.result);
        const std::string announce = "Executing flash engine: ./tvcli boot --update tva_boot_fw -a\n";
        // The utility's lines go to the log only, between the two messages.
        EXPECT_EQ(GetCapturedStdout(), kernelLine + announce + c.exitLine);
        EXPECT_EQ(ComponentLogText(), before + kernelLine + announce + (noIoctl ? "noioctl" : "ioctl") +
                                 " build: boot --update tva_boot_fw -a\nprogress\nthree\n" + c.shellSays +
                                 c.exitLine);
        struct stat st;
        ASSERT_EQ(stat("tvcli", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0777u);
        // Only a reported success clears the record of a flash in progress.
        EXPECT_EQ(CFlashRecord().Exists(), c.result != ExitFlashed);
    }
    CFlashRecord().Remove();
}

// SIGTERM or SIGINT while the utility runs goes on to the utility's whole
// process group; the flash then waits until every process of it is gone,
// says so in the log and fails, leaving the record of the flash in progress.
TEST(TelvarnFlash, SignalStopsTheWholeFlashEngine)
{
    const std::string self = std::to_string(getpid());
    struct Case {
        int sig;
        std::string utility; // signals fccomp (this test), then waits
        bool helper;         // it started a helper of its own (pid in helper.pid)
    } cases[] = {
        {SIGTERM, "sleep 300 &\necho $! > helper.pid\nkill -TERM " + self + "\nwait\n", true},
        // sh catches SIGINT for itself, so the signal is sent only once the
        // utility has become a plain program
        {SIGINT,
         "(while [ \"$(cat /proc/$$/comm)\" != sleep ]; do :; done; kill -INT " + self + ") &\nexec sleep 300\n",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sig);
        ScratchDir dir;
        for (const char *build : {"ioctl", "noioctl"}) {
            dir.Write(std::string(build) + "/tvcli", "#!/bin/sh\n" + c.utility);
            chmod((dir / build + "/tvcli").c_str(), 0755);
        }
        TelvarnComp::CComponent cmp;
        cmp.Log().SetSilent(true);
        const std::string before = ComponentLogText();
        EXPECT_EQ(cmp.Flash(), ExitFailed);
        const std::string log = ComponentLogText().substr(before.size());
        EXPECT_NE(log.find("ERROR! : Flash interrupted by signal " + std::to_string(c.sig) + " ("), std::string::npos)
            << log;
        EXPECT_NE(log.find("Flash Engine exit code: " + std::to_string(128 + c.sig) + "\n"), std::string::npos) << log;
        if (c.helper) {
            const pid_t helper = std::atoi(dir.Read("helper.pid").c_str());
            ASSERT_GT(helper, 0);
            EXPECT_NE(kill(helper, 0), 0) << "the utility's helper still runs";
        }
        EXPECT_TRUE(CFlashRecord().Exists());
        // The signal was for the engine: fccomp itself goes on.
        sigset_t pending;
        sigpending(&pending);
        EXPECT_FALSE(sigismember(&pending, c.sig));
    }
    CFlashRecord().Remove();
}

// A build that cannot be copied fails the flash: a ./tvcli left from an
// earlier run is removed and never runs in its place.
TEST(TelvarnFlash, FailedCopyNeverRunsAStaleUtility)
{
    ScratchDir dir;
    dir.Write("tvcli", "#!/bin/sh\ntouch stale-ran\nexit 0\n");
    chmod((dir / "tvcli").c_str(), 0755);
    TelvarnComp::CComponent cmp;
    cmp.Log().SetSilent(true);
    const std::string before = ComponentLogText();
    testing::internal::CaptureStderr(); // cp complains there
    EXPECT_EQ(cmp.Flash(), ExitFailed);
    testing::internal::GetCapturedStderr();
    const std::string log = ComponentLogText().substr(before.size());
    EXPECT_NE(log.find("ERROR! : Unable to copy the flash engine: \"cp ./"), std::string::npos) << log;
    EXPECT_EQ(log.find("Executing flash engine"), std::string::npos) << log;
    struct stat st;
    EXPECT_NE(stat("stale-ran", &st), 0);
    EXPECT_NE(stat("tvcli", &st), 0);
}

// Without the record of the flash in progress nothing would repair an
// interrupted flash, so the utility does not run.
TEST(TelvarnFlash, NoRecordNoFlash)
{
    ScratchDir dir;
    for (const char *build : {"ioctl", "noioctl"}) {
        dir.Write(std::string(build) + "/tvcli", "#!/bin/sh\ntouch utility-ran\n");
        chmod((dir / build + "/tvcli").c_str(), 0755);
    }
    ASSERT_EQ(system("mount -o remount,ro /var/zqm"), 0);
    TelvarnComp::CComponent cmp;
    CaptureStdout();
    EXPECT_EQ(cmp.Flash(), ExitFailed);
    const std::string out = GetCapturedStdout();
    // (every message is followed by the log's own complaint)
    EXPECT_NE(out.find("ERROR! : Unable to record the flash in progress: "), std::string::npos) << out;
    EXPECT_NE(out.find("Read-only file system"), std::string::npos) << out;
    struct stat st;
    EXPECT_NE(stat("utility-ran", &st), 0);
}
