/* PCI loopbacks per second through the library against a bare request (the
 * IOC attribute read) to the same function, and their ratio. Runs inside
 * `tvasim run` (bench/diag.sh).
 * usage: diag_bench [SECONDS_PER_FIGURE] */
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tval_adapter.h"
#include "tval_diag.h"

namespace {

using Clock = std::chrono::steady_clock;

/* Calls fn for secs seconds; calls per second, or -1 on a failed call. */
template <class F> double per_second(double secs, F fn)
{
    const auto start = Clock::now();
    long n = 0;
    for (;;) {
        if (!fn())
            return -1;
        n++;
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (t >= secs)
            return n / t;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const double secs = argc > 1 ? std::atof(argv[1]) : 2.0;
    if (tval_adapter_scan() < 1 || !tval_ioc_get_list()) {
        std::fprintf(stderr, "diag_bench: no adapter\n");
        return 1;
    }
    tval_t *ioc = tval_ioc_get_list();
    const double ping = per_second(secs, [&] {
        tva_diag_fwping_result_t r;
        return tval_diag_fwping(ioc, 1, 0xa5a5a5a5, &r) == TVA_STATUS_OK && r.data == 0xa5a5a5a5;
    });
    const double bare = per_second(secs, [&] {
        tva_ioc_attr_t a;
        return tval_ioc_get_attr(ioc, &a) == TVA_STATUS_OK;
    });
    tval_adapter_free();
    if (ping < 0 || bare < 0) {
        std::fprintf(stderr, "diag_bench: a request failed\n");
        return 1;
    }
    std::printf("PCI loopback (1 frame)   %10.0f per second\n", ping);
    std::printf("bare request (attributes) %9.0f per second\n", bare);
    std::printf("loopback / bare request  %10.2f\n", ping / bare);
    return 0;
}
