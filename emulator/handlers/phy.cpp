/* The PHY modules of converged ports: attributes, counters, firmware read
 * and write.
 *
 * Every port of an adapter whose scenario says "cna_capable" has a PHY;
 * other ports answer the attribute request with PHY status 1 (does not
 * exist) and the other PHY requests with status 183. The adapter's scenario
 * key "phy" (one object for every port, or a list with one per port number)
 * shapes them; emulator/README.md lists its keys. The firmware image is kept
 * per port (adapter setting "phy_state", so --state keeps it), and the
 * version the attributes report is its first four bytes, little-endian. */
#include <chrono>
#include <thread>

#include "tvasim.h"

namespace tvasim {
namespace {

constexpr size_t DEFAULT_IMAGE_SIZE = 4096;
constexpr uint32_t DEFAULT_FW_VER = 0x00010203;
constexpr uint64_t MAX_IMAGE_SIZE = 1u << 20;

const json *phy_scenario(const Adapter &a, unsigned port)
{
    auto it = a.raw.is_object() ? a.raw.find("phy") : a.raw.end();
    if (!a.raw.is_object() || it == a.raw.end())
        return nullptr;
    if (it->is_array())
        return port < it->size() && (*it)[port].is_object() ? &(*it)[port] : nullptr;
    return it->is_object() ? &*it : nullptr;
}

/* A number of the PHY's scenario (none: def). */
uint64_t phy_num(const json *p, const char *k, uint64_t def)
{
    return p ? scenario_num(*p, k, def) : def;
}

std::string hex_of(const std::vector<uint8_t> &b)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(b.size() * 2);
    for (uint8_t c : b) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

/* The image a PHY holds before anything was written: the version in its
 * first four bytes, and a last byte that makes all bytes XOR to 0. */
std::vector<uint8_t> default_image(uint32_t fw_ver)
{
    std::vector<uint8_t> img(DEFAULT_IMAGE_SIZE);
    uint8_t sum = 0;
    for (size_t i = 0; i + 1 < img.size(); i++) {
        img[i] = i < 4 ? static_cast<uint8_t>(fw_ver >> (8 * i)) : static_cast<uint8_t>(i * 7 + 3);
        sum ^= img[i];
    }
    img.back() = sum;
    return img;
}

uint32_t image_version(const std::vector<uint8_t> &img)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < img.size(); i++)
        v |= static_cast<uint32_t>(img[i]) << (8 * i);
    return v;
}

struct Phy {
    Adapter *adapter = nullptr;
    unsigned port = 0;
    const json *scenario = nullptr;
    bool present = false;
    uint32_t status = 1;

    /* What was written to this PHY, or null. */
    const json *saved() const
    {
        if (!adapter->settings.is_object())
            return nullptr;
        auto it = adapter->settings.find(key::phy_state);
        if (it == adapter->settings.end() || !it->is_object())
            return nullptr;
        auto mine = it->find(std::to_string(port));
        return mine != it->end() && mine->is_object() ? &*mine : nullptr;
    }
    uint64_t writes() const
    {
        const json *st = saved();
        return st ? st->value("writes", uint64_t{0}) : 0;
    }
    std::vector<uint8_t> image() const
    {
        std::vector<uint8_t> img;
        const json *st = saved();
        if (st && st->contains("image") && scenario_bytes((*st)["image"], img))
            return img;
        if (scenario && scenario->contains("image") && scenario_bytes((*scenario)["image"], img))
            return img;
        return default_image(static_cast<uint32_t>(phy_num(scenario, "fw_ver", DEFAULT_FW_VER)));
    }
    void store(const std::vector<uint8_t> &img)
    {
        const uint64_t n = writes() + 1;
        adapter->set_in(key::phy_state, std::to_string(port), json{{"image", {{"hex", hex_of(img)}}}, {"writes", n}});
    }
};

/* The PHY a request addresses (its instance is the port number), or status
 * EINVAL for a port the adapter does not have. */
bool addressed(Request &r, uint16_t instance, Phy &phy)
{
    Adapter &a = *r.fn->adapter;
    unsigned ports = a.nports;
    for (const Function *f : a.functions)
        ports = std::max(ports, static_cast<unsigned>(f->port) + 1);
    if (instance >= ports) {
        r.set_status(TVA_STATUS_EINVAL);
        return false;
    }
    phy.adapter = &a;
    phy.port = instance;
    phy.scenario = phy_scenario(a, instance);
    phy.status = static_cast<uint32_t>(phy_num(phy.scenario, "status", a.cna_capable ? 0 : 1));
    phy.present = phy.status != 1;
    return true;
}

/* The PHY of the addressed port, when it has one; else the status says why. */
bool present(Request &r, uint16_t instance, Phy &phy)
{
    if (!addressed(r, instance, phy))
        return false;
    if (!phy.present)
        r.set_status(TVA_STATUS_PHY_NOT_PRESENT);
    return phy.present;
}

