// The interactive shell fed any input: lines of any length and bytes, split
// into words and dispatched through the command table (class and command
// lookup, word counts, the scan, identifier resolution, the handlers that run
// without adapters). The process works in a scratch directory, so a command
// that writes a file writes it there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "../scratch.h"
#include "tvcli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        if (chdir(FuzzScratchDir("shell").c_str()) != 0)
            abort();
        // The prompts and command output are not what is looked at.
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0)
            abort();
        close(null);
        ready = true;
    }
    std::string text(reinterpret_cast<const char *>(data), size);
    FILE *in = fmemopen(text.data(), text.size() ? text.size() : 1, "r");
    if (!in)
        return 0;
    if (text.empty())
        fgetc(in); // an empty input: end of input at once
    tvcli_shell(in);
    fclose(in);
    fflush(stdout);
    return 0;
}
