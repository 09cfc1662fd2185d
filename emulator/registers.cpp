/* The registers behind the debug files regrd and regwr.
 *
 * Every register holds what was last written to it, else the scenario's
 * value ("regs": {"14208": "0x0"}, hexadecimal addresses), else a stable
 * value of its own. A few behave as the hardware's:
 * - page registers (0x14008, 0x14108, 0x14308, 0x14408; 0x30118 on device
 *   0x22): the value last written to one of them selects the page that the
 *   window 0x8000-0xffff shows. Pages 0x10 and 0x14 show the receive and
 *   transmit descriptors of the FID written to 0x1b00c or 0x1b814; each page
 *   keeps what is written through the window.
 * - serdes pairs: a selector written to an address register (port 0:
 *   0x1e034 or 0x220d0, port 1: 0x1e038 or 0x224d0) chooses the serdes
 *   register the data register (0x26800, 0x26c00) reads and writes. A DFE
 *   tap read (selector ending in 0xe0) shows, in bits 9-14, the tap that the
 *   low five bits of the control register (ending in 0xd0) select.
 * - 0x14208: bits 22 and up say which ports' AHB is enabled (both, unless
 *   the scenario says otherwise).
 * Values depend on the function's device id, so that each ASIC generation
 * reads its own. */
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "sim.h"

