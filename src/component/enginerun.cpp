#include "enginerun.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Forwarded[] = {SIGTERM, SIGINT, SIGHUP};

// Blocks the forwarded signals and SIGCHLD for its lifetime, so the wait
// takes them one by one with sigwaitinfo and none is lost between two
// checks. Forwarded signals still pending at the end were meant for the
// engine and are dropped.
class CSignalBlock {
public:
    CSignalBlock()
    {
        sigemptyset(&forwarded);
        for (int s : Forwarded)
            sigaddset(&forwarded, s);
        waited = forwarded;
        sigaddset(&waited, SIGCHLD);
        blocked = sigprocmask(SIG_BLOCK, &waited, &previous) == 0;
    }
    ~CSignalBlock()
    {
        if (!blocked)
            return;
        const struct timespec now = {0, 0};
        while (sigtimedwait(&forwarded, nullptr, &now) > 0) {
        }
        sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
    CSignalBlock(const CSignalBlock &) = delete;
    CSignalBlock &operator=(const CSignalBlock &) = delete;

    bool Ok() const { return blocked; }
    const sigset_t &Waited() const { return waited; }
    const sigset_t &Previous() const { return previous; }

private:
    sigset_t forwarded, waited, previous;
    bool blocked = false;
};

// Makes fccomp the reaper of the engine's orphans for its lifetime: when the
// engine's shell dies first, the processes it started become fccomp's
// children and can be waited for.
class CSubreaper {
public:
    CSubreaper()
    {
        int on = 0;
        if (prctl(PR_GET_CHILD_SUBREAPER, &on) == 0)
            before = on;
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~CSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, before); }
    CSubreaper(const CSubreaper &) = delete;
    CSubreaper &operator=(const CSubreaper &) = delete;

private:
    int before = 0;
};

} // namespace

int ExitCodeOf(int waitStatus)
{
    if (waitStatus == -1)
        return 255;
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return WEXITSTATUS(waitStatus);
}

EngineOutcome RunEngine(const std::string &command)
{
    EngineOutcome out;
    CSubreaper reaper;
    CSignalBlock block;
    if (!block.Ok())
        return out;

    const pid_t pid = fork();
    if (pid < 0)
        return out;
    if (pid == 0) {
        setpgid(0, 0);
        sigprocmask(SIG_SETMASK, &block.Previous(), nullptr);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    // Both sides set the group, so it exists whichever runs first.
    setpgid(pid, pid);

    bool shellDone = false;
    for (;;) {
        if (!shellDone) {
            int ws = 0;
            const pid_t r = waitpid(pid, &ws, WNOHANG);
            if (r == pid)
                out.code = ExitCodeOf(ws);
            shellDone = r == pid || (r < 0 && errno != EINTR);
        }
        // Normally the shell's end is the engine's end. After a signal the
        // wait lasts until nothing of the group runs any more: what the
        // shell started is fccomp's to reap by then.
        bool groupLeft = false;
        if (shellDone && out.signal != 0) {
            pid_t r;
            while ((r = waitpid(-pid, nullptr, WNOHANG)) > 0) {
            }
            groupLeft = r == 0;
        }
        if (shellDone && !groupLeft)
            break;
        siginfo_t info;
        const int s = sigwaitinfo(&block.Waited(), &info);
        if (s <= 0 || s == SIGCHLD)
            continue;
        if (out.signal == 0)
            out.signal = s;
        kill(-pid, s);
    }
    return out;
}
