// A scratch directory for one fuzz target process, on a tmpfs when there is
// one, removed when the process exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

inline std::string FuzzScratchDir(const char *name)
{
    static std::string dir;
    if (dir.empty()) {
        const char *base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/fuzz-" + name + ".XXXXXX";
        if (!mkdtemp(tmpl.data()))
            abort();
        dir = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
    }
    return dir;
}
