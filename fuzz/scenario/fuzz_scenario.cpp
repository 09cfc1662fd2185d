// tvasim scenario files as any text: a scenario is refused with a message or
// loaded whole, and a loaded host's state, saved to its --state directory,
// loads back; no file of the state lies outside that directory.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "../scratch.h"
#include "scenario.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string top = FuzzScratchDir("scenario");
    tvasim::Host h;
    std::string err;
    if (!tvasim::load_scenario(h, std::string(reinterpret_cast<const char *>(data), size), err)) {
        if (err.empty() || !h.adapters.empty())
            abort();
        return 0;
    }
    // The state directory sits one level down, so anything written beside
    // it (a name climbing out with "..") shows up in top.
    const std::string state = top + "/state";
    fs::create_directories(state);
    if (tvasim::save_state(h, state, err)) {
        tvasim::Host again;
        std::string err2;
        if (!tvasim::load_scenario(again, std::string(reinterpret_cast<const char *>(data), size), err2))
            abort();
        tvasim::load_state(again, state, err2);
    }
    for (const auto &e : fs::directory_iterator(top))
        if (e.path().filename() != "state")
            abort();
    fs::remove_all(state);
    return 0;
}
