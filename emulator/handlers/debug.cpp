/* Debug requests: the driver's state and (Ethernet path) trace, the
 * firmware core in pieces, the saved-state clear, the driver trace switch,
 * the firmware port log, log levels per module, adapter memory.
 *
 * Scenario keys of a function (all optional):
 * - "fw_core": {"size": bytes (default 49152, three pieces of 16384),
 *   "stuck_at": piece from which every reply has status "stuck_status"
 *   (default 1) and leaves the offset where it was, "stall_at": piece from
 *   which replies have status 0 but the offset does not move}
 * - "dump_bufsz": the size every dump reply claims (trace, state, core
 *   pieces), whatever room the sender gave; the bytes written never pass
 *   the room
 * - "portlog": the port log as the driver holds it at start: {"enabled",
 *   "sig" (up to 8 characters, unterminated at 8), "head", "tail" (taken as
 *   given, also 256 and above), "time" (seconds, default 1700000000),
 *   "records": [{"index", "tv", "port", "mid", "eid", "type" (1 integers,
 *   2 text), "text", "ints", "num_ints", "misc"}]}; records without an index
 *   follow each other from head on, and every other slot from head to tail
 *   holds a "debug" record "record N" stamped time + N. Without "portlog"
 *   the log holds the driver's start. Events (link changes, virtual ports,
 *   the driver trace switch) are added while the log is enabled.
 * - "log_level": every module's severity at start (default 3, warning)
 * - "memory": {"base": the kernel address of adapter memory (default
 *   0xffffc90000800000), "size": bytes (default 4 MiB)} */
#include <arpa/inet.h>
#include <cstdlib>
#include <ctime>

#include "debug_content.h"
#include "tvasim.h"

