/* The emulated adapter host as request handlers see it: the scenario's
 * adapters and functions with their live state, the request being served,
 * and the registry that maps request codes to handlers.
 *
 * A handler file (emulator/handlers/<module>.cpp) registers its codes with
 * TVASIM_HANDLER and needs nothing else from the core. Handlers run on the
 * thread of the addressed function's adapter: requests to one adapter one at
 * a time, requests to different adapters at the same time. A handler may
 * read and change its adapter's state (the adapter, its functions, their
 * remote ports) freely; host-wide state (globals, the SAN's switches and
 * name server) only with host().lock held. */
#ifndef TVASIM_H
#define TVASIM_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "tva_ioctl.h"

namespace tvasim {

using Wwn = std::array<uint8_t, 8>; /* transmission order */
using Mac = std::array<uint8_t, 6>;
using json = nlohmann::json;

wwn_t to_wwn_t(const Wwn &w);
Wwn from_wwn_t(wwn_t w);
std::string wwn_str(const Wwn &w);     /* "10:00:00:..." */
std::string wwn_hex(const Wwn &w);     /* 16 lower-case digits */
std::string mac_str(const Mac &m);
bool parse_wwn(const std::string &s, Wwn &out); /* "10:00:.." or 16 hex digits, optional 0x */
bool parse_mac(const std::string &s, Mac &out);
/* Bounded, NUL-terminated copy into a fixed array. */
template <size_t N> void put_str(char (&dst)[N], const std::string &s)
{
    size_t n = s.size() < N - 1 ? s.size() : N - 1;
    std::memcpy(dst, s.data(), n);
    std::memset(dst + n, 0, N - n);
}

/* Big-endian fields of SCSI and FC frames. */
inline void be16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void be32(uint8_t *p, uint32_t v)
{
    be16(p, v >> 16);
    be16(p + 2, v);
}
inline void be64(uint8_t *p, uint64_t v)
{
    be32(p, uint32_t(v >> 32));
    be32(p + 4, uint32_t(v));
}
/* An FC address into a 32-bit field that holds it most significant byte
 * first (the last byte stays as it was). */
inline void put_pid(uint32_t &pid, uint32_t fcid)
{
    uint8_t *b = reinterpret_cast<uint8_t *>(&pid);
    b[0] = static_cast<uint8_t>(fcid >> 16);
    b[1] = static_cast<uint8_t>(fcid >> 8);
    b[2] = static_cast<uint8_t>(fcid);
}
inline uint32_t get_be16(const uint8_t *p)
{
    return (uint32_t(p[0]) << 8) | p[1];
}
inline uint32_t get_be24(const uint8_t *p)
{
    return (uint32_t(p[0]) << 16) | get_be16(p + 1);
}
inline uint32_t get_be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | get_be24(p + 1);
}
inline uint64_t get_be64(const uint8_t *p)
{
    return (uint64_t(get_be32(p)) << 32) | get_be32(p + 4);
}

enum class FnType { FC = 1, FCoE = 2, Eth = 3 };

/* Names of the state handlers keep per function or adapter (scenario keys of
 * the same name give the value before anything set it). */
