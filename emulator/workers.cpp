/* Adapters work at the same time, as hardware does: every adapter has its
 * own worker thread that runs the requests addressed to it, one after the
 * other, while the GLib main loop only talks to umockdev (reading the
 * sender's memory, completing requests). A slow adapter (a flash write, a
 * diagnostic that runs for a while) holds up its own requests only. */
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <glib.h>
#include <thread>

#include "sim.h"

namespace tvasim {

namespace {

struct Worker {
    Adapter *adapter = nullptr;
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stop = false;
};

std::vector<std::unique_ptr<Worker>> g_workers;
std::thread::id g_main_thread;
thread_local Worker *t_worker = nullptr;
double g_time_scale = 1.0;

Worker *worker_of(const Adapter &a)
{
    for (auto &w : g_workers)
        if (w->adapter == &a)
            return w.get();
    return nullptr;
}

void work(Worker *w)
{
    t_worker = w;
    std::unique_lock<std::mutex> lk(w->m);
    for (;;) {
        w->cv.wait(lk, [w] { return w->stop || !w->jobs.empty(); });
        if (w->jobs.empty())
            return; /* stopping and drained */
        auto job = std::move(w->jobs.front());
        w->jobs.pop_front();
        w->busy = true;
        lk.unlock();
        try {
            job();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tvasim: adapter %s: %s\n", w->adapter->serial.c_str(), e.what());
        }
        lk.lock();
        w->busy = false;
        w->cv.notify_all();
    }
}

bool all_idle()
{
    for (auto &w : g_workers) {
        std::lock_guard<std::mutex> g(w->m);
        if (w->busy || !w->jobs.empty())
            return false;
    }
    return true;
}

} // namespace

void start_workers()
{
    g_main_thread = std::this_thread::get_id();
    for (auto &a : host().adapters) {
        auto w = std::make_unique<Worker>();
        w->adapter = a.get();
        Worker *p = w.get();
        w->thread = std::thread(work, p);
        g_workers.push_back(std::move(w));
    }
}

void stop_workers()
{
    /* Work still queued may wait for the main loop (the sender's memory);
     * keep iterating it until every worker is idle. */
    while (!all_idle())
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto &w : g_workers) {
        {
            std::lock_guard<std::mutex> g(w->m);
            w->stop = true;
        }
        w->cv.notify_all();
        w->thread.join();
    }
    g_workers.clear();
}

void post(Adapter &a, std::function<void()> fn)
{
    Worker *w = worker_of(a);
    if (!w) { /* before the workers start or after they stopped */
        fn();
        return;
    }
    {
        std::lock_guard<std::mutex> g(w->m);
        w->jobs.push_back(std::move(fn));
    }
    w->cv.notify_all();
}

void run_on(Adapter &a, const std::function<void()> &fn)
{
    Worker *w = worker_of(a);
    if (!w || t_worker == w) {
        fn();
        return;
    }
    std::promise<void> done;
    auto f = done.get_future();
    post(a, [&] {
        fn();
        done.set_value();
    });
    f.wait();
}

Adapter *current_adapter()
{
    return t_worker ? t_worker->adapter : nullptr;
}

void post_main(std::function<void()> fn, long delay_ms)
{
    auto *f = new std::function<void()>(std::move(fn));
    GSourceFunc run = [](gpointer p) -> gboolean {
        auto *g = static_cast<std::function<void()> *>(p);
        (*g)();
        delete g;
        return G_SOURCE_REMOVE;
    };
    if (delay_ms > 0)
        g_timeout_add(static_cast<guint>(delay_ms), run, f);
    else
        g_idle_add(run, f);
}

void run_on_main(const std::function<void()> &fn)
{
    if (std::this_thread::get_id() == g_main_thread || g_main_thread == std::thread::id()) {
        fn();
        return;
    }
    std::promise<void> done;
    auto f = done.get_future();
    post_main([&] {
        fn();
        done.set_value();
    });
    f.wait();
}

void set_time_scale(double s)
{
    g_time_scale = s;
}

double time_scale()
{
    return g_time_scale;
}

void hardware_time(double seconds)
{
    double s = seconds * g_time_scale;
    if (s > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

} // namespace tvasim
