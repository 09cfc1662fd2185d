// The one way tests start programs: argv or a shell line, a working
// directory, standard input, extra environment; the exit status and both
// outputs come back. Every other runner of the tests is built on it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tvatest {

struct Result {
    int status = -1; // exit status, 128 + signal, or -1 when it did not start
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string dir;              // working directory; empty: the test's
    std::string input;            // standard input
    std::vector<std::string> env; // NAME=VALUE set for the command
    bool merge_err = false;       // standard error into out
};

inline std::string Slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Spit(const std::string &path, const std::string &data)
{
    std::ofstream(path, std::ios::binary) << data;
}

// One word for sh, whatever it holds.
inline std::string ShellQuote(const std::string &s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

namespace detail {
// A temporary file that is gone when the run is.
struct TempFile {
    char path[32] = "/tmp/tvatest.XXXXXX";
    int fd = mkstemp(path);
    ~TempFile()
    {
        if (fd >= 0) {
            close(fd);
            unlink(path);
        }
    }
};
} // namespace detail

// argv[0] is looked up in PATH unless it holds a "/".
inline Result Run(const std::vector<std::string> &argv, const RunOptions &opt = {})
{
    Result r;
    detail::TempFile in, out, err;
    if (in.fd < 0 || out.fd < 0 || err.fd < 0 || argv.empty())
        return r;
    if (!opt.input.empty() &&
        write(in.fd, opt.input.data(), opt.input.size()) != static_cast<ssize_t>(opt.input.size()))
        return r;
    lseek(in.fd, 0, SEEK_SET);
    std::vector<char *> av;
    for (const std::string &a : argv)
        av.push_back(const_cast<char *>(a.c_str()));
    av.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!opt.dir.empty() && chdir(opt.dir.c_str()) != 0)
            _exit(126);
        for (const std::string &e : opt.env)
            putenv(const_cast<char *>(e.c_str()));
        dup2(in.fd, 0);
        dup2(out.fd, 1);
        dup2(opt.merge_err ? out.fd : err.fd, 2);
        execvp(av[0], av.data());
        _exit(127);
    }
    if (pid < 0)
        return r;
    int ws = 0;
    pid_t w;
    while ((w = waitpid(pid, &ws, 0)) < 0 && errno == EINTR) {
    }
    if (w == pid)
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.out = Slurp(out.path);
    r.err = Slurp(err.path);
    return r;
}

inline Result RunShell(const std::string &script, const RunOptions &opt = {})
{
    return Run({"/bin/sh", "-c", script}, opt);
}

} // namespace tvatest