namespace key {
inline constexpr char port_enabled[] = "enabled";     /* bool: the port is enabled */
inline constexpr char link[] = "link";                /* "up" or "down" */
inline constexpr char port_symname[] = "port_symname";
inline constexpr char cos_supported[] = "cos_supported";
inline constexpr char speed[] = "speed";              /* configured, tva_port_speed */
inline constexpr char topology[] = "topology";        /* configured, tva_port_topology */
inline constexpr char maxfrsize[] = "maxfrsize";
inline constexpr char port_mode_cfg[] = "port_mode_cfg";
inline constexpr char pvid[] = "pvid";
inline constexpr char bandwidth[] = "bandwidth";
inline constexpr char lunmask[] = "lunmask";
inline constexpr char optrom_enabled[] = "optrom_enabled";
inline constexpr char cfg_version[] = "cfg_version";
inline constexpr char drv_trace[] = "drv_trace";
inline constexpr char fwsave_cleared[] = "fwsave_cleared";
inline constexpr char regs[] = "regs";                 /* registers written: "%08x" address -> value */
inline constexpr char drv_trace_at[] = "drv_trace_at"; /* uptime ms the driver trace was last started */
inline constexpr char plog[] = "plog";                 /* the port log ring (handlers/debug.cpp) */
inline constexpr char log_levels[] = "log_levels";     /* module id -> severity */
inline constexpr char next_vport[] = "next_vport";
inline constexpr char request_latency_us[] = "request_latency_us"; /* the firmware's time to answer a request */
inline constexpr char flash_write_rate[] = "flash_write_rate";     /* bytes per second */
inline constexpr char flash_erase_rate[] = "flash_erase_rate";     /* bytes per second */
inline constexpr char fwstats_reset[] = "fwstats_reset"; /* true once the firmware statistics were reset */
inline constexpr char phy_state[] = "phy_state"; /* adapter: {"<port>": {"image": {"hex": ...}, "writes": n}} */
/* adapter and function commands (handlers/adapter.cpp, handlers/vpd.cpp) */
inline constexpr char transition_reads[] = "transition_reads"; /* attribute reads spent enabling or disabling */
inline constexpr char transition_left[] = "transition_left";
inline constexpr char stuck_in_transition[] = "stuck_in_transition"; /* bool: never gets there */
inline constexpr char pcifn_configured[] = "pcifn_configured"; /* adapter: configured PCI functions that differ */
inline constexpr char optrom[] = "optrom";             /* function: option ROM enabled */
inline constexpr char sriov[] = "sriov";
inline constexpr char max_vfs[] = "max_vfs";
inline constexpr char qpairs[] = "qpairs";
inline constexpr char msix_vectors[] = "msix_vectors";
inline constexpr char bw_min[] = "bw_min";             /* 100 Mbit/s units */
inline constexpr char bw_max[] = "bw_max";
inline constexpr char fru_vpd_size[] = "fru_vpd_size"; /* adapter: bytes of the FRU VPD area */
inline constexpr char fru_vpd[] = "fru_vpd";           /* adapter: its contents (bytes) */
/* port and trunk (handlers/port.cpp, trunk.cpp; scenario keys of the same
 * name give the starting value) */
inline constexpr char hardalpa[] = "hardalpa";         /* configured hard AL_PA, -1: none */
inline constexpr char bbsc[] = "bb_scn";               /* bool: credit recovery configured */
inline constexpr char bbsc_op[] = "bbsc_op";           /* bool: credit recovery operating (set at port enable) */
inline constexpr char preboot_disabled[] = "preboot_disabled"; /* bool: disabled by the pre-boot configuration */
inline constexpr char nw_part[] = "nw_part";           /* bool: network partitioning */
inline constexpr char boot_cfg[] = "boot_cfg";         /* the boot-over-SAN record's bytes */
inline constexpr char trunk_ports[] = "trunk_ports";   /* adapter: bit n set while port n is trunked */
/* diagnostics (handlers/diag.cpp) */
inline constexpr char beacon[] = "beacon";             /* bool: the port beacon is on */
inline constexpr char link_beacon[] = "link_beacon";   /* bool: the link (end-to-end) beacon is on */
inline constexpr char beacon_until[] = "beacon_until"; /* uptime the beacons go off, 0: until turned off */
inline constexpr char dport_state[] = "dport_state";   /* enum tva_dport_state */
inline constexpr char led[] = "led";                   /* the last LED test: {led, cmd, color, freq} */
/* storage functions as vHBAs, virtual NICs (handlers/vhba.cpp, vnic.cpp) */
inline constexpr char io_profile[] = "io_profile";     /* bool: I/O profiling on */
inline constexpr char path_tov[] = "path_tov";         /* the initiator's path time-out, seconds */
inline constexpr char intr[] = "intr";                 /* {"coalesce", "latency", "delay"} set by the host */
inline constexpr char vnic[] = "vnic";                 /* Ethernet function: the vNIC's shape (README) */
/* logical and remote ports, initiator mode (handlers/lport.cpp, fcpim.cpp) */
inline constexpr char io_profile_start[] = "io_profile_start"; /* uptime profiling was turned on */
inline constexpr char q_depth[] = "q_depth";
inline constexpr char throttle_cfg[] = "throttle_cfg"; /* configured I/O throttle, effective at the next start */
inline constexpr char rport_speed[] = "rport_speed";   /* remote port WWN (hex) -> assigned speed */
} // namespace key