namespace tvasim {

namespace {

constexpr uint32_t kWindowLo = 0x8000, kWindowHi = 0x10000;
constexpr uint32_t kAhb = 0x14208;
constexpr uint32_t kRdsFid = 0x1b00c, kTdsFid = 0x1b814;
constexpr uint32_t kSerdesData[2] = {0x26800, 0x26c00};

uint32_t mix(uint32_t a, uint32_t b)
{
    uint32_t x = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return x;
}

std::string key_of(const char *prefix, uint32_t v)
{
    char b[24];
    std::snprintf(b, sizeof(b), "%s%08x", prefix, v);
    return b;
}

bool rev2(const Function &fn)
{
    return fn.device_id == TVA_PCI_DEVICE_GEN2_REV2;
}

bool is_page_reg(const Function &fn, uint32_t off)
{
    if (rev2(fn))
        return off == 0x30118;
    return off == 0x14008 || off == 0x14108 || off == 0x14308 || off == 0x14408;
}

/* Port (0, 1) whose serdes address register off is, or -1. */
int serdes_addr_port(uint32_t off)
{
    if (off == 0x1e034 || off == 0x220d0)
        return 0;
    if (off == 0x1e038 || off == 0x224d0)
        return 1;
    return -1;
}

int serdes_data_port(uint32_t off)
{
    return off == kSerdesData[0] ? 0 : off == kSerdesData[1] ? 1 : -1;
}

const json *stored(const Function &fn, const std::string &k)
{
    auto it = fn.settings.find(key::regs);
    if (it == fn.settings.end() || !it->is_object())
        return nullptr;
    auto v = it->find(k);
    return v != it->end() && v->is_number_unsigned() ? &*v : nullptr;
}

/* The scenario's value of a register: "regs" with hexadecimal addresses. */
bool scenario_reg(const Function &fn, uint32_t off, uint32_t &out)
{
    auto it = fn.raw.find(key::regs);
    if (it == fn.raw.end() || !it->is_object())
        return false;
    for (auto &[k, v] : it->items()) {
        char *end = nullptr;
        unsigned long a = std::strtoul(k.c_str(), &end, 16);
        if (!end || *end || a != off)
            continue;
        /* a negative number is no register value */
        uint64_t n;
        if ((v.is_number_unsigned() || v.is_string()) && scenario_num(v, n)) {
            out = static_cast<uint32_t>(n);
            return true;
        }
    }
    return false;
}

uint32_t plain(const Function &fn, uint32_t off)
{
    if (const json *v = stored(fn, key_of("", off)))
        return v->get<uint32_t>();
    uint32_t s;
    if (scenario_reg(fn, off, s))
        return s;
    if (off == kAhb)
        return (1u << 22) | (1u << 23);
    return mix(off ^ (uint32_t(fn.device_id) << 20), 0x1657u ^ uint32_t(fn.pcifn));
}

void store(Function &fn, const std::string &k, uint32_t v)
{
    fn.settings[key::regs][k] = v;
}

uint32_t page(const Function &fn)
{
    const json *v = stored(fn, "page");
    return v ? v->get<uint32_t>() : 0;
}

uint32_t window_read(const Function &fn, uint32_t off)
{
    uint32_t pg = page(fn);
    uint32_t sel = pg == 0x10 ? plain(fn, kRdsFid) : pg == 0x14 ? plain(fn, kTdsFid) : 0;
    std::string k = key_of(("w" + std::to_string(pg) + ":" + std::to_string(sel) + ":").c_str(), off);
    if (const json *v = stored(fn, k))
        return v->get<uint32_t>();
    return mix(mix(pg, sel), off ^ (uint32_t(fn.device_id) << 24));
}

void window_write(Function &fn, uint32_t off, uint32_t value)
{
    uint32_t pg = page(fn);
    uint32_t sel = pg == 0x10 ? plain(fn, kRdsFid) : pg == 0x14 ? plain(fn, kTdsFid) : 0;
    store(fn, key_of(("w" + std::to_string(pg) + ":" + std::to_string(sel) + ":").c_str(), off), value);
}

uint32_t serdes_read(const Function &fn, int port, uint32_t sel)
{
    if (const json *v = stored(fn, key_of(("s" + std::to_string(port) + ":").c_str(), sel)))
        return v->get<uint32_t>();
    uint32_t v = mix(sel, 0x5e2de5u ^ uint32_t(port) ^ (uint32_t(fn.device_id) << 8));
    if ((sel & 0xff) == 0xe0) {
        /* the DFE tap chosen in the control register */
        uint32_t tap = serdes_read(fn, port, (sel & ~0xffu) | 0xd0) & 0x1f;
        v = (v & ~0x7e00u) | ((mix(tap, sel) & 0x3f) << 9);
    }
    return v;
}

uint32_t serdes_selector(const Function &fn, int port)
{
    const json *v = stored(fn, "sel" + std::to_string(port));
    return v ? v->get<uint32_t>() : 0;
}

uint32_t read_one(const Function &fn, uint32_t off)
{
    if (off >= kWindowLo && off < kWindowHi)
        return window_read(fn, off);
    int sp = serdes_data_port(off);
    if (sp >= 0)
        return serdes_read(fn, sp, serdes_selector(fn, sp));
    return plain(fn, off);
}

} // namespace

std::string reg_read(Function &fn, uint32_t offset, uint32_t count, int &err)
{
    if (count == 0 || count > 16384 || offset % 4 || uint64_t(offset) + uint64_t(count) * 4 > 0x100000000ull) {
        err = EINVAL;
        return {};
    }
    std::string out(count * 4, '\0');
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t v = read_one(fn, offset + i * 4);
        std::memcpy(&out[i * 4], &v, 4);
    }
    return out;
}

int reg_write(Function &fn, uint32_t offset, uint32_t value)
{
    if (offset % 4)
        return EINVAL;
    if (offset >= kWindowLo && offset < kWindowHi) {
        window_write(fn, offset, value);
        return 0;
    }
    int sp = serdes_data_port(offset);
    if (sp >= 0) {
        store(fn, key_of(("s" + std::to_string(sp) + ":").c_str(), serdes_selector(fn, sp)), value);
        return 0;
    }
    store(fn, key_of("", offset), value);
    if (is_page_reg(fn, offset))
        store(fn, "page", value);
    int ap = serdes_addr_port(offset);
    if (ap >= 0)
        store(fn, "sel" + std::to_string(ap), value);
    return 0;
}

} // namespace tvasim