namespace tvasim {

namespace {

constexpr uint64_t kCoreSize = 3 * TVA_DEBUG_CORE_SIZE;

json scenario_obj(const Function &f, const char *k)
{
    auto it = f.raw.find(k);
    return it != f.raw.end() && it->is_object() ? *it : json::object();
}

/* The sender's room at buf_ptr, or null. */
uint8_t *room(Request &r, size_t n)
{
    return n ? r.client_buffer(offsetof(tva_ioctl_debug_t, buf_ptr), n) : nullptr;
}

uint32_t claimed(const Function &f, uint32_t n)
{
    return static_cast<uint32_t>(scenario_num(f.raw, "dump_bufsz", n));
}

/* ---- port log -------------------------------------------------------------- */

json text_rec(uint64_t tv, int port, int mid, int eid, const std::string &text)
{
    return {{"tv", tv}, {"port", port}, {"mid", mid}, {"eid", eid}, {"type", TVA_PL_LOG_TYPE_STRING}, {"text", text}};
}

json initial_plog(const Function &f)
{
    json p = {{"enabled", true}, {"sig", TVA_PLOG_SIG}, {"head", 0}, {"tail", 0}, {"recs", json::object()}};
    json &recs = p["recs"];
    json s = scenario_obj(f, "portlog");
    if (s.empty()) {
        /* the driver came up with the host */
        uint64_t t0 = static_cast<uint64_t>(std::time(nullptr) - static_cast<time_t>(host().uptime()));
        /* the link as the scenario brought it up, whatever happened since */
        auto link = f.raw.find(key::link);
        bool down = link != f.raw.end() && link->is_string() && *link == "down";
        std::string up = down ? "link down" : "link up";
        const json start[] = {text_rec(t0, f.port, 2, 16, "tvad " + f.adapter->driver_ver),
                              text_rec(t0, f.port, 3, 2, "ioc " + f.pci), text_rec(t0 + 1, f.port, 7, 4, "port start"),
                              text_rec(t0 + 2, f.port, 7, 5, up)};
        for (size_t i = 0; i < std::size(start); ++i)
            recs[std::to_string(i)] = start[i];
        p["tail"] = std::size(start);
        return p;
    }
    if (s.contains("enabled") && s["enabled"].is_boolean())
        p["enabled"] = s["enabled"];
    if (s.contains("sig") && s["sig"].is_string())
        p["sig"] = s["sig"];
    uint64_t head = scenario_num(s, "head", 0);
    uint64_t next = head % TVA_PLOG_NUM_RECS;
    size_t given = 0;
    if (s.contains("records") && s["records"].is_array()) {
        for (const json &r : s["records"]) {
            uint64_t at = r.contains("index") ? scenario_num(r, "index", 0) % TVA_PLOG_NUM_RECS : next;
            recs[std::to_string(at)] = r;
            next = (at + 1) % TVA_PLOG_NUM_RECS;
            ++given;
        }
    }
    uint64_t tail = scenario_num(s, "tail", (head + given) % TVA_PLOG_NUM_RECS);
    p["head"] = head;
    p["tail"] = tail;
    p["ticks"] = scenario_num(s, "ticks", 0);
    if (head < TVA_PLOG_NUM_RECS && tail < TVA_PLOG_NUM_RECS) {
        uint64_t t = scenario_num(s, "time", 1700000000);
        for (uint64_t h = head; h != tail; h = (h + 1) % TVA_PLOG_NUM_RECS)
            if (!recs.contains(std::to_string(h)))
                recs[std::to_string(h)] = text_rec(t + h, f.port, 1, 18, "record " + std::to_string(h));
    }
    return p;
}

json &plog_state(Function &f)
{
    if (!f.settings.is_object())
        f.settings = json::object();
    if (!f.settings.contains(key::plog))
        f.settings[key::plog] = initial_plog(f);
    return f.settings[key::plog];
}

void put_rec(tva_plog_rec_t &r, const json &j)
{
    std::memset(&r, 0, sizeof(r));
    r.tv = scenario_num(j, "tv", 0);
    r.port = static_cast<uint8_t>(scenario_num(j, "port", 0));
    r.mid = static_cast<uint8_t>(scenario_num(j, "mid", 0));
    r.eid = static_cast<uint8_t>(scenario_num(j, "eid", 0));
    r.log_type = static_cast<uint8_t>(scenario_num(j, "type", TVA_PL_LOG_TYPE_STRING));
    r.misc = static_cast<uint16_t>(scenario_num(j, "misc", 0));
    if (j.contains("text") && j["text"].is_string()) {
        /* 32 characters fill the field without a terminator */
        std::string t = j["text"].get<std::string>();
        std::memcpy(r.log_entry.string_log, t.data(), std::min(t.size(), sizeof(r.log_entry.string_log)));
    }
    size_t n = 0;
    if (j.contains("ints") && j["ints"].is_array()) {
        for (const json &v : j["ints"]) {
            if (n == TVA_PLOG_MAX_INTS)
                break;
            uint64_t x = 0;
            scenario_num(v, x);
            r.log_entry.int_log[n++] = htonl(static_cast<uint32_t>(x));
        }
    }
    r.log_num_ints = static_cast<uint8_t>(scenario_num(j, "num_ints", n));
}

void debug_portlog(Request &r, tva_ioctl_debug_t &p)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    uint8_t *out = p.bufsz >= sizeof(tva_plog_t) ? room(r, sizeof(tva_plog_t)) : nullptr;
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    const json &s = plog_state(f);
    auto *log = static_cast<tva_plog_t *>(calloc(1, sizeof(tva_plog_t)));
    std::string sig = s.value("sig", std::string(TVA_PLOG_SIG));
    std::memcpy(log->plog_sig, sig.data(), std::min(sig.size() + 1, sizeof(log->plog_sig)));
    log->plog_enabled = s.value("enabled", true) ? 1 : 0;
    log->ticks = static_cast<uint32_t>(scenario_num(s, "ticks", 0) + static_cast<uint64_t>(host().uptime() * 1000.0));
    log->head = static_cast<uint16_t>(scenario_num(s, "head", 0));
    log->tail = static_cast<uint16_t>(scenario_num(s, "tail", 0));
    if (s.contains("recs") && s["recs"].is_object())
        for (auto &[k, rec] : s["recs"].items()) {
            unsigned long i = std::strtoul(k.c_str(), nullptr, 10);
            if (i < TVA_PLOG_NUM_RECS)
                put_rec(log->plog_recs[i], rec);
        }
    std::memcpy(out, log, sizeof(*log));
    free(log);
    p.bufsz = sizeof(tva_plog_t);
}

void debug_portlog_clr(Request &r, tva_ioctl_gen_t &)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    json &s = plog_state(f);
    s["recs"] = json::object();
    s["head"] = 0;
    s["tail"] = 0;
}