/* Scenario data and live state of a function or an adapter. Handlers read
 * through setting(): the live value when one was set, else the scenario's,
 * else the default; a value of another JSON type counts as absent. */
struct State {
    json raw;      /* the scenario object */
    json settings; /* live state (object); kept with --state */

    template <class T> T setting(const char *k, const T &def) const
    {
        for (const json *j : {&settings, &raw}) {
            if (!j->is_object())
                continue;
            auto it = j->find(k);
            if (it == j->end())
                continue;
            if constexpr (std::is_same_v<T, bool>) {
                if (it->is_boolean())
                    return it->template get<bool>();
            } else if constexpr (std::is_arithmetic_v<T>) {
                if (it->is_number())
                    return it->template get<T>();
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (it->is_string())
                    return it->template get<std::string>();
            } else {
                return it->template get<T>();
            }
        }
        return def;
    }
    /* The live value of k, or the scenario's; null when neither has one. */
    const json *find(const char *k) const
    {
        for (const json *j : {&settings, &raw})
            if (j->is_object())
                if (auto it = j->find(k); it != j->end())
                    return &*it;
        return nullptr;
    }
    template <class T> void set(const char *k, const T &v)
    {
        if (!settings.is_object())
            settings = json::object();
        settings[k] = v;
    }
    /* Entry sub of the map k (a JSON object) set to v, or removed: the map
     * as setting() reads it (another type counts as empty) with the change
     * becomes the live value. */
    template <class T> void set_in(const char *k, const std::string &sub, const T &v)
    {
        json m = map_of(k);
        m[sub] = v;
        set(k, m);
    }
    void erase_in(const char *k, const std::string &sub)
    {
        json m = map_of(k);
        m.erase(sub);
        set(k, m);
    }

private:
    json map_of(const char *k) const
    {
        json m = setting<json>(k, json::object());
        return m.is_object() ? m : json::object();
    }
};

struct Adapter;

struct Function;
struct LunDisk; /* the data of a LUN, shared by every path to it (scsi.cpp) */

struct Lun {
    uint64_t lun = 0;         /* Linux LUN number */
    std::string sg;           /* "sg3": SCSI generic node name */
    std::string block;        /* "sdb": block device name, may be empty */
    std::string vendor = "TELVARN", product = "EMUDISK", revision = "0001";
    uint64_t blocks = 2097152; /* logical blocks */
    uint32_t block_size = 512;
    uint32_t device_type = 0;   /* peripheral device type of INQUIRY: 0 disk, 0x0c controller, 0x1f none */
    uint32_t qualifier = 0;     /* peripheral qualifier */
    std::shared_ptr<LunDisk> disk;
    json raw;
};

struct SanPort;

/* A remote port as one function sees it (its login, SCSI target, LUN paths).
 * online: logged in and reachable now (both links up); follows link events. */
struct RemotePort {
    Wwn pwwn{}, nwwn{};
    uint32_t fcid = 0;
    int channel = 0, target = 0;
    bool online = true;
    bool target_role = true, initiator_role = false;
    std::vector<Lun> luns;
    SanPort *port = nullptr; /* the port in the SAN */
    uint32_t report_luns = 0; /* REPORT LUNS answered through this path */
    json raw;
};

/* ---- the SAN behind the adapters (san.cpp) -------------------------------- */

struct Switch {
    std::string name;
    int domain = 1;
    Wwn wwn{};
    int nports = 24;
    int fabric = 0;        /* index of its fabric (switches joined by ISLs) */
    bool beacon = true;    /* answers the link beacon request */
    uint32_t beacon_fcid = 0; /* port whose link beacon is on; host().lock */
    json raw;
};

/* An N_Port of the SAN that is not one of the host's: a target (storage
 * port) or another server's initiator. */
struct SanPort {
    Wwn pwwn{}, nwwn{};
    uint32_t fcid = 0;
    int sw = 0, swport = 0; /* switch index, port number */
    bool target_role = true, initiator_role = false;
    std::string symname, node_symname;
    uint16_t maxframe = 2048;
    uint32_t speed = 8;     /* Gbit/s */
    bool echo = true;       /* answers ELS ECHO (optional in FC) */
    bool echo_silent = false; /* ignores ELS ECHO: the exchange times out */
    std::vector<Lun> luns;  /* LUN templates; the paths share their disks */
    json raw;
};

