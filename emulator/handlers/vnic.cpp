/* Virtual NICs: the PCI function configuration's create, delete and
 * bandwidth requests (for Ethernet and storage functions alike), and the
 * running Ethernet function's attributes, counters, enable and disable.
 *
 * Creating, deleting or resizing a function edits the adapter's
 * "pcifn_configured" list (handlers/adapter.cpp): the configuration after
 * the next reboot. Running functions keep what they have until then.
 *
 * Scenario key of an Ethernet function (optional): "vnic": {"mtu" (1500),
 * "iscsi_prio" (0xffff: none), "def_nw_prio" (0), "offloads" (0x7f),
 * "num_txf" (1), "num_txq" (1), "num_rxf" (1), "num_rxp" (1), "num_rxq"
 * (2), "num_macs" (1 unicast, 1 multicast, 1 with a VLAN)}. Counts are
 * reported as given, also above the arrays that hold them (a driver
 * quirk); the arrays are filled as far as they go. */
#include "tvasim.h"

namespace tvasim {

namespace {

/* ---- the PCI function configuration ---------------------------------------------- */

struct CfgEntry {
    // False when neither a running function nor the list names this number, or when the list's
    // entry says "valid": false; pcifn_create treats such a number as free.
    bool valid = false;
    // Set from the running function (storage gives TVA_PCI_CLASS_FC, anything else
    // TVA_PCI_CLASS_ETH), then overridden by the list's "type".
    uint16_t cls = 0;
    int port = 0;
};

/* What the configured entry of function n is: the running function, then
 * what the list says of it. */
CfgEntry configured(const Adapter &a, int n)
{
    // Starts invalid, so a number with no running function and no list entry comes back invalid.
    CfgEntry e;
    // If several running functions share number n, the last one in the adapter's order wins.
    for (const Function *f : a.functions)
        if (f->pcifn == n) {
            e = {true, static_cast<uint16_t>(f->storage() ? TVA_PCI_CLASS_FC : TVA_PCI_CLASS_ETH), f->port};
        }
    // List entries are applied after the running function, so they override it. A deleted function
    // therefore reads as invalid while it still runs, which frees its number for create.
    if (const json *conf = a.find(key::pcifn_configured); conf && conf->is_array())
        for (const json &j : *conf) {
            if (!j.is_object() || j.value("pcifn", -1) != n)
                continue;
            // An entry for a function that is not running starts as an Ethernet function on port
            // 0. Its own keys may then change that.
            if (!e.valid) /* a function that does not run: an Ethernet one unless it says */
                e = {true, TVA_PCI_CLASS_ETH, 0};
            if (auto t = j.find("type"); t != j.end() && t->is_string())
                e.cls = *t == "fc" ? TVA_PCI_CLASS_FC : TVA_PCI_CLASS_ETH;
            // Only an unsigned number is taken; a negative or non-numeric "port" leaves the
            // earlier value.
            if (auto p = j.find("port"); p != j.end() && p->is_number_unsigned())
                e.port = p->get<int>();
            if (auto v = j.find("valid"); v != j.end() && v->is_boolean())
                e.valid = v->get<bool>();
        }
    return e;
}

/* Merges the fields into the list's entry of function n. */
void edit_configured(Adapter &a, int n, const json &fields)
{
    // A missing or non-array setting becomes an empty list, so whatever value was there is dropped
    // on the next write.
    json list = a.setting<json>(key::pcifn_configured, json::array());
    if (!list.is_array())
        list = json::array();
    json *entry = nullptr;
    // Takes the last matching entry, the same one whose fields configured() applies last.
    for (json &j : list)
        if (j.is_object() && j.value("pcifn", -1) == n)
            entry = &j;
    if (!entry) {
        // The new entry holds only its number. The pointer is taken after push_back, so the push
        // cannot leave it dangling.
        list.push_back(json{{"pcifn", static_cast<unsigned>(n)}});
        entry = &list.back();
    }
    // Only the given keys are overwritten. Delete keeps the entry's port and bandwidth, and a
    // later create replaces them.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        (*entry)[it.key()] = it.value();
    // The whole list is written back as one setting.
    a.set(key::pcifn_configured, list);
}

bool known_class(uint16_t cls)
{
    return cls == TVA_PCI_CLASS_FC || cls == TVA_PCI_CLASS_ETH;
}

void pcifn_create(Request &r, tva_ioctl_pcifn_t &p)
{
    Adapter &a = *r.fn->adapter;
    // The port must be below nports, counted as at least 1: with 2 ports, port 2 is refused, and a
    // zero-port adapter still accepts port 0. Unlike pcifn_set_bw, a bw_max of 0 passes here.
    if (!known_class(p.pcifn_class) || p.port >= std::max<int>(a.nports, 1) || p.bw_min > p.bw_max ||
        p.bw_max > 100) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    // Takes the lowest free number. Example: with 0 and 1 running and 2 deleted, the new function
    // gets 2.
    for (int n = 0; n < TVA_ABLK_MAX_PFS; n++) {
        if (configured(a, n).valid)
            continue;
        edit_configured(a, n,
                        json{{"port", p.port}, {"type", p.pcifn_class == TVA_PCI_CLASS_FC ? "fc" : "eth"},
                             {"valid", true}, {"enabled", true}, {"bw_min", p.bw_min}, {"bw_max", p.bw_max}});
        p.pcifn_id = static_cast<uint16_t>(n);
        return;
    }
    // Reached only when all TVA_ABLK_MAX_PFS numbers read valid.
    p.status = TVA_STATUS_INV_PCIFN; /* every function number is taken */
}

/* Delete and bandwidth name a configured function of the port and class. */
bool check_named(Request &r, tva_ioctl_pcifn_t &p)
{
    // An id at or beyond TVA_ABLK_MAX_PFS yields a default, invalid entry, so it fails with
    // TVA_STATUS_INV_PCIFN.
    CfgEntry e = p.pcifn_id < TVA_ABLK_MAX_PFS ? configured(*r.fn->adapter, p.pcifn_id) : CfgEntry{};
    // The caller's class and port must match what configured() reports, including a class or port
    // the list overrode.
    if (!e.valid || e.cls != p.pcifn_class || e.port != p.port) {
        p.status = TVA_STATUS_INV_PCIFN;
        return false;
    }
    return true;
}

void pcifn_delete(Request &r, tva_ioctl_pcifn_t &p)
{
    // Marks the entry invalid and nothing more; the running function keeps its state until the
    // reboot.
    if (check_named(r, p))
        edit_configured(*r.fn->adapter, p.pcifn_id, json{{"valid", false}});
}

void pcifn_set_bw(Request &r, tva_ioctl_pcifn_t &p)
{
    // Bandwidth is checked before the name, so a bad range reports TVA_STATUS_INVALID_BW even for
    // a function that does not exist.
    if (p.bw_min > p.bw_max || p.bw_max == 0 || p.bw_max > 100) {
        p.status = TVA_STATUS_INVALID_BW;
        return;
    }
    if (check_named(r, p))
        edit_configured(*r.fn->adapter, p.pcifn_id, json{{"bw_min", p.bw_min}, {"bw_max", p.bw_max}});
}

/* ---- the running vNIC ---------------------------------------------------------------- */

struct Shape {
    uint32_t mtu, iscsi_prio, def_nw_prio, offloads;
    uint32_t num_txf, num_txq, num_rxf, num_rxp, num_rxq, num_macs;
};

Shape shape(const Function &f)
{
    json j = f.setting<json>(key::vnic, json::object());
    // A non-object "vnic" setting is read as empty, so every field takes its default.
    if (!j.is_object())
        j = json::object();
    // A missing, negative, fractional or non-numeric value gives the default.
    auto num = [&](const char *k, uint32_t def) {
        auto it = j.find(k);
        return it != j.end() && it->is_number_unsigned() ? it->get<uint32_t>() : def;
    };
    return {num("mtu", 1500), num("iscsi_prio", 0xffff), num("def_nw_prio", 0), num("offloads", 0x7f),
            num("num_txf", 1), num("num_txq", 1), num("num_rxf", 1), num("num_rxp", 1), num("num_rxq", 2),
            num("num_macs", 1)};
}

/* The record that follows the header, wherever the sender put it. */
template <class T> T *data_of(Request &r, tva_ioctl_vnic_attr_t &p)
{
    // A buffer smaller than the record gives null, which both callers report as TVA_STATUS_EINVAL.
    if (p.bufsz < sizeof(T))
        return nullptr;
    return reinterpret_cast<T *>(r.data_area(sizeof p, offsetof(tva_ioctl_vnic_attr_t, buf_ptr), sizeof(T)));
}

// Adds n to the last byte and n >> 8 to the byte before it, each wrapping on its own. Example: n =
// 0x102 adds 1 to byte 4 and 2 to byte 5.
Mac nth_mac(const Mac &base, uint32_t n)
{
    Mac m = base;
    m[4] = static_cast<uint8_t>(m[4] + (n >> 8));
    m[5] = static_cast<uint8_t>(m[5] + n);
    return m;
}

void vnic_get_attr(Request &r, tva_ioctl_vnic_attr_t &p)
{
    Function &f = *r.fn;
    if (!eth_only(r))
        return;
    auto *a = data_of<tva_vnic_attr_t>(r, p);
    if (!a) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::memset(a, 0, sizeof *a);
    const Shape s = shape(f);
    // Hardware ids are offset by 16 per function number; function 2 starts at 32.
    const int base = f.pcifn * 16;
    a->mtu = static_cast<uint16_t>(s.mtu);
    a->iscsi_prio = static_cast<uint16_t>(s.iscsi_prio);
    a->def_nw_prio = static_cast<uint16_t>(s.def_nw_prio);
    a->num_txf = static_cast<uint16_t>(s.num_txf);
    a->num_rxf = static_cast<uint16_t>(s.num_rxf);
    a->offloads = static_cast<uint16_t>(s.offloads);
    // Loops stop at the array sizes, while the count fields above keep the configured values.
    for (uint32_t i = 0; i < std::min<uint32_t>(s.num_txf, TVA_VNIC_MAX_TXF); i++) {
        tva_vnic_txf_info_t &t = a->txf_info[i];
        t.id = i;
        t.hw_id = static_cast<uint32_t>(base) + i;
        t.os_id = i;
        t.num_txq = s.num_txq;
        for (uint32_t q = 0; q < std::min<uint32_t>(s.num_txq, TVA_VNIC_MAX_TXQ); q++)
            t.txq_info[q] = {q, static_cast<uint32_t>(base) + i * 8 + q, 1 + q, q % 8, 2048, 0};
    }
    for (uint32_t i = 0; i < std::min<uint32_t>(s.num_rxf, TVA_VNIC_MAX_RXF); i++) {
        tva_vnic_rxf_info_t &x = a->rxf_info[i];
        x.id = i;
        x.hw_id = static_cast<uint32_t>(base) + i;
        x.os_id = i;
        // One count serves the unicast, VLAN and multicast lists alike.
        x.num_ucmac = x.num_ucmac_vlan = x.num_mcmac = s.num_macs;
        for (uint32_t m = 0; m < std::min<uint32_t>(s.num_macs, TVA_VNIC_MAX_MACS); m++) {
            Mac uc = nth_mac(f.mac, m);
            std::memcpy(x.ucmac_list[m].mac, uc.data(), 6);
            std::memcpy(x.ucmac_vlan_list[m].mac.mac, uc.data(), 6);
            x.ucmac_vlan_list[m].vlan = 100 + m;
            // Multicast addresses count up from a fixed group address by the same step as the
            // unicast ones.
            Mac mc = nth_mac(Mac{0x01, 0x00, 0x5e, 0x00, 0x00, 0x01}, m);
            std::memcpy(x.mcmac_list[m].mac, mc.data(), 6);
        }
        x.promisc_status = 0;
        x.default_status = 1;
        x.vlan_filter_status = 1;
        // RSS is reported on only when there is more than one receive path.
        x.rss_status = s.num_rxp > 1;
        x.num_rxp = s.num_rxp;
        for (uint32_t j = 0; j < std::min<uint32_t>(s.num_rxp, TVA_VNIC_MAX_RXP); j++) {
            tva_vnic_rxp_info_t &rp = x.rxp_info[j];
            rp.cq_id = j;
            rp.hw_cq_id = static_cast<uint32_t>(base) + j;
            rp.msix_vector = 9 + j;
            rp.num_rxq = s.num_rxq;
            for (uint32_t k = 0; k < std::min<uint32_t>(s.num_rxq, TVA_VNIC_MAX_RXQ); k++)
                rp.rxq_info[k] = {j * 2 + k, static_cast<uint32_t>(base) + j * 2 + k, k ? 9000u : 2048u, 4096};
        }
    }
}

/* Counters follow the port's traffic since the last clear: frames
 * spread over the functions and queues the shape gives. */
void vnic_get_stats(Request &r, tva_ioctl_vnic_stats_t &p)
{
    Function &f = *r.fn;
    if (!eth_only(r))
        return;
    auto *s = data_of<tva_vnic_stats_t>(r, p);
    if (!s) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    std::memset(s, 0, sizeof *s);
    const Shape sh = shape(f);
    // Reads the port's traffic since vnic_clear_stats last reset the "vnic" counters.
    const Traffic t = traffic_read(f, "vnic");
    const uint64_t rx = t.rx_frames, tx = t.tx_frames;
    s->link_toggle = t.link_downs + t.link_ups;
    s->rad_stats.rx_frames = rx;
    s->rad_stats.rx_octets = t.rx_words * 4;
    // Example: rx = 2400 gives 6 multicast, 2 broadcast and 2392 unicast frames.
    s->rad_stats.rx_ucast = rx - rx / 400 - rx / 1200;
    s->rad_stats.rx_ucast_octets = s->rad_stats.rx_ucast * 1024;
    s->rad_stats.rx_mcast = rx / 400;
    s->rad_stats.rx_mcast_octets = rx / 400 * 64;
    s->rad_stats.rx_bcast = rx / 1200;
    s->rad_stats.rx_bcast_octets = rx / 1200 * 64;
    s->num_txf = sh.num_txf;
    s->num_rxf = sh.num_rxf;
    // The divisors are clamped to at least 1 so a zero count cannot divide by zero. The loops use
    // the unclamped count, so a zero count fills no entries.
    const uint32_t ntxf = std::max<uint32_t>(1, std::min<uint32_t>(sh.num_txf, TVA_VNIC_MAX_TXF));
    const uint32_t nrxf = std::max<uint32_t>(1, std::min<uint32_t>(sh.num_rxf, TVA_VNIC_MAX_RXF));
    for (uint32_t i = 0; i < std::min<uint32_t>(sh.num_txf, TVA_VNIC_MAX_TXF); i++) {
        tva_vnic_stats_txf_t &x = s->txf_stats[i];
        x.id = i;
        // Example: tx = 3000 over 2 functions gives 3 multicast, 1 broadcast and (3000 - 6 - 3) /
        // 2 = 1495 unicast each.
        x.ucast = (tx - tx / 500 - tx / 1000) / ntxf;
        x.ucast_octets = x.ucast * 1024;
        x.mcast = tx / 500 / ntxf;
        x.mcast_octets = x.mcast * 64;
        x.bcast = tx / 1000 / ntxf;
        x.bcast_octets = x.bcast * 64;
        x.num_txq = sh.num_txq;
        const uint32_t nq = std::max<uint32_t>(1, std::min<uint32_t>(sh.num_txq, TVA_VNIC_MAX_TXQ));
        for (uint32_t q = 0; q < std::min<uint32_t>(sh.num_txq, TVA_VNIC_MAX_TXQ); q++) {
            tva_vnic_stats_txq_t &tq = x.txq_stats[q];
            tq.id = q;
            // Each queue gets an equal share, so 3000 frames over 2 functions and 1 queue gives
            // 1500. The indexes wrap at 2048.
            tq.tx_packets = tx / ntxf / nq;
            tq.tx_bytes = tq.tx_packets * 1024;
            tq.tcp_cso = tq.tx_packets / 2;
            tq.prod_idx = tq.cons_idx = tq.hw_cons_idx = tq.tx_packets % 2048;
            tq.unmap_prod_idx = tq.unmap_cons_idx = tq.prod_idx;
        }
    }
    for (uint32_t i = 0; i < std::min<uint32_t>(sh.num_rxf, TVA_VNIC_MAX_RXF); i++) {
        tva_vnic_stats_rxf_t &x = s->rxf_stats[i];
        x.id = i;
        x.ucast = s->rad_stats.rx_ucast / nrxf;
        x.ucast_octets = x.ucast * 1024;
        x.mcast = s->rad_stats.rx_mcast / nrxf;
        x.mcast_octets = x.mcast * 64;
        x.bcast = s->rad_stats.rx_bcast / nrxf;
        x.bcast_octets = x.bcast * 64;
        x.num_rxp = sh.num_rxp;
        const uint32_t np = std::max<uint32_t>(1, std::min<uint32_t>(sh.num_rxp, TVA_VNIC_MAX_RXP));
        for (uint32_t j = 0; j < std::min<uint32_t>(sh.num_rxp, TVA_VNIC_MAX_RXP); j++) {
            tva_vnic_stats_rxp_t &rp = x.rxp_stats[j];
            rp.id = j;
            rp.num_rxq = sh.num_rxq;
            // Each receive path's share lands wholly on its first queue; the indexes wrap at 4096.
            const uint64_t pk = rx / nrxf / np;
            rp.cq_prod_idx = rp.cq_hw_idx = pk % 4096;
            for (uint32_t k = 0; k < std::min<uint32_t>(sh.num_rxq, TVA_VNIC_MAX_RXQ); k++) {
                tva_vnic_stats_rxq_t &q = rp.rxq_stats[k];
                q.id = j * 2 + k;
                q.rx_packets = k == 0 ? pk : 0; /* queue 1 takes the large buffers */
                q.rx_bytes = q.rx_packets * 1024;
                q.rx_post = q.rx_packets;
                q.rx_schedule = q.rx_packets / 8;
                q.prod_idx = q.cons_idx = q.rx_packets % 4096;
            }
        }
    }
}

void vnic_clear_stats(Request &r, tva_ioctl_gen_t &)
{
    if (eth_only(r))
        reset_traffic(*r.fn, "vnic");
}

// The state changes at once, as for the vHBA requests; there is nothing to poll for.
void vnic_enable(Request &r, tva_ioctl_gen_t &)
{
    if (eth_only(r))
        r.fn->state = TVA_IOC_OPERATIONAL;
}

void vnic_disable(Request &r, tva_ioctl_gen_t &)
{
    if (eth_only(r))
        r.fn->state = TVA_IOC_DISABLED;
}

// The create, delete and bandwidth requests use the VHBA codes but serve Ethernet and storage
// classes alike.
TVASIM_HANDLER(VHBA_CREATE, pcifn_create);
TVASIM_HANDLER(VHBA_DELETE, pcifn_delete);
TVASIM_HANDLER(VHBA_SET_BW, pcifn_set_bw);
TVASIM_HANDLER(VNIC_GET_ATTR, vnic_get_attr);
TVASIM_HANDLER(VNIC_GET_STATS, vnic_get_stats);
TVASIM_HANDLER(VNIC_CLEAR_STATS, vnic_clear_stats);
TVASIM_HANDLER(VNIC_ENABLE, vnic_enable);
TVASIM_HANDLER(VNIC_DISABLE, vnic_disable);

} // namespace

} // namespace tvasim