void debug_portlog_ctl(Request &r, tva_ioctl_portlogctl_t &p)
{
    Function &f = *r.fn;
    if (!storage_only(r))
        return;
    plog_state(f)["enabled"] = p.ctl != 0;
}

/* ---- traces, state, core -------------------------------------------------- */

void debug_drv_trace(Request &r, tva_ioctl_debug_t &p)
{
    /* only Ethernet functions ask here; storage ones read the debug file */
    Function &f = *r.fn;
    std::string t = debug_file_contents(f, "drvtrc");
    uint32_t n = std::min<uint32_t>(p.bufsz, static_cast<uint32_t>(t.size()));
    uint8_t *out = room(r, n);
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::memcpy(out, t.data(), n);
    p.bufsz = claimed(f, n);
}

void debug_drv_state(Request &r, tva_ioctl_debug_t &p)
{
    Function &f = *r.fn;
    uint32_t n = std::min<uint32_t>(p.bufsz, TVA_DEBUG_TRC_SIZE);
    uint8_t *out = room(r, n);
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    debug_content("drvstate", f.pci, 0, out, n);
    p.bufsz = claimed(f, n);
}

void debug_fw_core(Request &r, tva_ioctl_debug_t &p)
{
    Function &f = *r.fn;
    json c = scenario_obj(f, "fw_core");
    uint64_t size = scenario_num(c, "size", kCoreSize);
    uint64_t piece = p.offset / TVA_DEBUG_CORE_SIZE;
    if (c.contains("stuck_at") && piece >= scenario_num(c, "stuck_at", 0)) {
        p.status = static_cast<uint32_t>(scenario_num(c, "stuck_status", TVA_STATUS_FAILED));
        return;
    }
    if (p.offset >= size || p.bufsz == 0) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(p.bufsz, size - p.offset));
    uint8_t *out = room(r, n);
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    debug_content("fwcore", f.pci, p.offset, out, n);
    bool stall = c.contains("stall_at") && piece >= scenario_num(c, "stall_at", 0);
    if (!stall)
        p.offset = p.offset + n >= size ? 0 : p.offset + n;
    p.bufsz = claimed(f, n);
}

void debug_fw_state_clr(Request &r, tva_ioctl_gen_t &)
{
    r.fn->set(key::fwsave_cleared, true);
}

void debug_dtrc_start(Request &r, tva_ioctl_gen_t &)
{
    Function &f = *r.fn;
    f.set(key::drv_trace, true);
    f.set(key::drv_trace_at, static_cast<uint64_t>(host().uptime() * 1000.0));
    plog_event(f, 2, 18, "drv trace started");
}

void debug_dtrc_stop(Request &r, tva_ioctl_gen_t &)
{
    r.fn->set(key::drv_trace, false);
    plog_event(*r.fn, 2, 18, "drv trace stopped");
}

/* ---- log levels ------------------------------------------------------------ */

const int kModules[] = {TVA_LOG_AEN_ID, TVA_LOG_FW_ID, TVA_LOG_HAL_ID, TVA_LOG_FCS_ID, TVA_LOG_DRV_ALL};

bool known_module(const Function &f, int m)
{
    if (!f.storage())
        return m == TVA_LOG_ETH_ID;
    if (m == TVA_LOG_MODULE_ID_ALL)
        return true;
    for (int k : kModules)
        if (k == m)
            return true;
    return false;
}

