/* Requests per second through the bsg path with 1 and 16 threads, and one
 * request's cost against a bare SG_IO on an already open node answered by
 * the same handler. Runs inside `tvasim run` (bench/transport.sh).
 * With several nodes (one per adapter): one thread to one adapter against
 * one thread per adapter, each to its own, which should scale with the
 * adapters since they work at the same time.
 * usage: transport_bench [SECONDS_PER_FIGURE] [DEVPATH...] */
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/bsg.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tval_transport.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a fresh library record for one node: zeroed, with all three descriptors at -1 and the
// type FC. Each call returns an independent copy, so threads never share one record. A devpath
// longer than the field is cut short by snprintf.
tval_t record(const char *devpath)
{
    tval_t r;
    std::memset(&r, 0, sizeof(r));
    r.fd = r.sg_fd = r.ipfc_fd = -1;
    r.ioc_type = TVA_IOC_TYPE_FC;
    std::snprintf(r.devpath, sizeof(r.devpath), "%s", devpath);
    return r;
}

/* One attribute request through the library; false on any wrong answer. */
bool library_request(tval_t *ioc)
{
    // Success needs both a zero return from tval_send and the adapter's vendor id in the PCI
    // attributes. A reply that returns 0 but leaves the payload zeroed counts as a wrong answer.
    tva_ioctl_ioc_attr_t p{};
    return tval_send<TVA_IOCTL_IOC_GET_ATTR>(ioc, &p) == 0 &&
           p.ioc_attr.pci_attr.vendor_id == TVA_PCI_VENDOR_ID;
}

/* The same request as a bare SG_IO on a descriptor opened once. */
bool bare_request(int fd)
{
    tva_ioctl_ioc_attr_t p;
    std::memset(&p, 0, sizeof(p));
    tva_bsg_request_block_t block;
    std::memset(&block, 0, sizeof(block));
    // The request block names the vendor host message and carries the request code in
    // vendor_cmd[0]. The one buffer p is both data out and data in: the handler reads the zeroed
    // payload and writes its answer over it.
    block.req.msgcode = TVA_FC_BSG_HST_VENDOR;
    block.req.rqst_data.h_vendor.vendor_id = TVA_PCI_VENDOR_ID;
    block.req.rqst_data.h_vendor.vendor_cmd[0] = TVA_IOCTL_IOC_GET_ATTR;
    sg_io_v4 h;
    std::memset(&h, 0, sizeof(h));
    // A bsg node takes sg_io_v4 with the 'Q' guard and the SCSI transport subprotocol. The
    // library's timeout constant keeps the wait bound equal on both paths.
    h.guard = 'Q';
    h.subprotocol = BSG_SUB_PROTOCOL_SCSI_TRANSPORT;
    h.request_len = sizeof(block);
    h.request = reinterpret_cast<uintptr_t>(&block);
    h.timeout = TVAL_BSG_TIMEOUT_MS;
    h.dout_xfer_len = h.din_xfer_len = sizeof(p);
    h.dout_xferp = h.din_xferp = reinterpret_cast<uintptr_t>(&p);
    return ioctl(fd, SG_IO, &h) == 0 && p.status == 0 && p.ioc_attr.pci_attr.vendor_id == TVA_PCI_VENDOR_ID;
}

// Throughput and the number of requests that came back wrong.
struct Figure {
    double per_second;
    long errors;
};

// Thread t uses devpaths[t % size]. With 16 threads and one path, all share the one node; with one
// thread per path, each has its own. Counts stay in locals and reach the shared atomics once, when
// the thread stops, so the loop touches nothing shared but the relaxed stop flag.
Figure run_threads(int threads, double seconds, const std::vector<const char *> &devpaths)
{
    std::atomic<long> done{0}, errors{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; t++)
        pool.emplace_back([&, t] {
            tval_t ioc = record(devpaths[static_cast<size_t>(t) % devpaths.size()]);
            long n = 0, bad = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                bad += !library_request(&ioc);
                n++;
            }
            done += n;
            errors += bad;
        });
    auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto &th : pool)
        th.join();
    // The span runs from after the threads are launched until all have joined. For example, 40,000
    // requests over 2.01 s give about 19,900 per second.
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    return {static_cast<double>(done) / s, errors.load()};
}

// Calls one() until the deadline and returns the mean microseconds per call, clock reads included.
// Failures are added to the caller's errors.
template <class F> double per_request_us(double seconds, F &&one, long &errors)
{
    long n = 0;
    auto start = Clock::now();
    auto until = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        errors += !one();
        n++;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(n);
}

} // namespace

int main(int argc, char **argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const char *devpath = argc > 2 ? argv[2] : "/dev/bsg/fc_host3";
    // atof gives 0 for an unparsable argument, so that case and any negative value fall back to 2
    // seconds.
    if (seconds <= 0)
        seconds = 2.0;
    tval_t ioc = record(devpath);
    // One request first proves the node answers, so no timing runs against a dead path.
    if (!library_request(&ioc)) {
        std::fprintf(stderr, "transport_bench: no answer on %s (run it inside tvasim)\n", devpath);
        return 1;
    }

    if (argc > 3) {
        // Every argument from argv[2] on is an adapter, but the single-thread figure uses only the
        // first. `transport_bench 2 a b c` times one thread on a, then three threads on a, b and
        // c.
        std::vector<const char *> all(argv + 2, argv + argc);
        Figure one = run_threads(1, seconds, {devpath});
        Figure many = run_threads(static_cast<int>(all.size()), seconds, all);
        std::printf("adapters at work: attribute requests, each thread to its own adapter\n");
        std::printf("  1 thread, 1 adapter:      %10.0f requests/s  (%ld wrong answers)\n", one.per_second, one.errors);
        std::printf("  %zu threads, %zu adapters:  %10.0f requests/s  (%ld wrong answers)\n", all.size(), all.size(),
                    many.per_second, many.errors);
        // For example, 30,000 per second with one adapter and 84,000 with three print 2.8x.
        std::printf("  scaling: %.1fx (goal: grows with the adapters, not flat)\n", many.per_second / one.per_second);
        return (one.errors || many.errors) ? 1 : 0;
    }
    // With one path, 1 and 16 threads compete for the same node.
    Figure one = run_threads(1, seconds, {devpath});
    Figure sixteen = run_threads(16, seconds, {devpath});
    std::printf("bsg path, attribute request (1616 bytes) on %s\n", devpath);
    std::printf("  1 thread:   %10.0f requests/s  (%ld wrong answers)\n", one.per_second, one.errors);
    std::printf("  16 threads: %10.0f requests/s  (%ld wrong answers)\n", sixteen.per_second, sixteen.errors);

    // One error count shared by the library and bare per-request figures.
    long errors = 0;
    double lib_us = per_request_us(seconds, [&] { return library_request(&ioc); }, errors);
    // The node is opened once, outside the timed loop, so the bare figure carries no open or
    // close.
    int fd = open(devpath, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        std::perror(devpath);
        return 1;
    }
    double bare_us = per_request_us(seconds, [&] { return bare_request(fd); }, errors);
    close(fd);
    std::printf("one request: library %.1f us, bare SG_IO %.1f us, ratio %.2f (%ld wrong answers)\n", lib_us,
                bare_us, lib_us / bare_us, errors);
    // Exits 1 if any figure saw a wrong answer, even though all figures were printed.
    return (one.errors || sixteen.errors || errors) ? 1 : 0;
}
