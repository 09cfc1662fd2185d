/* The function's LUN mask: the switch and the list of at most 16
 * (initiator, target, LUN) entries the firmware keeps, and which LUNs it
 * lets the host see.
 *
 * Scenario function key (the live settings, which win, have the same form):
 *   "lunmask": { "enabled": true,             // or "status": 255 (never set up)
 *                "entries": [ { "lpwwn": "10:00:..", "rpwwn": "50:06:..",
 *                               "lun": 2,      // or "0001-0000-0000-0000" (8 bytes)
 *                               "active": true } ] }
 * A function without one answers "disabled" with an empty list. */
#include <cstdio>

#include "sim.h"
#include "tvasim.h"

namespace tvasim {

namespace {

// The in-memory form of a function's "lunmask" key. load builds it afresh for each request and
// save writes it back, so nothing is kept between requests; the status starts as disabled and the
// list starts zeroed.
struct Mask {
    uint8_t status = TVA_LUNMASK_DISABLED;
    tva_lun_mask_t list[TVA_LUNMASK_MAX] = {};
};

// Zeroes all 8 bytes, then fills them. A number n goes into the first two bytes, high byte first:
// lun 2 gives 00 02 and six zeros. A string is read as four dash-separated groups of two hex
// bytes, and groups sscanf cannot match stay 0. Any other JSON type leaves the LUN all zero.
void lun_bytes(const json &v, uint8_t *lun)
{
    std::memset(lun, 0, 8);
    if (v.is_number_unsigned()) {
        const uint32_t n = v.get<uint32_t>();
        lun[0] = static_cast<uint8_t>(n >> 8);
        lun[1] = static_cast<uint8_t>(n);
    } else if (v.is_string()) {
        unsigned b[8] = {};
        std::sscanf(v.get<std::string>().c_str(), "%2x%2x-%2x%2x-%2x%2x-%2x%2x", &b[0], &b[1], &b[2], &b[3],
                    &b[4], &b[5], &b[6], &b[7]);
        for (int i = 0; i < 8; i++)
            lun[i] = static_cast<uint8_t>(b[i]);
    }
}

// Writes the string form that lun_bytes reads back, so a saved LUN survives load unchanged. The
// formatted text is 19 characters plus the terminator, which fits in 24.
std::string lun_text(const uint8_t *l)
{
    char b[24];
    std::snprintf(b, sizeof b, "%02x%02x-%02x%02x-%02x%02x-%02x%02x", l[0], l[1], l[2], l[3], l[4], l[5], l[6],
                  l[7]);
    return b;
}

// A missing or non-object key gives a disabled mask with an empty list. The first non-object entry
// ends the scan, as does reaching TVA_LUNMASK_MAX, so later entries are dropped. A WWN that fails
// to parse stays 0, and "active" defaults to true.
Mask load(const Function &f)
{
    Mask m;
    const json *cfg = f.find(key::lunmask);
    if (!cfg || !cfg->is_object())
        return m;
    if (cfg->value("enabled", false))
        m.status = TVA_LUNMASK_ENABLED;
    // Read after "enabled", so an explicit status such as 255 overrides the switch.
    if (auto s = cfg->find("status"); s != cfg->end() && s->is_number_unsigned())
        m.status = static_cast<uint8_t>(s->get<unsigned>());
    auto it = cfg->find("entries");
    if (it == cfg->end() || !it->is_array())
        return m;
    size_t n = 0;
    for (const json &e : *it) {
        if (n == TVA_LUNMASK_MAX || !e.is_object())
            break;
        tva_lun_mask_t &x = m.list[n++];
        Wwn w{};
        if (parse_wwn(e.value("lpwwn", std::string()), w))
            x.lp_wwn = to_wwn_t(w);
        w = {};
        if (parse_wwn(e.value("rpwwn", std::string()), w))
            x.rp_wwn = to_wwn_t(w);
        if (auto l = e.find("lun"); l != e.end())
            lun_bytes(*l, x.lun);
        x.state = e.value("active", true) ? TVA_LUNMASK_ENTRY_ACTIVE : 0;
    }
    return m;
}

// Writes only active entries, so free slots are squeezed out and entries can change position on
// the next load. "status" is written only for a value other than enabled or disabled, and load
// then applies it after "enabled".
void save(Function &f, const Mask &m)
{
    json entries = json::array();
    for (const tva_lun_mask_t &x : m.list) {
        if (x.state != TVA_LUNMASK_ENTRY_ACTIVE)
            continue;
        entries.push_back({{"lpwwn", wwn_str(from_wwn_t(x.lp_wwn))},
                           {"rpwwn", wwn_str(from_wwn_t(x.rp_wwn))},
                           {"lun", lun_text(x.lun)}});
    }
    json cfg = {{"enabled", m.status == TVA_LUNMASK_ENABLED}, {"entries", entries}};
    if (m.status != TVA_LUNMASK_ENABLED && m.status != TVA_LUNMASK_DISABLED)
        cfg["status"] = m.status;
    f.set(key::lunmask, cfg);
}

/* The logical ports of the function: its base port and its virtual ports. */
bool own_lport(const Function &f, wwn_t w)
{
    if (w == to_wwn_t(f.pwwn))
        return true;
    for (const Vport &v : f.vports)
        if (w == to_wwn_t(v.pwwn))
            return true;
    return false;
}

// Only active slots match, and all 8 LUN bytes must be equal, so a numeric 2 and
// "0002-0000-0000-0000" match each other.
tva_lun_mask_t *find_entry(Mask &m, const tva_ioctl_fcpim_lunmask_t &p)
{
    for (tva_lun_mask_t &x : m.list)
        if (x.state == TVA_LUNMASK_ENTRY_ACTIVE && x.lp_wwn == p.pwwn && x.rp_wwn == p.rpwwn &&
            std::memcmp(x.lun, p.lun, 8) == 0)
            return &x;
    return nullptr;
}

// Copies every slot, inactive ones included, with their state left as loaded.
void lunmask_query(Request &r, tva_ioctl_fcpim_lunmask_query_t &p)
{
    const Mask m = load(*r.fn);
    std::memset(&p.lun_mask, 0, sizeof(p.lun_mask));
    p.lun_mask.status = m.status;
    std::memcpy(p.lun_mask.lun_list, m.list, sizeof(m.list));
}

void set_status(Function &f, uint8_t status)
{
    Mask m = load(f);
    m.status = status;
    save(f, m);
}

void lunmask_enable(Request &r, tva_ioctl_gen_t &)
{
    set_status(*r.fn, TVA_LUNMASK_ENABLED);
}

void lunmask_disable(Request &r, tva_ioctl_gen_t &)
{
    set_status(*r.fn, TVA_LUNMASK_DISABLED);
}

// Empties the list but keeps the status, so an enabled mask stays enabled and then hides every LUN
// except 0.
void lunmask_clear(Request &r, tva_ioctl_gen_t &)
{
    Mask m = load(*r.fn);
    std::memset(m.list, 0, sizeof(m.list));
    save(*r.fn, m);
}

/* An initiator of 0 is the base port; the driver says which it took. */
bool check_lport(Request &r, tva_ioctl_fcpim_lunmask_t &p)
{
    if (p.pwwn == 0)
        p.pwwn = to_wwn_t(r.fn->pwwn);
    if (!own_lport(*r.fn, p.pwwn)) {
        p.status = TVA_STATUS_UNKNOWN_LWWN;
        return false;
    }
    return true;
}

// check_lport may have replaced an initiator of 0 with the base port before the duplicate check.
// The first inactive slot is reused.
void lunmask_add(Request &r, tva_ioctl_fcpim_lunmask_t &p)
{
    if (!check_lport(r, p))
        return;
    Mask m = load(*r.fn);
    if (find_entry(m, p)) {
        p.status = TVA_STATUS_ENTRY_EXISTS;
        return;
    }
    for (tva_lun_mask_t &x : m.list) {
        if (x.state == TVA_LUNMASK_ENTRY_ACTIVE)
            continue;
        x = {};
        x.lp_wwn = p.pwwn;
        x.rp_wwn = p.rpwwn;
        std::memcpy(x.lun, p.lun, 8);
        x.state = TVA_LUNMASK_ENTRY_ACTIVE;
        save(*r.fn, m);
        return;
    }
    p.status = TVA_STATUS_MAX_ENTRY_REACHED;
}

void lunmask_delete(Request &r, tva_ioctl_fcpim_lunmask_t &p)
{
    if (!check_lport(r, p))
        return;
    Mask m = load(*r.fn);
    tva_lun_mask_t *x = find_entry(m, p);
    if (!x) {
        p.status = TVA_STATUS_ENTRY_NOT_EXISTS;
        return;
    }
    *x = {};
    save(*r.fn, m);
}

TVASIM_HANDLER(FCPIM_LUNMASK_QUERY, lunmask_query);
TVASIM_HANDLER(FCPIM_LUNMASK_ENABLE, lunmask_enable);
TVASIM_HANDLER(FCPIM_LUNMASK_DISABLE, lunmask_disable);
TVASIM_HANDLER(FCPIM_LUNMASK_ADD, lunmask_add);
TVASIM_HANDLER(FCPIM_LUNMASK_DELETE, lunmask_delete);
TVASIM_HANDLER(FCPIM_LUNMASK_CLEAR, lunmask_clear);

} // namespace

// LUN 0 is always visible, and so is every LUN while the mask is not enabled. An entry's LUN is
// read from its first two bytes with the top two bits cleared: bytes 40 05 give 0x00*256+5 = 5.
// The entry's initiator must still be one of the function's ports, so an entry whose initiator is
// not among them exposes nothing.
bool lun_exposed(const Function &f, const RemotePort &r, const Lun &l)
{
    const Mask m = load(f);
    if (m.status != TVA_LUNMASK_ENABLED || l.lun == 0)
        return true;
    for (const tva_lun_mask_t &x : m.list)
        if (x.state == TVA_LUNMASK_ENTRY_ACTIVE && x.rp_wwn == to_wwn_t(r.pwwn) &&
            (x.lun[0] & 0x3f) * 256u + x.lun[1] == l.lun && own_lport(f, x.lp_wwn))
            return true;
    return false;
}

} // namespace tvasim
