/* The SAN behind the adapters: what the fabric and the remote ports answer
 * to the ELS and common-transport (FC-GS) exchanges the host sends through
 * its bsg nodes (name server, fabric configuration server, fabric
 * controller, N_Ports), link events, and the traffic counters of the
 * host's ports. */
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <deque>

#include "sim.h"

namespace tvasim {

/* ---- lookups --------------------------------------------------------------- */

SanPort *San::port_by_pwwn(const Wwn &w)
{
    // Linear search; the first port with this name wins.
    for (auto &p : ports)
        if (p->pwwn == w)
            return p.get();
    return nullptr;
}

// Returns the switch's index in switches, or -1 when no switch has that domain.
int San::switch_by_domain(int domain) const
{
    for (size_t i = 0; i < switches.size(); ++i)
        if (switches[i].domain == domain)
            return int(i);
    return -1;
}

// A port always counts as zoned with itself. Otherwise both names must appear in one common zone.
bool San::zoned_together(const Wwn &a, const Wwn &b) const
{
    if (a == b)
        return true;
    for (auto &z : zones)
        if (std::find(z.begin(), z.end(), a) != z.end() && std::find(z.begin(), z.end(), b) != z.end())
            return true;
    return false;
}

NsEntry *San::ns_by_fcid(uint32_t fcid)
{
    for (auto &e : ns)
        if (e.fcid == fcid)
            return &e;
    return nullptr;
}

NsEntry *San::ns_by_pwwn(const Wwn &w)
{
    for (auto &e : ns)
        if (e.pwwn == w)
            return &e;
    return nullptr;
}

namespace {

// Grows the vector when needed. put_id below does not grow it, so its caller must already have
// room for three bytes.
void put_wwn(std::vector<uint8_t> &a, size_t off, const Wwn &w)
{
    if (a.size() < off + 8)
        a.resize(off + 8, 0);
    std::memcpy(&a[off], w.data(), 8);
}
void put_id(std::vector<uint8_t> &a, size_t off, uint32_t id)
{
    a[off] = uint8_t(id >> 16);
    a[off + 1] = uint8_t(id >> 8);
    a[off + 2] = uint8_t(id);
}

// The well-known 24-bit addresses that els and ct route to the fabric's own services.
constexpr uint32_t FABRIC_CONTROLLER = 0xfffffd, FPORT = 0xfffffe, DIRECTORY = 0xfffffc, MGMT_SERVER = 0xfffffa;

/* RPSC speed bits */
uint16_t speed_bits(uint32_t gbit)
{
    // Unknown speeds, such as 12, give 0. The bits are not ordered by speed: 10 Gbit is 0x1000,
    // above 8 Gbit's 0x0800.
    switch (gbit) {
    case 1: return 0x8000;
    case 2: return 0x4000;
    case 4: return 0x2000;
    case 10: return 0x1000;
    case 8: return 0x0800;
    case 16: return 0x0400;
    case 32: return 0x0200;
    }
    return 0;
}

uint32_t fn_speed(const Function &f)
{
    // An FC function reports its adapter's max_speed, or 8 when that is 0. Every other type
    // reports 10.
    return f.type == FnType::FC ? (f.adapter->max_speed ? f.adapter->max_speed : 8u) : 10u;
}

bool fn_link_up(const Function &f)
{
    // down_since is negative while the link is up and holds the uptime of the outage's start while
    // it is down.
    return f.down_since < 0;
}

/* ---- ELS -------------------------------------------------------------------- */

constexpr uint8_t LS_RJT = 0x01, LS_ACC = 0x02;
constexpr uint8_t ELS_PLOGI = 0x03, ELS_LOGO = 0x05, ELS_RLS = 0x0f, ELS_ECHO = 0x10, ELS_PRLI = 0x20,
                  ELS_ADISC = 0x52, ELS_RPSC = 0x7d, ELS_RNID = 0x78, ELS_LINK_BEACON = 0x81;

// The 8-byte reject carries the reason code in byte 5 and the explanation in byte 6.
std::vector<uint8_t> ls_rjt(uint8_t reason, uint8_t expl)
{
    return {LS_RJT, 0, 0, 0, 0, reason, expl, 0};
}

/* Who answers an ELS: a port of the SAN, or one of the host's own ports
 * (another initiator in the same zone). */
struct Peer {
    // These defaults stand for a host port acting as peer, since find_peer sets neither maxframe
    // nor the echo flags for one. An echo of true means ECHO is answered.
    Wwn pwwn{}, nwwn{};
    uint32_t fcid = 0;
    uint16_t maxframe = 2048;
    uint32_t speed = 8;
    bool target = false, initiator = false, echo = true, echo_silent = false;
    std::string vendor;
};

std::vector<uint8_t> service_params(const Peer &p)
{
    // The 116-byte PLOGI accept holds common service parameters in bytes 4-19, the port and node
    // names at 20 and 28, and the class 3 parameters from byte 68.
    std::vector<uint8_t> a(116, 0);
    a[0] = LS_ACC;
    a[4] = 0x20, a[5] = 0x20;     /* FC-PH version */
    a[6] = 0x00, a[7] = 0x10;     /* buffer-to-buffer credit */
    a[8] = 0x88, a[9] = 0x00;     /* continuously increasing offset, N_Port */
    be16(&a[10], p.maxframe);     /* receive data field size */
    be16(&a[12], 0x00ff);         /* concurrent sequences */
    be16(&a[14], 0x0002);         /* relative offset by category */
    be32(&a[16], 2000);           /* E_D_TOV */
    put_wwn(a, 20, p.pwwn);
    put_wwn(a, 28, p.nwwn);
    a[68] = 0x80;                 /* class 3 valid */
    be16(&a[76], p.maxframe);
    be16(&a[80], 0x00ff);
    return a;
}

/* Link error status block of a host port (RLS to its fabric port). */
void lesb(std::vector<uint8_t> &a, const Traffic &t)
{
    // The reply grows to 28 bytes, holding six big-endian counters from byte 4, each cut to 32
    // bits.
    a.resize(28, 0);
    be32(&a[4], uint32_t(t.link_failures));
    be32(&a[8], uint32_t(t.loss_of_sync));
    be32(&a[12], uint32_t(t.loss_of_signal));
    be32(&a[16], uint32_t(t.prim_seq_errors));
    be32(&a[20], uint32_t(t.invalid_tx_words));
    be32(&a[24], uint32_t(t.invalid_crcs));
}

/* How long an ELS waits for its answer: 2 x R_A_TOV. */
constexpr double ELS_TIMEOUT_S = 20.0;

std::vector<uint8_t> els_to_port(FcExchange &x, const Peer &p)
{
    // Every reply starts as a 4-byte accept that the cases below extend or replace.
    const uint8_t cmd = x.req[0];
    std::vector<uint8_t> a(4, 0);
    a[0] = LS_ACC;
    switch (cmd) {
    case ELS_ECHO:
        if (p.echo_silent) {
            /* no answer: the driver gives up after the ELS time-out */
            hardware_time(ELS_TIMEOUT_S);
            x.status = TVA_STATUS_ETIMER;
            return {};
        }
        if (!p.echo)
            return ls_rjt(0x0b, 0x00);
        // ECHO sends the request's own payload back, with only its first word replaced by the
        // accept.
        a.assign(x.req, x.req + x.req_len);
        a[0] = LS_ACC;
        a[1] = a[2] = a[3] = 0;
        return a;
    case ELS_PLOGI:
        return service_params(p);
    case ELS_LOGO:
        return a;
    case ELS_PRLI: {
        a = {LS_ACC, 0x10, 0x00, 0x14}; /* page length 16, payload 20 */
        a.resize(20, 0);
        a[4] = 0x08;                    /* FCP */
        a[6] = 0x21;                    /* image pair established, request executed */
        a[19] = uint8_t((p.target ? 0x10 : 0) | (p.initiator ? 0x20 : 0) | 0x02); /* read XFER_RDY disabled */
        return a;
    }
    case ELS_ADISC:
        a.resize(28, 0);
        // ADISC puts the port id at bytes 5-7 and again at 25-27, with the port and node names at
        // 8 and 16.
        put_id(a, 5, p.fcid);           /* hard address */
        put_wwn(a, 8, p.pwwn);
        put_wwn(a, 16, p.nwwn);
        put_id(a, 25, p.fcid);
        return a;
    case ELS_RLS: {
        /* a target's link has been clean but for a few words */
        Traffic t;
        // One invalid word per hour of host uptime, all other counters 0. For example, 7300 s of
        // uptime gives 2.
        t.invalid_tx_words = uint64_t(host().uptime() / 3600.0);
        lesb(a, t);
        return a;
    }
    case ELS_RPSC:
        a = {LS_ACC, 0, 0, 1};
        a.resize(8, 0);
        // The capability word holds the peer's speed plus 4 Gbit when it is 8 or faster, and 8
        // Gbit when it is 16 or faster. For example, speed 16 gives 0x0400|0x2000|0x0800 = 0x2c00
        // as capability and 0x0400 as current.
        be16(&a[4], speed_bits(p.speed) | (p.speed >= 8 ? speed_bits(4) : 0) | (p.speed >= 16 ? speed_bits(8) : 0));
        be16(&a[6], speed_bits(p.speed));
        return a;
    case ELS_RNID: {
        /* common identification data; the general topology format (0xdf)
         * adds the specific data, any other format gets the common part */
        uint8_t fmt = x.req_len > 4 ? x.req[4] : 0;
        bool topo = fmt == 0xdf;
        a.assign(topo ? 76 : 24, 0);
        a[0] = LS_ACC;
        a[4] = topo ? 0xdf : 0x00;
        a[5] = 16;
        a[7] = topo ? 52 : 0;
        put_wwn(a, 8, p.pwwn);
        put_wwn(a, 16, p.nwwn);
        if (topo) {
            // The vendor field is 16 bytes; a longer vendor is cut and a shorter one stays
            // zero-padded.
            std::string v = p.vendor.substr(0, 16);
            std::memcpy(&a[24], v.data(), v.size());
            be32(&a[40], p.target ? 0x0a : 0x07); /* associated type: storage subsystem / host */
            be32(&a[44], (p.fcid >> 8) & 0xff);   /* physical port number */
            be32(&a[48], 1);                      /* attached nodes */
            a[52] = 0x80;                         /* node management: IP/UDP/SNMP */
        }
        return a;
    }
    default:
        return ls_rjt(0x0b, 0x00); /* command not supported */
    }
}

/* The ELS a host port sends to the fabric's well-known addresses. */
std::vector<uint8_t> els_to_fabric(FcExchange &x)
{
    Function &f = *x.fn;
    San &san = host().san;
    const uint8_t cmd = x.req[0];
    // The lock is held for the whole answer, including els_to_port and its beacon state. The
    // caller els only gets here when f.sw is valid.
    std::lock_guard<std::mutex> g(host().lock);
    Switch &sw = san.switches[size_t(f.sw)];
    Peer fab;
    fab.pwwn = sw.wwn;
    // The F_Port's name is the switch's WWN with byte 0 set to 0x20 and byte 1 set to the switch
    // port.
    fab.pwwn[0] = 0x20; /* the F_Port's name */
    fab.pwwn[1] = uint8_t(f.swport);
    fab.nwwn = sw.wwn;
    fab.fcid = x.did;
    fab.speed = fn_speed(f);
    fab.vendor = "TVASIM SWITCH";
    // Each switch has a single beacon owner. For example, once A beacons, B's "on" is rejected,
    // and B's "off" is accepted but leaves A's beacon on.
    if (cmd == ELS_LINK_BEACON && x.did == FABRIC_CONTROLLER) {
        if (x.req_len < 12)
            return ls_rjt(0x03, 0x2d); /* logical error, invalid payload length */
        if (!sw.beacon)
            return ls_rjt(0x0b, 0x2c);
        // A scenario's beacon_reject object forces the reject, with reason 0x05 and explanation 0
        // as defaults.
        if (auto rj = sw.raw.find("beacon_reject"); rj != sw.raw.end() && rj->is_object())
            return ls_rjt(rj->value("reason", uint8_t(0x05)), rj->value("expl", uint8_t(0x00)));
        bool on = get_be32(x.req + 4) == 1;
        if (on && sw.beacon_fcid && sw.beacon_fcid != f.fcid)
            return ls_rjt(0x09, 0x19); /* one beacon per switch */
        sw.beacon_fcid = on ? f.fcid : (sw.beacon_fcid == f.fcid ? 0 : sw.beacon_fcid);
        return {LS_ACC, 0, 0, 0};
    }
    if (cmd == ELS_RLS) {
        // RLS to the fabric reports the host port's own link counters as traffic() computes them.
        std::vector<uint8_t> a(4, 0);
        a[0] = LS_ACC;
        lesb(a, traffic(f));
        return a;
    }
    // These commands are answered as the F_Port would answer them. PRLI and anything else not
    // listed is rejected as unsupported.
    if (cmd == ELS_PLOGI || cmd == ELS_LOGO || cmd == ELS_ECHO || cmd == ELS_RNID || cmd == ELS_RPSC ||
        cmd == ELS_ADISC)
        return els_to_port(x, fab);
    return ls_rjt(0x0b, 0x00);
}

long put_rsp(FcExchange &x, const std::vector<uint8_t> &a)
{
    // The answer is truncated to the caller's buffer. The return value is the number of bytes
    // actually copied.
    size_t n = std::min(a.size(), x.rsp_len);
    if (n)
        std::memcpy(x.rsp, a.data(), n);
    return static_cast<long>(n);
}

/* The peer an N_Port id names, as the sending port may reach it: the SAN's
 * port or another host port in its zone, online, on its fabric. */
bool find_peer(Function &f, uint32_t did, Peer &out)
{
    // Known remote ports come first. A match that is offline ends the search with false, without
    // looking at the host's other ports.
    for (auto &r : f.rports)
        if (r.fcid == did && r.port) {
            if (!r.online)
                return false;
            const SanPort &p = *r.port;
            out.pwwn = p.pwwn;
            out.nwwn = p.nwwn;
            out.fcid = p.fcid;
            out.maxframe = p.maxframe;
            out.speed = p.speed;
            out.target = p.target_role;
            out.initiator = p.initiator_role;
            out.echo = p.echo;
            out.echo_silent = p.echo_silent;
            out.vendor = "TELVARN EMUARRAY";
            return true;
        }
    // Another host port is reachable only through a switch on the same fabric, in a common zone,
    // and with its name-server entry online.
    if (f.sw < 0)
        return false;
    San &san = host().san;
    std::lock_guard<std::mutex> g(host().lock);
    for (auto &o : host().functions) {
        if (o.get() == &f || o->fcid != did || o->sw < 0 ||
            san.switches[size_t(o->sw)].fabric != san.switches[size_t(f.sw)].fabric ||
            !san.zoned_together(f.pwwn, o->pwwn))
            continue;
        NsEntry *e = san.ns_by_fcid(did);
        if (!e || !e->online)
            return false;
        out.pwwn = o->pwwn;
        out.nwwn = o->nwwn;
        out.fcid = o->fcid;
        out.speed = fn_speed(*o);
        out.initiator = true;
        out.vendor = "TELVARN";
        return true;
    }
    return false;
}

long els(FcExchange &x, RemotePort *r)
{
    if (x.req_len < 4 || !x.rsp_len)
        return -EINVAL;
    Function &f = *x.fn;
    std::vector<uint8_t> a;
    // Well-known addresses are 0xffff00-0xffffff. Only the controller, F_Port and directory answer
    // ELS here; the management server and the others get "no such N_Port".
    const bool wellknown = (x.did & 0xffff00) == 0xffff00;
    Peer p;
    if (!r && wellknown) {
        if (f.sw < 0 || (x.did != FABRIC_CONTROLLER && x.did != FPORT && x.did != DIRECTORY))
            a = ls_rjt(0x09, 0x1f); /* no such N_Port */
        else
            a = els_to_fabric(x);
    } else if (find_peer(f, r ? r->fcid : x.did, p)) {
        a = els_to_port(x, p);
    } else {
        a = ls_rjt(0x09, 0x1f);
    }
    // Every ELS counts as one control exchange, rejects and empty time-outs included.
    count_exchange(f, x.req_len, a.size(), 0);
    return put_rsp(x, a);
}

/* ---- common transport: name server and fabric configuration server ---------- */

struct Ct {
    std::vector<uint8_t> a;
    // The response header copies the request's first 8 bytes; bytes 8-15 start cleared and get the
    // response code and reject fields.
    explicit Ct(const uint8_t *req) : a(req, req + 16)
    {
        std::memset(&a[8], 0, 8);
    }
    void accept() { be16(&a[8], 0x8002); }
    void reject(uint8_t reason, uint8_t expl)
    {
        a.resize(16);
        be16(&a[8], 0x8001);
        a[13] = reason;
        a[14] = expl;
    }
};

constexpr uint8_t CT_UNABLE = 0x09, CT_NOT_SUPPORTED = 0x0b, CT_INVALID_SIZE = 0x04;

/* Name-server entries the sender may see: online, on its fabric, in a
 * common zone (its own included). host().lock. */
bool visible(const Function &f, const NsEntry &e)
{
    // The caller must hold host().lock. Both e.sw and f.sw index switches, so both must be valid.
    San &san = host().san;
    return e.online && san.switches[size_t(e.sw)].fabric == san.switches[size_t(f.sw)].fabric &&
           san.zoned_together(f.pwwn, e.pwwn);
}

void name_server(const FcExchange &x, Ct &ct, uint32_t code)
{
    Function &f = *x.fn;
    San &san = host().san;
    const uint8_t *pl = x.req + 16;
    // This cannot underflow, because ct only gets here with req_len of at least 16.
    const size_t pl_len = x.req_len - 16;
    // A payload shorter than the command needs gets the invalid-size reject, and the handler
    // stops.
    auto need = [&](size_t n) {
        if (pl_len >= n)
            return true;
        ct.reject(CT_INVALID_SIZE, 0x00);
        return false;
    };
    std::lock_guard<std::mutex> g(host().lock);
    // The sender's own entry, looked up by its current port id; the registrations below only
    // accept that entry.
    NsEntry *self = san.ns_by_fcid(f.fcid);
    auto by_id = [&](uint32_t id) -> NsEntry * {
        NsEntry *e = san.ns_by_fcid(id);
        return e && visible(f, *e) ? e : nullptr;
    };
    std::vector<uint8_t> &a = ct.a;
    switch (code) {
    case 0x0171:   /* GID_FT */
    case 0x0172:   /* GPN_FT */
    case 0x01a1: { /* GID_PT */
        if (!need(4))
            return;
        std::vector<NsEntry *> hits;
        for (auto &e : san.ns) {
            if (!visible(f, e))
                continue;
            // GID_PT takes a port type of 0x01 or 0x7f in pl[0] and matches no entry for any other
            // value. The FT queries test the bit for FC-4 type pl[3] in eight big-endian words.
            // For example, type 8 gives byte 0*4+3-1 = 2, bit 0.
            if (code == 0x01a1 ? (pl[0] != 0x01 && pl[0] != 0x7f)
                               : !(e.fc4_types[(pl[3] / 32) * 4 + 3 - (pl[3] % 32) / 8] & (1u << (pl[3] % 8))))
                continue;
            hits.push_back(&e);
        }
        if (hits.empty()) {
            ct.reject(CT_UNABLE, code == 0x01a1 ? 0x0a : 0x07); /* port types / FC-4 types not registered */
            return;
        }
        ct.accept();
        for (size_t i = 0; i < hits.size(); ++i) {
            // The control byte of the last entry gets 0x80 to end the list.
            a.push_back(i + 1 == hits.size() ? 0x80 : 0);
            a.push_back(uint8_t(hits[i]->fcid >> 16));
            a.push_back(uint8_t(hits[i]->fcid >> 8));
            a.push_back(uint8_t(hits[i]->fcid));
            // Each GPN_FT entry is 16 bytes: the port id word, 4 reserved bytes, then the port
            // name.
            if (code == 0x0172) {
                a.insert(a.end(), 4, 0);
                a.insert(a.end(), hits[i]->pwwn.begin(), hits[i]->pwwn.end());
            }
        }
        return;
    }
    case 0x0112:   /* GPN_ID */
    case 0x0113:   /* GNN_ID */
    case 0x0117:   /* GFT_ID */
    case 0x0118:   /* GSPN_ID */
    case 0x011f: { /* GFF_ID */
        if (!need(4))
            return;
        NsEntry *e = by_id(get_be24(pl + 1));
        if (!e) {
            ct.reject(CT_UNABLE, 0x01); /* port id not registered */
            return;
        }
        if (code == 0x0118 && e->spn.empty()) {
            ct.reject(CT_UNABLE, 0x08);
            return;
        }
        ct.accept();
        if (code == 0x0112 || code == 0x0113) {
            const Wwn &w = code == 0x0112 ? e->pwwn : e->nwwn;
            a.insert(a.end(), w.begin(), w.end());
        } else if (code == 0x0117) {
            a.insert(a.end(), e->fc4_types, e->fc4_types + 32);
        } else if (code == 0x0118) {
            // The name is capped at 255 bytes because its length travels in a single byte.
            size_t n = std::min<size_t>(e->spn.size(), 255);
            /* quirk: a length byte that claims more than the name sent */
            const SanPort *sp = host().san.port_by_pwwn(e->pwwn);
            const bool claim = sp && sp->raw.is_object() && sp->raw.contains("spn_length") &&
                               sp->raw["spn_length"].is_number_unsigned();
            // With spn_length set, the length byte says that value, capped at 255, while only n
            // name bytes follow.
            a.push_back(claim ? uint8_t(std::min<unsigned>(sp->raw["spn_length"].get<unsigned>(), 255)) : uint8_t(n));
            a.insert(a.end(), e->spn.begin(), e->spn.begin() + long(n));
        } else {
            std::vector<uint8_t> ff(128, 0);
            ff[7] = e->fc4_features; /* FCP (type 8): word 1, lowest 4 bits */
            a.insert(a.end(), ff.begin(), ff.end());
        }
        return;
    }
    case 0x0121:   /* GID_PN */
    case 0x0139: { /* GSNN_NN */
        if (!need(8))
            return;
        Wwn w;
        std::memcpy(w.data(), pl, 8);
        NsEntry *e = nullptr;
        // When several visible entries share the name, the last one wins.
        for (auto &c : san.ns)
            if ((code == 0x0121 ? c.pwwn : c.nwwn) == w && visible(f, c))
                e = &c;
        if (!e) {
            ct.reject(CT_UNABLE, code == 0x0121 ? 0x02 : 0x03);
            return;
        }
        if (code == 0x0139 && e->snn.empty()) {
            ct.reject(CT_UNABLE, 0x09);
            return;
        }
        ct.accept();
        if (code == 0x0121) {
            a.push_back(0);
            a.push_back(uint8_t(e->fcid >> 16));
            a.push_back(uint8_t(e->fcid >> 8));
            a.push_back(uint8_t(e->fcid));
        } else {
            size_t n = std::min<size_t>(e->snn.size(), 255);
            a.push_back(uint8_t(n));
            a.insert(a.end(), e->snn.begin(), e->snn.begin() + long(n));
        }
        return;
    }
    /* registrations: a port registers itself only */
    case 0x0217:   /* RFT_ID */
    case 0x0218:   /* RSPN_ID */
    case 0x021f: { /* RFF_ID */
        if (!need(code == 0x0217 ? 36 : code == 0x0218 ? 5 : 8))
            return;
        // A registration must name the sender's own port id, and the sender must have a
        // name-server entry.
        if (!self || get_be24(pl + 1) != f.fcid) {
            ct.reject(CT_UNABLE, 0x11); /* unacceptable port identifier */
            return;
        }
        if (code == 0x0217) {
            std::memcpy(self->fc4_types, pl + 4, 32);
        } else if (code == 0x0218) {
            // The stored name is clipped to the bytes actually sent. For example, a length byte of
            // 40 with pl_len 20 stores 15 bytes.
            size_t n = std::min<size_t>(pl[4], pl_len - 5);
            self->spn.assign(reinterpret_cast<const char *>(pl + 5), n);
        } else if (pl[7] == 0x08) {
            self->fc4_features = pl[6];
        }
        ct.accept();
        return;
    }
    case 0x0239: { /* RSNN_NN */
        if (!need(9))
            return;
        Wwn w;
        std::memcpy(w.data(), pl, 8);
        if (!self || w != self->nwwn) {
            ct.reject(CT_UNABLE, 0x03); /* node name not registered */
            return;
        }
        size_t n = std::min<size_t>(pl[8], pl_len - 9);
        std::string name(reinterpret_cast<const char *>(pl + 9), n);
        // Every entry with this node name takes the new name, so all ports of one node show it.
        for (auto &e : san.ns)
            if (e.nwwn == w)
                e.snn = name;
        ct.accept();
        return;
    }
    default:
        ct.reject(CT_NOT_SUPPORTED, 0x00);
    }
}

/* Switch path from switch a to switch b over the ISLs: the ISLs in order
 * (as indexes with direction), empty when a == b; false when none. */
struct Hop {
    int sw, in_port, out_port;
};
// A breadth-first search over the ISLs, where prev is -2 for unvisited and -1 for the start. Hops
// are appended to out and out is not cleared. The same switch at both ends gives one hop with the
// two given ports. For example, sw0 port 3 to sw1 port 5 over ISL 0:10-1:12 gives {0,3,10} and
// {1,12,5}.
bool route(int from_sw, int from_port, int to_sw, int to_port, std::vector<Hop> &out)
{
    San &san = host().san;
    std::vector<int> prev(san.switches.size(), -2), via(san.switches.size(), -1);
    std::deque<int> q{from_sw};
    prev[size_t(from_sw)] = -1;
    while (!q.empty()) {
        int s = q.front();
        q.pop_front();
        for (size_t i = 0; i < san.isls.size(); ++i) {
            const auto &l = san.isls[i];
            int n = l.a == s ? l.b : l.b == s ? l.a : -1;
            if (n < 0 || prev[size_t(n)] != -2)
                continue;
            prev[size_t(n)] = s;
            via[size_t(n)] = int(i);
            q.push_back(n);
        }
    }
    if (prev[size_t(to_sw)] == -2)
        return false;
    std::vector<int> chain;
    // Walks back from the destination through prev and inserts at the front, so chain runs from
    // start to end.
    for (int s = to_sw; s != -1; s = prev[size_t(s)])
        chain.insert(chain.begin(), s);
    int in = from_port;
    for (size_t k = 0; k < chain.size(); ++k) {
        int s = chain[k], out_p = to_port;
        if (k + 1 < chain.size()) {
            // via of the next switch is the ISL that reached it. Its near port is this hop's exit,
            // and its far port is the next hop's entry.
            const auto &l = san.isls[size_t(via[size_t(chain[k + 1])])];
            out_p = l.a == s ? l.a_port : l.b_port;
            out.push_back({s, in, out_p});
            in = l.a == s ? l.b_port : l.a_port;
        } else {
            out.push_back({s, in, out_p});
        }
    }
    return true;
}

/* FC ping (0x0401) and trace route (0x0400) of the fabric configuration
 * server: the switch pings the destination port; the trace lists the
 * switches of the path there and back. */
void config_server(const FcExchange &x, Ct &ct, uint32_t code)
{
    Function &f = *x.fn;
    San &san = host().san;
    const uint8_t *pl = x.req + 16;
    const size_t pl_len = x.req_len - 16;
    std::vector<uint8_t> &a = ct.a;
    // A ping payload holds the destination name at 8 and the token at 16-19. A trace payload holds
    // the source at 8, the destination at 20 and the token at 28-31.
    if ((code == 0x0401 && pl_len < 20) || (code == 0x0400 && pl_len < 32)) {
        ct.reject(CT_INVALID_SIZE, 0x00);
        return;
    }
    std::lock_guard<std::mutex> g(host().lock);
    /* a switch may answer with a token other than the one asked */
    const json &own = san.switches[size_t(f.sw)].raw;
    // With bad_token set, each token byte is inverted by the XOR.
    const uint8_t token_flip = own.is_object() && own.value("bad_token", false) ? 0xff : 0x00;
    if (own.is_object() && own.contains("config_reject") && own["config_reject"].is_object()) {
        const json &rj = own["config_reject"];
        ct.reject(rj.value("reason", CT_UNABLE), rj.value("expl", 0));
        return;
    }
    if (code == 0x0401) {
        Wwn dst;
        std::memcpy(dst.data(), pl + 8, 8);
        NsEntry *e = san.ns_by_pwwn(dst);
        if (!e || !e->online || san.switches[size_t(e->sw)].fabric != san.switches[size_t(f.sw)].fabric) {
            ct.reject(CT_UNABLE, 0x02); /* port name not registered */
            return;
        }
        if (!san.zoned_together(f.pwwn, dst)) {
            ct.reject(CT_UNABLE, 0x10); /* access denied */
            return;
        }
        SanPort *p = san.port_by_pwwn(dst);
        if (p && !p->echo) {
            ct.reject(CT_UNABLE, 0xf5); /* the switch's ECHO to the port timed out */
            return;
        }
        ct.accept();
        for (int i = 16; i < 20; i++)
            a.push_back(pl[i] ^ token_flip); /* the token */
        return;
    }
    /* trace route: answer 16 + 32 + 36 bytes per path entry */
    Wwn src, dst;
    std::memcpy(src.data(), pl + 8, 8);
    std::memcpy(dst.data(), pl + 20, 8);
    ct.accept();
    // The fixed part is 48 bytes: a word of 1 at 16, the token at 20-23, the reason at 40 and the
    // entry count at 44.
    a.resize(48, 0);
    be32(&a[16], 1);
    for (int i = 0; i < 4; i++)
        a[20 + size_t(i)] = pl[28 + i] ^ token_flip; /* the token */
    NsEntry *s = san.ns_by_pwwn(src), *d = san.ns_by_pwwn(dst);
    uint32_t reason = 0;
    std::vector<Hop> fwd, back;
    // The first failing check sets the reason. An answer with a reason has no entries and a count
    // of 0.
    if (!s || !s->online)
        reason = 4; /* source port not in fabric */
    else if (!d || !d->online)
        reason = 5; /* destination port not in fabric */
    else if (!san.zoned_together(src, dst))
        reason = 6; /* not in a common zone */
    else if (!route(s->sw, s->swport, d->sw, d->swport, fwd) || !route(d->sw, d->swport, s->sw, s->swport, back))
        reason = 7; /* no route */
    be32(&a[40], reason);
    if (reason)
        return;
    // The entries run out and back. For example, one switch each way gives a count of 2 and a
    // 120-byte answer.
    fwd.insert(fwd.end(), back.begin(), back.end());
    /* a switch may claim more entries than it sends */
    const Switch &first = san.switches[size_t(s->sw)];
    be32(&a[44], first.raw.is_object() && first.raw.contains("trace_route_claim") &&
                         first.raw["trace_route_claim"].is_number_unsigned()
                     ? first.raw["trace_route_claim"].get<uint32_t>()
                     : uint32_t(fwd.size()));
    for (const Hop &h : fwd) {
        const Switch &sw = san.switches[size_t(h.sw)];
        size_t o = a.size();
        a.resize(o + 36, 0);
        put_wwn(a, o, sw.wwn);
        be32(&a[o + 8], uint32_t(sw.domain));
        // A port's name is the switch's WWN with byte 0 set to 0x20 and byte 1 set to the port
        // number, as for the F_Port in els_to_fabric.
        Wwn pin = sw.wwn, pout = sw.wwn;
        pin[0] = pout[0] = 0x20;
        pin[1] = uint8_t(h.in_port);
        pout[1] = uint8_t(h.out_port);
        put_wwn(a, o + 12, pin);
        be32(&a[o + 20], uint32_t(h.in_port));
        put_wwn(a, o + 24, pout);
        be32(&a[o + 32], uint32_t(h.out_port));
    }
}

long ct(FcExchange &x, RemotePort *r)
{
    if (x.req_len < 16 || !x.rsp_len)
        return -EINVAL;
    Ct c(x.req);
    // The command code sits in bytes 8-9 of the CT header, and the GS type and subtype in bytes 4
    // and 5.
    const uint32_t code = get_be16(x.req + 8);
    const uint8_t gs_type = x.req[4], gs_sub = x.req[5];
    Function &f = *x.fn;
    if (r) {
        /* CT to a remote port: it has no such service */
        c.reject(CT_NOT_SUPPORTED, 0x00);
    } else if (f.sw < 0) {
        c.reject(0x0d, 0x00); /* server not available: no fabric */
    } else if (x.req[0] != 0x01) {
        c.reject(0x02, 0x00); /* invalid version level */
    } else if (gs_type == 0xfc && gs_sub == 0x02 && (x.did == DIRECTORY || x.did == 0)) {
        name_server(x, c, code);
    } else if (gs_type == 0xfa && gs_sub == 0x01 && (x.did == MGMT_SERVER || x.did == 0) &&
               (code == 0x0400 || code == 0x0401)) {
        config_server(x, c, code);
    } else if (gs_type == 0xfa && gs_sub == 0x01) {
        c.reject(CT_NOT_SUPPORTED, 0x00);
    } else {
        c.reject(0x0d, 0x00);
    }
    // Every CT exchange counts as one control exchange, whatever its answer.
    count_exchange(f, x.req_len, c.a.size(), 0);
    return put_rsp(x, c.a);
}

} // namespace

long fc_exchange(FcExchange &x)
{
    RemotePort *r = x.rport;
    // A down host link or an offline remote port fails at once, before any time passes or any
    // counting.
    if (!fn_link_up(*x.fn) || (r && !r->online))
        return -ENXIO;
    // The round trip takes 200 us, or 300 us to a remote port.
    hardware_time(200e-6 + (r ? 100e-6 : 0)); /* the round trip through the fabric */
    if (x.msgcode == TVA_FC_BSG_HST_ELS_NOLOGIN || x.msgcode == TVA_FC_BSG_RPT_ELS)
        return els(x, r);
    return ct(x, r);
}

/* ---- traffic -------------------------------------------------------------- */

namespace {

/* The background traffic of a port while its link is up: the function's
 * "traffic" object, else the scenario's, else these. */
struct Rates {
    double tx_fps = 1800, rx_fps = 2100, words_per_frame = 260;
    double read_iops = 40, write_iops = 25, io_bytes = 8192;
    double errors_per_hour = 2;
    double rate = 1; /* factor of all of them (0: still) */
    /* moved by every statistics read (traffic_read), whatever the time */
    double read_tx_bytes = 0, read_rx_bytes = 0, read_ios = 0, read_io_bytes = 0;
    double read_reset_every = 0; /* every Nth read of a set finds it just reset */
};
Rates rates(const Function &f)
{
    Rates r;
    const json &top = host().options;
    // The scenario's top level is read first, then the function's own object, so a function's keys
    // override the scenario's one by one.
    for (const json *src : {&top, &f.raw}) {
        if (!src->is_object())
            continue;
        auto it = src->find("traffic");
        if (it == src->end() || !it->is_object())
            continue;
        auto num = [](const json &o, const char *k, double &v) {
            auto n = o.find(k);
            if (n != o.end() && n->is_number())
                v = n->get<double>();
        };
        const json &j = *it;
        num(j, "tx_frames_per_s", r.tx_fps);
        num(j, "rx_frames_per_s", r.rx_fps);
        num(j, "words_per_frame", r.words_per_frame);
        num(j, "read_iops", r.read_iops);
        num(j, "write_iops", r.write_iops);
        num(j, "io_bytes", r.io_bytes);
        num(j, "errors_per_hour", r.errors_per_hour);
        num(j, "rate", r.rate);
        if (auto pr = j.find("per_read"); pr != j.end() && pr->is_object()) {
            num(*pr, "tx_bytes", r.read_tx_bytes);
            num(*pr, "rx_bytes", r.read_rx_bytes);
            num(*pr, "ios", r.read_ios);
            num(*pr, "io_bytes", r.read_io_bytes);
            num(*pr, "reset_every", r.read_reset_every);
        }
    }
    // A negative rate falls back to 1, while a rate of 0 holds the background counters still.
    if (r.rate < 0)
        r.rate = 1;
    return r;
}

uint64_t frames_of(size_t bytes)
{
    // Rounds up to 2048-byte frames. For example, 0 bytes gives 0 frames and 2049 bytes gives 2.
    return (bytes + 2047) / 2048;
}

void add(Traffic &t, const Traffic &d, int sign)
{
    // Subtraction stops at 0 instead of wrapping.
    auto f = [sign](uint64_t &a, uint64_t b) { a = sign > 0 ? a + b : (a > b ? a - b : 0); };
    f(t.tx_frames, d.tx_frames);
    f(t.rx_frames, d.rx_frames);
    f(t.tx_words, d.tx_words);
    f(t.rx_words, d.rx_words);
    f(t.input_requests, d.input_requests);
    f(t.output_requests, d.output_requests);
    f(t.control_requests, d.control_requests);
    f(t.input_bytes, d.input_bytes);
    f(t.output_bytes, d.output_bytes);
    f(t.link_failures, d.link_failures);
    f(t.loss_of_sync, d.loss_of_sync);
    f(t.loss_of_signal, d.loss_of_signal);
    f(t.prim_seq_errors, d.prim_seq_errors);
    f(t.invalid_tx_words, d.invalid_tx_words);
    f(t.invalid_crcs, d.invalid_crcs);
    f(t.link_downs, d.link_downs);
    f(t.link_ups, d.link_ups);
}

json to_json(const Traffic &t)
{
    return {{"tx_frames", t.tx_frames},         {"rx_frames", t.rx_frames},
            {"tx_words", t.tx_words},           {"rx_words", t.rx_words},
            {"input_requests", t.input_requests}, {"output_requests", t.output_requests},
            {"control_requests", t.control_requests}, {"input_bytes", t.input_bytes},
            {"output_bytes", t.output_bytes},   {"link_failures", t.link_failures},
            {"loss_of_sync", t.loss_of_sync},   {"loss_of_signal", t.loss_of_signal},
            {"prim_seq_errors", t.prim_seq_errors}, {"invalid_tx_words", t.invalid_tx_words},
            {"invalid_crcs", t.invalid_crcs},   {"link_downs", t.link_downs},
            {"link_ups", t.link_ups},           {"seconds", t.seconds},
            {"seconds_up", t.seconds_up}};
}

Traffic from_json(const json &j)
{
    Traffic t;
    if (!j.is_object())
        return t;
    // A missing key reads as 0.
    auto g = [&](const char *k, uint64_t &v) { v = j.value(k, uint64_t(0)); };
    g("tx_frames", t.tx_frames);
    g("rx_frames", t.rx_frames);
    g("tx_words", t.tx_words);
    g("rx_words", t.rx_words);
    g("input_requests", t.input_requests);
    g("output_requests", t.output_requests);
    g("control_requests", t.control_requests);
    g("input_bytes", t.input_bytes);
    g("output_bytes", t.output_bytes);
    g("link_failures", t.link_failures);
    g("loss_of_sync", t.loss_of_sync);
    g("loss_of_signal", t.loss_of_signal);
    g("prim_seq_errors", t.prim_seq_errors);
    g("invalid_tx_words", t.invalid_tx_words);
    g("invalid_crcs", t.invalid_crcs);
    g("link_downs", t.link_downs);
    g("link_ups", t.link_ups);
    t.seconds = j.value("seconds", 0.0);
    t.seconds_up = j.value("seconds_up", 0.0);
    return t;
}

constexpr char TRAFFIC_RESET[] = "traffic_reset";

} // namespace

void count_exchange(Function &f, size_t out_bytes, size_t in_bytes, int kind)
{
    Traffic &t = f.io;
    // Kind 0 is control, 1 is a read and 2 is a write. For example, a 5000-byte write sends 1+3
    // frames and receives 2, the second one the transfer ready; tx_words grows by 4*9 + 1250.
    uint64_t tx = 1 + (kind == 2 ? frames_of(out_bytes) : 0), rx = 1 + (kind != 2 ? frames_of(in_bytes) : 0);
    if (kind == 2)
        ++rx; /* transfer ready */
    t.tx_frames += tx;
    t.rx_frames += rx;
    t.tx_words += tx * 9 + (out_bytes + 3) / 4;
    t.rx_words += rx * 9 + (in_bytes + 3) / 4;
    if (kind == 1) {
        ++t.input_requests;
        t.input_bytes += in_bytes;
    } else if (kind == 2) {
        ++t.output_requests;
        t.output_bytes += out_bytes;
    } else {
        ++t.control_requests;
    }
}

Traffic traffic(const Function &f)
{
    // The counters are computed at each call and never stored: f.io, plus the power-on link
    // counts, plus rate times the seconds up.
    const double now = host().uptime();
    Traffic t = f.io;
    t.seconds = now;
    // Downtime is the closed outages plus the current one if the link is down. For example, 100 s
    // of uptime with 10 s down gives 90 s up.
    double down = f.down_total + (f.down_since >= 0 ? std::max(0.0, now - f.down_since) : 0);
    t.seconds_up = std::max(0.0, now - down);
    /* what the link's bring-up at power-on left in the counters */
    t.link_failures += 1;
    t.loss_of_sync += 2;
    t.loss_of_signal += 1;
    t.invalid_tx_words += 3;
    t.link_downs += 1;
    t.link_ups += 1;
    const Rates r = rates(f);
    t.rate = r.rate;
    const double up = t.seconds_up * r.rate;
    // For example, 90 s up at rate 1 adds 162000 tx frames. Two errors per hour add uint64_t(0.05)
    // = 0 invalid words.
    auto grow = [up](double per_s) { return uint64_t(up * per_s); };
    t.tx_frames += grow(r.tx_fps);
    t.rx_frames += grow(r.rx_fps);
    t.tx_words += grow(r.tx_fps * r.words_per_frame);
    t.rx_words += grow(r.rx_fps * r.words_per_frame);
    t.input_requests += grow(r.read_iops);
    t.output_requests += grow(r.write_iops);
    t.input_bytes += grow(r.read_iops * r.io_bytes);
    t.output_bytes += grow(r.write_iops * r.io_bytes);
    t.invalid_tx_words += grow(r.errors_per_hour / 3600.0);
    return t;
}

Traffic traffic_since_reset(const Function &f, const char *set)
{
    Traffic t = traffic(f);
    // Each set has its own snapshot under traffic_reset. A set that was never reset returns the
    // totals.
    auto it = f.settings.is_object() ? f.settings.find(TRAFFIC_RESET) : f.settings.end();
    if (it == f.settings.end() || !it->is_object() || !it->contains(set))
        return t;
    Traffic base = from_json((*it)[set]);
    // Counters that fell below the snapshot give 0 instead of wrapping.
    add(t, base, -1);
    t.seconds = std::max(0.0, t.seconds - base.seconds);
    t.seconds_up = std::max(0.0, t.seconds_up - base.seconds_up);
    return t;
}

Traffic traffic_read(Function &f, const char *set)
{
    const Rates r = rates(f);
    auto n = [](double v) { return v > 0 ? static_cast<uint64_t>(v) : 0; };
    // These increments stay in f.io for every later reader. For example, per_read tx_bytes 4096
    // adds 1024 words and 4 frames.
    f.io.tx_words += n(r.read_tx_bytes) / 4;
    f.io.rx_words += n(r.read_rx_bytes) / 4;
    /* counters kept in frames see full-sized ones */
    f.io.tx_frames += n(r.read_tx_bytes) / 1024;
    f.io.rx_frames += n(r.read_rx_bytes) / 1024;
    /* the I/Os count as reads; the bytes move half each way */
    f.io.input_requests += n(r.read_ios);
    // An odd byte count gives input the extra byte. For example, 1001 splits into 501 in and 500
    // out.
    f.io.input_bytes += n(r.read_io_bytes) - n(r.read_io_bytes) / 2;
    f.io.output_bytes += n(r.read_io_bytes) / 2;
    // With reset_every 3, the 3rd, 6th and later reads of a set take the snapshot after this
    // read's increments, so they return nearly zero.
    if (const uint64_t every = n(r.read_reset_every)) {
        const json reads = f.setting<json>("traffic_reads", json::object());
        const uint64_t k = (reads.is_object() ? reads.value(set, uint64_t(0)) : 0) + 1;
        f.set_in("traffic_reads", set, k);
        if (k % every == 0)
            reset_traffic(f, set);
    }
    return traffic_since_reset(f, set);
}

void reset_traffic(Function &f, const char *set)
{
    // The baseline is the full computed traffic, so traffic_since_reset afterwards counts only
    // what grows from now on.
    f.set_in(TRAFFIC_RESET, set, to_json(traffic(f)));
}

json traffic_state(const Function &f)
{
    json j = to_json(f.io);
    j["down_total"] = f.down_total;
    // down_since carries the outage in progress. load_traffic_state defaults it to -1, which means
    // the link is up.
    j["down_since"] = f.down_since;
    return j;
}

void load_traffic_state(Function &f, const json &j)
{
    f.io = from_json(j);
    f.down_total = j.value("down_total", 0.0);
    f.down_since = j.value("down_since", -1.0);
}

/* ---- link events ------------------------------------------------------------ */

namespace {

void write_attr(const std::string &rel, const char *text)
{
    sysfs_write(rel, std::string(text) + "\n");
}

std::string rport_name(const Function &f, const RemotePort &r)
{
    return "rport-" + std::to_string(f.host) + ":" + std::to_string(r.channel) + "-" + std::to_string(r.target);
}

/* A remote port's login as one function sees it (adapter's thread). */
void set_rport_online(Function &f, RemotePort &r, bool online)
{
    // Unchanged state returns early, so sysfs is written only on a real change.
    if (r.online == online)
        return;
    r.online = online;
    write_attr("/sys/class/fc_remote_ports/" + rport_name(f, r) + "/port_state", online ? "Online" : "Blocked");
    for (auto &l : r.luns) {
        std::string hctl = std::to_string(f.host) + ":" + std::to_string(r.channel) + ":" + std::to_string(r.target) +
                           ":" + std::to_string(l.lun);
        write_attr("/sys/class/scsi_device/" + hctl + "/device/state", online ? "running" : "blocked");
    }
}

bool san_port_online(const SanPort *p)
{
    NsEntry *e = host().san.ns_by_pwwn(p->pwwn);
    return e && e->online;
}

/* The host's own port: its link, its logins, its name-server entry. */
void function_link(Function &f, bool up)
{
    // The change runs on the adapter's thread, where set_rport_online expects to run. A repeated
    // event finds the link already in that state and does nothing.
    post(*f.adapter, [&f, up] {
        if (fn_link_up(f) == up)
            return;
        const double now = host().uptime();
        if (up) {
            // Coming up closes the outage that started at down_since.
            f.down_total += now - f.down_since;
            f.down_since = -1;
            ++f.io.link_ups;
        } else {
            f.down_since = now;
            ++f.io.link_downs;
            ++f.io.link_failures;
            ++f.io.loss_of_sync;
            ++f.io.loss_of_signal;
        }
        f.set(key::link, up ? "up" : "down");
        plog_event(f, 7, 5, up ? "link up" : "link down"); /* LPS, pstchg */
        write_attr("/sys/class/fc_host/host" + std::to_string(f.host) + "/port_state", up ? "Online" : "Linkdown");
        write_attr("/sys/class/fc_host/host" + std::to_string(f.host) + "/speed",
                   up ? (std::to_string(fn_speed(f)) + " Gbit").c_str() : "unknown");
        {
            std::lock_guard<std::mutex> g(host().lock);
            if (NsEntry *e = host().san.ns_by_fcid(f.fcid); e && e->pwwn == f.pwwn)
                e->online = up;
        }
        for (auto &r : f.rports) {
            bool online = up;
            // A remote port backed by a SAN port comes online only if that port's name-server
            // entry is online. A remote port without one follows the host link.
            if (online && r.port) {
                std::lock_guard<std::mutex> g(host().lock);
                online = san_port_online(r.port);
            }
            set_rport_online(f, r, online);
        }
    });
}

/* A port of the SAN: every host port that sees it follows. */
void san_port_link(SanPort &p, bool up)
{
    {
        // The name server changes at once under the lock. Each function that knows the port then
        // updates it on its adapter's thread, and it comes online only while its own link is up.
        std::lock_guard<std::mutex> g(host().lock);
        if (NsEntry *e = host().san.ns_by_pwwn(p.pwwn))
            e->online = up;
    }
    for (auto &fp : host().functions) {
        Function *f = fp.get();
        for (size_t i = 0; i < f->rports.size(); ++i)
            if (f->rports[i].port == &p)
                post(*f->adapter, [f, i, up] { set_rport_online(*f, f->rports[i], up && fn_link_up(*f)); });
    }
}

Function *function_of(const std::string &port)
{
    // Storage functions are matched by PCI address string, or by port name when the text parses as
    // a WWN.
    Wwn w{};
    bool is_wwn = parse_wwn(port, w);
    for (auto &f : host().functions)
        if (f->storage() && (f->pci == port || (is_wwn && f->pwwn == w)))
            return f.get();
    return nullptr;
}

} // namespace

bool is_link_event(const std::string &spec)
{
    return spec.rfind("link_down:", 0) == 0 || spec.rfind("link_up:", 0) == 0;
}

bool parse_link_event(const std::string &spec, std::vector<LinkEvent> &out, std::string &err)
{
    const bool up = spec.rfind("link_up:", 0) == 0;
    // The caller must have checked is_link_event. 8 and 10 are the lengths of "link_up:" and
    // "link_down:".
    std::string rest = spec.substr(up ? 8 : 10);
    std::string opts;
    if (auto c = rest.find(','); c != std::string::npos) {
        opts = rest.substr(c + 1);
        rest = rest.substr(0, c);
    }
    // The last '@' separates the time, so the port text may itself contain '@'.
    auto at = rest.rfind('@');
    auto ms = [](const std::string &t, long &v) {
        // Only digits are accepted, at most 9 of them, so the value always fits in a long.
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9)
            return false;
        v = std::stol(t);
        return true;
    };
    LinkEvent e;
    e.up = up;
    if (at == std::string::npos || at == 0 || !ms(rest.substr(at + 1), e.at_ms)) {
        err = "fault \"" + spec + "\": " + (up ? "link_up" : "link_down") + ":PORT@MILLISECONDS expected";
        return false;
    }
    e.port = rest.substr(0, at);
    out.push_back(e);
    if (!opts.empty()) {
        long dur = 0;
        if (up || opts.rfind("for=", 0) != 0 || !ms(opts.substr(4), dur)) {
            err = "fault \"" + spec + "\": only link_down takes an option, for=MILLISECONDS";
            return false;
        }
        // "for=" adds the matching link_up. For example, "link_down:P@500,for=2000" gives down at
        // 500 and up at 2500.
        out.push_back({e.at_ms + dur, e.port, true});
    }
    return true;
}

