/* Diagnostics of a port or adapter: loopbacks, PCI loopback, queue and
 * memory tests, temperature sensors, the SFP (its memory, media and
 * speeds), LEDs, the port beacon and the diagnostic port (D-port).
 *
 * They run on the live state: the loopbacks and the queue test need the
 * port disabled, the memory test an adapter whose functions are all
 * disabled; each takes its time on the hardware (hardware_time). Scenario
 * keys (README "Diagnostics"): of a function "sfp", "sfp_media" (0 to 5:
 * --, cu, lw, sw, el, us; or "unsupported", an SFP the adapter refuses: its
 * requests answer status 10; default 3), "sfp_speeds" (the speeds the SFP
 * takes, default every speed up to the port's highest), "dport_state" (0
 * disabled, 1 disabling, 2 enabling, 3 enabled), "loopback_fault",
 * "loopback_result"; of an adapter "memtest_fault", "memtest_seconds",
 * "temp_raw", "board_temp_raw", "temp_sensors", "temp_status". */
#include "tvasim.h"

namespace tvasim {

namespace {

uint32_t be32_field(const uint32_t &v)
{
    return get_be32(reinterpret_cast<const uint8_t *>(&v));
}

bool sfp_unsupported(const Function &fn)
{
    return fn.setting<std::string>("sfp_media", "") == "unsupported";
}

uint32_t json_u32(const json &o, const char *k, uint32_t def)
{
    auto it = o.find(k);
    return it != o.end() && it->is_number_unsigned() ? it->get<uint32_t>() : def;
}

/* ---- loopbacks ---------------------------------------------------------------- */

/* Runs count frames of pattern at gbps through the loop: the time the
 * frames take, and what came back. A "loopback_fault" of the function
 * ({"status": 48, "frame": N}) makes frame N come back wrong. */
uint32_t run_loopback(const Function &fn, uint32_t count, uint32_t pattern, double gbps,
                      tva_diag_loopback_result_t &res)
{
    std::memset(&res, 0, sizeof res);
    uint32_t frames = count, status = 0, bad = 0;
    if (const json *f = fn.find("loopback_fault"); f && f->is_object()) {
        bad = json_u32(*f, "frame", 1);
        status = json_u32(*f, "status", TVA_STATUS_BADFRMHDR);
        if (bad == 0 || bad > count)
            bad = count;
        frames = bad;
    }
    /* full-size frames, 8b/10b-like line coding: about 21000 bits each */
    hardware_time(static_cast<double>(frames) * 21120.0 / (gbps * 1e9));
    res.numtxmfrm = frames;
    res.numrcvfrm = status ? frames - 1 : frames;
    res.numosffrm = 0;
    if (status) {
        res.badfrmnum = bad;
        res.badfrminf = pattern ^ 0x00010000u; /* the word that came back in place of the pattern */
        return status;
    }
    res.status = static_cast<uint8_t>(fn.setting<uint32_t>("loopback_result", 0));
    return 0;
}

/* The speed a loopback runs at on a storage port, 0 when it cannot. */
uint32_t loopback_speed(const Function &fn, uint32_t speed)
{
    const uint32_t top = max_speed(fn);
    if (speed == TVA_PORT_SPEED_AUTO)
        return top;
    if (fn.type == FnType::FCoE)
        return speed == TVA_PORT_SPEED_10GBPS ? speed : 0;
    return speed != TVA_PORT_SPEED_10GBPS && speed != 0 && speed <= top ? speed : 0;
}

void diag_loopback(Request &r, tva_ioctl_diag_loopback_t &p)
{
    const Function &fn = *r.fn;
    /* the driver takes count and pattern most significant byte first */
    const uint32_t count = be32_field(p.lpcnt), pattern = be32_field(p.pat);
    std::memset(&p.result, 0, sizeof p.result);
    if (!only(r, fn.storage() && (p.opmode == TVA_PORT_OPMODE_LB_INT || p.opmode == TVA_PORT_OPMODE_LB_EXT ||
                                  p.opmode == TVA_PORT_OPMODE_LB_CBL)))
        return;
    if (port_enabled(fn)) {
        p.status = TVA_STATUS_PORT_NOT_DISABLED;
        return;
    }
    const uint32_t speed = loopback_speed(fn, p.speed);
    if (!speed) {
        p.status = TVA_STATUS_UNSUPP_SPEED;
        return;
    }
    if (count == 0) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    p.status = run_loopback(fn, count, pattern, speed, p.result);
}

void diag_eth_loopback(Request &r, tva_ioctl_diag_ll_loopback_t &p)
{
    const Function &fn = *r.fn;
    std::memset(&p.result, 0, sizeof p.result);
    if (!only(r, fn.type == FnType::Eth && (p.opmode == TVA_PORT_OPMODE_LB_EXT || p.opmode == TVA_PORT_OPMODE_LB_CBL)))
        return;
    if (port_enabled(fn)) {
        p.status = TVA_STATUS_PORT_NOT_DISABLED;
        return;
    }
    if (p.lpcnt == 0) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    p.status = run_loopback(fn, p.lpcnt, p.pat, 10, p.result);
}

/* The host writes the pattern, the firmware answers it back: count round
 * trips over PCI. */
void diag_fwping(Request &r, tva_ioctl_diag_fwping_t &p)
{
    (void)r;
    std::memset(&p.result, 0, sizeof p.result);
    if (p.cnt == 0) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    hardware_time(static_cast<double>(p.cnt) * 5e-6);
    p.result.data = p.pattern;
}

/* The CPE/RME queues: 0..3, or all four for a larger number. */
void diag_queuetest(Request &r, tva_ioctl_diag_qtest_t &p)
{
    const Function &fn = *r.fn;
    std::memset(&p.result, 0, sizeof p.result);
    if (!storage_only(r))
        return;
    if (port_enabled(fn)) {
        p.status = TVA_STATUS_PORT_NOT_DISABLED;
        return;
    }
    const uint32_t queues = p.queue > 3 ? 4 : 1;
    const uint16_t depth = 64;
    hardware_time(queues * depth * 10e-6);
    p.result.queue = static_cast<uint8_t>(p.queue > 3 ? 4 : p.queue);
    p.result.count = static_cast<uint16_t>(queues * depth);
}

/* ---- memory test, temperature ---------------------------------------------------- */

void diag_memtest(Request &r, tva_ioctl_diag_memtest_t &p)
{
    Adapter &a = *r.fn->adapter;
    std::memset(&p.result, 0, sizeof p.result);
    for (const Function *f : a.functions) {
        if (f->state == TVA_IOC_OPERATIONAL) {
            p.status = TVA_STATUS_ADAPTER_ENABLED;
            return;
        }
    }
    hardware_time(a.setting<double>("memtest_seconds", 30.0));
    tva_diag_memtest_result_t &res = p.result;
    res.algo = 16; /* the last algorithm of the run */
    const json *f = a.find("memtest_fault");
    if (!f || !f->is_object())
        return;
    res.status = json_u32(*f, "status", 1);
    res.addr = json_u32(*f, "addr", 0);
    res.exp = json_u32(*f, "exp", 0);
    res.act = json_u32(*f, "act", 0);
    res.err_status = json_u32(*f, "err_status", 0);
    res.err_status1 = json_u32(*f, "err_status1", 0);
    res.err_addr = json_u32(*f, "err_addr", res.addr);
    res.algo = static_cast<uint8_t>(json_u32(*f, "algo", 2));
    p.status = TVA_STATUS_MEMTEST_FAILED;
}

/* The sensors as the firmware reads them: the junction sensor's 10-bit
 * value (what about 45 degrees reads as on each chip), the board sensor's
 * signed reading in 1/256 degree. */
void diag_tsensor(Request &r, tva_ioctl_diag_get_temp_t &p)
{
    const Function &fn = *r.fn;
    const Adapter &a = *fn.adapter;
    std::memset(&p.result, 0, sizeof p.result);
    uint32_t raw = 557;
    if (fn.device_id == TVA_PCI_DEVICE_GEN2_CNA || fn.device_id == TVA_PCI_DEVICE_GEN2_FC)
        raw = 420;
    else if (fn.device_id == TVA_PCI_DEVICE_GEN2_REV2)
        raw = 419;
    const std::string sensors = a.setting<std::string>("temp_sensors", "both");
    p.result.ts_junc = sensors == "both" || sensors == "junction";
    p.result.ts_brd = sensors == "both" || sensors == "board";
    p.result.temp = static_cast<uint16_t>(a.setting<uint32_t>("temp_raw", raw) & 0x3ff);
    p.result.brd_temp = static_cast<uint16_t>(a.setting<int32_t>("board_temp_raw", 45 * 256));
    p.result.status = a.setting<uint32_t>("temp_status", 0);
}

/* ---- SFP -------------------------------------------------------------------------- */

/* A module's serial ID and diagnostic data, as the samples give them. */
struct SfpSample {
    const char *name;
    uint8_t xcvr[8]; /* A0h bytes 3..10 */
    uint8_t encoding, br_norm, len_km, len_100m, len_om2, len_om1;
    const char *vendor, *pn, *rev, *sn, *date;
    uint8_t oui[3];
    uint16_t wavelen;
    uint8_t options[2];
    uint8_t diag_mon;
    uint16_t readings[5]; /* temperature, supply, bias, tx power, rx power */
    uint8_t warning_flags[2];
    bool external;        /* calibration constants below apply */
    uint32_t power_on_hours;
};

const SfpSample sfp_samples[] = {
    /* 16G short-wave FC, internally calibrated, the family's optics */
    {"fc16_sw", {0x00, 0x00, 0x00, 0x00, 0x40, 0x40, 0x0c, 0x70}, 6, 140, 0, 0, 3, 1, "TELVARN OPTICS", "TVA-SFP16-SW",
     "A", "TVS1600012345", "240115", {0x00, 0x05, 0x1e}, 850, {0x00, 0x3a}, 0x68,
     {0x2d80, 0x8157, 0x0f3c, 0x1c84, 0x15e0}, {0x00, 0x40}, false, 11804},
    /* 8G long-wave FC of another maker, externally calibrated */
    {"fc8_lw_ext", {0x00, 0x00, 0x00, 0x00, 0x12, 0x00, 0x01, 0x54}, 1, 85, 10, 100, 0, 0, "FIBERWORKS",
     "FW-SFP8-LW10", "B1", "FW8L0007731", "230610", {0x00, 0x90, 0x65}, 1310, {0x00, 0x1a}, 0x58,
     {0x2800, 0x8000, 0x0c80, 0x1388, 0x0fa0}, {0x00, 0x00}, true, 0},
    /* 10G short-reach Ethernet; its FC speed bit does not make it an FC module */
    {"eth10_sr", {0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}, 6, 103, 0, 0, 8, 3, "TELVARN OPTICS",
     "TVA-SFP10-SR", "A", "TVS1000054321", "231201", {0x00, 0x05, 0x1e}, 850, {0x00, 0x1a}, 0x68,
     {0x2a40, 0x8084, 0x0dac, 0x1770, 0x1388}, {0x00, 0x00}, false, 4660},
    /* an 8G module the adapter does not support */
    {"unsupported", {0x00, 0x00, 0x00, 0x00, 0x40, 0x40, 0x0c, 0x54}, 1, 85, 0, 0, 5, 2, "GENERIC", "SFP-8G-SW",
     "1.0", "G8S00000001", "190301", {0x00, 0x00, 0x00}, 850, {0x00, 0x1a}, 0x00, {}, {0x00, 0x00}, false, 0},
};

void put_text(uint8_t *dst, size_t n, const char *s)
{
    std::memset(dst, ' ', n);
    std::memcpy(dst, s, std::min(n, std::strlen(s)));
}

void put_be_float(uint8_t *p, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    be32(p, bits);
}

sfp_mem_t sample_memory(const SfpSample &s)
{
    sfp_mem_t m;
    std::memset(&m, 0, sizeof m);
    sfp_srlid_base_t &b = m.srlid_base;
    b.id = 3; /* SFP */
    b.extid = 4;
    b.connector = 7; /* LC */
    std::memcpy(b.xcvr, s.xcvr, sizeof b.xcvr);
    b.encoding = s.encoding;
    b.br_norm = s.br_norm;
    b.len_km = s.len_km;
    b.len_100m = s.len_100m;
    b.len_om2 = s.len_om2;
    b.len_om1 = s.len_om1;
    put_text(b.vendor_name, sizeof b.vendor_name, s.vendor);
    std::memcpy(b.vendor_oui, s.oui, 3);
    put_text(b.vendor_pn, sizeof b.vendor_pn, s.pn);
    put_text(b.vendor_rev, sizeof b.vendor_rev, s.rev);
    be16(b.wavelen, s.wavelen);
    sfp_srlid_ext_t &e = m.srlid_ext;
    std::memcpy(e.options, s.options, 2);
    put_text(e.vendor_sn, sizeof e.vendor_sn, s.sn);
    put_text(e.date_code, sizeof e.date_code, s.date);
    e.diag_mon_type = s.diag_mon;
    e.sff8472_rev = 3;
    sfp_diag_base_t &d = m.diag_base;
    /* alarm and warning thresholds: high alarm, low alarm, high warning, low warning */
    const uint16_t thr[5][4] = {{0x5500, 0xfb00, 0x5000, 0x0000},
                                {0x9088, 0x7148, 0x8ca0, 0x7530},
                                {0x2710, 0x01f4, 0x1f40, 0x03e8},
                                {0x4e20, 0x0bb8, 0x3a98, 0x0fa0},
                                {0x4e20, 0x00c8, 0x3a98, 0x0190}};
    uint8_t *tp[5] = {d.temp_thr, d.volt_thr, d.tx_i_thr, d.tx_pwr_thr, d.rx_pwr_thr};
    for (int i = 0; i < 5; i++)
        for (int k = 0; k < 4; k++)
            be16(tp[i] + 2 * k, thr[i][k]);
    if (s.external) {
        /* rx power 0.5 x + 10; currents x 2; tx power x 1.5; temperature
         * x 1.0625 - 1 degree; supply + 10 mV */
        put_be_float(&d.rx_pwr[12], 0.5f);
        put_be_float(&d.rx_pwr[16], 10.0f);
        be16(d.tx_i, 0x0200);
        be16(d.tx_pwr, 0x0180);
        be16(d.temp, 0x0110);
        be16(d.temp + 2, 0xff00);
        be16(d.volt, 0x0100);
        be16(d.volt + 2, 0x0064);
    }
    sfp_diag_ext_t &x = m.diag_ext;
    for (int i = 0; i < 5; i++)
        be16(x.diag + 2 * i, s.readings[i]);
    std::memcpy(x.warning_flags, s.warning_flags, 2);
    uint8_t *h = &m.user[SFP_USER_POWER_ON_HOURS];
    h[0] = static_cast<uint8_t>(s.power_on_hours >> 16);
    be16(h + 1, s.power_on_hours);
    return m;
}

/* The function's "sfp": a sample's name, {"hex": 496 digits}, or "none";
 * by default a 16G short-wave module on an FC port, a 10G one on the
 * others. */
void diag_sfp_query(Request &r, tva_ioctl_diag_sfp_t &p)
{
    const Function &fn = *r.fn;
    std::memset(&p.sfp, 0, sizeof p.sfp);
    const json *cfg = fn.find("sfp");
    std::string name = fn.type == FnType::FC ? "fc16_sw" : "eth10_sr";
    if (cfg && cfg->is_string())
        name = cfg->get<std::string>();
    if (cfg && cfg->is_object()) {
        std::vector<uint8_t> mem;
        if (scenario_bytes(*cfg, mem) && mem.size() == sizeof p.sfp)
            std::memcpy(&p.sfp, mem.data(), sizeof p.sfp);
        else
            p.status = TVA_STATUS_EINVAL;
    } else if (name == "none") {
        p.status = TVA_STATUS_NO_SFP_DEV;
        return;
    } else {
        const SfpSample *s = nullptr;
        for (const SfpSample &k : sfp_samples)
            if (name == k.name)
                s = &k;
        if (!s) {
            p.status = TVA_STATUS_NO_SFP_DEV;
            return;
        }
        p.sfp = sample_memory(*s);
    }
    /* the driver reads a module it does not support all the same */
    if (name == "unsupported" || sfp_unsupported(fn))
        p.status = TVA_STATUS_SFP_UNSUPP;
}

void sfp_media(Request &r, tva_ioctl_sfp_media_t &p)
{
    if (sfp_unsupported(*r.fn)) {
        p.status = TVA_STATUS_SFP_UNSUPP;
        return;
    }
    p.media = r.fn->setting<uint32_t>("sfp_media", 3);
}

void sfp_speed(Request &r, tva_ioctl_sfp_speed_t &p)
{
    Function &fn = *r.fn;
    if (sfp_unsupported(fn)) {
        p.status = TVA_STATUS_SFP_UNSUPP;
        return;
    }
    if (p.speed == TVA_PORT_SPEED_AUTO)
        return;
    const json *speeds = fn.find("sfp_speeds");
    bool ok = false;
    if (speeds && speeds->is_array()) {
        for (const json &s : *speeds)
            ok = ok || (s.is_number_unsigned() && s.get<uint32_t>() == p.speed);
    } else {
        ok = p.speed <= max_speed(fn);
    }
    if (!ok)
        p.status = TVA_STATUS_UNSUPP_SPEED;
}

/* ---- LEDs, beacon, D-port --------------------------------------------------------- */

void diag_led_test(Request &r, tva_ioctl_diag_led_t &p)
{
    Function &fn = *r.fn;
    const tva_diag_ledtest_t &l = p.ledtest;
    if (fn.adapter->is_mezz) {
        p.status = TVA_STATUS_CMD_NOTSUPP_MEZZ;
        return;
    }
    if (l.led == 0 || l.led > 7 || (l.cmd != 0 && l.cmd != 1 && l.cmd != 3) || l.color > 1) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    fn.set(key::led, json{{"led", l.led}, {"cmd", l.cmd}, {"color", l.color}, {"freq", l.freq}});
}

void diag_beacon(Request &r, tva_ioctl_diag_beacon_t &p)
{
    Function &fn = *r.fn;
    if (fn.adapter->is_mezz) {
        p.status = TVA_STATUS_CMD_NOTSUPP_MEZZ;
        return;
    }
    fn.set(key::beacon, p.beacon != 0);
    fn.set(key::link_beacon, p.link_e2e_beacon != 0);
    fn.set(key::beacon_until, p.beacon && p.second ? host().uptime() + p.second : 0.0);
}

void diag_dport_enable(Request &r, tva_ioctl_gen_t &p)
{
    Function &fn = *r.fn;
    if (!only(r, fn.type == FnType::FC))
        return;
    if (dport_enabled(fn)) {
        p.status = TVA_STATUS_DPORT_ENABLED;
        return;
    }
    if (port_enabled(fn)) {
        p.status = TVA_STATUS_PORT_NOT_DISABLED;
        return;
    }
    fn.set(key::dport_state, static_cast<uint32_t>(TVA_DPORT_ST_ENABLED));
    /* enabled all the same; it runs once a 16G module is in */
    const json *cfg = fn.find("sfp");
    if ((cfg && !(cfg->is_string() && cfg->get<std::string>() == "fc16_sw")) ||
        sfp_unsupported(fn))
        p.status = TVA_STATUS_DPORT_INV_SFP;
}

void dport_get_state(Request &r, tva_ioctl_diag_dport_get_state_t &p)
{
    p.state = r.fn->setting<uint32_t>(key::dport_state, TVA_DPORT_ST_DISABLED);
}

void diag_dport_disable(Request &r, tva_ioctl_gen_t &p)
{
    Function &fn = *r.fn;
    if (!only(r, fn.type == FnType::FC))
        return;
    if (!dport_enabled(fn)) {
        p.status = TVA_STATUS_DPORT_DISABLED;
        return;
    }
    fn.set(key::dport_state, static_cast<uint32_t>(TVA_DPORT_ST_DISABLED));
}

TVASIM_HANDLER(DIAG_LOOPBACK, diag_loopback);
TVASIM_HANDLER(DIAG_ETH_LOOPBACK, diag_eth_loopback);
TVASIM_HANDLER(DIAG_FWPING, diag_fwping);
TVASIM_HANDLER(DIAG_QUEUETEST, diag_queuetest);
TVASIM_HANDLER(DIAG_MEMTEST, diag_memtest);
TVASIM_HANDLER(DIAG_TSENSOR_QUERY, diag_tsensor);
TVASIM_HANDLER(DIAG_SFP_QUERY, diag_sfp_query);
TVASIM_HANDLER(DIAG_LED_TEST, diag_led_test);
TVASIM_HANDLER(DIAG_BEACON_LPORT, diag_beacon);
TVASIM_HANDLER(DIAG_DPORT_ENABLE, diag_dport_enable);
TVASIM_HANDLER(DIAG_DPORT_DISABLE, diag_dport_disable);
TVASIM_HANDLER(DIAG_DPORT_GET_STATE, dport_get_state);
TVASIM_HANDLER(SFP_MEDIA, sfp_media);
TVASIM_HANDLER(SFP_SPEED, sfp_speed);

} // namespace

bool dport_enabled(const Function &fn)
{
    return fn.setting<uint32_t>(key::dport_state, TVA_DPORT_ST_DISABLED) == TVA_DPORT_ST_ENABLED;
}

void diag_port_attr(const Function &fn, tva_port_attr_t &a)
{
    const double until = fn.setting<double>(key::beacon_until, 0.0);
    const bool lit = until == 0.0 || host().uptime() < until;
    a.beacon = fn.setting(key::beacon, false) && lit;
    a.link_e2e_beacon = fn.setting(key::link_beacon, false) && lit;
}

} // namespace tvasim