void phy_get_attr(Request &r, tva_ioctl_phy_attr_t &p)
{
    Phy phy;
    if (!addressed(r, p.instance, phy))
        return;
    std::memset(&p.attr, 0, sizeof p.attr);
    p.attr.status = phy.status;
    if (!phy.present)
        return;
    std::vector<uint8_t> img = phy.image();
    p.attr.length = static_cast<uint32_t>(img.size());
    p.attr.fw_ver = image_version(img);
    /* The link words as the scenario gives them for a link that is up; a
     * link that is down keeps the abilities only. */
    bool up = link_up(*r.fn);
    p.attr.an_status = static_cast<uint32_t>(phy_num(phy.scenario, "an_status", 0x29)) & (up ? ~0u : ~0x20u);
    p.attr.pma_pmd_status = static_cast<uint32_t>(phy_num(phy.scenario, "pma_pmd_status", 0x2)) & (up ? ~0u : ~0x2u);
    p.attr.pma_pmd_signal = static_cast<uint32_t>(phy_num(phy.scenario, "pma_pmd_signal", 0x1)) & (up ? ~0u : ~0x1u);
    p.attr.pcs_status = static_cast<uint32_t>(phy_num(phy.scenario, "pcs_status", 0x2)) & (up ? ~0u : ~0x2u);
}

/* Counters: the scenario's "stats" values (by field name), a new speed
 * negotiation and equalizer training after each firmware write, CRC errors
 * that grow while the link is up. */
void phy_get_stats(Request &r, tva_ioctl_phy_stats_t &p)
{
    Phy phy;
    if (!present(r, p.instance, phy))
        return;
    const json *st = phy.scenario && phy.scenario->contains("stats") ? &(*phy.scenario)["stats"] : nullptr;
    auto base = [&](const char *k, uint64_t def) { return static_cast<uint32_t>(phy_num(st, k, def)); };
    uint32_t writes = static_cast<uint32_t>(phy.writes());
    const Traffic t = traffic(*r.fn);
    double grow = t.seconds_up * t.rate;
    tva_phy_stats_t &s = p.stats;
    std::memset(&s, 0, sizeof s);
    s.status = base("status", 0);
    s.link_breaks = base("link_breaks", 1);
    s.pma_pmd_fault = base("pma_pmd_fault", 0);
    s.pcs_fault = base("pcs_fault", 0);
    s.speed_neg = base("speed_neg", 1) + writes;
    s.tx_eq_training = base("tx_eq_training", 1) + writes;
    s.tx_eq_timeout = base("tx_eq_timeout", 0);
    s.crc_error = base("crc_error", 0) + static_cast<uint32_t>(grow / 60.0);
}

void phy_read(Request &r, tva_ioctl_phy_t &p)
{
    Phy phy;
    if (!present(r, p.instance, phy))
        return;
    uint8_t *data = r.data_area(sizeof p, offsetof(tva_ioctl_phy_t, buf_ptr), p.bufsz);
    if (!data && p.bufsz) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::vector<uint8_t> img = phy.image();
    size_t n = std::min<uint64_t>(p.bufsz, img.size());
    if (n)
        std::memcpy(data, img.data(), n);
    if (p.bufsz > n)
        std::memset(data + n, 0, static_cast<size_t>(p.bufsz - n));
    /* The length reported back; a quirky PHY reports more than it was asked. */
    p.bufsz = n + phy_num(phy.scenario, "read_extra", 0);
}

void phy_update(Request &r, tva_ioctl_phy_t &p)
{
    Phy phy;
    if (!present(r, p.instance, phy))
        return;
    if (p.bufsz == 0 || p.bufsz > MAX_IMAGE_SIZE) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    uint8_t *data = r.data_area(sizeof p, offsetof(tva_ioctl_phy_t, buf_ptr), p.bufsz);
    if (!data) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    /* A slow PHY: the write takes this long (the host waits with it). */
    if (uint64_t ms = phy_num(phy.scenario, "write_ms", 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (uint64_t st = phy_num(phy.scenario, "write_status", 0)) {
        p.status = static_cast<uint32_t>(st);
        return;
    }
    std::vector<uint8_t> img(data, data + p.bufsz);
    /* A PHY that keeps something else than it was sent. */
    if (phy.scenario && phy.scenario->value("write_corrupts", false))
        img.back() ^= 0x5a;
    phy.store(img);
}

TVASIM_HANDLER(PHY_GET_ATTR, phy_get_attr);
TVASIM_HANDLER(PHY_GET_STATS, phy_get_stats);
TVASIM_HANDLER(PHY_READ, phy_read);
TVASIM_HANDLER(PHY_UPDATE, phy_update);

} // namespace
} // namespace tvasim