/* Name-server registration of one N_Port: host().lock. */
struct NsEntry {
    Wwn pwwn{}, nwwn{};
    uint32_t fcid = 0;
    int sw = 0, swport = 0;
    bool online = true;
    uint8_t fc4_types[32] = {};
    uint8_t fc4_features = 0; /* FCP: 1 target, 2 initiator */
    std::string spn, snn;      /* symbolic port and node names */
};

struct San {
    std::vector<Switch> switches;
    struct Isl {
        int a, a_port, b, b_port; /* switch indexes and ports */
    };
    std::vector<Isl> isls;
    std::vector<std::vector<Wwn>> zones; /* none: every port sees every port */
    std::vector<std::unique_ptr<SanPort>> ports;
    std::vector<NsEntry> ns;             /* host().lock */

    SanPort *port_by_pwwn(const Wwn &w);
    int switch_by_domain(int domain) const; /* index or -1 */
    bool zoned_together(const Wwn &a, const Wwn &b) const;
    NsEntry *ns_by_fcid(uint32_t fcid);  /* host().lock */
    NsEntry *ns_by_pwwn(const Wwn &w);   /* host().lock */
};

/* Traffic of a port: frames and words both ways, I/O requests and bytes the
 * host's commands moved, link errors. Grows with the I/O the emulated host
 * serves and, while the link is up, with the scenario's background rate. */
struct Traffic {
    uint64_t tx_frames = 0, rx_frames = 0, tx_words = 0, rx_words = 0;
    uint64_t input_requests = 0, output_requests = 0, control_requests = 0;
    uint64_t input_bytes = 0, output_bytes = 0;
    uint64_t link_failures = 0, loss_of_sync = 0, loss_of_signal = 0;
    uint64_t prim_seq_errors = 0, invalid_tx_words = 0, invalid_crcs = 0;
    uint64_t link_downs = 0, link_ups = 0;
    double seconds = 0;    /* the time the counters cover */
    double seconds_up = 0; /* of which the link was up */
    /* The factor of the background traffic (scenario "traffic": {"rate"},
     * default 1). Counters that grow with time rather than with frames
     * (firmware, IOC, PHY statistics, the seconds since a reset) grow with
     * seconds * rate; 0 holds them and the background traffic still. */
    double rate = 1;
};
/* Since the emulated host came up (continuing across runs with --state). */
Traffic traffic(const Function &f);
/* Since the last reset_traffic(f, set) of the named counter set ("port",
 * "lport", "fcpim", ...: each command class keeps its own). */
Traffic traffic_since_reset(const Function &f, const char *set);
void reset_traffic(Function &f, const char *set);
/* A statistics read: the function's traffic first moves by the scenario's
 * "per_read" amounts (so that every read sees the same step whatever the
 * time between reads), then traffic_since_reset(f, set). */
Traffic traffic_read(Function &f, const char *set);

/* The emulated hardware takes this many seconds (times --time-scale): the
 * calling handler's adapter is busy meanwhile; other adapters go on. */
void hardware_time(double seconds);
double time_scale();
struct Adapter;
Adapter *current_adapter(); /* the adapter whose thread calls, or null */

struct Vport {
    Wwn pwwn{}, nwwn{};
    std::string symname;
    int number = 0; /* n of vport-H:0-n */
    bool preboot = false;  /* created from the pre-boot configuration */
    bool synth_fc = false; /* a synthetic-FC virtual port */
};

