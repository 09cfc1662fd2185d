/* IOC requests: attributes, information, statistics. */
#include "tvasim.h"

namespace tvasim {

namespace {

// Builds the IOC attribute record from the function and its adapter. It is zeroed first so fields
// not set below read 0, and other handler files reach it through fill_ioc_attr.
void fill_attr(Function &f, tva_ioc_attr_t &at)
{
    Adapter &a = *f.adapter;
    std::memset(&at, 0, sizeof(at));
    at.ioc_type = static_cast<uint32_t>(f.type);
    at.state = f.state;
    tva_adapter_attr_t &ad = at.adapter_attr;
    put_str(ad.manufacturer, a.manufacturer);
    put_str(ad.serial_num, a.serial);
    ad.card_type = a.card_type;
    put_str(ad.model, a.model);
    put_str(ad.model_descr, a.model_descr);
    // Non-storage functions report an all-zero port WWN.
    ad.pwwn = to_wwn_t(f.storage() ? f.pwwn : Wwn{});
    put_str(ad.node_symname, a.name);
    put_str(ad.hw_ver, a.hw_ver);
    put_str(ad.fw_ver, a.fw_ver);
    put_str(ad.optrom_ver, a.optrom_ver);
    put_str(ad.os_type, a.os_type);
    ad.vpd.version = a.vpd_version;
    ad.vpd.vpd_sig[0] = 'V';
    ad.vpd.vpd_sig[1] = 'P';
    ad.vpd.vpd_sig[2] = 'D';
    ad.vpd.vendor = a.vpd_vendor;
    // VPD longer than the record's data field is cut to fit, and an empty VPD skips the copy.
    size_t vn = std::min(a.vpd.size(), sizeof(ad.vpd.data));
    if (vn)
        std::memcpy(ad.vpd.data, a.vpd.data(), vn);
    // Counts whole 32-bit words, dropping a partial tail and capping at 255: 130 bytes give 32.
    ad.vpd.len = static_cast<uint8_t>(std::min<size_t>(vn / 4, 255)); /* in 32-bit words */
    uint8_t sum = 0;
    for (size_t i = 0; i < vn; ++i)
        sum = static_cast<uint8_t>(sum + a.vpd[i]);
    // Two's-complement checksum, so the copied bytes plus chksum sum to 0 mod 256. Bytes summing
    // to 0x1F3 give sum 0xF3 and chksum 0x0D.
    ad.vpd.chksum = static_cast<uint8_t>(0 - sum);
    // FC storage functions report a zero MAC; all other functions report f.mac.
    std::memcpy(ad.mac.mac, f.storage() && f.type == FnType::FC ? Mac{}.data() : f.mac.data(), 6);
    ad.nports = a.nports;
    ad.max_speed = a.max_speed;
    ad.prototype = a.prototype;
    ad.asic_rev = a.asic_rev;
    ad.pcie_gen = a.pcie_gen;
    ad.pcie_lanes_orig = a.pcie_lanes;
    ad.pcie_lanes = a.pcie_lanes;
    ad.cna_capable = a.cna_capable;
    ad.is_mezz = a.is_mezz;
    ad.trunk_capable = a.trunk_capable;
    ad.mfg_day = a.mfg_day;
    ad.mfg_month = a.mfg_month;
    ad.mfg_year = a.mfg_year;

    tva_driver_attr_t &dr = at.driver_attr;
    put_str(dr.driver, f.storage() ? "tvad" : "tvnd");
    put_str(dr.driver_ver, a.driver_ver);
    put_str(dr.fw_ver, a.fw_ver);
    put_str(dr.bios_ver, a.bios_ver);
    put_str(dr.efi_ver, a.efi_ver);
    put_str(dr.ob_ver, a.ob_ver);

    tva_pci_attr_t &pc = at.pci_attr;
    pc.vendor_id = f.vendor_id;
    pc.device_id = f.device_id;
    pc.ssid = f.ssid;
    pc.ssvid = f.ssvid;
    pc.pcifn = static_cast<uint32_t>(f.pcifn);
    put_str(pc.chip_rev, a.chip_rev);

    at.port_id = static_cast<uint8_t>(f.port);
    /* An Ethernet function alone on its port makes it a NIC port. */
    bool storage_port = false;
    // Scans every function of the adapter, including this one, for a storage function on the same
    // port.
    for (const Function *g : a.functions)
        storage_port = storage_port || (g->port == f.port && g->storage());
    // FC is always HBA. Any other kind is CNA when its port carries a storage function, such as an
    // Ethernet function beside an FCoE one, and NIC otherwise.
    at.port_mode = f.type == FnType::FC ? TVA_MODE_HBA : storage_port ? TVA_MODE_CNA : TVA_MODE_NIC;
    /* the scenario may name the mode the port runs in ("port_mode") */
    at.port_mode = f.setting<uint8_t>("port_mode", at.port_mode);
    // The configured mode defaults to the running mode chosen just above, scenario override
    // included.
    at.port_mode_cfg = f.setting<uint8_t>(key::port_mode_cfg, at.port_mode);
    at.cap_bm = a.cap_bm;
}

void ioc_get_attr(Request &r, tva_ioctl_ioc_attr_t &p)
{
    // The state is advanced before filling, so the reply carries the state after advance_state.
    advance_state(*r.fn);
    fill_attr(*r.fn, p.ioc_attr);
}

void ioc_get_info(Request &r, tva_ioctl_ioc_info_t &p)
{
    Function &f = *r.fn;
    Adapter &a = *f.adapter;
    // Clears all but the first 8 bytes of the request, which stay as the caller sent them.
    std::memset(reinterpret_cast<uint8_t *>(&p) + 8, 0, sizeof(p) - 8);
    put_str(p.serialnum, a.serial);
    put_str(p.hwpath, f.pci);
    put_str(p.adapter_hwpath, a.hwpath);
    put_str(p.guid, a.serial + "-" + f.pci);
    put_str(p.name, a.name);
    put_str(p.port_name, f.port_name);
    put_str(p.eth_name, f.type == FnType::Eth ? f.eth_name : "");
    // WWNs and host number are filled only for storage functions and stay zero otherwise.
    if (f.storage()) {
        p.pwwn = to_wwn_t(f.pwwn);
        p.nwwn = to_wwn_t(f.nwwn);
        p.factorypwwn = to_wwn_t(f.factory_pwwn);
        p.factorynwwn = to_wwn_t(f.factory_nwwn);
        p.host = static_cast<uint32_t>(f.host);
    }
    // FCoE and Ethernet functions report their MACs; FC leaves them zero.
    if (f.type != FnType::FC) {
        std::memcpy(p.mac.mac, f.mac.data(), 6);
        std::memcpy(p.factory_mac.mac, f.factory_mac.data(), 6);
        std::memcpy(p.current_mac.mac, f.current_mac.data(), 6);
    }
    p.ioc_type = static_cast<uint32_t>(f.type);
    p.pvid = f.setting<uint16_t>(key::pvid, 0);
    p.bandwidth = f.setting<uint32_t>(key::bandwidth, 100);
}

/* Driver IOC counters, from the last reset: interrupts and heartbeats
 * move fast, requests and boots are events. */
void ioc_get_stats(Request &r, tva_ioctl_ioc_stats_t &p)
{
    Function &f = *r.fn;
    /* time since the reset, at the rate of the port's traffic */
    const Traffic tr = traffic_since_reset(f, "ioc");
    // Uses all seconds since the reset, not only link-up time, scaled by the traffic rate.
    const double t = tr.seconds * tr.rate;
    // Truncates toward zero and keeps the low 32 bits. At t = 3600 this gives 3600000 interrupts,
    // 3600 heartbeats, 1800 get_attr_reqs and 3 stats_timeouts.
    auto grow = [t](double per_second) { return static_cast<uint32_t>(static_cast<uint64_t>(t * per_second)); };
    std::memset(&p.stats, 0, sizeof p.stats);
    tva_ioc_drv_stats_t &d = p.stats.drv_stats;
    d.interrupts = grow(1000);
    d.enable_reqs = 1;
    d.enable_replies = 1;
    d.heartbeats = grow(1);
    d.boots = 1;
    d.stats_timeouts = grow(0.001);
    tva_fw_ioc_stats_t &fw = p.stats.fw_stats;
    fw.enable_reqs = 1;
    fw.get_attr_reqs = grow(0.5);
    // A non-operational IOC still gets its counters, along with the failure status.
    if (f.state != TVA_IOC_OPERATIONAL)
        p.status = TVA_STATUS_IOC_FAILURE;
}

void ioc_reset_stats(Request &r, tva_ioctl_gen_t &)
{
    // Only the "ioc" window restarts; the firmware and logical-port counters keep their own
    // windows.
    reset_traffic(*r.fn, "ioc");
}

TVASIM_HANDLER(IOC_GET_ATTR, ioc_get_attr);
TVASIM_HANDLER(IOC_GET_INFO, ioc_get_info);
TVASIM_HANDLER(IOC_GET_STATS, ioc_get_stats);
TVASIM_HANDLER(IOC_RESET_STATS, ioc_reset_stats);

} // namespace

/* For other handler files: the attribute record of a function. */
void fill_ioc_attr(Function &f, tva_ioc_attr_t &out)
{
    // Gives other handler files access to fill_attr, which is only visible inside this file.
    fill_attr(f, out);
}

} // namespace tvasim