uint32_t level_of(const Function &f, int m)
{
    uint32_t def = f.setting<uint32_t>("log_level", TVA_LOG_WARNING);
    const json *l = f.find(key::log_levels);
    std::string k = std::to_string(m);
    if (l && l->is_object() && l->contains(k) && (*l)[k].is_number_unsigned())
        return (*l)[k].get<uint32_t>();
    return def;
}

void log_set_level(Request &r, tva_ioctl_log_t &p)
{
    Function &f = *r.fn;
    if (!known_module(f, p.mod_id) || p.log_level < TVA_LOG_CRITICAL || p.log_level > TVA_LOG_NONE) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    if (p.mod_id == TVA_LOG_MODULE_ID_ALL)
        for (int m : kModules)
            f.set_in(key::log_levels, std::to_string(m), p.log_level);
    else
        f.set_in(key::log_levels, std::to_string(p.mod_id), p.log_level);
}

void log_get_level(Request &r, tva_ioctl_log_t &p)
{
    Function &f = *r.fn;
    if (!known_module(f, p.mod_id)) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    if (p.mod_id != TVA_LOG_MODULE_ID_ALL) {
        p.log_level = level_of(f, p.mod_id);
        return;
    }
    /* all modules: their level when they agree */
    uint32_t first = level_of(f, kModules[0]);
    p.log_level = first;
    for (int m : kModules)
        if (level_of(f, m) != first)
            p.log_level = TVA_LOG_INVALID;
}

/* ---- memory ----------------------------------------------------------------- */

void diag_memread(Request &r, tva_ioctl_diag_kva_t &p)
{
    Function &f = *r.fn;
    json m = scenario_obj(f, "memory");
    p.kva_address = scenario_num(m, "base", 0xffffc90000800000ull);
    uint64_t size = scenario_num(m, "size", 4u << 20);
    uint64_t len = uint64_t(p.uLength) * 4;
    if (len == 0)
        return;
    if (p.uAddress > size || len > size - p.uAddress) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    uint8_t *out = r.client_buffer(offsetof(tva_ioctl_diag_kva_t, buf_ptr), len);
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    debug_content("memory", f.pci, p.uAddress, out, len);
}

TVASIM_HANDLER(DEBUG_DRV_TRACE, debug_drv_trace);
TVASIM_HANDLER(DEBUG_DRV_STATE, debug_drv_state);
TVASIM_HANDLER(DEBUG_FW_STATE_CLR, debug_fw_state_clr);
TVASIM_HANDLER(DEBUG_FW_CORE, debug_fw_core);
TVASIM_HANDLER(DEBUG_PORTLOG, debug_portlog);
TVASIM_HANDLER(DEBUG_PORTLOG_CLR, debug_portlog_clr);
TVASIM_HANDLER(DEBUG_PORTLOG_CTL, debug_portlog_ctl);
TVASIM_HANDLER(DEBUG_DTRC_START, debug_dtrc_start);
TVASIM_HANDLER(DEBUG_DTRC_STOP, debug_dtrc_stop);
TVASIM_HANDLER(LOG_SET_LEVEL, log_set_level);
TVASIM_HANDLER(LOG_GET_LEVEL, log_get_level);
TVASIM_HANDLER(DIAG_MEMREAD, diag_memread);

} // namespace

void plog_event(Function &f, int mid, int eid, const std::string &text)
{
    if (!f.storage())
        return;
    json &s = plog_state(f);
    if (!s.value("enabled", true))
        return;
    uint64_t head = scenario_num(s, "head", 0) % TVA_PLOG_NUM_RECS;
    uint64_t tail = scenario_num(s, "tail", 0) % TVA_PLOG_NUM_RECS;
    s["recs"][std::to_string(tail)] =
        text_rec(static_cast<uint64_t>(std::time(nullptr)), f.port, mid, eid, text.substr(0, TVA_PLOG_DATA_LEN));
    tail = (tail + 1) % TVA_PLOG_NUM_RECS;
    if (tail == head)
        head = (head + 1) % TVA_PLOG_NUM_RECS;
    s["head"] = head;
    s["tail"] = tail;
}

bool plog_enabled(Function &f)
{
    return f.storage() && plog_state(f).value("enabled", true);
}

} // namespace tvasim
