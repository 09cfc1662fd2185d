// tval_print_stats on the virtual NIC record (78,320 bytes, 9,790 lines)
// into /dev/null, against the same lines printed with one printf each from
// a precomputed list (the finished text, or label and value), and prints the
// best times and the ratios (goal: below 1.3 against the finished lines).
//
//   bench_stats [milliseconds in all, default 1500]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "tval_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Line {
    const char *label;
    unsigned long long value;
};

// The counters of the record in print order, walked once beforehand.
void Flatten(const tval_stats_t *t, const uint8_t *buf, size_t base, std::vector<Line> &out)
{
    for (int i = 0; i < t->count; i++) {
        const tval_stats_desc_t &d = t->desc[i];
        if (d.tval_stats) {
            Flatten(d.tval_stats, buf, base + d.offset, out);
            continue;
        }
        unsigned long long v = 0;
        size_t w = d.type == TVAL_UINT16 ? 2 : d.type == TVAL_UINT32 ? 4 : 8;
        std::memcpy(&v, buf + base + d.offset, w); // little-endian host
        out.push_back({d.desc, v});
    }
}

// Milliseconds of one run of fn: the best of several, so that other work on
// the machine does not count.
template <class Fn> double Once(Fn fn)
{
    auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

} // namespace

int main(int argc, char **argv)
{
    double budget = argc > 1 ? std::atof(argv[1]) : 1500;
    std::vector<uint8_t> rec(sizeof(tva_vnic_stats_t));
    for (size_t i = 0; i < rec.size(); i++)
        rec[i] = static_cast<uint8_t>(i * 131 + 7);

    std::vector<Line> lines;
    Flatten(&tval_tva_vnic_stats, rec.data(), 0, lines);
    std::vector<std::string> text;
    for (const Line &l : lines)
        text.push_back("\t" + std::string(l.label) + " : " + std::to_string(l.value) + "\n");

    FILE *report = fdopen(dup(fileno(stdout)), "w");
    if (!report || !freopen("/dev/null", "w", stdout))
        return 1;
    static char buf[1 << 16];
    setvbuf(stdout, buf, _IOFBF, sizeof buf);

    auto walk_fn = [&] { tval_print_stats(&tval_tva_vnic_stats, rec.data(), 0, nullptr); };
    auto pairs_fn = [&] {
        for (const Line &l : lines)
            printf("\t%s : %llu\n", l.label, l.value);
    };
    auto done_fn = [&] {
        for (const std::string &s : text)
            printf("%s", s.c_str());
    };
    /* the three in turn, round after round, each keeping its best */
    double walk = 1e9, pairs = 1e9, done = 1e9;
    auto t0 = Clock::now();
    do {
        walk = std::min(walk, Once(walk_fn));
        pairs = std::min(pairs, Once(pairs_fn));
        done = std::min(done, Once(done_fn));
    } while (std::chrono::duration<double, std::milli>(Clock::now() - t0).count() < budget);
    fflush(stdout);

    fprintf(report, "tval_print_stats on the virtual NIC record (%zu lines) into /dev/null\n", lines.size());
    fprintf(report, "  table walk:                   %8.3f ms\n", walk);
    fprintf(report, "  printf of precomputed lines:  %8.3f ms  (walk / this = %.2f, goal below 1.3)\n", done,
            walk / done);
    fprintf(report, "  printf of precomputed values: %8.3f ms  (walk / this = %.2f)\n", pairs, walk / pairs);
    fclose(report);
    return 0;
}