bool scenario_events(Host &h, std::vector<LinkEvent> &out, std::string &err)
{
    auto it = h.options.find("events");
    if (it == h.options.end())
        return true;
    if (!it->is_array()) {
        err = "scenario: events: list expected";
        return false;
    }
    // The first malformed entry stops the loop with err set. Entries appended before it stay in
    // out.
    for (size_t i = 0; i < it->size(); ++i) {
        const json &e = (*it)[i];
        if (!e.is_object() || !e.contains("at_ms") || !e["at_ms"].is_number_unsigned() || !e.contains("port") ||
            !e["port"].is_string() || !e.contains("link") || (e["link"] != "up" && e["link"] != "down")) {
            err = "scenario: events[" + std::to_string(i) + "]: {\"at_ms\": N, \"port\": PORT, \"link\": \"up\"|\"down\"} expected";
            return false;
        }
        out.push_back({e["at_ms"].get<long>(), e["port"].get<std::string>(), e["link"] == "up"});
    }
    return true;
}

bool check_link_events(Host &h, const std::vector<LinkEvent> &events, std::string &err)
{
    for (auto &e : events) {
        Wwn w{};
        // Each port is checked before scheduling, because link_event silently ignores a port it
        // cannot find.
        if (function_of(e.port) || (parse_wwn(e.port, w) && h.san.port_by_pwwn(w)))
            continue;
        err = "link event: \"" + e.port + "\" is neither a storage function (PCI address or WWN) nor a port of the SAN";
        return false;
    }
    return true;
}

void link_event(const LinkEvent &e)
{
    // Host functions are tried before SAN ports, so a name that matches both affects the host
    // port.
    if (Function *f = function_of(e.port)) {
        function_link(*f, e.up);
        return;
    }
    Wwn w{};
    if (parse_wwn(e.port, w))
        if (SanPort *p = host().san.port_by_pwwn(w))
            san_port_link(*p, e.up);
}

void schedule_link_events(const std::vector<LinkEvent> &events)
{
    // Each event is posted by copy with its at_ms as the delay on the main thread.
    for (const LinkEvent &e : events)
        post_main([e] { link_event(e); }, e.at_ms);
}

} // namespace tvasim
