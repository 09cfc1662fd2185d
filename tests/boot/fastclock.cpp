// Preloaded into tvcli by tests that would otherwise wait for real seconds:
// every timed wait on a condition variable gives up after a millisecond
// instead of at its deadline, so the 1200 one-second steps of the boot
// update's progress indicator pass in about a second. With FASTCLOCK_WAITS=N
// only the first N timed waits of the process are shortened; later ones keep
// their deadline. sleep() returns after a millisecond (the one-second state
// polls of adapter enable and disable).
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace {
long FastWaits()
{
    const char *n = getenv("FASTCLOCK_WAITS");
    return n && *n ? atol(n) : -1;
}
std::atomic<long> fast_left{FastWaits()};
} // namespace

extern "C" int pthread_cond_timedwait(pthread_cond_t *cond, pthread_mutex_t *mutex,
                                      const struct timespec *abstime)
{
    using fn_t = int (*)(pthread_cond_t *, pthread_mutex_t *, const struct timespec *);
    // The current ABI of libc, or, in a ThreadSanitizer build, the
    // sanitizer's interceptor in front of it (which keeps its view of the
    // mutex right).
    static fn_t real = reinterpret_cast<fn_t>(
        dlsym(RTLD_DEFAULT, "__tsan_init") ? dlsym(RTLD_NEXT, "pthread_cond_timedwait")
                                            : dlvsym(RTLD_NEXT, "pthread_cond_timedwait", "GLIBC_2.3.2"));
    long left = fast_left.load();
    while (left != 0 && !fast_left.compare_exchange_weak(left, left > 0 ? left - 1 : left)) {
    }
    if (left == 0)
        return real(cond, mutex, abstime);
    struct timespec soon;
    clock_gettime(CLOCK_REALTIME, &soon);
    soon.tv_nsec += 1000000;
    if (soon.tv_nsec >= 1000000000) {
        soon.tv_sec++;
        soon.tv_nsec -= 1000000000;
    }
    bool earlier = (soon.tv_sec < abstime->tv_sec ||
                               (soon.tv_sec == abstime->tv_sec && soon.tv_nsec < abstime->tv_nsec));
    return real(cond, mutex, earlier ? &soon : abstime);
}

extern "C" unsigned int sleep(unsigned int seconds)
{
    if (seconds > 0) {
        struct timespec ms = {0, 1000000};
        nanosleep(&ms, nullptr);
    }
    return 0;
}
