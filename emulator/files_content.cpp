/* What the emulated drivers answer on their answering files: traces, saved
 * state and virtual ports (registers: registers.cpp). */
#include <cerrno>
#include <cstdio>

#include "sim.h"
#include "testbed.h"

namespace tvasim {

namespace {

constexpr size_t TRACE_SIZE = 65568;

void put32(std::string &s, size_t off, uint32_t v)
{
    std::memcpy(&s[off], &v, 4);
}

/* A trace buffer: a header naming the function, then 32-byte entries with a
 * time stamp (milliseconds of uptime, 10 apart from the trace's start), a
 * sequence number and a short text. The same state reads the same bytes. */
std::string trace(Function &fn, const char *kind, uint32_t entries, uint64_t start_ms)
{
    std::string out(TRACE_SIZE, '\0');
    std::string head = std::string("TVATRC ") + kind + " " + fn.pci;
    std::memcpy(&out[0], head.data(), std::min<size_t>(head.size(), 31));
    put32(out, 32, entries);
    for (uint32_t i = 0; i < entries && 64 + (i + 1) * 32 <= TRACE_SIZE; ++i) {
        size_t off = 64 + i * 32;
        uint64_t ts = start_ms + uint64_t(i) * 10;
        std::memcpy(&out[off], &ts, 8);
        put32(out, off + 8, i);
        char text[16];
        std::snprintf(text, sizeof(text), "%s ev%u", kind, i % 97);
        std::memcpy(&out[off + 12], text, std::min<size_t>(std::strlen(text), 20));
    }
    return out;
}

/* "pwwn:nwwn" as 16 hex digits each. */
bool parse_vport(const std::string &text, Wwn &p, Wwn &n)
{
    std::string t = text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' '))
        t.pop_back();
    auto c = t.find(':');
    if (c != 16 || t.size() != 33)
        return false;
    return parse_wwn(t.substr(0, 16), p) && parse_wwn(t.substr(17), n);
}

/* The function of host hn and the two WWNs written to one of its files. */
int vport_target(int hn, const std::string &text, Function *&f, Wwn &p, Wwn &n)
{
    f = host().by_host(hn);
    if (!f)
        return ENODEV;
    return parse_vport(text, p, n) ? 0 : EINVAL;
}

void update_inuse(const Function &f)
{
    sysfs_write("/sys/class/fc_host/host" + std::to_string(f.host) + "/npiv_vports_inuse",
                std::to_string(f.vports.size()) + "\n");
}

} // namespace

std::string debug_file_contents(Function &fn, const std::string &name)
{
    if (name == "drvtrc") {
        bool on = fn.setting(key::drv_trace, true);
        return trace(fn, "drv", on ? 1500 : 0, fn.setting<uint64_t>(key::drv_trace_at, 0));
    }
    if (name == "fwtrc")
        return trace(fn, "fw", 1800, 0);
    if (name == "fwsave") {
        if (fn.setting(key::fwsave_cleared, false))
            return std::string(TRACE_SIZE, '\0');
        return trace(fn, "fwsave", 400, 0);
    }
    return {};
}

int vport_create(int hn, const std::string &text)
{
    Function *f;
    Wwn p, n;
    if (int e = vport_target(hn, text, f, p, n))
        return e;
    if (static_cast<int>(f->vports.size()) >= f->max_vports)
        return ENOSPC;
    if (p == f->pwwn)
        return EINVAL;
    for (auto &fp : host().functions)
        for (auto &v : fp->vports)
            if (v.pwwn == p)
                return EEXIST;
    Vport v;
    v.pwwn = p;
    v.nwwn = n;
    /* numbers are never reused while the host runs */
    int next = f->setting(key::next_vport, 0);
    for (auto &o : f->vports)
        next = std::max(next, o.number + 1);
    v.number = next;
    f->set(key::next_vport, next + 1);
    f->vports.push_back(v);
    vport_created(*f, v, true);
    add_vport_dir(*f, v);
    update_inuse(*f);
    plog_event(*f, 7, 22, "vport " + wwn_str(p));
    return 0;
}

int vport_delete(int hn, const std::string &text)
{
    Function *f;
    Wwn p, n;
    if (int e = vport_target(hn, text, f, p, n))
        return e;
    for (auto it = f->vports.begin(); it != f->vports.end(); ++it) {
        if (it->pwwn != p)
            continue;
        remove_vport_dir(*f, *it);
        vport_created(*f, *it, false);
        f->vports.erase(it);
        update_inuse(*f);
        plog_event(*f, 7, 23, "vport " + wwn_str(p));
        return 0;
    }
    return ENOENT;
}

std::string vport_symname(const Function &f, const Vport &v)
{
    std::string path = host().root() + "/sys/class/fc_vports/vport-" + std::to_string(f.host) + ":0-" +
                       std::to_string(v.number) + "/symbolic_name";
    FILE *in = std::fopen(path.c_str(), "r");
    if (!in)
        return v.symname;
    char buf[256] = {};
    size_t n = std::fread(buf, 1, sizeof(buf) - 1, in);
    std::fclose(in);
    std::string s(buf, n);
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

/* A symbolic name written to a virtual port's sysfs file is kept when the
 * state is saved. */
void refresh_vport_names()
{
    for (auto &f : host().functions)
        for (auto &v : f->vports)
            v.symname = vport_symname(*f, v);
}

} // namespace tvasim