struct Function : State {
    Adapter *adapter = nullptr;
    std::string pci; /* 0000:0a:00.0 */
    FnType type = FnType::FC;
    uint16_t vendor_id = TVA_PCI_VENDOR_ID, device_id = TVA_PCI_DEVICE_GEN1_FC, ssvid = TVA_PCI_VENDOR_ID, ssid = 0x15;
    uint32_t pci_class = 0x0c0400;
    int port = 0;              /* adapter port number */
    int pcifn = 0;             /* PCI function number (from the address) */
    int host = -1;             /* SCSI host number, storage functions */
    bool legacy_node = false;  /* node is /dev/fc_hostN instead of /dev/bsg/fc_hostN */
    bool bound = true;         /* listed in the driver directory */
    bool has_host_entry = true;/* storage: the hostN entry exists in its directory */
    int instance = -1;         /* driver instance, as the scan will number it */
    Wwn pwwn{}, nwwn{}, factory_pwwn{}, factory_nwwn{};
    Mac mac{}, factory_mac{}, current_mac{};
    std::string port_name, eth_name;
    uint32_t state = TVA_IOC_OPERATIONAL; /* tva_ioc_state */
    uint32_t fcid = 0;
    int max_vports = 16;
    std::vector<Vport> vports;
    std::vector<RemotePort> rports; /* the remote ports this port sees (zoning) */
    int sw = -1, swport = 0;        /* storage: switch index and port it is attached to */
    Traffic io;                     /* I/O served and link events, cumulative */
    double down_total = 0;          /* seconds of uptime the link was down */
    double down_since = -1;         /* uptime the link went down, -1 while up */

    bool storage() const { return type != FnType::Eth; }
    std::string node() const; /* request node of a storage function */
    const char *driver_dir() const { return storage() ? "tva" : "tvn"; }
};

struct Partition {
    uint32_t type = 0, instance = 0;
    uint32_t offset = 0, size = 0;
    bool fixed_status = false; /* the scenario fixes the reported status */
    uint32_t status = 0;       /* then this flash status, whatever the contents */
    std::string version;
    std::vector<uint8_t> data; /* contents, at most size bytes */
};

struct Adapter : State {
    int index = 0; /* 1-based, scenario order */
    std::string serial, name, model, model_descr, manufacturer = "Telvarn";
    std::string hwpath; /* adapter hardware path, defaults to the first function's PCI address */
    uint32_t card_type = 0;
    std::string hw_ver, fw_ver, optrom_ver, bios_ver, efi_ver, ob_ver;
    std::string driver_name = "tvad", driver_ver, os_type = "Linux";
    std::string chip_rev = "B2";
    uint8_t nports = 0, max_speed = 16, asic_rev = 2, pcie_gen = 2, pcie_lanes = 8;
    bool cna_capable = false, trunk_capable = false, is_mezz = false, prototype = false;
    uint8_t cap_bm = 1;
    uint8_t mfg_day = 1, mfg_month = 1;
    uint16_t mfg_year = 2024;
    std::vector<uint8_t> vpd; /* VPD data bytes */
    uint8_t vpd_version = 1, vpd_vendor = 0;
    std::vector<Partition> flash;
    std::vector<Function *> functions; /* scenario order */

    Partition *partition(uint32_t type, uint32_t instance = 0);
};

/* One request as a handler sees it. The payload is the buffer the sender
 * moved (on the bsg path the whole data-out length, on the Ethernet path the
 * size encoded in the code); a handler writes its answer into it. */
struct Request {
    uint32_t code = 0;     /* with group byte 0x43 form for Ethernet requests */
    uint8_t *data = nullptr;
    size_t len = 0;
    Function *fn = nullptr; /* addressed function, never null for a handler */
    enum class Path { Bsg, Eth, Ipfc, Fcpt, Sg } path = Path::Bsg;
    int error = 0;          /* set to an errno to make the request itself fail */
    void *priv = nullptr;   /* the core's */

    template <class T> T *payload()
    {
        return len >= sizeof(T) ? reinterpret_cast<T *>(data) : nullptr;
    }
    void set_status(uint32_t s)
    {
        if (len >= 4)
            std::memcpy(data, &s, 4);
    }
    uint32_t status() const
    {
        uint32_t s = 0;
        if (len >= 4)
            std::memcpy(&s, data, 4);
        return s;
    }
    /* The sender's memory that the 64-bit address at payload offset
     * ptr_offset points to, n bytes of it; changes are written back. Null
     * when the address is invalid. */
    uint8_t *client_buffer(size_t ptr_offset, size_t n);
    /* The n data bytes a record announces: right after the record (header
     * bytes long) when the sender moved them along. A bsg request carries
     * nothing but what it moved, so a size claimed beyond that is refused
     * (null); the control nodes move the record alone and the data is the
     * sender's memory the 64-bit address at ptr_offset points to. */
    uint8_t *data_area(size_t header, size_t ptr_offset, uint64_t n)
    {
        if (header <= len && n <= len - header)
            return data + header;
        if (path == Path::Bsg || n > SIZE_MAX)
            return nullptr;
        return client_buffer(ptr_offset, static_cast<size_t>(n));
    }
};

