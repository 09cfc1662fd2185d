/* The umockdev testbed: the sysfs tree the programs read, the device nodes
 * tvasim serves, and the ioctl handlers that decode what arrives on them. */
#include "testbed.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <glib.h>
#include <linux/bsg.h>
#include <map>
#include <mutex>
#include <scsi/sg.h>
#include <sys/stat.h>
#include <unistd.h>
#include <umockdev.h>

#include "sim.h"

namespace tvasim {

namespace {

/* Where the emulated drivers read the FC transport request block. */
constexpr uint32_t FC_BSG_HST_VENDOR = TVA_FC_BSG_HST_VENDOR;
constexpr uint32_t FC_BSG_HST_ELS_NOLOGIN = TVA_FC_BSG_HST_ELS_NOLOGIN;
constexpr uint32_t FC_BSG_HST_CT = TVA_FC_BSG_HST_CT;
constexpr uint32_t FC_BSG_RPT_ELS = TVA_FC_BSG_RPT_ELS;
constexpr uint32_t FC_BSG_RPT_CT = TVA_FC_BSG_RPT_CT;
// The request block starts with the 4-byte message code, which serve_bsg reads at offset 0, and
// the message's own part starts at BSG_DATA_OFF. The vendor, command and port-id offsets are that
// start plus each field's offset in its own message struct, so one fetched block serves every
// message kind.
constexpr size_t BSG_DATA_OFF = offsetof(tva_fc_bsg_request_t, rqst_data);
constexpr size_t BSG_VENDOR_ID_OFF = BSG_DATA_OFF + offsetof(tva_fc_bsg_host_vendor_t, vendor_id);
constexpr size_t BSG_VENDOR_CMD_OFF = BSG_DATA_OFF + offsetof(tva_fc_bsg_host_vendor_t, vendor_cmd);
constexpr size_t BSG_PORT_ID_OFF = BSG_DATA_OFF + offsetof(tva_fc_bsg_host_els_t, port_id);
// The smallest request_len that still covers the 4-byte vendor command word; serve_bsg checks it
// before it reads that word from a vendor request.
constexpr size_t BSG_MIN_REQUEST = BSG_VENDOR_CMD_OFF + 4;

/* The most one request moves, as the block layer limits a transfer to the
 * queue's maximum: a longer one fails with EINVAL before anything is fetched
 * from the sender, so no claimed length becomes an allocation here. */
constexpr size_t kMaxTransfer = 16u << 20;

// Chooses the handler on_ioctl runs for a served node: FcHost and Rport take bsg SG_IO, Sg takes
// sg SG_IO and the version query, and Tvn and Ipfc take the driver's own ioctl codes.
enum class NodeKind { FcHost, Rport, Sg, Tvn, Ipfc };

// What a served device node stands for. Pointers its kind does not use stay null: Ipfc and Tvn
// nodes carry none, FcHost only fn, Rport fn and rport, and Sg all three.
struct Node {
    NodeKind kind;
    Function *fn = nullptr;
    RemotePort *rport = nullptr;
    Lun *lun = nullptr;
};

// The run's testbed, set by build_testbed. add_node attaches every ioctl handler to it, so no node
// can be added before build_testbed has created it.
UMockdevTestbed *g_tb = nullptr;
// Device path (such as /dev/bsg/rport-1:0-2) to its Node. on_ioctl looks the client's devnode up
// here, and a node is entered only once its handler is attached.
std::map<std::string, Node> g_nodes;
// Handlers stay referenced for the whole run; destroy_testbed clears only g_nodes.
std::vector<UMockdevIoctlBase *> g_handlers;

// Maps an absolute /sys path to the file inside the testbed root; for example "/sys/bus" becomes
// "<root>/sys/bus".
std::string sys_path(const std::string &syspath)
{
    return host().root() + syspath;
}

// Creates or truncates the file and writes text unchanged. A file that cannot be opened is skipped
// silently, so callers never learn of the failure.
void write_file(const std::string &path, const std::string &text)
{
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Creates every missing parent with mode 0755; directories that already exist are fine.
void mkdirs(const std::string &path)
{
    g_mkdir_with_parents(path.c_str(), 0755);
}

// Any existing entry at link is removed first, so a device made again after a rescan gets fresh
// links instead of failing with EEXIST. The target is stored exactly as given, relative or
// absolute.
void symlink_rel(const std::string &target, const std::string &link)
{
    unlink(link.c_str());
    if (symlink(target.c_str(), link.c_str()) != 0)
        std::fprintf(stderr, "tvasim: symlink %s: %s\n", link.c_str(), std::strerror(errno));
}

using KV = std::vector<std::pair<std::string, std::string>>;

/* A path relative to the directory of link, both under /sys. */
std::string rel_to(const std::string &link, const std::string &target)
{
    // Counts the slashes after "/sys/" in link to learn how many "../" lead from the link's
    // directory back to /sys. For example, link /sys/class/net/eth0 has 2, so target
    // /sys/devices/x becomes "../../devices/x". Both paths must begin with "/sys/".
    size_t depth = 0;
    for (size_t i = 5; i < link.size(); ++i) /* components after "/sys/" */
        if (link[i] == '/')
            ++depth;
    std::string r;
    for (size_t i = 0; i < depth; ++i)
        r += "../";
    return r + target.substr(5);
}

/* A sysfs device the way umockdev's testbed lays it out (directory with
 * attributes and uevent, subsystem link, bus or class link, /sys/dev link),
 * written directly: umockdev's own call costs ~10 ms a device. */
std::string add_device(const char *subsystem, const std::string &name, const std::string &parent, const KV &attrs,
                       const KV &props)
{
    // Without a parent the device sits directly under /sys/devices. name may hold several
    // components (such as "rport-1:0-2/target1:0:2"), and mkdirs creates them all in one call.
    const std::string sys = (parent.empty() ? std::string("/sys/devices") : parent) + "/" + name;
    const std::string dir = sys_path(sys);
    mkdirs(dir);
    // Filled from a "dev" attribute when one is given; it then also names the /sys/dev link made
    // below.
    std::string devnum;
    /* attributes that only take writes, as sysfs shows them */
    static const char *const write_only[] = {"vport_create", "vport_delete", "vport_disable", "issue_lip",
                                             "host_reset",   "scan",         "rescan",        "delete"};
    for (auto &kv : attrs) {
        const std::string &v = kv.second;
        /* sysfs attributes read back with a trailing newline */
        write_file(dir + "/" + kv.first, v.empty() || v.back() == '\n' ? v : v + "\n");
        // Write-only attributes get mode 0200, so a read fails as it does on sysfs.
        for (const char *w : write_only)
            if (kv.first == w)
                chmod((dir + "/" + kv.first).c_str(), 0200);
        if (kv.first == "dev")
            devnum = v;
    }
    // DEVNAME is written without its "/dev/" prefix, so "/dev/sg3" becomes "DEVNAME=sg3"; every
    // other property is copied as given.
    std::string uevent;
    for (auto &kv : props)
        uevent += kv.first + "=" + (kv.first == "DEVNAME" && kv.second.rfind("/dev/", 0) == 0 ? kv.second.substr(5)
                                                                                            : kv.second) + "\n";
    write_file(dir + "/uevent", uevent);
    const std::string sub = subsystem;
    // The last component of name is the device's entry in its subsystem list, e.g. "1:0:2:5" for
    // "rport-1:0-2/target1:0:2/1:0:2:5".
    const std::string base = name.substr(name.rfind('/') + 1);
    // pci and scsi devices are listed under /sys/bus/<sub>/devices and every other subsystem under
    // /sys/class/<sub>. Only class devices with a parent get a "device" link back to that parent.
    const bool bus = sub == "pci" || sub == "scsi";
    const std::string subdir = bus ? "/sys/bus/" + sub : "/sys/class/" + sub;
    const std::string listdir = bus ? subdir + "/devices" : subdir;
    mkdirs(sys_path(listdir));
    symlink_rel(rel_to(listdir + "/" + base, sys), sys_path(listdir + "/" + base));
    symlink_rel(rel_to(sys + "/subsystem", subdir), dir + "/subsystem");
    if (!bus && !parent.empty())
        symlink_rel(rel_to(sys + "/device", parent), dir + "/device");
    // A device with a number is also reachable as /sys/dev/block/M:m or /sys/dev/char/M:m; only
    // the "block" subsystem counts as block.
    if (!devnum.empty()) {
        const std::string kind = sub == "block" ? "block" : "char";
        mkdirs(sys_path("/sys/dev/" + kind));
        symlink_rel(rel_to("/sys/dev/" + kind + "/" + devnum, sys), sys_path("/sys/dev/" + kind + "/" + devnum));
    }
    // Returns the /sys path, not the root-prefixed one, because callers pass it on as the parent
    // of further devices.
    return sys;
}

// Formats a value as at least four hex digits after 0x; for example, 5 gives "0x0005".
std::string hex4(unsigned v)
{
    char b[8];
    std::snprintf(b, sizeof(b), "0x%04x", v);
    return b;
}

// One counter shared by every served character node, whatever its major. g_node_minor lets a node
// made again keep the minor it first received.
int g_next_minor = 0;
std::map<std::string, int> g_node_minor; /* device node -> its minor number */

/* A served character node: sysfs device with dev and DEVNAME, the node file
 * in the testbed's /dev, and the ioctl handler. */
void add_node(const char *subsystem, const std::string &name, const std::string &parent, const std::string &devname,
              int major, const Node &node, const KV &extra_attrs = {});

gboolean on_ioctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer);

void add_node(const char *subsystem, const std::string &name, const std::string &parent, const std::string &devname,
              int major, const Node &node, const KV &extra_attrs)
{
    /* a device made again (a LUN a rescan brings back) keeps its number
     * and its node */
    auto known = g_node_minor.find(devname);
    // A devname seen before reuses its minor; otherwise the next free one is taken. For example,
    // the fourth new node gets minor 3.
    const bool again = known != g_node_minor.end();
    int minor = again ? known->second : g_next_minor++;
    g_node_minor[devname] = minor;
    KV attrs = extra_attrs;
    attrs.push_back({"dev", std::to_string(major) + ":" + std::to_string(minor)});
    add_device(subsystem, name, parent, attrs, {{"DEVNAME", devname}, {"MAJOR", std::to_string(major)},
                                                 {"MINOR", std::to_string(minor)}});
    // A node made again already has its file, its .node link and its handler, so only its sysfs
    // side is written again.
    if (again)
        return;
    // An empty file in the testbed's /dev stands for the node; its parent directory (such as
    // /dev/bsg) is created first.
    std::string file = host().root() + devname;
    mkdirs(file.substr(0, file.rfind('/')));
    write_file(file, "");
    /* umockdev's preload reports the node as a character device with the
     * number this link names */
    std::string tag = devname.substr(5);
    // The link is named after the node path below /dev, with slashes turned into underscores, so
    // /dev/bsg/rport-1:0-2 gives bsg_rport-1:0-2. Its target is the "major:minor" text.
    std::replace(tag.begin(), tag.end(), '/', '_');
    mkdirs(host().root() + "/dev/.node");
    symlink_rel(std::to_string(major) + ":" + std::to_string(minor), host().root() + "/dev/.node/" + tag);
    // Each node gets its own handler, and every handler goes to on_ioctl without user data;
    // on_ioctl tells the nodes apart by the client's devnode.
    UMockdevIoctlBase *h = umockdev_ioctl_base_new();
    g_signal_connect(h, "handle-ioctl", G_CALLBACK(on_ioctl), nullptr);
    GError *e = nullptr;
    // When attaching fails, the handler is dropped and no g_nodes entry is made, so the node
    // exists in sysfs and /dev but is not served.
    if (!umockdev_testbed_attach_ioctl(g_tb, devname.c_str(), h, &e)) {
        std::fprintf(stderr, "tvasim: cannot serve %s: %s\n", devname.c_str(), e ? e->message : "?");
        g_clear_error(&e);
        g_object_unref(h);
        return;
    }
    g_handlers.push_back(h);
    g_nodes[devname] = node;
}

} // namespace

/* A fabric's name: the WWN of its principal switch (the lowest domain). */
Wwn fabric_name(int sw)
{
    // Among the switches that share sw's fabric, the one with the lowest domain wins, and on a tie
    // the first one found is kept. For example, domains 3, 1 and 2 in one fabric give the WWN of
    // the domain-1 switch. sw itself is always a candidate.
    const San &san = host().san;
    const Switch *best = nullptr;
    for (const Switch &s : san.switches)
        if (s.fabric == san.switches[size_t(sw)].fabric && (!best || s.domain < best->domain))
            best = &s;
    return best->wwn;
}

namespace {

// For example, 16 gives "16 Gbit".
std::string fc_speed_text(unsigned gbit)
{
    return std::to_string(gbit) + " Gbit";
}

// The 24-bit port id as six hex digits; for example, 0x10100 gives "0x010100".
std::string id_text(uint32_t id)
{
    char b[16];
    std::snprintf(b, sizeof(b), "0x%06x", id);
    return b;
}

/* "0x00 0x00 0x01 ..." : the 32 bytes of an FC-4 type bitmap (FCP, CT) */
std::string fc4_text()
{
    // Bytes 2 and 7 are 0x01 and the other 30 are 0x00; each byte is followed by a space, the last
    // one included.
    std::string t;
    for (int i = 0; i < 32; ++i)
        t += (i == 2 || i == 7) ? "0x01 " : "0x00 ";
    return t;
}

/* An INQUIRY text field as the kernel shows it: padded to its width. */
std::string padded(const std::string &s, size_t n)
{
    // Cut or space-filled to exactly n characters; for example, ("ab", 4) gives "ab  ".
    std::string t = s.substr(0, n);
    t.resize(n, ' ');
    return t;
}

// Filled by build_storage only for functions that have a host entry; add_lun and add_vport_dir
// look their parent directory up here.
std::map<const Function *, std::string> g_hostdir; /* sysfs path of a function's SCSI host */
// Each new disk takes the next multiple of 16 as its minor under major 8: the first gets "8:0",
// the second "8:16".
int g_next_sd = 0;
// Kept after a LUN is removed, so a rescan gives the disk back the same number.
std::map<std::string, std::string> g_sd_devnum; /* block device name -> its major:minor */

/* The SCSI devices of LUN paths the host has now, by H:C:T:L. */
struct LunSys {
    std::string sys; /* sysfs path of the device */
    Function *fn;
    RemotePort *rport;
    Lun *lun;
};
// Keyed by "H:C:T:L". scsi_host_scan, scsi_device_delete and scsi_device_fn lock g_lun_mu around
// it; add_lun at build time runs before any file is served.
std::map<std::string, LunSys> g_lun_sys;
std::mutex g_lun_mu; /* g_lun_sys once the host is up (the files are served on other threads) */

// For example, host 1, channel 0 and target 2 give "rport-1:0-2".
std::string rport_name(const Function &f, const RemotePort &r)
{
    return "rport-" + std::to_string(f.host) + ":" + std::to_string(r.channel) + "-" + std::to_string(r.target);
}

// For example, host 1, channel 0 and target 2 give "target1:0:2".
std::string target_name(const Function &f, const RemotePort &r)
{
    return "target" + std::to_string(f.host) + ":" + std::to_string(r.channel) + ":" + std::to_string(r.target);
}

// For example, host 1, channel 0, target 2 and LUN 5 give "1:0:2:5", the key of g_lun_sys.
std::string hctl_of(const Function &f, const RemotePort &r, const Lun &l)
{
    return std::to_string(f.host) + ":" + std::to_string(r.channel) + ":" + std::to_string(r.target) + ":" +
           std::to_string(l.lun);
}

/* The SCSI device of one LUN path (scsi_device, scsi_disk, bsg,
 * scsi_generic and block devices) under its target; made again the same
 * way (same numbers) when a rescan brings it back. */
void add_lun(Function &f, RemotePort &r, Lun &l)
{
    const std::string &hostsys = g_hostdir[&f];
    const std::string rn = rport_name(f, r);
    const std::string tn = target_name(f, r);
    const std::string hctl = hctl_of(f, r, l);
    // The LUN's wwid comes from the remote port's WWN: byte 0 gets a high nibble of 5 and keeps
    // its low nibble, and the LUN number is added to byte 7, wrapping at 256. For example, a first
    // byte of 0x21 becomes 0x51, and LUN 3 adds 3 to the last byte.
    Wwn naa = r.pwwn;
    naa[0] = static_cast<uint8_t>(0x50 | (naa[0] & 0x0f));
    naa[7] = static_cast<uint8_t>(naa[7] + l.lun);
    std::string lsys = add_device("scsi", rn + "/" + tn + "/" + hctl, hostsys,
                                  {{"device_blocked", "0"},
                                   {"type", std::to_string(l.device_type)},
                                   {"scsi_level", "7"},
                                   {"vendor", padded(l.vendor, 8)},
                                   {"model", padded(l.product, 16)},
                                   {"rev", padded(l.revision, 4)},
                                   {"state", r.online ? "running" : "blocked"},
                                   {"timeout", "30"},
                                   {"eh_timeout", "10"},
                                   {"iocounterbits", "32"},
                                   {"iorequest_cnt", "0x0"},
                                   {"iodone_cnt", "0x0"},
                                   {"ioerr_cnt", "0x0"},
                                   {"modalias", "scsi:t-0x00"},
                                   {"queue_depth", "32"},
                                   {"queue_type", "simple"},
                                   {"device_busy", "0"},
                                   {"wwid", "naa." + wwn_hex(naa)},
                                   {"rescan", ""},
                                   {"delete", ""}},
                                  {{"DEVTYPE", "scsi_device"}, {"DRIVER", "sd"}, {"MODALIAS", "scsi:t-0x00"}});
    // Registered before its nodes are made, so remove_lun can find the device.
    g_lun_sys[hctl] = LunSys{lsys, &f, &r, &l};
    /* delete answers on tvasim's own file system */
    symlink_rel(host().root() + "/.tvasim/files/scsi_device/" + hctl + "/delete", sys_path(lsys) + "/delete");
    // The driver link goes both ways: the device's "driver" points at sd, and sd's directory lists
    // the device by H:C:T:L.
    mkdirs(sys_path("/sys/bus/scsi/drivers/sd"));
    symlink_rel(rel_to(lsys + "/driver", "/sys/bus/scsi/drivers/sd"), sys_path(lsys + "/driver"));
    symlink_rel(rel_to("/sys/bus/scsi/drivers/sd/" + hctl, lsys), sys_path("/sys/bus/scsi/drivers/sd/" + hctl));
    // These class devices sit inside the LUN's directory, so remove_lun's remove_all takes them
    // with it; only their class links need separate unlinking.
    add_device("scsi_device", "scsi_device/" + hctl, lsys, {}, {});
    add_device("scsi_disk", "scsi_disk/" + hctl, lsys,
               {{"FUA", "0"}, {"allow_restart", "1"}, {"app_tag_own", "0"}, {"cache_type", "write through"},
                {"manage_start_stop", "0"}, {"max_medium_access_timeouts", "2"},
                {"max_write_same_blocks", "0"}, {"protection_mode", "none"}, {"protection_type", "0"},
                {"provisioning_mode", "full"}, {"thin_provisioning", "0"}, {"zoned_cap", "none"}},
               {});
    add_device("bsg", "bsg/" + hctl, lsys, {}, {});
    // The generic node uses major 21 and a minor from the shared counter. Its Node carries
    // function, port and LUN, which serve_sg hands to scsi_command.
    add_node("scsi_generic", "scsi_generic/" + l.sg, lsys, "/dev/" + l.sg, 21, Node{NodeKind::Sg, &f, &r, &l});
    // Relative to the LUN's directory, so "generic" resolves to the scsi_generic class device made
    // just above inside it.
    symlink_rel("scsi_generic/" + l.sg, sys_path(lsys + "/generic"));
    // Only a LUN with a block name gets a disk; the others have just their generic node.
    if (!l.block.empty()) {
        // size counts 512-byte sectors; for example, 2048 blocks of 4096 bytes give 16384.
        const uint64_t sectors = l.blocks * l.block_size / 512;
        auto known = g_sd_devnum.find(l.block);
        const std::string devnum =
            known != g_sd_devnum.end() ? known->second : "8:" + std::to_string(16 * g_next_sd++);
        g_sd_devnum[l.block] = devnum;
        std::string bsys = add_device("block", "block/" + l.block, lsys,
                                      {{"dev", devnum},
                                       {"size", std::to_string(sectors)},
                                       {"ro", "0"},
                                       {"removable", "0"},
                                       {"range", "16"},
                                       {"ext_range", "256"},
                                       {"capability", "50"},
                                       {"alignment_offset", "0"},
                                       {"discard_alignment", "0"},
                                       {"hidden", "0"},
                                       {"inflight", "       0        0"},
                                       {"stat", "       0        0        0        0        0        0        0"
                                                "        0        0        0        0"}},
                                      {{"DEVNAME", "/dev/" + l.block}, {"DEVTYPE", "disk"}});
        /* the disk's node: umockdev's preload shows a testbed file
         * with the sticky bit as a block device (no handler: the
         * SCSI tools use the generic node) */
        write_file(host().root() + "/dev/" + l.block, "");
        // Rewritten on every add, because remove_lun deletes the disk's node file.
        chmod((host().root() + "/dev/" + l.block).c_str(), 01660);
        mkdirs(host().root() + "/dev/.node");
        symlink_rel(devnum, host().root() + "/dev/.node/" + l.block);
        // The queue directory reports the LUN's block size for every block-size attribute and
        // fixed values for the rest.
        std::string q = sys_path(bsys) + "/queue";
        mkdirs(q);
        const std::string bs = std::to_string(l.block_size);
        for (auto &kv : KV{{"logical_block_size", bs}, {"physical_block_size", bs}, {"hw_sector_size", bs},
                           {"minimum_io_size", bs}, {"optimal_io_size", "0"}, {"max_sectors_kb", "1280"},
                           {"max_hw_sectors_kb", "32767"}, {"rotational", "0"}, {"nr_requests", "256"},
                           {"read_ahead_kb", "128"}, {"scheduler", "[none] mq-deadline"}})
            write_file(q + "/" + kv.first, kv.second + "\n");
    }
}

/* The SCSI host of a storage function as the kernel lays it out: the host
 * on the scsi bus with its scsi_host and fc_host class devices and bsg
 * node; per remote port an rport device (fc_remote_ports, bsg node) and,
 * for a target, its SCSI target (fc_transport) and the LUNs' SCSI devices
 * (scsi_device, scsi_disk, scsi_generic, block). */
void build_storage(Function &f, const std::string &pcisys)
{
    // A function without a host entry gets no SCSI host, rports, LUNs or vports, and
    // number_instances gives it no instance either.
    const std::string hn = "host" + std::to_string(f.host);
    if (!f.has_host_entry)
        return;
    Adapter &a = *f.adapter;
    // The host is a scsi bus device under the PCI function; its path is stored so that LUNs and
    // vports added later can find their parent.
    std::string hostsys = add_device("scsi", hn, pcisys, {}, {{"DEVTYPE", "scsi_host"}});
    g_hostdir[&f] = hostsys;
    add_device("scsi_host", "scsi_host/" + hn, hostsys,
               {{"unique_id", std::to_string(f.host)}, {"host_busy", "0"}, {"cmd_per_lun", "3"},
                {"can_queue", "2048"}, {"sg_tablesize", "256"}, {"sg_prot_tablesize", "0"}, {"proc_name", "tvad"},
                {"hstate", "running"}, {"supported_mode", "Initiator"}, {"active_mode", "Initiator"},
                {"prot_capabilities", "0"}, {"prot_guard_type", "0"}, {"eh_deadline", "off"}, {"use_blk_mq", "1"},
                {"nr_hw_queues", "1"}, {"host_reset", ""}, {"scan", ""}},
               {});
    // Replaces the write-only "scan" file that add_device just made, so writes reach tvasim's own
    // file system and scsi_host_scan.
    symlink_rel(host().root() + "/.tvasim/files/scsi_host/" + hn + "/scan",
                sys_path(hostsys) + "/scsi_host/" + hn + "/scan");
    // An FC function reports the adapter's top speed, or 8 Gbit when that is zero; any other
    // storage function reports 10. supported_speeds picks its list from the same number.
    unsigned speed = f.type == FnType::FC ? (a.max_speed ? a.max_speed : 8) : 10;
    char hostname[256] = "localhost";
    // The last byte is left out of the size, so the zero-filled tail always ends the name, and
    // "localhost" stays if the call fails.
    gethostname(hostname, sizeof(hostname) - 1);
    // port_state is Offline for a function that is not operational, otherwise Linkdown while
    // down_since is set, otherwise Online. With no switch (sw below 0) the fabric name is sixteen
    // zeros and the port type is point-to-point.
    std::string fcsys = add_device(
        "fc_host", "fc_host/" + hn, hostsys,
        {{"port_name", "0x" + wwn_hex(f.pwwn)},
         {"node_name", "0x" + wwn_hex(f.nwwn)},
         {"permanent_port_name", "0x" + wwn_hex(f.factory_pwwn)},
         {"port_id", id_text(f.fcid)},
         {"port_state", f.state != TVA_IOC_OPERATIONAL ? "Offline" : f.down_since >= 0 ? "Linkdown" : "Online"},
         {"port_type", f.sw >= 0 ? "NPort (fabric via point-to-point)" : "NPort (point-to-point)"},
         {"speed", f.down_since >= 0 ? "unknown" : fc_speed_text(speed)},
         {"supported_speeds", speed >= 16 ? "4 Gbit, 8 Gbit, 16 Gbit" : speed >= 10 ? "10 Gbit" : "2 Gbit, 4 Gbit, 8 Gbit"},
         {"supported_classes", "Class 3"},
         {"supported_fc4s", fc4_text()},
         {"active_fc4s", fc4_text()},
         {"maxframe_size", "2112 bytes"},
         {"fabric_name", "0x" + (f.sw >= 0 ? wwn_hex(fabric_name(f.sw)) : std::string(16, '0'))},
         {"symbolic_name", a.model + " FW:v" + a.fw_ver + " DRVR:v" + a.driver_ver},
         {"system_hostname", hostname},
         {"serial_number", a.serial},
         {"manufacturer", a.manufacturer},
         {"model", a.model},
         {"model_description", a.model_descr},
         {"hardware_version", a.hw_ver},
         {"driver_version", a.driver_ver},
         {"firmware_version", a.fw_ver},
         {"optionrom_version", a.optrom_ver},
         {"max_npiv_vports", std::to_string(f.max_vports)},
         {"npiv_vports_inuse", std::to_string(f.vports.size())},
         {"tgtid_bind_type", "wwpn (World Wide Port Name)"},
         {"dev_loss_tmo", "30"},
         {"issue_lip", ""},
         {"vport_create", ""},
         {"vport_delete", ""}},
        {});
    /* vport_create, vport_delete and the statistics answer on tvasim's own
     * file system */
    for (const char *file : {"vport_create", "vport_delete", "statistics"})
        symlink_rel(host().root() + "/.tvasim/files/fc_host/" + hn + "/" + file, sys_path(fcsys) + "/" + file);

    // The host's bsg node, named by f.node(), uses major 250. serve_bsg accepts vendor,
    // ELS_NOLOGIN and CT messages on it.
    std::string node = f.node();
    add_node("bsg", "bsg/fc_" + hn, hostsys, node, 250, Node{NodeKind::FcHost, &f});

    for (auto &r : f.rports) {
        const std::string rn = rport_name(f, r);
        // The rport directory is made by hand with only a uevent file, so it appears in no
        // subsystem list; its class devices and bsg node live inside it.
        std::string rsys = hostsys + "/" + rn;
        mkdirs(sys_path(rsys));
        write_file(sys_path(rsys) + "/uevent", "DEVTYPE=fc_rport\n");
        // Without a SAN port the frame size reads 2048 bytes.
        const SanPort *sp = r.port;
        add_device("fc_remote_ports", rn + "/fc_remote_ports/" + rn, hostsys,
                   {{"port_name", "0x" + wwn_hex(r.pwwn)},
                    {"node_name", "0x" + wwn_hex(r.nwwn)},
                    {"port_id", id_text(r.fcid)},
                    {"port_state", r.online ? "Online" : "Blocked"},
                    {"roles", r.target_role && r.initiator_role ? "FCP Initiator, FCP Target"
                              : r.target_role                  ? "FCP Target"
                                                               : "FCP Initiator"},
                    {"scsi_target_id", r.target_role ? std::to_string(r.target) : "-1"},
                    {"supported_classes", "Class 3"},
                    {"maxframe_size", std::to_string(sp ? sp->maxframe : 2048) + " bytes"},
                    {"dev_loss_tmo", "30"},
                    {"fast_io_fail_tmo", "off"}},
                   {});
        // Every remote port gets a bsg node, initiators included; on it serve_bsg takes only the
        // RPT ELS and CT messages.
        add_node("bsg", rn + "/bsg/" + rn, hostsys, "/dev/bsg/" + rn, 250, Node{NodeKind::Rport, &f, &r});
        if (!r.target_role)
            continue; /* an initiator has no SCSI target */
        const std::string tn = target_name(f, r);
        std::string tsys = add_device("scsi", rn + "/" + tn, hostsys, {}, {{"DEVTYPE", "scsi_target"}});
        add_device("fc_transport", "fc_transport/" + tn, tsys,
                   {{"port_name", "0x" + wwn_hex(r.pwwn)}, {"node_name", "0x" + wwn_hex(r.nwwn)},
                    {"port_id", id_text(r.fcid)}},
                   {});
        // At build time each LUN of a target port is added; a later scan adds only LUNs that are
        // not present and that lun_exposed allows.
        for (auto &l : r.luns)
            add_lun(f, r, l);
    }
    // Needs g_hostdir, which is set above for this function.
    for (auto &v : f.vports)
        add_vport_dir(f, v);
}

void build_eth(Function &f, const std::string &pcisys)
{
    // Interface indexes start at 2 and rise by one for each Ethernet function built during the
    // run.
    static int ifindex = 2;
    // operstate and carrier follow the function's operational state. speed is in Mbit: the
    // adapter's top speed, or 10 when that is zero, times 1000, so 25 gives 25000.
    add_device("net", "net/" + f.eth_name, pcisys,
               {{"address", mac_str(f.current_mac)},
                {"addr_len", "6"},
                {"operstate", f.state == TVA_IOC_OPERATIONAL ? "up" : "down"},
                {"carrier", f.state == TVA_IOC_OPERATIONAL ? "1" : "0"},
                {"mtu", "1500"},
                {"speed", std::to_string((f.adapter->max_speed ? f.adapter->max_speed : 10) * 1000)},
                {"duplex", "full"},
                {"type", "1"},
                {"ifindex", std::to_string(ifindex++)}},
               {{"INTERFACE", f.eth_name}});
}

void build_debugfs_links()
{
    /* The debug files live on tvasim's own file system; sysfs points there. */
    std::string dbg = host().root() + "/sys/kernel";
    mkdirs(dbg);
    // /sys/kernel/debug is one link into tvasim's own file system, so the debug files are served
    // there rather than written here.
    symlink_rel(host().root() + "/.tvasim/files/debug", dbg + "/debug");
}

/* Links the bound functions into a driver directory so that reading it lists
 * them in PCI address order: adapter indexes and driver instances then stay
 * the same from run to run. A file system lists new entries after or before
 * the older ones; the links are made again in the other order when the first
 * try reads back reversed. */
void link_in_pci_order(const std::string &dir, std::vector<std::string> pcis)
{
    // Sorted as strings, so "0000:03:00.0" comes before "0000:04:00.0".
    std::sort(pcis.begin(), pcis.end());
    // Four levels up from bus/pci/drivers/<drv> is /sys, so each link reaches
    // devices/pci0000:00/<address>, where build_testbed placed the PCI device.
    auto make = [&](bool reversed) {
        for (size_t i = 0; i < pcis.size(); ++i) {
            const std::string &p = pcis[reversed ? pcis.size() - 1 - i : i];
            symlink_rel("../../../../devices/pci0000:00/" + p, dir + "/" + p);
        }
    };
    // The addresses in the order readdir returns them; the driver's own files (bind, module and so
    // on) are filtered out.
    auto listed = [&] {
        std::vector<std::string> out;
        if (DIR *d = opendir(dir.c_str())) {
            while (dirent *e = readdir(d))
                if (std::binary_search(pcis.begin(), pcis.end(), std::string(e->d_name)))
                    out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    };
    // Links are made in sorted order first; if the listing comes back in any other order, all are
    // removed and made again from last to first.
    make(false);
    if (listed() == pcis)
        return;
    for (const auto &p : pcis)
        unlink((dir + "/" + p).c_str());
    make(true);
}

/* Driver instances as the scan numbers them: storage functions in the
 * directory order of the storage driver, then Ethernet functions in the
 * order of the network driver. Computed from the same directories. */
void number_instances(bool tva, bool tvn)
{
    // idx keeps running across both passes, while n restarts for each driver. A storage function
    // therefore gets its position in the tva listing, and an Ethernet function gets its position
    // among the tvn entries.
    int idx = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if ((pass == 0 && !tva) || (pass == 1 && !tvn))
            continue;
        std::string dir = host().root() + "/sys/bus/pci/drivers/" + (pass == 0 ? "tva" : "tvn");
        DIR *d = opendir(dir.c_str());
        if (!d)
            continue;
        int n = 0;
        while (dirent *e = readdir(d)) {
            /* the directory holds PCI addresses and the driver's own files */
            Function *f = host().by_pci(e->d_name);
            if (!f)
                continue;
            // A storage function without a host entry takes no number, matching the skip in
            // build_storage.
            if (f->storage() && !f->has_host_entry)
                continue;
            // A function whose instance the scenario fixes keeps it but still advances both
            // counters, so the functions after it are numbered as if it were numbered too.
            if (!f->raw.contains("instance")) /* else fixed by the scenario */
                f->instance = pass == 0 ? idx : n;
            ++idx;
            ++n;
        }
        closedir(d);
    }
}

} // namespace

void add_vport_dir(Function &f, const Vport &v)
{
    // For example, host 1 and vport 4 give "vport-1:0-4"; remove_vport_dir builds the same name.
    const std::string name = "vport-" + std::to_string(f.host) + ":0-" + std::to_string(v.number);
    /* /sys/devices/.../hostH/vport-H:0-n/fc_vports/vport-H:0-n */
    auto hd = g_hostdir.find(&f);
    // A function without a SCSI host has no directory to hold vports, so nothing is made.
    if (hd == g_hostdir.end())
        return;
    std::string vdir = sys_path(hd->second) + "/" + name + "/fc_vports/" + name;
    mkdirs(vdir);
    write_file(vdir + "/port_name", "0x" + wwn_hex(v.pwwn) + "\n");
    write_file(vdir + "/node_name", "0x" + wwn_hex(v.nwwn) + "\n");
    // An empty symbolic name stays an empty file; any other gets a newline.
    write_file(vdir + "/symbolic_name", v.symname + (v.symname.empty() ? "" : "\n"));
    write_file(vdir + "/roles", "FCP Initiator\n");
    write_file(vdir + "/vport_state", "Active\n");
    write_file(vdir + "/vport_type", "NPIV\n");
    write_file(vdir + "/vport_last_state", "Active\n");
    write_file(vdir + "/vport_delete", "");
    write_file(vdir + "/vport_disable", "");
    std::string cls = host().root() + "/sys/class/fc_vports";
    mkdirs(cls);
    // Strips the root and "/sys/", so the class link climbs from class/fc_vports back to /sys and
    // then follows the device path.
    std::string rel = vdir.substr(host().root().size() + 5); /* strip <root>/sys/ */
    symlink_rel("../../" + rel, cls + "/" + name);
}

void remove_vport_dir(Function &f, const Vport &v)
{
    // The class link resolves to the fc_vports/<name> directory. Its files go first, then that
    // directory, fc_vports and the vport-* directory, because rmdir removes only empty
    // directories.
    const std::string name = "vport-" + std::to_string(f.host) + ":0-" + std::to_string(v.number);
    std::string link = host().root() + "/sys/class/fc_vports/" + name;
    char real[PATH_MAX];
    if (realpath(link.c_str(), real)) {
        std::string dir = real;
        for (const char *file : {"port_name", "node_name", "symbolic_name", "roles", "vport_state", "vport_type",
                                 "vport_last_state", "vport_delete", "vport_disable"})
            unlink((dir + "/" + file).c_str());
        rmdir(dir.c_str());
        std::string up = dir.substr(0, dir.rfind('/'));
        rmdir(up.c_str());
        rmdir(up.substr(0, up.rfind('/')).c_str());
    }
    // The class link is removed even when it could not be resolved.
    unlink(link.c_str());
}

namespace {

/* What the host's SCSI layer did, one line each, for whoever wants to see
 * it (tests read it back). */
void scsi_record(const std::string &line)
{
    // Appends one line per call; a line is dropped when the file cannot be opened.
    mkdirs("/var/log/tvasim");
    if (FILE *f = std::fopen(kScsiRecord, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

void remove_lun(const std::string &hctl)
{
    // An H:C:T:L that is not present does nothing.
    auto it = g_lun_sys.find(hctl);
    if (it == g_lun_sys.end())
        return;
    const Lun &l = *it->second.lun;
    std::error_code ec;
    // Removes the device directory together with its scsi_device, scsi_disk, bsg, scsi_generic and
    // block children; errors go into ec and are ignored.
    std::filesystem::remove_all(sys_path(it->second.sys), ec);
    // These class and bus links point into the removed directory, so each is unlinked.
    for (const std::string &link : {"/sys/class/scsi_device/" + hctl, "/sys/class/scsi_disk/" + hctl,
                                    "/sys/class/bsg/" + hctl, "/sys/class/scsi_generic/" + l.sg,
                                    "/sys/bus/scsi/devices/" + hctl, "/sys/bus/scsi/drivers/sd/" + hctl})
        unlink(sys_path(link).c_str());
    // The sg node file, its handler and its g_node_minor entry remain, so a rescan that brings the
    // LUN back reuses the minor, and add_node only rewrites sysfs.
    if (auto m = g_node_minor.find("/dev/" + l.sg); m != g_node_minor.end())
        unlink(sys_path("/sys/dev/char/21:" + std::to_string(m->second)).c_str());
    // The disk loses its class link, its /sys/dev/block link and its node file; add_lun rewrites
    // all three on a rescan.
    if (!l.block.empty()) {
        unlink(sys_path("/sys/class/block/" + l.block).c_str());
        if (auto d = g_sd_devnum.find(l.block); d != g_sd_devnum.end())
            unlink(sys_path("/sys/dev/block/" + d->second).c_str());
        unlink((host().root() + "/dev/" + l.block).c_str());
    }
    g_lun_sys.erase(it);
}

/* One word of a scan request: "-" (any) or a number. */
bool scan_word(const std::string &w, long &v)
{
    // "-" is the wildcard, stored as -1.
    if (w == "-") {
        v = -1;
        return true;
    }
    char *end = nullptr;
    errno = 0;
    // Decimal only. "3" passes; "3x", "", "-1" and out-of-range values fail, because "-" alone is
    // the only way to ask for any.
    v = std::strtol(w.c_str(), &end, 10);
    return !w.empty() && *end == '\0' && errno == 0 && v >= 0;
}

} // namespace

int scsi_host_scan(int hn, const std::string &text)
{
    // Holds g_lun_mu because the sysfs files are served on other threads while g_lun_sys changes.
    std::lock_guard<std::mutex> g(g_lun_mu);
    Function *f = host().by_host(hn);
    if (!f)
        return ENODEV;
    // Exactly three words are accepted: "0 - -" passes, while "0 1" (2 words) and "0 1 2 3" (the
    // fourth caught by %1s) return EINVAL. Errors come back as positive errno values, and success
    // is 0.
    char a[16], b[16], c[16], extra[2];
    if (std::sscanf(text.c_str(), "%15s %15s %15s %1s", a, b, c, extra) != 3)
        return EINVAL;
    long ch, tg, ln;
    if (!scan_word(a, ch) || !scan_word(b, tg) || !scan_word(c, ln))
        return EINVAL;
    // The request is recorded even when it adds nothing.
    scsi_record("scan host" + std::to_string(hn) + ": " + a + " " + b + " " + c);
    for (RemotePort &r : f->rports) {
        // Only online target ports are scanned, and a channel or target given as a number must
        // match.
        if (!r.target_role || !r.online || (ch >= 0 && ch != r.channel) || (tg >= 0 && tg != r.target))
            continue;
        for (Lun &l : r.luns) {
            const std::string hctl = hctl_of(*f, r, l);
            // A LUN is skipped when the LUN number does not match, when it is already present or
            // when lun_exposed refuses it; so writing the same scan twice adds nothing the second
            // time.
            if ((ln >= 0 && static_cast<uint64_t>(ln) != l.lun) || g_lun_sys.count(hctl) || !lun_exposed(*f, r, l))
                continue;
            add_lun(*f, r, l);
            scsi_record("add " + hctl);
        }
    }
    return 0;
}

int scsi_device_delete(const std::string &hctl, const std::string &text)
{
    std::lock_guard<std::mutex> g(g_lun_mu);
    // A device that is not present gives ENODEV before the written text is looked at.
    if (!g_lun_sys.count(hctl))
        return ENODEV;
    // Only "1", with or without a newline, removes the device; anything else gives EINVAL.
    if (text != "1" && text != "1\n")
        return EINVAL;
    remove_lun(hctl);
    scsi_record("delete " + hctl);
    return 0;
}

Function *scsi_device_fn(const std::string &hctl)
{
    std::lock_guard<std::mutex> g(g_lun_mu);
    auto it = g_lun_sys.find(hctl);
    // Null when the device is not present.
    return it == g_lun_sys.end() ? nullptr : it->second.fn;
}

void sysfs_write(const std::string &rel, const std::string &text)
{
    // rel is an absolute path inside the testbed, such as "/sys/...", which is prefixed with the
    // root.
    write_file(host().root() + rel, text);
}

bool build_testbed(std::string &err)
{
    // The root must be set before anything else, because every later path is built from
    // host().root(); the string is copied before g_free releases it.
    g_tb = umockdev_testbed_new();
    if (!g_tb) {
        err = "cannot create the umockdev testbed";
        return false;
    }
    gchar *root = umockdev_testbed_get_root_dir(g_tb);
    host().root_ = root;
    g_free(root);
    // The directory that the links to tvasim's own files (scan, delete, vport_create, debug,
    // statistics) point into.
    mkdirs(host().root() + "/.tvasim/files");

    // A driver counts as loaded when at least one function of its kind exists.
    bool tva = false, tvn = false;
    for (auto &f : host().functions) {
        if (f->storage())
            tva = true;
        else
            tvn = true;
    }
    /* a scenario may leave a driver unloaded although its functions exist */
    auto drivers = host().options.find("drivers");
    // An array-valued "drivers" option narrows this: a driver stays loaded only if it has
    // functions and is listed. For example, ["tva"] with both kinds present turns tvn off. An
    // option that is not an array is ignored.
    if (drivers != host().options.end() && drivers->is_array()) {
        bool t = false, n = false;
        for (auto &d : *drivers) {
            if (d == "tva")
                t = true;
            if (d == "tvn")
                n = true;
        }
        tva = tva && t;
        tvn = tvn && n;
    }

    const std::string drvroot = host().root() + "/sys/bus/pci/drivers";
    // drv[2] tells "tva" from "tvn"; a driver that is not loaded gets no directory.
    for (const char *drv : {"tva", "tvn"}) {
        if ((drv[2] == 'a' && !tva) || (drv[2] == 'n' && !tvn))
            continue;
        std::string dir = drvroot + "/" + drv;
        mkdirs(dir);
        for (const char *file : {"bind", "unbind", "new_id", "remove_id", "uevent"})
            write_file(dir + "/" + file, "");
        std::string mod = drv[2] == 'a' ? "tvad" : "tvnd";
        std::string moddir = host().root() + "/sys/module/" + mod;
        mkdirs(moddir);
        std::string ver = host().adapters.empty() ? "3.2.3.0" : host().adapters.front()->driver_ver;
        write_file(moddir + "/version", ver + "\n");
        // Four levels up from bus/pci/drivers/<drv> is /sys, so the link reaches module/<mod>.
        symlink_rel("../../../../module/" + mod, dir + "/module");
    }

    std::map<std::string, std::vector<std::string>> bound; /* driver -> PCI addresses */
    for (auto &fp : host().functions) {
        Function &f = *fp;
        Adapter &a = *f.adapter;
        bool loaded = f.storage() ? tva : tvn;
        // Every PCI function appears, bound or not. DRIVER is empty unless its driver is loaded
        // and the function is bound. revision is "0x02" when chip_rev has at least two characters,
        // and irq is 32 plus the function number.
        std::string pcisys = add_device(
            "pci", "pci0000:00/" + f.pci, "",
            {{"vendor", hex4(f.vendor_id)},
             {"device", hex4(f.device_id)},
             {"subsystem_vendor", hex4(f.ssvid)},
             {"subsystem_device", hex4(f.ssid)},
             {"class", [&] {
                  char b[12];
                  std::snprintf(b, sizeof(b), "0x%06x", f.pci_class);
                  return std::string(b);
              }()},
             {"revision", "0x" + std::string(a.chip_rev.size() >= 2 ? "02" : "01")},
             {"irq", std::to_string(32 + f.pcifn)},
             {"enable", "1"},
             {"numa_node", "-1"},
             {"local_cpus", "ff"}},
            {{"PCI_ID", [&] {
                  char b[16];
                  std::snprintf(b, sizeof(b), "%04X:%04X", f.vendor_id, f.device_id);
                  return std::string(b);
              }()},
             {"PCI_SUBSYS_ID", [&] {
                  char b[16];
                  std::snprintf(b, sizeof(b), "%04X:%04X", f.ssvid, f.ssid);
                  return std::string(b);
              }()},
             {"PCI_SLOT_NAME", f.pci},
             {"DRIVER", loaded && f.bound ? (f.storage() ? "tva" : "tvn") : ""}});
        if (pcisys.empty()) {
            err = "cannot add PCI function " + f.pci;
            return false;
        }
        // Only bound functions of a loaded driver get a driver link and their storage or network
        // devices.
        if (loaded && f.bound) {
            bound[f.driver_dir()].push_back(f.pci);
            symlink_rel("../../bus/pci/drivers/" + std::string(f.driver_dir()), sys_path(pcisys) + "/driver");
            if (f.storage())
                build_storage(f, pcisys);
            else
                build_eth(f, pcisys);
        }
    }
    // Runs after all functions are added, so each driver directory receives its whole list at once
    // and link_in_pci_order can check the order it reads back.
    for (const auto &[drv, pcis] : bound)
        link_in_pci_order(drvroot + "/" + drv, pcis);
    // The misc nodes use major 10 and exist only for a loaded driver; serve_driver_node handles
    // both.
    if (tva)
        add_node("misc", "virtual/misc/tvaipfc", "", "/dev/tvaipfc", 10, Node{NodeKind::Ipfc});
    if (tvn)
        add_node("misc", "virtual/misc/tvn", "", "/dev/tvn", 10, Node{NodeKind::Tvn});
    build_debugfs_links();
    // Last, because it reads the driver directories that link_in_pci_order has just filled.
    number_instances(tva, tvn);
    return true;
}

void destroy_testbed()
{
    /* Finalizing the testbed and its handlers takes umockdev seconds; the
     * process ends right after this, and the testbed's directory goes with
     * the run's scratch file system. */
    g_nodes.clear();
}

/* ---- serving the nodes ------------------------------------------------------- */

namespace {

// One request in flight from serve_bsg or serve_driver_node until complete, which deletes it on
// the main loop. It holds a client reference taken at creation, and bsg/resp are set only for bsg
// vendor requests.
struct Pending {
    UMockdevIoctlClient *client;
    Request req;
    FaultOutcome fo;
    std::vector<uint8_t> copy; /* payload copy when data-out and data-in differ */
    UMockdevIoctlData *din = nullptr;
    size_t din_len = 0;
    uint32_t bsg_resid_off = 0;
    UMockdevIoctlData *hdr = nullptr;
    sg_io_v4 *bsg = nullptr;          /* bsg requests: the header and the */
    UMockdevIoctlData *resp = nullptr; /* sender's response buffer */
};

void put_reply(UMockdevIoctlData *resp, sg_io_v4 *h, int err, size_t received, const uint8_t *els_rsp);

// Stored in Request::priv so that client_buffer can resolve pointers relative to the buffer the
// payload came from; complete deletes it.
struct Ctx {
    UMockdevIoctlData *chunk; /* the umockdev buffer the payload lives in */
};

// The bsg reply is written before the client is completed, so it is in place when the call ends. A
// failed request completes with -1 and its errno and copies nothing back; a bsg success reports
// r.len bytes received.
void complete(Pending *p)
{
    Request &r = p->req;
    trace_request(r);
    if (p->bsg)
        put_reply(p->resp, p->bsg, r.error, r.error ? 0 : r.len, nullptr);
    if (r.error) {
        umockdev_ioctl_client_complete(p->client, -1, r.error);
    } else {
        if (!p->copy.empty() && p->din) {
            size_t n = std::min(p->copy.size(), p->din_len);
            std::memcpy(p->din->data, p->copy.data(), n);
        }
        umockdev_ioctl_client_complete(p->client, 0, 0);
    }
    delete static_cast<Ctx *>(r.priv);
    g_object_unref(p->client);
    delete p;
}

/* Runs fn now, or ms milliseconds later on the main loop (other requests
 * are served meanwhile). */
void later(long ms, std::function<void()> fn)
{
    // With no delay fn runs at once on the caller's thread; otherwise it is posted to the main
    // loop.
    if (ms <= 0)
        fn();
    else
        post_main(std::move(fn), ms);
}

/* A request runs on its adapter's worker and is completed on the main loop,
 * so that one adapter's slow request never holds up another adapter. */
void dispatch(Pending *p)
{
    // The fault outcome is decided before the delay, and the delay then runs before the request
    // reaches its adapter's worker.
    p->fo = begin_request(p->req);
    later(p->fo.delay_ms, [p] {
        post(*p->req.fn->adapter, [p] {
            try {
                finish_request(p->req, p->fo);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "tvasim: %s\n", e.what());
                // An exception becomes EIO, so the client is still completed and Pending freed.
                p->req.error = EIO;
            }
            post_main([p] { complete(p); });
        });
    });
}

/* The FC transport's reply (struct fc_bsg_reply) in the sender's response
 * buffer, as far as it has room: the result, the bytes received, and for
 * an ELS answered with LS_RJT the reject and its reason. A failed request
 * carries the result alone. */
UMockdevIoctlData *resolve_response(UMockdevIoctlData *hd, const sg_io_v4 *h)
{
    // Null when the sender gave no response buffer or a zero length. At most 16 bytes are fetched,
    // the size of the reply put_reply writes, and a failed fetch also gives null.
    if (!h->response || !h->max_response_len)
        return nullptr;
    GError *e = nullptr;
    UMockdevIoctlData *r = umockdev_ioctl_data_resolve(hd, offsetof(sg_io_v4, response),
                                                       std::min<uint32_t>(h->max_response_len, 16), &e);
    g_clear_error(&e);
    return r;
}

void put_reply(UMockdevIoctlData *resp, sg_io_v4 *h, int err, size_t received, const uint8_t *els_rsp)
{
    // response_len stays 0 when there is no buffer to write into.
    h->response_len = 0;
    if (!resp)
        return;
    uint8_t reply[16] = {};
    // Bytes 0-3 hold the result as a negative errno (0 on success) and bytes 4-7 the bytes
    // received; bytes 8-11 and 13-15 hold the reject and its reason copied from ELS response bytes
    // 5-7. For example, EIO writes -EIO alone and sets response_len to 4.
    int32_t result = -err;
    uint32_t rcv = static_cast<uint32_t>(received);
    std::memcpy(reply, &result, 4);
    std::memcpy(reply + 4, &rcv, 4);
    if (els_rsp && received >= 8 && els_rsp[0] == 0x01) {
        uint32_t rejected = 1; /* FC_CTELS_STATUS_REJECT */
        std::memcpy(reply + 8, &rejected, 4);
        reply[13] = els_rsp[5];
        reply[14] = els_rsp[6];
        reply[15] = els_rsp[7];
    }
    // Clamped to the fetched buffer, so with an 8-byte response buffer a success writes only the
    // result and the byte count.
    size_t n = std::min<size_t>(err ? 4 : sizeof(reply), static_cast<size_t>(resp->data_len));
    std::memcpy(resp->data, reply, n);
    h->response_len = static_cast<uint32_t>(n);
}

/* The status of the pass-through record the sender announced after the FC
 * transport request (tva_bsg_data_t: its length and the low 32 bits of its
 * address, which the sender keeps below 4 GiB). */
void set_fcpt_status(UMockdevIoctlData *blk, uint32_t request_len, uint32_t status)
{
    constexpr size_t data_off = offsetof(tva_bsg_request_block_t, data);
    // Only a request block of exactly the block's size, fetched with its 4 extra bytes by
    // serve_bsg, can announce a record.
    if (request_len != sizeof(tva_bsg_request_block_t) || blk->data_len < static_cast<gint>(request_len + 4))
        return;
    GError *e = nullptr;
    tva_bsg_data_t d;
    std::memcpy(&d, blk->data + data_off, sizeof(d));
    // A record that is too short to hold tva_bsg_fcpt_t, or that has a zero address, gets no
    // status.
    if (d.payload_len < sizeof(tva_bsg_fcpt_t) || d.payload == 0)
        return;
    // The sender keeps only 32 bits of the address. The 4 bytes after the block are zeroed while
    // umockdev reads the field as a pointer, then restored so that the sender's bytes go back
    // unchanged.
    uint8_t saved[4];
    std::memcpy(saved, blk->data + request_len, 4);
    std::memset(blk->data + request_len, 0, 4);
    UMockdevIoctlData *rec = umockdev_ioctl_data_resolve(blk, data_off + offsetof(tva_bsg_data_t, payload),
                                                         sizeof(tva_bsg_fcpt_t), &e);
    std::memcpy(blk->data + request_len, saved, 4);
    if (!rec) {
        g_clear_error(&e);
        return;
    }
    // The status goes into the record in the sender's memory, at the status field of
    // tva_bsg_fcpt_t.
    std::memcpy(rec->data + offsetof(tva_bsg_fcpt_t, status), &status, 4);
}

gboolean serve_bsg(UMockdevIoctlClient *client, const Node &node)
{
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    GError *e = nullptr;
    // The header is resolved from the ioctl argument; the resids, statuses and response_len
    // written through h below land in this resolved copy.
    UMockdevIoctlData *hd = umockdev_ioctl_data_resolve(arg, 0, sizeof(sg_io_v4), &e);
    if (!hd) {
        g_clear_error(&e);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    auto *h = reinterpret_cast<sg_io_v4 *>(hd->data);
    /* What the kernel's bsg and FC transport check, in their order and with
     * their errors. Both take data-out and data-in as flat buffers: the
     * iovec counts are not read (a sender may leave them unset); a transfer
     * larger than the queue takes is refused. */
    if (h->guard != 'Q' || h->protocol != BSG_PROTOCOL_SCSI || h->subprotocol != BSG_SUB_PROTOCOL_SCSI_TRANSPORT ||
        h->dout_xfer_len > kMaxTransfer || h->din_xfer_len > kMaxTransfer) {
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return TRUE;
    }
    // A request_len of 0 gives ENOMSG; 1 to 3 bytes or more than 4096 gives ENOMEM.
    if (h->request_len < sizeof(uint32_t) || h->request_len > 4096) {
        umockdev_ioctl_client_complete(client, -1, h->request_len ? ENOMEM : ENOMSG);
        return TRUE;
    }
    /* The request block is fetched with 4 bytes more when it may announce a
     * pass-through record, so that its 32-bit address can be read as a
     * pointer (see set_fcpt_status); the bytes go back unchanged. */
    const uint32_t rq_len = h->request_len + (h->request_len == sizeof(tva_bsg_request_block_t) ? 4 : 0);
    UMockdevIoctlData *rq = umockdev_ioctl_data_resolve(hd, offsetof(sg_io_v4, request), rq_len, &e);
    if (!rq) {
        g_clear_error(&e);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    // The message code is read in host byte order from the first 4 bytes of the request.
    uint32_t msgcode;
    std::memcpy(&msgcode, rq->data, 4);
    const size_t dout_len = h->dout_xfer_len, din_len = h->din_xfer_len;
    // True when data-out and data-in are one buffer, which decides how the vendor path fetches it.
    const bool same = h->dout_xferp == h->din_xferp;
    /* the message's own part of the request (struct fc_bsg_request) */
    size_t cmdlen = 0;
    // A host node takes vendor (12), ELS_NOLOGIN (8) and CT (20); an rport node takes ELS (5) and
    // CT (16). Any other code gets length 0 and EBADR, so a vendor message sent to an rport node
    // is refused there.
    if (node.kind == NodeKind::FcHost)
        cmdlen = msgcode == FC_BSG_HST_VENDOR ? 12 : msgcode == FC_BSG_HST_ELS_NOLOGIN ? 8 : msgcode == FC_BSG_HST_CT ? 20 : 0;
    else
        cmdlen = msgcode == FC_BSG_RPT_ELS ? 5 : msgcode == FC_BSG_RPT_CT ? 16 : 0;
    if (!cmdlen) {
        umockdev_ioctl_client_complete(client, -1, EBADR); /* a message this node does not take */
        return TRUE;
    }
    // For example, a host CT message with request_len 16 is shorter than its 20 and gets ENOMSG.
    if (h->request_len < cmdlen) {
        umockdev_ioctl_client_complete(client, -1, ENOMSG);
        return TRUE;
    }
    if (msgcode != FC_BSG_HST_VENDOR && (!dout_len || !din_len)) {
        umockdev_ioctl_client_complete(client, -1, EINVAL); /* ELS and CT need both payloads */
        return TRUE;
    }

    if (msgcode == FC_BSG_HST_VENDOR && node.kind == NodeKind::FcHost) {
        uint64_t vendor;
        uint32_t code;
        std::memcpy(&vendor, rq->data + BSG_VENDOR_ID_OFF, 8);
        // The 8-byte vendor id must equal TVA_PCI_VENDOR_ID; otherwise the result is ESRCH.
        if (vendor != TVA_PCI_VENDOR_ID) {
            umockdev_ioctl_client_complete(client, -1, ESRCH); /* not this driver's vendor request */
            return TRUE;
        }
        /* the driver needs its command word and the payload both ways */
        if (h->request_len < BSG_MIN_REQUEST || dout_len == 0 || din_len == 0) {
            umockdev_ioctl_client_complete(client, -1, EINVAL);
            return TRUE;
        }
        std::memcpy(&code, rq->data + BSG_VENDOR_CMD_OFF, 4);
        // Pending takes its own client reference, which complete releases; the error paths below
        // drop it before completing the client.
        auto *p = new Pending{};
        p->client = static_cast<UMockdevIoctlClient *>(g_object_ref(client));
        p->req.code = code;
        p->req.fn = node.fn;
        p->req.path = Request::Path::Bsg;
        /* The payload is answered in place; when data-out and data-in are one
         * buffer, it is fetched once so the answer is not overwritten. */
        size_t len = same ? std::max(dout_len, din_len) : din_len;
        UMockdevIoctlData *din = umockdev_ioctl_data_resolve(hd, offsetof(sg_io_v4, din_xferp), len, &e);
        if (!din) {
            g_clear_error(&e);
            g_object_unref(client);
            delete p;
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return TRUE;
        }
        if (!same) {
            UMockdevIoctlData *dout = umockdev_ioctl_data_resolve(hd, offsetof(sg_io_v4, dout_xferp), dout_len, &e);
            if (!dout) {
                g_clear_error(&e);
                g_object_unref(client);
                delete p;
                umockdev_ioctl_client_complete(client, -1, EFAULT);
                return TRUE;
            }
            std::memcpy(din->data, dout->data, std::min(dout_len, din_len));
        }
        // The driver answers in place in din, so complete has nothing to copy back; Ctx{din} lets
        // client_buffer follow pointers inside the payload.
        p->req.data = din->data;
        p->req.len = len;
        p->req.priv = new Ctx{din};
        p->bsg = h;
        p->resp = resolve_response(hd, h);
        dispatch(p);
        return TRUE;
    }

    if (msgcode == FC_BSG_HST_ELS_NOLOGIN || msgcode == FC_BSG_HST_CT || msgcode == FC_BSG_RPT_ELS ||
        msgcode == FC_BSG_RPT_CT) {
        const bool rport_msg = node.kind == NodeKind::Rport;
        UMockdevIoctlData *dout = dout_len ? umockdev_ioctl_data_resolve(hd, offsetof(sg_io_v4, dout_xferp), dout_len, &e)
                                           : nullptr;
        UMockdevIoctlData *din = din_len ? umockdev_ioctl_data_resolve(hd, offsetof(sg_io_v4, din_xferp), din_len, &e)
                                         : nullptr;
        if ((dout_len && !dout) || (din_len && !din)) {
            g_clear_error(&e);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return TRUE;
        }
        FcExchange x{};
        x.fn = node.fn;
        x.rport = node.rport;
        x.msgcode = msgcode;
        // The first byte of the message part is the ELS command code.
        x.els_code = rq->data[BSG_DATA_OFF];
        // The destination is a 24-bit big-endian port id, so bytes 0x01 0x02 0x03 give 0x010203;
        // rport messages leave did at 0 and use x.rport instead.
        if (!rport_msg) /* the host messages name the destination */
            x.did = (uint32_t(rq->data[BSG_PORT_ID_OFF]) << 16) | (uint32_t(rq->data[BSG_PORT_ID_OFF + 1]) << 8) |
                    rq->data[BSG_PORT_ID_OFF + 2];
        UMockdevIoctlData *resp = resolve_response(hd, h);
        const bool is_els = msgcode == FC_BSG_HST_ELS_NOLOGIN || msgcode == FC_BSG_RPT_ELS;
        // The request payload is copied now and kept in a shared_ptr, because both lambdas take
        // copies and the worker reads it after this handler has returned.
        std::vector<uint8_t> reqcopy(dout ? dout->data : nullptr, dout ? dout->data + dout_len : nullptr);
        x.req_len = reqcopy.size();
        x.rsp = din ? din->data : nullptr;
        x.rsp_len = din_len;
        uint32_t code = TVA_IOCTL_FCPT; /* faults name the pass-through by its request code */
        // Faults are looked up under the pass-through's code, TVA_IOCTL_FCPT, and their delay is
        // applied by later before the exchange runs.
        FaultOutcome fo = check_faults(code, node.fn);
        auto *c = static_cast<UMockdevIoctlClient *>(g_object_ref(client));
        auto req = std::make_shared<std::vector<uint8_t>>(std::move(reqcopy));
        later(fo.delay_ms, [c, rq, h, x, fo, din_len, req, resp, is_els]() mutable {
            post(*x.fn->adapter, [c, rq, h, x, fo, din_len, req, resp, is_els]() mutable {
                x.req = req->data();
                long n = 0;
                // A fault's error or forced status skips the exchange, so n stays 0.
                if (!fo.err && !fo.status_set)
                    n = fc_exchange(x);
                // A fault's error comes first; otherwise a negative exchange result is the errno,
                // so n = -EIO gives EIO.
                const int err = fo.err ? fo.err : n < 0 ? static_cast<int>(-n) : 0;
                trace(Request::Path::Fcpt, x.fn, TVA_IOCTL_FCPT, err, fo.status_set ? fo.status : x.status);
                h->dout_resid = 0;
                // The remaining count is din_len minus the bytes received, clamped to [0,
                // din_len]. For example, din_len 256 and n 40 give 216, and a negative n gives
                // 256.
                h->din_resid = static_cast<int32_t>(din_len - std::min(static_cast<size_t>(std::max(n, 0L)), din_len));
                h->driver_status = h->transport_status = h->device_status = 0;
                h->info = 0;
                // The ELS response is passed along so that an LS_RJT from the exchange appears in
                // the reply; CT replies carry only the result and the count.
                put_reply(resp, h, err, err ? 0 : static_cast<size_t>(n), is_els ? x.rsp : nullptr);
                /* the driver's status of the pass-through: a fault's, or the exchange's own */
                const uint32_t status = fo.status_set ? fo.status : x.status;
                // Completion runs on the main loop. The status reaches the sender's record only
                // when the request succeeded and the status is nonzero, and set_fcpt_status uses
                // rq, which still holds its 4 extra bytes.
                post_main([c, rq, h, status, err] {
                    if (err) {
                        umockdev_ioctl_client_complete(c, -1, err);
                    } else {
                        if (status)
                            set_fcpt_status(rq, h->request_len, status);
                        umockdev_ioctl_client_complete(c, 0, 0);
                    }
                    g_object_unref(c);
                });
            });
        });
        return TRUE;
    }
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return TRUE;
}

gboolean serve_sg(UMockdevIoctlClient *client, const Node &node)
{
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    GError *e = nullptr;
    // The header is resolved from the argument; the status, resid and sense fields set below are
    // written into this copy.
    UMockdevIoctlData *hd = umockdev_ioctl_data_resolve(arg, 0, sizeof(sg_io_hdr_t), &e);
    if (!hd) {
        g_clear_error(&e);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    auto *h = reinterpret_cast<sg_io_hdr_t *>(hd->data);
    // The header must say 'S', carry a CDB of 1 to 16 bytes, use no iovec and move at most
    // kMaxTransfer; otherwise the result is EINVAL.
    if (h->interface_id != 'S' || h->cmd_len == 0 || h->cmd_len > 16 || h->iovec_count ||
        h->dxfer_len > kMaxTransfer) {
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return TRUE;
    }
    // The CDB, the data buffer (only when dxfer_len is nonzero) and the sense buffer (only when
    // mx_sb_len is nonzero) are each fetched; any failed fetch gives EFAULT.
    UMockdevIoctlData *cdb = umockdev_ioctl_data_resolve(hd, offsetof(sg_io_hdr_t, cmdp), h->cmd_len, &e);
    UMockdevIoctlData *buf = h->dxfer_len ? umockdev_ioctl_data_resolve(hd, offsetof(sg_io_hdr_t, dxferp), h->dxfer_len, &e)
                                          : nullptr;
    UMockdevIoctlData *sns = h->mx_sb_len ? umockdev_ioctl_data_resolve(hd, offsetof(sg_io_hdr_t, sbp), h->mx_sb_len, &e)
                                          : nullptr;
    if (!cdb || (h->dxfer_len && !buf) || (h->mx_sb_len && !sns)) {
        g_clear_error(&e);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    // Faults are looked up under TVA_IOCTL_SCSI_CMND; their delay is applied by later before the
    // command reaches the adapter's worker.
    FaultOutcome fo = check_faults(TVA_IOCTL_SCSI_CMND, node.fn);
    auto *cl = static_cast<UMockdevIoctlClient *>(g_object_ref(client));
    // Copied so the lambdas hold the node's pointers by value rather than a reference into
    // g_nodes.
    Node nd = node;
    later(fo.delay_ms, [cl, nd, fo, h, cdb, buf, sns]() {
        post(*nd.fn->adapter, [cl, nd, fo, h, cdb, buf, sns]() {
            // A fault's error completes the call with that errno and runs no command.
            if (fo.err) {
                trace(Request::Path::Sg, nd.fn, TVA_IOCTL_SCSI_CMND, fo.err, 0);
                post_main([cl, fo] {
                    umockdev_ioctl_client_complete(cl, -1, fo.err);
                    g_object_unref(cl);
                });
                return;
            }
            ScsiCmd c{};
            c.fn = nd.fn;
            c.rport = nd.rport;
            c.lun = nd.lun;
            c.cdb = cdb->data;
            c.cdb_len = h->cmd_len;
            c.data = buf ? buf->data : nullptr;
            c.len = h->dxfer_len;
            // Only SG_DXFER_TO_DEV counts as data to the device; every other direction is treated
            // as data from it.
            c.to_device = h->dxfer_direction == SG_DXFER_TO_DEV;
            scsi_command(c);
            trace(Request::Path::Sg, nd.fn, TVA_IOCTL_SCSI_CMND, 0, c.status);
            h->status = c.status;
            // The status shifted right by one, so a status of 2 gives 1.
            h->masked_status = static_cast<unsigned char>(c.status >> 1);
            h->host_status = c.host_status;
            h->driver_status = c.sense_len ? 0x08 : 0; /* DRIVER_SENSE */
            h->resid = static_cast<int>(c.resid);
            h->sb_len_wr = 0;
            // Sense is copied up to mx_sb_len, so 18 bytes with mx_sb_len 32 write 18; with no
            // sense buffer nothing is copied and sb_len_wr stays 0.
            if (sns && c.sense_len) {
                size_t n = std::min<size_t>(c.sense_len, h->mx_sb_len);
                std::memcpy(sns->data, c.sense, n);
                h->sb_len_wr = static_cast<unsigned char>(n);
            }
            // At least 1 ms, with fractions cut off: 0.3 gives 1 and 2.7 gives 2.
            h->duration = static_cast<unsigned>(std::max(1.0, c.duration_ms));
            h->info = (c.status || c.host_status) ? SG_INFO_CHECK : 0;
            // A SCSI failure still completes the ioctl with 0; the sender finds it in status,
            // host_status and info.
            post_main([cl] {
                umockdev_ioctl_client_complete(cl, 0, 0);
                g_object_unref(cl);
            });
        });
    });
    return TRUE;
}

gboolean serve_driver_node(UMockdevIoctlClient *client, const Node &node, unsigned long request)
{
    uint32_t code = static_cast<uint32_t>(request);
    // Only codes with both top bits set (read and write in the Linux ioctl encoding) are taken;
    // any other gives ENOTTY.
    if ((code >> 30) != 3) {
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return TRUE;
    }
    // The payload size comes from the code's size field and must at least hold tva_ioctl_gen_t.
    size_t len = TVA_IOC_SIZE(code);
    if (len < sizeof(tva_ioctl_gen_t)) {
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return TRUE;
    }
    /* The node column of the request list says which request a code is
     * here: an Ethernet code is never matched across groups. */
    const tva_request_info_t *info = nullptr;
    // A Tvn node looks codes up in the Ethernet table; any other node uses the general table and
    // keeps only entries whose node column is TVA_NODE_IPFC.
    if (node.kind == NodeKind::Tvn) {
        info = tva_request_find_eth(code);
    } else {
        info = tva_request_find(code);
        if (info && info->storage != TVA_NODE_IPFC)
            info = nullptr;
    }
    if (!info) {
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return TRUE;
    }
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    GError *e = nullptr;
    UMockdevIoctlData *pl = umockdev_ioctl_data_resolve(arg, 0, len, &e);
    if (!pl) {
        g_clear_error(&e);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    uint16_t inst;
    // The 16-bit instance field must lie inside the payload, or the result is EINVAL.
    if (info->tvad_num_off + sizeof(inst) > len) {
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return TRUE;
    }
    std::memcpy(&inst, pl->data + info->tvad_num_off, sizeof(inst));
    // Instances are those number_instances assigned: Ethernet ones on the Tvn node, storage ones
    // on the Ipfc node. An unknown instance gives ENODEV.
    Function *fn = node.kind == NodeKind::Tvn ? host().by_eth_instance(inst) : storage_by_instance(inst);
    if (!fn) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return TRUE;
    }
    auto *p = new Pending{};
    p->client = static_cast<UMockdevIoctlClient *>(g_object_ref(client));
    // The request carries the table's code, not the raw ioctl number.
    p->req.code = info->code;
    p->req.fn = fn;
    p->req.path = node.kind == NodeKind::Tvn ? Request::Path::Eth : Request::Path::Ipfc;
    // The payload is answered in place in pl; Ctx{pl} lets client_buffer follow pointers it holds.
    p->req.data = pl->data;
    p->req.len = len;
    p->req.priv = new Ctx{pl};
    dispatch(p);
    return TRUE;
}

gboolean on_ioctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer)
{
    const char *devnode = umockdev_ioctl_client_get_devnode(client);
    // A devnode with no entry (or none at all) returns FALSE, so this handler leaves the call
    // unanswered.
    auto it = g_nodes.find(devnode ? devnode : "");
    if (it == g_nodes.end())
        return FALSE;
    const Node &node = it->second;
    unsigned long request = umockdev_ioctl_client_get_request(client);
    switch (node.kind) {
    case NodeKind::FcHost:
    case NodeKind::Rport:
        // bsg nodes take SG_IO alone; any other request gives ENOTTY.
        if (request != SG_IO) {
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return TRUE;
        }
        return serve_bsg(client, node);
    case NodeKind::Sg:
        // Answered at once on the calling thread with a fixed version number, with no worker or
        // fault check.
        if (request == SG_GET_VERSION_NUM) {
            UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
            GError *e = nullptr;
            UMockdevIoctlData *v = umockdev_ioctl_data_resolve(arg, 0, sizeof(int), &e);
            if (!v) {
                g_clear_error(&e);
                umockdev_ioctl_client_complete(client, -1, EFAULT);
                return TRUE;
            }
            int ver = 30536;
            std::memcpy(v->data, &ver, sizeof(ver));
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
        if (request != SG_IO) {
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return TRUE;
        }
        return serve_sg(client, node);
    case NodeKind::Tvn:
    case NodeKind::Ipfc:
        return serve_driver_node(client, node, request);
    }
    return FALSE;
}

} // namespace

uint8_t *Request::client_buffer(size_t ptr_offset, size_t n)
{
    auto *ctx = static_cast<Ctx *>(priv);
    // Null when the 8-byte pointer field lies beyond the payload, when n exceeds kMaxTransfer,
    // when the address is 0 or when the request has no Ctx.
    if (ptr_offset + 8 > len || n > kMaxTransfer)
        return nullptr;
    uint64_t addr;
    std::memcpy(&addr, data + ptr_offset, 8);
    if (addr == 0)
        return nullptr;
    if (!ctx)
        return nullptr;
    /* inside the payload's own buffer (the usual "data after the payload") */
    uint64_t base = ctx->chunk->client_addr;
    // Memory inside the payload's own buffer is returned directly. For example, base 0x1000, len
    // 0x200, addr 0x1100 and n 0x80 give data + 0x100. The subtractions are ordered so that no sum
    // can overflow.
    if (addr >= base && addr - base <= len && n <= len - (addr - base))
        return data + (addr - base);
    /* the sender's memory is read by the main loop, which talks to umockdev */
    UMockdevIoctlData *d = nullptr;
    // Otherwise umockdev resolves the pointer field itself: the offset is the payload's position
    // inside its chunk plus ptr_offset. d is read only after run_on_main returns, and a failed
    // resolve gives null.
    run_on_main([&] {
        GError *e = nullptr;
        d = umockdev_ioctl_data_resolve(ctx->chunk, static_cast<gsize>(data - ctx->chunk->data) + ptr_offset, n, &e);
        g_clear_error(&e);
    });
    return d ? d->data : nullptr;
}

} // namespace tvasim
