// Owned dynamic-loader handle: unloaded when it goes out of scope.
#pragma once

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

struct DlCloser {
    void operator()(void *handle) const { dlclose(handle); }
};
using DlHandle = std::unique_ptr<void, DlCloser>;

// Looks up a symbol and converts it to the function pointer type F.
template <typename F>
F DlFunction(void *handle, const char *symbol)
{
    return handle ? reinterpret_cast<F>(dlsym(handle, symbol)) : nullptr;
}

// dlopen of a library file. A path naming something other than a regular
// file (a FIFO would block the loader's open for good, a directory or device
// is no library) is not loaded; a bare name is left to the loader's search.
inline void *DlOpenFile(const char *path, int flags)
{
    struct stat st;
    if (std::strchr(path, '/') && stat(path, &st) == 0 && !S_ISREG(st.st_mode))
        return nullptr;
    return dlopen(path, flags);
}