using Handler = void (*)(Request &);

/* The handler of one request of the list (tva_requests.def): it gets the
 * payload typed as the list gives it. The core calls it only with the whole
 * payload present (a short one is answered TVA_STATUS_EINVAL, one too short
 * for a status is failed with EINVAL) and with the status preset to 0, so a
 * handler only says what differs. Register with
 *     TVASIM_HANDLER(PORT_GET_ATTR, port_get_attr);
 * where port_get_attr is void(Request &, tva_ioctl_port_attr_t &). */
template <uint32_t Code> using Payload = tva_payload_t<Code>;
template <uint32_t Code, void (*Fn)(Request &, tva_payload_t<Code> &)> void typed_handler(Request &r)
{
    Fn(r, *reinterpret_cast<tva_payload_t<Code> *>(r.data));
}

struct Register {
    Register(uint32_t code, const char *name, Handler h);
};
#define TVASIM_CAT2(a, b) a##b
#define TVASIM_CAT(a, b) TVASIM_CAT2(a, b)
#define TVASIM_HANDLER(NAME, fn)                                                                                      \
    static const ::tvasim::Register TVASIM_CAT(tvasim_reg_, __LINE__)(                                            \
        TVA_IOCTL_##NAME, #fn, &::tvasim::typed_handler<TVA_IOCTL_##NAME, fn>)

Handler find_handler(uint32_t code);
/* Every registration is a request of the list, served by the driver (bsg,
 * Ethernet control node or /dev/tvaipfc), and registered once; otherwise
 * false with the reason. Checked before anything runs. */
bool check_registry(std::string &err);
/* Codes of the list a handler answers. */
std::vector<uint32_t> registered_codes();

/* Called after a partition's contents changed outside the flash requests
 * (the Ethernet flash path through ethtool), so that handlers that derive
 * state from flash contents (versions) can follow. Register with
 * TVASIM_ON_PARTITION_WRITE(fn). */
using PartitionHook = void (*)(Adapter &, Partition &);
struct OnPartitionWrite {
    explicit OnPartitionWrite(PartitionHook h);
};
#define TVASIM_ON_PARTITION_WRITE(fn) \
    static const ::tvasim::OnPartitionWrite TVASIM_CAT(tvasim_pw_, __LINE__)(fn)
void partition_written(Adapter &a, Partition &p);

/* The emulated host: scenario, live state, clock. */
class Host {
public:
    std::vector<std::unique_ptr<Adapter>> adapters;
    std::vector<std::unique_ptr<Function>> functions; /* scenario order */
    json globals; /* free state of handlers, kept with --state; host().lock */
    json options; /* the scenario's top-level object, for host-wide settings */
    /* A number of the scenario's top level, or def when absent or no number. */
    double option(const char *k, double def) const
    {
        auto it = options.find(k);
        return it != options.end() && it->is_number() ? it->get<double>() : def;
    }
    San san;      /* switches, zones and the ports behind them */

    std::mutex lock; /* host-wide state: globals, the name server, switches */

    Function *by_pci(const std::string &pci);
    Function *by_host(int host);
    Function *by_eth_instance(int instance);
    Function *by_pwwn(const Wwn &w);
    /* Seconds the emulated host has been up; continues across runs with --state. */
    double uptime() const;
    /* Testbed root: the directory the programs see as / for /sys and /dev. */
    const std::string &root() const { return root_; }

    void start_clock();

    std::string root_;
    double epoch_ = 0; /* monotonic seconds at start minus saved uptime */
};

Host &host();

/* The firmware port log of a storage function (handlers/debug.cpp). An
 * event is recorded while the log is enabled: module and event ids of the
 * port log (tva_plog_mid_strings, tva_plog_eid_strings) and a text of at
 * most 32 characters. */
void plog_event(Function &f, int mid, int eid, const std::string &text);
bool plog_enabled(Function &f);

/* Contents of a debug file (drvtrc, fwtrc, fwsave) of a function. */
std::string debug_file_contents(Function &fn, const std::string &name);

/* The IOC attribute record of a function, as the attribute request answers. */
void fill_ioc_attr(Function &f, tva_ioc_attr_t &out);
/* What the diagnostics change in a port's attributes: its beacons
 * (handlers/diag.cpp). */
void diag_port_attr(const Function &fn, tva_port_attr_t &a);
/* The port runs in diagnostic (D-port) mode. */
bool dport_enabled(const Function &fn);

/* The function's port is enabled and its link is not "down". */
bool link_up(const Function &fn);
/* The port is enabled (handlers/port.cpp). */
bool port_enabled(const Function &fn);
/* The port's highest speed (enum tva_port_speed). */
uint32_t max_speed(const Function &fn);
/* A fabric's name: the WWN of the principal switch of switch sw's fabric. */
Wwn fabric_name(int sw);
/* Whether pwwn names a logical port of the storage function, its base port
 * or a virtual one (0 stands for the base port) (handlers/lport.cpp). */
bool is_lport(const Function &fn, wwn_t pwwn);
/* A virtual port's creation on the host (created: its counters start) or
 * its deletion; the state its attributes report (handlers/vport.cpp). */
void vport_created(Function &f, const Vport &v, bool created);
uint32_t vport_state(const Function &f, const Vport &v);
/* Its symbolic name: what the host last wrote to its sysfs file. */
std::string vport_symname(const Function &f, const Vport &v);
/* The logins (one per link up) and logouts (one per link down but the
 * power-on bring-up's) of a port in t, a traffic of fn. */
void login_counts(const Function &fn, const Traffic &t, uint32_t &logins, uint32_t &logouts);
/* The I/O statistics record of what t moved, nexuses being the nexuses it
 * ran through. */
void fill_iostats(const Traffic &t, uint32_t nexuses, tva_itnim_iostats_t &s);
/* The remote port (lpwwn, rpwwn) of the function: lpwwn one of its logical
 * ports (0: the base port); null with the status saying why
 * (handlers/nexus.cpp). */
RemotePort *find_rport(Function &f, wwn_t lpwwn, wwn_t rpwwn, uint32_t &status);
/* A key of the remote port's scenario object, else of its SAN port's; null
 * when neither has it. */
const json *rport_key(const RemotePort &rp, const char *k);
/* The remote ports of the function that are online targets
 * (handlers/fcpim.cpp). */
uint32_t online_targets(const Function &fn);
/* The speed the host assigned to the remote port (an entry of any type), or
 * null when none was. */
const json *assigned_speed(const Function &fn, const RemotePort &rp);

/* A request only some functions serve: ok, or the request is answered
 * refusal (by default "not supported") and false returned. */
inline bool only(Request &r, bool ok, uint32_t refusal = TVA_STATUS_CMD_NOTSUPP)
{
    if (!ok)
        r.set_status(refusal);
    return ok;
}
/* To a storage (FC or FCoE) function, to an Ethernet one. */
inline bool storage_only(Request &r)
{
    return only(r, r.fn->storage());
}
inline bool eth_only(Request &r)
{
    return only(r, r.fn->type == FnType::Eth);
}

/* Bytes of a scenario value: a text, or {"hex": "0a0b..."}; false (out
 * untouched) when it is neither. */
bool scenario_bytes(const json &j, std::vector<uint8_t> &out);
/* A number of a scenario value: a JSON integer, or a text in any C base
 * ("0x1f", "017"); false (out untouched) when it is neither. */
bool scenario_num(const json &j, uint64_t &out);
/* Key k of a scenario object as such a number; def when j is no object,
 * lacks k or holds neither there. */
uint64_t scenario_num(const json &j, const char *k, uint64_t def);

/* The default flash layout of an adapter whose scenario gives none. */
void ensure_flash(Adapter &a);

/* One attribute read's worth of progress of a function that is enabling or
 * disabling (handlers/adapter.cpp). */
void advance_state(Function &f);
/* The port's state (enum tva_port_states) as its attributes give it. */
uint32_t port_state(const Function &fn);
/* The port's current speed (enum tva_port_speed), 0 while the link is down. */
uint32_t port_speed(const Function &fn);
/* Whether port n of the adapter is trunked. */
bool port_trunked(const Adapter &a, int port);

} // namespace tvasim

#endif
