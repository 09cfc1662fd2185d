// /etc/tva.conf as any text: load and sync must not fail on it, every line
// sync writes must end in a newline, and loading what sync wrote must give
// the same settings (the file written from them is the same again).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../scratch.h"
#include "tva_status.h"
#include "tval_config.h"

namespace {

std::string path;

void write_text(const uint8_t *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || (size && fwrite(data, 1, size, f) != size) || fclose(f) != 0)
        abort();
}

std::string read_text()
{
    std::string s;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        abort();
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    fclose(f);
    return s;
}

// One load-sync cycle over the file; returns what sync wrote.
std::string cycle()
{
    if (tval_config_load(path.c_str()) != TVA_STATUS_OK || tval_config_sync(path.c_str()) != TVA_STATUS_OK)
        abort();
    return read_text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (path.empty())
        path = FuzzScratchDir("config") + "/tva.conf"; // every sync renames and syncs the file
    // The global-line bits live for the process; every input starts clean.
    memset(config_all, 0, sizeof(config_all));
    write_text(data, size);
    const std::string first = cycle();
    if (!first.empty() && first.back() != '\n')
        abort();
    // Each line is read back whole: none is longer than the reader's lines.
    for (size_t pos = 0, nl; pos < first.size(); pos = nl + 1) {
        nl = first.find('\n', pos);
        if (nl - pos > TVAL_CFG_LINE_MAX - 2)
            abort();
    }
    memset(config_all, 0, sizeof(config_all));
    const std::string second = cycle();
    if (second != first) {
        fprintf(stderr, "first sync:\n%s\nsecond sync:\n%s\n", first.c_str(), second.c_str());
        abort();
    }
    return 0;
}
