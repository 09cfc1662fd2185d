/*
 * Holds the emulator's shared helpers: WWN and MAC conversion to text and parsing from text,
 * lookup of an adapter's flash partition, lookup of a function by PCI address, host number,
 * Ethernet instance or port WWN, and the host's monotonic uptime. It also keeps two process-wide
 * tables filled by static registration objects. The first maps request codes to handlers, and
 * check_registry validates it against the request list before serving. The second holds
 * partition-write hooks, which partition_written calls in the order they were added.
 */
#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "tvasim.h"

namespace tvasim {

wwn_t to_wwn_t(const Wwn &w)
{
    return tval_wwn_from_bytes(w.data());
}

Wwn from_wwn_t(wwn_t v)
{
    Wwn w;
    std::memcpy(w.data(), &v, 8);
    return w;
}

std::string wwn_str(const Wwn &w)
{
    // Eight hex pairs, seven colons and the terminator need exactly 24 bytes.
    char b[24];
    std::snprintf(b, sizeof(b), "%02x:%02x:%02x:%02x:%02x:%02x:%02x:%02x", w[0], w[1], w[2], w[3], w[4], w[5],
                  w[6], w[7]);
    return b;
}

std::string wwn_hex(const Wwn &w)
{
    // Sixteen hex digits plus the terminator fill 17 bytes.
    char b[17];
    std::snprintf(b, sizeof(b), "%02x%02x%02x%02x%02x%02x%02x%02x", w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    return b;
}

std::string mac_str(const Mac &m)
{
    // Six pairs, five colons and the terminator fill 18 bytes.
    char b[18];
    std::snprintf(b, sizeof(b), "%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
    return b;
}

namespace {

// Takes an optional 0x prefix, then exactly 2N hex digits; ':' or '-' may only follow an even,
// nonzero count of digits. For example, "10:00:00:00:c9:aa:bb:cc" and "10000000c9aabbcc" give the
// same 8 bytes, while "1:00..." fails at its first colon.
template <size_t N> bool parse_bytes(std::string s, std::array<uint8_t, N> &out)
{
    if (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)
        s = s.substr(2);
    std::string digits;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == ':' || c == '-') {
            /* separators only between pairs */
            if (digits.size() % 2 != 0 || digits.empty())
                return false;
            continue;
        }
        if (!isxdigit(static_cast<unsigned char>(c)))
            return false;
        digits += c;
    }
    if (digits.size() != 2 * N)
        return false;
    // The length check has already run, so each substring handed to stoul is two valid hex digits.
    for (size_t i = 0; i < N; ++i)
        out[i] = static_cast<uint8_t>(std::stoul(digits.substr(2 * i, 2), nullptr, 16));
    return true;
}

} // namespace

bool parse_wwn(const std::string &s, Wwn &out)
{
    return parse_bytes(s, out);
}

bool parse_mac(const std::string &s, Mac &out)
{
    return parse_bytes(s, out);
}

std::string Function::node() const
{
    // For example, host 3 maps to "/dev/bsg/fc_host3", or to "/dev/fc_host3" for a legacy node.
    return (legacy_node ? "/dev/fc_host" : "/dev/bsg/fc_host") + std::to_string(host);
}

Partition *Adapter::partition(uint32_t t, uint32_t inst)
{
    for (auto &p : flash)
        if (p.type == t && p.instance == inst)
            return &p;
    return nullptr;
}

/* ---- handler registry ------------------------------------------------------ */

namespace {
struct Registration {
    Handler handler;
    const char *name;
    int count;
};
std::unordered_map<uint32_t, Registration> &registry()
{
    // This is a function-local static built on first call, so Register objects constructed during
    // other files' static initialization find it ready.
    static std::unordered_map<uint32_t, Registration> r;
    return r;
}
} // namespace

Register::Register(uint32_t code, const char *name, Handler h)
{
    // emplace keeps an existing entry, so a second handler for the same code is ignored, but the
    // count still rises and check_registry rejects the duplicate.
    auto [it, fresh] = registry().emplace(code, Registration{h, name, 0});
    it->second.count++;
}

Handler find_handler(uint32_t code)
{
    auto &r = registry();
    auto it = r.find(code);
    return it == r.end() ? nullptr : it->second.handler;
}

bool check_registry(std::string &err)
{
    // Stops at the first problem found; when several exist, the map's iteration order decides
    // which one is reported.
    for (const auto &[code, reg] : registry()) {
        const tva_request_info_t *info = tva_request_find(code);
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08x", code);
        if (!info) {
            err = std::string("handler ") + reg.name + " is registered for " + hex + ", which is not a request of the list";
            return false;
        }
        if (reg.count > 1) {
            err = std::string("request ") + info->name + " has " + std::to_string(reg.count) + " handlers";
            return false;
        }
        // Only requests that reach a BSG or IPFC storage node, or the Ethernet driver node, may
        // have a handler.
        bool driver = info->storage == TVA_NODE_BSG || info->storage == TVA_NODE_IPFC || info->eth == TVA_NODE_ETH;
        if (!driver) {
            err = std::string("request ") + info->name + " never reaches the driver, yet handler " + reg.name +
                  " is registered for it";
            return false;
        }
    }
    return true;
}

std::vector<uint32_t> registered_codes()
{
    std::vector<uint32_t> out;
    for (const auto &[code, reg] : registry())
        out.push_back(code);
    // The map has no defined order, so the codes are sorted for a stable listing.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
std::vector<PartitionHook> &partition_hooks()
{
    static std::vector<PartitionHook> h;
    return h;
}
} // namespace

OnPartitionWrite::OnPartitionWrite(PartitionHook h)
{
    partition_hooks().push_back(h);
}

void partition_written(Adapter &a, Partition &p)
{
    for (auto h : partition_hooks())
        h(a, p);
}

/* ---- host ------------------------------------------------------------------ */

Host &host()
{
    static Host h;
    return h;
}

Function *Host::by_pci(const std::string &pci)
{
    for (auto &f : functions)
        if (f->pci == pci)
            return f.get();
    return nullptr;
}

Function *Host::by_host(int hn)
{
    // Only storage functions carry a host number worth matching.
    for (auto &f : functions)
        if (f->storage() && f->host == hn)
            return f.get();
    return nullptr;
}

Function *Host::by_eth_instance(int instance)
{
    // Matches only bound Ethernet functions, so an unbound one never answers for an instance.
    for (auto &f : functions)
        if (!f->storage() && f->bound && f->instance == instance)
            return f.get();
    return nullptr;
}

Function *Host::by_pwwn(const Wwn &w)
{
    for (auto &f : functions)
        if (f->storage() && f->pwwn == w)
            return f.get();
    return nullptr;
}

static double now_mono()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void Host::start_clock()
{
    // uptime() counts from this call; CLOCK_MONOTONIC is unaffected by changes to the wall clock.
    epoch_ = now_mono();
}

double Host::uptime() const
{
    return now_mono() - epoch_;
}

} // namespace tvasim
