/* Request dispatch and fault injection. */
#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "sim.h"

namespace tvasim {

namespace {
// The fault list. set_faults replaces it and check_faults reads it and changes each fault's seen
// and times in place. Both hold g_fault_lock for the whole step.
std::vector<Fault> g_faults;
std::mutex g_fault_lock;

struct ErrnoName {
    const char *name;
    int value;
};
// Names accepted by errno:NAME and printed by errno_name. An errno not listed here prints as "?".
const ErrnoName errno_names[] = {
    {"EPERM", EPERM},   {"ENOENT", ENOENT}, {"EINTR", EINTR},   {"EIO", EIO},         {"ENXIO", ENXIO},
    {"EBADF", EBADF},   {"EAGAIN", EAGAIN}, {"ENOMEM", ENOMEM}, {"EACCES", EACCES},   {"EBUSY", EBUSY},
    {"ENODEV", ENODEV}, {"EINVAL", EINVAL}, {"ENOTTY", ENOTTY}, {"ENOSPC", ENOSPC},   {"ETIMEDOUT", ETIMEDOUT},
    {"EOPNOTSUPP", EOPNOTSUPP},
};

std::string upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Base 0, so "0x10" reads as 16 and "010" as 8. Rejects empty text, trailing characters, overflow
// (through errno) and negative values.
bool to_long(const std::string &s, long &out)
{
    if (s.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 0);
    if (errno || *end || v < 0)
        return false;
    out = v;
    return true;
}
} // namespace

// Grammar: CODE[@PCI]=ACTION[:VALUE][,times=N][,after=N]. For example,
// "*=delay:500,after=2,times=1" means any request, 500 ms, letting two matches pass and then
// firing once. f is reset first. After an error, the fields parsed so far stay set.
bool parse_fault(const std::string &spec, Fault &f, std::string &err)
{
    f = Fault{};
    auto eq = spec.find('=');
    if (eq == std::string::npos) {
        err = "fault \"" + spec + "\": CODE[@PCI]=ACTION expected";
        return false;
    }
    std::string target = spec.substr(0, eq);
    std::string rest = spec.substr(eq + 1);
    if (auto at = target.find('@'); at != std::string::npos) {
        f.pci = target.substr(at + 1);
        target = target.substr(0, at);
        if (f.pci.empty()) {
            err = "fault \"" + spec + "\": empty function after @";
            return false;
        }
    }
    // Code 0 stands for any request, which is why a numeric code of 0 is refused below. Names are
    // matched after upper(), so case does not matter.
    if (target == "*" || target == "any") {
        f.code = 0;
    } else if (const tva_request_info_t *info = tva_request_by_name(upper(target).c_str())) {
        f.code = info->code;
    } else {
        long v;
        if (!to_long(target, v) || v > 0xffffffffL || v == 0) {
            err = "fault \"" + spec + "\": \"" + target + "\" is neither a request name nor a request code";
            return false;
        }
        f.code = static_cast<uint32_t>(v);
    }
    /* ACTION[:VALUE] then ,key=value options */
    std::vector<std::string> parts;
    // Splits at commas. parts[0] exists even when rest is empty; an empty action then reaches the
    // final else and reports the expected actions.
    size_t start = 0;
    while (true) {
        auto c = rest.find(',', start);
        parts.push_back(rest.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos)
            break;
        start = c + 1;
    }
    std::string action = parts[0], value;
    if (auto c = action.find(':'); c != std::string::npos) {
        value = action.substr(c + 1);
        action = action.substr(0, c);
    }
    if (action == "status") {
        f.kind = Fault::Kind::Status;
        if (!to_long(value, f.value) || f.value > 254) {
            err = "fault \"" + spec + "\": status:N with N from 0 to 254 expected";
            return false;
        }
    } else if (action == "errno") {
        f.kind = Fault::Kind::Errno;
        bool named = false;
        // A listed name sets the value. Otherwise VALUE must be a number from 1 to 4095.
        for (const auto &e : errno_names)
            if (value == e.name) {
                f.value = e.value;
                named = true;
            }
        if (!named && (!to_long(value, f.value) || f.value == 0 || f.value > 4095)) {
            err = "fault \"" + spec + "\": errno:N or errno:NAME (EIO, ENOTTY, ...) expected";
            return false;
        }
    } else if (action == "delay") {
        f.kind = Fault::Kind::Delay;
        if (!to_long(value, f.value) || f.value > 3600000) {
            err = "fault \"" + spec + "\": delay:MILLISECONDS expected";
            return false;
        }
    } else if (action == "corrupt") {
        f.kind = Fault::Kind::Corrupt;
        if (!value.empty()) {
            err = "fault \"" + spec + "\": corrupt takes no value";
            return false;
        }
    } else {
        err = "fault \"" + spec + "\": action status, errno, delay or corrupt expected";
        return false;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        auto e = parts[i].find('=');
        std::string k = parts[i].substr(0, e), v = e == std::string::npos ? "" : parts[i].substr(e + 1);
        long n;
        // A key other than times or after, or a value that is not a non-negative number, fails the
        // whole spec. A repeated key keeps its last value.
        if (k == "times" && to_long(v, n))
            f.times = n;
        else if (k == "after" && to_long(v, n))
            f.after = n;
        else {
            err = "fault \"" + spec + "\": option times=N or after=N expected, got \"" + parts[i] + "\"";
            return false;
        }
    }
    return true;
}

// Replaces the whole list, so the counters of earlier faults are dropped with it.
void set_faults(std::vector<Fault> faults)
{
    std::lock_guard<std::mutex> g(g_fault_lock);
    g_faults = std::move(faults);
}

// Every matching fault adds to the outcome, in list order. The first Status wins, the first
// nonzero Errno wins, delays add up, and any Corrupt sets the flag. A fault with a PCI address
// never matches a request without a function. seen counts every match. With after=1,times=2, the
// first match passes, the second and third fire, and later ones pass. A negative times never runs
// out.
FaultOutcome check_faults(uint32_t code, const Function *fn)
{
    FaultOutcome out;
    std::lock_guard<std::mutex> g(g_fault_lock);
    for (auto &f : g_faults) {
        if (f.code && f.code != code)
            continue;
        if (!f.pci.empty() && (!fn || fn->pci != f.pci))
            continue;
        if (f.seen++ < f.after)
            continue;
        if (f.times == 0)
            continue;
        if (f.times > 0)
            --f.times;
        switch (f.kind) {
        case Fault::Kind::Status:
            if (!out.status_set) {
                out.status_set = true;
                out.status = static_cast<uint32_t>(f.value);
            }
            break;
        case Fault::Kind::Errno:
            if (!out.err)
                out.err = static_cast<int>(f.value);
            break;
        case Fault::Kind::Delay:
            out.delay_ms += f.value;
            break;
        case Fault::Kind::Corrupt:
            out.corrupt = true;
            break;
        }
    }
    return out;
}

namespace {

void run_handler(Request &req, const FaultOutcome &fo)
{
    // The order decides precedence. An injected errno wins even over a buffer too short for a
    // status. An injected status skips the handler and returns before any latency is charged.
    if (fo.err) {
        req.error = fo.err;
        return;
    }
    /* Not even room for a status: the driver refuses the call itself. */
    if (req.len < sizeof(uint32_t)) {
        req.error = EINVAL;
        return;
    }
    if (fo.status_set) {
        req.set_status(fo.status);
        return;
    }
    const tva_request_info_t *info = tva_request_find(req.code);
    Handler h = find_handler(req.code);
    if (!info || !h) {
        req.set_status(TVA_STATUS_CMD_NOTSUPP);
        return;
    }
    // A payload shorter than the request's declared size gets an EINVAL status, and the handler
    // never runs.
    if (req.len < info->payload_size) {
        req.set_status(TVA_STATUS_EINVAL);
        return;
    }
    /* Runs on the adapter's own thread: requests to one adapter one after
     * the other, each taking the firmware's time to answer. */
    req.set_status(TVA_STATUS_OK);
    try {
        h(req);
    } catch (const std::exception &e) {
        /* a handler's fault must not take the emulated host down */
        std::fprintf(stderr, "tvasim: request %s on %s: %s\n", info->name, req.fn ? req.fn->pci.c_str() : "-",
                     e.what());
        req.set_status(TVA_STATUS_FAILED);
    }
    // Latency comes from the adapter's setting, then the host option, then 200. It is divided by
    // 1e6, so 200 µs is charged as 0.0002 s. It is charged after the handler even when the handler
    // threw.
    if (req.fn)
        hardware_time(req.fn->adapter->setting<double>(key::request_latency_us,
                                                       host().option(key::request_latency_us, 200.0)) / 1e6);
    // Bytes from 8 on are XORed with 0x5a, only when len is over 8 and no errno is set. Doing it
    // again restores them.
    if (fo.corrupt && req.len > 8 && !req.error) {
        /* a read-back that differs: every answer byte after the header flipped */
        for (size_t i = 8; i < req.len; ++i)
            req.data[i] ^= 0x5a;
    }
}

} // namespace

// Only evaluates the faults, advancing their counters. finish_request runs the handler with that
// outcome. Neither applies delay_ms.
FaultOutcome begin_request(Request &req)
{
    return check_faults(req.code, req.fn);
}

void finish_request(Request &req, const FaultOutcome &fo)
{
    run_handler(req, fo);
}

namespace {
bool g_trace = false;

const char *node_name(Request::Path p)
{
    switch (p) {
    case Request::Path::Bsg: return "bsg";
    case Request::Path::Eth: return "tvn";
    case Request::Path::Ipfc: return "ipfc";
    case Request::Path::Fcpt: return "fcpt";
    case Request::Path::Sg: return "sg";
    }
    return "?";
}
} // namespace

void set_trace(bool on)
{
    g_trace = on;
}

// Silent unless set_trace(true). A code with no name prints as eight hex digits. A nonzero err is
// printed instead of the status.
void trace(Request::Path path, const Function *fn, uint32_t code, int err, uint32_t status)
{
    if (!g_trace)
        return;
    const char *name = tva_request_name(code);
    char hex[16];
    if (!name) {
        std::snprintf(hex, sizeof hex, "0x%08x", code);
        name = hex;
    }
    const char *pci = fn ? fn->pci.c_str() : "-";
    if (err)
        std::fprintf(stderr, "tvasim: %s %s %s errno %s\n", node_name(path), pci, name, errno_name(err));
    else
        std::fprintf(stderr, "tvasim: %s %s %s status %u\n", node_name(path), pci, name, status);
}

void trace_request(const Request &req)
{
    trace(req.path, req.fn, req.code, req.error, req.status());
}

const char *errno_name(int e)
{
    for (const auto &n : errno_names)
        if (n.value == e)
            return n.name;
    return "?";
}

// The first bound storage function whose instance is n, or nullptr.
Function *storage_by_instance(int n)
{
    for (auto &f : host().functions)
        if (f->storage() && f->bound && f->instance == n)
            return f.get();
    return nullptr;
}

} // namespace tvasim
