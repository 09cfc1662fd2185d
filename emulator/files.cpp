/* Files that answer what is written to them: the debug file system of the
 * two drivers (drvtrc, fwtrc, fwsave, regrd, regwr under
 * /sys/kernel/debug/<tva|tvn>/pci_dev:<address>) and the virtual-port files
 * vport_create and vport_delete of /sys/class/fc_host/hostN, and its
 * statistics directory (counters that move, reset_statistics). They live on
 * a small FUSE file system; the testbed's sysfs links to it. */
#define FUSE_USE_VERSION 312
#include <fuse.h>

#include <cerrno>
#include <glib.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "sim.h"

namespace tvasim {

namespace {

// The files of each pci_dev directory, listed by readdir in this order.
const char *const debug_files[] = {"drvtrc", "fwtrc", "fwsave", "regrd", "regwr"};

/* Request codes whose faults also apply to these files. */
uint32_t code_of(const std::string &name)
{
    if (name == "drvtrc")
        return TVA_IOCTL_DEBUG_DRV_TRACE;
    if (name == "fwtrc")
        return TVA_IOCTL_DEBUG_FW_TRACE;
    if (name == "fwsave")
        return TVA_IOCTL_DEBUG_FW_STATE;
    if (name == "regrd")
        return TVA_IOCTL_DIAG_REGREAD;
    if (name == "regwr")
        return TVA_IOCTL_DIAG_REGWRITE;
    if (name == "vport_create")
        return TVA_IOCTL_VPORT_CREATE;
    if (name == "vport_delete")
        return TVA_IOCTL_VPORT_DELETE;
    return 0;
}

/* fc_host statistics as the FC transport names them (the last one resets
 * them), each a counter of the port's traffic since that reset. */
const char *const statistics[] = {
    "seconds_since_last_reset", "tx_frames", "tx_words", "rx_frames", "rx_words", "lip_count", "nos_count",
    "error_frames", "dumped_frames", "link_failure_count", "loss_of_sync_count", "loss_of_signal_count",
    "prim_seq_protocol_err_count", "invalid_tx_word_count", "invalid_crc_count", "fcp_input_requests",
    "fcp_output_requests", "fcp_control_requests", "fcp_input_megabytes", "fcp_output_megabytes",
    "fcp_packet_alloc_failures", "fcp_packet_aborts", "fcp_frame_alloc_failures", "reset_statistics"};

bool is_statistic(const std::string &n)
{
    for (auto *s : statistics)
        if (n == s)
            return true;
    return false;
}

// Counters come from traffic since the last fc_host reset. Names with no counter here, such as
// lip_count or error_frames, read 0. Values print in hex with a newline: 3,145,728 input bytes
// give fcp_input_megabytes "0x3\n".
std::string statistic(Function &f, const std::string &name)
{
    const Traffic t = traffic_since_reset(f, "fc_host");
    uint64_t v = 0;
    if (name == "seconds_since_last_reset")
        v = static_cast<uint64_t>(t.seconds);
    else if (name == "tx_frames")
        v = t.tx_frames;
    else if (name == "tx_words")
        v = t.tx_words;
    else if (name == "rx_frames")
        v = t.rx_frames;
    else if (name == "rx_words")
        v = t.rx_words;
    else if (name == "nos_count")
        v = t.link_downs;
    else if (name == "link_failure_count")
        v = t.link_failures;
    else if (name == "loss_of_sync_count")
        v = t.loss_of_sync;
    else if (name == "loss_of_signal_count")
        v = t.loss_of_signal;
    else if (name == "prim_seq_protocol_err_count")
        v = t.prim_seq_errors;
    else if (name == "invalid_tx_word_count")
        v = t.invalid_tx_words;
    else if (name == "invalid_crc_count")
        v = t.invalid_crcs;
    else if (name == "fcp_input_requests")
        v = t.input_requests;
    else if (name == "fcp_output_requests")
        v = t.output_requests;
    else if (name == "fcp_control_requests")
        v = t.control_requests;
    else if (name == "fcp_input_megabytes")
        v = t.input_bytes >> 20;
    else if (name == "fcp_output_megabytes")
        v = t.output_bytes >> 20;
    char b[32];
    std::snprintf(b, sizeof b, "0x%llx\n", static_cast<unsigned long long>(v));
    return b;
}

/* What a path names. */
struct Target {
    // host is -1 where no host number applies. For scsi_device, name holds the H:C:T:L directory
    // rather than a file name.
    enum class Kind { None, Dir, DebugFile, VportFile, Statistic, ScsiFile } kind = Kind::None;
    Function *fn = nullptr;
    int host = -1;
    std::string name;
};

// Empty segments are dropped, so "//debug/" gives just "debug".
std::vector<std::string> split(const std::string &path)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        if (j > i)
            out.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

bool is_debug_file(const std::string &n)
{
    for (auto *f : debug_files)
        if (n == f)
            return true;
    return false;
}

// A bound function matches only under its own driver's directory. A storage function's pci_dev
// directory does not resolve under tvn.
Function *debug_fn(const std::string &drv, const std::string &dir)
{
    if (dir.rfind("pci_dev:", 0) != 0)
        return nullptr;
    Function *f = host().by_pci(dir.substr(8));
    if (!f || !f->bound || f->driver_dir() != drv)
        return nullptr;
    return f;
}

// Anything outside the shapes below stays None, which getattr and open report as ENOENT.
Target resolve(const char *cpath)
{
    Target t;
    auto p = split(cpath);
    if (p.empty()) {
        t.kind = Target::Kind::Dir;
        return t;
    }
    if (p[0] == "debug") {
        if (p.size() == 1) {
            t.kind = Target::Kind::Dir;
        } else if (p[1] == "tva" || p[1] == "tvn") {
            if (p.size() == 2) {
                t.kind = Target::Kind::Dir;
            } else if (Function *f = debug_fn(p[1], p[2])) {
                if (p.size() == 3) {
                    t.kind = Target::Kind::Dir;
                } else if (p.size() == 4 && is_debug_file(p[3])) {
                    t.kind = Target::Kind::DebugFile;
                    t.fn = f;
                    t.name = p[3];
                }
            }
        }
    } else if (p[0] == "fc_host") {
        if (p.size() == 1) {
            t.kind = Target::Kind::Dir;
        } else if (p[1].rfind("host", 0) == 0) {
            // atoi reads "host03" and "host3x" as 3. Comparing with the rebuilt "host3" lets only
            // the exact name resolve.
            int hn = std::atoi(p[1].c_str() + 4);
            Function *f = host().by_host(hn);
            if (f && f->bound && "host" + std::to_string(hn) == p[1]) {
                if (p.size() == 2) {
                    t.kind = Target::Kind::Dir;
                } else if (p.size() == 3 && (p[2] == "vport_create" || p[2] == "vport_delete")) {
                    t.kind = Target::Kind::VportFile;
                    t.fn = f;
                    t.host = hn;
                    t.name = p[2];
                } else if (p[2] == "statistics" && (p.size() == 3 || (p.size() == 4 && is_statistic(p[3])))) {
                    t.kind = p.size() == 3 ? Target::Kind::Dir : Target::Kind::Statistic;
                    t.fn = f;
                    t.host = hn;
                    if (p.size() == 4)
                        t.name = p[3];
                }
            }
        }
    } else if (p[0] == "scsi_host" && p.size() <= 3) {
        /* scsi_host/hostH/scan */
        Function *f = p.size() >= 2 && p[1].rfind("host", 0) == 0 ? host().by_host(std::atoi(p[1].c_str() + 4))
                                                                   : nullptr;
        // Unlike fc_host, a scsi_host entry needs no bound function. Only "scan" is a file here;
        // any other third part is None.
        if (p.size() == 1 || (f && "host" + std::to_string(f->host) == p[1])) {
            t.kind = p.size() == 3 ? (p[2] == "scan" ? Target::Kind::ScsiFile : Target::Kind::None)
                                   : Target::Kind::Dir;
            t.fn = f;
            t.host = f ? f->host : -1;
            t.name = p.size() == 3 ? p[2] : "";
        }
    } else if (p[0] == "scsi_device" && p.size() <= 3) {
        /* scsi_device/H:C:T:L/delete, while the device exists */
        Function *f = p.size() >= 2 ? scsi_device_fn(p[1]) : nullptr;
        // The entry exists while scsi_device_fn finds the device. host stays -1, which is what
        // later sends a write to delete rather than scan.
        if (p.size() == 1 || f) {
            t.kind = p.size() == 3 ? (p[2] == "delete" ? Target::Kind::ScsiFile : Target::Kind::None)
                                   : Target::Kind::Dir;
            t.fn = f;
            t.name = p.size() >= 2 ? p[1] : "";
        }
    }
    return t;
}

// The state of one open file, kept in fi->fh from fs_open until fs_release. out is filled at open
// for statistics and traces, and by a regrd write.
struct Open {
    Target t;
    std::string out;   /* what reads return */
    size_t rd = 0;     /* read cursor: reads follow the last write's answer */
};

int fs_getattr(const char *path, struct stat *st, struct fuse_file_info *)
{
    std::memset(st, 0, sizeof(*st));
    Target t = resolve(path);
    switch (t.kind) {
    case Target::Kind::None:
        return -ENOENT;
    case Target::Kind::Dir:
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    case Target::Kind::DebugFile:
        // regwr is write-only. The other debug files allow both read and write.
        st->st_mode = S_IFREG | (t.name == "regwr" ? 0200 : 0600);
        st->st_nlink = 1;
        return 0;
    case Target::Kind::VportFile:
    case Target::Kind::ScsiFile:
        st->st_mode = S_IFREG | 0200;
        st->st_nlink = 1;
        return 0;
    case Target::Kind::Statistic:
        // reset_statistics is write-only, and the counters are read-only.
        st->st_mode = S_IFREG | (t.name == "reset_statistics" ? 0200 : 0444);
        st->st_nlink = 1;
        st->st_size = 4096; /* as sysfs says of its attributes */
        return 0;
    }
    return -ENOENT;
}

// Lists only what it knows: the root, debug and fc_host levels. scsi_host and scsi_device
// directories resolve but list just . and ..
int fs_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t, struct fuse_file_info *,
               enum fuse_readdir_flags)
{
    Target t = resolve(path);
    if (t.kind != Target::Kind::Dir)
        return -ENOTDIR;
    fill(buf, ".", nullptr, 0, FUSE_FILL_DIR_PLUS);
    fill(buf, "..", nullptr, 0, FUSE_FILL_DIR_PLUS);
    auto p = split(path);
    /* only the scenario's fixed layout is read here */
    if (p.empty()) {
        fill(buf, "debug", nullptr, 0, FUSE_FILL_DIR_PLUS);
        fill(buf, "fc_host", nullptr, 0, FUSE_FILL_DIR_PLUS);
    } else if (p[0] == "debug" && p.size() == 1) {
        bool tva = false, tvn = false;
        for (auto &f : host().functions)
            (f->storage() ? tva : tvn) |= f->bound;
        if (tva)
            fill(buf, "tva", nullptr, 0, FUSE_FILL_DIR_PLUS);
        if (tvn)
            fill(buf, "tvn", nullptr, 0, FUSE_FILL_DIR_PLUS);
    } else if (p[0] == "debug" && p.size() == 2) {
        for (auto &f : host().functions)
            if (f->bound && f->driver_dir() == p[1])
                fill(buf, ("pci_dev:" + f->pci).c_str(), nullptr, 0, FUSE_FILL_DIR_PLUS);
    } else if (p[0] == "debug" && p.size() == 3) {
        for (auto *n : debug_files)
            fill(buf, n, nullptr, 0, FUSE_FILL_DIR_PLUS);
    } else if (p[0] == "fc_host" && p.size() == 1) {
        for (auto &f : host().functions)
            if (f->storage() && f->bound)
                fill(buf, ("host" + std::to_string(f->host)).c_str(), nullptr, 0, FUSE_FILL_DIR_PLUS);
    } else if (p[0] == "fc_host" && p.size() == 2) {
        fill(buf, "vport_create", nullptr, 0, FUSE_FILL_DIR_PLUS);
        fill(buf, "vport_delete", nullptr, 0, FUSE_FILL_DIR_PLUS);
        fill(buf, "statistics", nullptr, 0, FUSE_FILL_DIR_PLUS);
    } else if (p[0] == "fc_host" && p.size() == 3) {
        for (auto *n : statistics)
            fill(buf, n, nullptr, 0, FUSE_FILL_DIR_PLUS);
    }
    return 0;
}

/* Faults of the request code a file stands for: errno fails the open. */
int apply_faults(const Target &t)
{
    FaultOutcome fo = check_faults(code_of(t.name), t.fn);
    if (fo.delay_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fo.delay_ms));
    return fo.err ? -fo.err : 0;
}

// Statistics skip faults. Contents are taken once, at open, on the adapter's thread, so a reader
// sees them as of the open, and newer values need a new open.
int fs_open(const char *path, struct fuse_file_info *fi)
{
    Target t = resolve(path);
    if (t.kind == Target::Kind::None)
        return -ENOENT;
    if (t.kind == Target::Kind::Dir)
        return -EISDIR;
    if (t.kind != Target::Kind::Statistic)
        if (int r = apply_faults(t))
            return r;
    auto *o = new Open{t, {}, 0};
    if (t.kind == Target::Kind::Statistic && t.name != "reset_statistics")
        run_on(*t.fn->adapter, [&] { o->out = statistic(*t.fn, t.name); });
    if (t.kind == Target::Kind::DebugFile && (t.name == "drvtrc" || t.name == "fwtrc" || t.name == "fwsave")) {
        bool ok = true;
        run_on(*t.fn->adapter, [&] {
            try {
                o->out = debug_file_contents(*t.fn, t.name);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "tvasim: %s: %s\n", t.name.c_str(), e.what());
                ok = false;
            }
        });
        // A trace that threw gives EIO, and its Open is freed before anything holds it.
        if (!ok) {
            delete o;
            return -EIO;
        }
    }
    fi->fh = reinterpret_cast<uint64_t>(o);
    // With direct_io, every read reaches fs_read, and the 4096 reported by getattr does not limit
    // it.
    fi->direct_io = 1;
    fi->nonseekable = 0;
    return 0;
}

// The offset is ignored. Reads follow the open's own cursor, so a 100-byte out read with 64-byte
// buffers gives 64, then 36, then 0. Write-only files and non-reading kinds answer EINVAL.
int fs_read(const char *, char *buf, size_t size, off_t, struct fuse_file_info *fi)
{
    auto *o = reinterpret_cast<Open *>(fi->fh);
    if (!o || (o->t.kind != Target::Kind::DebugFile && o->t.kind != Target::Kind::Statistic) || o->t.name == "regwr" ||
        o->t.name == "reset_statistics")
        return -EINVAL;
    if (o->rd >= o->out.size())
        return 0;
    size_t n = std::min(size, o->out.size() - o->rd);
    std::memcpy(buf, o->out.data() + o->rd, n);
    o->rd += n;
    return static_cast<int>(n);
}

// Two hex numbers as "A:B", with an optional 0x. One trailing newline is allowed, any other
// trailing character fails. "10:4\n" gives 0x10 and 4, "10:4 x" fails, and values over 32 bits
// fail.
bool parse_pair(const std::string &text, uint32_t &a, uint32_t &b)
{
    unsigned long x = 0, y = 0;
    char extra = 0;
    int n = std::sscanf(text.c_str(), "%lx:%lx%c", &x, &y, &extra);
    if (n < 2 || (n == 3 && extra != '\n' && extra != 0) || x > 0xffffffffUL || y > 0xffffffffUL)
        return false;
    a = static_cast<uint32_t>(x);
    b = static_cast<uint32_t>(y);
    return true;
}

// Declared ahead so fs_write can run it on the adapter's thread.
int write_locked(Open *o, const std::string &text, size_t size);

int fs_write(const char *, const char *buf, size_t size, off_t, struct fuse_file_info *fi)
{
    auto *o = reinterpret_cast<Open *>(fi->fh);
    if (!o)
        return -EINVAL;
    std::string text(buf, size);
    // Without a function in the target, the function of its host number is used. Neither gives
    // ENODEV.
    Function *fn = o->t.fn ? o->t.fn : host().by_host(o->t.host);
    if (!fn)
        return -ENODEV;
    /* the file belongs to an adapter: its thread changes the adapter's state */
    int r = -EIO;
    run_on(*fn->adapter, [&] {
        try {
            r = write_locked(o, text, size);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tvasim: %s: %s\n", o->t.name.c_str(), e.what());
        }
    });
    return r;
}

// Returns the bytes taken or a negative errno, and runs on the adapter's thread. For scsi files, a
// host number means a scan, otherwise the named device is deleted.
int write_locked(Open *o, const std::string &text, size_t size)
{
    if (o->t.kind == Target::Kind::Statistic) {
        if (o->t.name != "reset_statistics")
            return -EACCES;
        reset_traffic(*o->t.fn, "fc_host");
        return static_cast<int>(size);
    }
    if (o->t.kind == Target::Kind::ScsiFile) {
        int e = o->t.host >= 0 ? scsi_host_scan(o->t.host, text) : scsi_device_delete(o->t.name, text);
        return e ? -e : static_cast<int>(size);
    }
    if (o->t.kind == Target::Kind::VportFile) {
        int e = o->t.name == "vport_create" ? vport_create(o->t.host, text) : vport_delete(o->t.host, text);
        return e ? -e : static_cast<int>(size);
    }
    if (o->t.name == "regrd") {
        uint32_t off, count;
        if (!parse_pair(text, off, count))
            return -EINVAL;
        int err = 0;
        std::string words = reg_read(*o->t.fn, off, count, err);
        if (err)
            return -err;
        // The answer replaces out and rewinds the cursor. Reading on the same open after writing
        // "10:4" returns those registers, and another open does not see them.
        o->out = words;
        o->rd = 0;
        return static_cast<int>(size);
    }
    if (o->t.name == "regwr") {
        uint32_t off, value;
        if (!parse_pair(text, off, value))
            return -EINVAL;
        int e = reg_write(*o->t.fn, off, value);
        return e ? -e : static_cast<int>(size);
    }
    /* trace files take any write (a clear) */
    return static_cast<int>(size);
}

// Accepts any existing path and changes nothing, so opening these files for writing with
// truncation does not fail.
int fs_truncate(const char *path, off_t, struct fuse_file_info *)
{
    return resolve(path).kind == Target::Kind::None ? -ENOENT : 0;
}

int fs_release(const char *, struct fuse_file_info *fi)
{
    // Frees the Open made by fs_open. fh is zeroed after.
    delete reinterpret_cast<Open *>(fi->fh);
    fi->fh = 0;
    return 0;
}

void *fs_init(struct fuse_conn_info *, struct fuse_config *cfg)
{
    // Zero timeouts make the kernel ask again every time. Functions bind and hosts come and go
    // while the host runs, so a cached entry could go stale.
    cfg->direct_io = 1;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    return nullptr;
}

struct fuse *g_fuse = nullptr;
std::thread g_thread;
std::string g_mount;

} // namespace

bool start_files(const std::string &mountpoint, std::string &err)
{
    static struct fuse_operations ops = {};
    ops.getattr = fs_getattr;
    ops.readdir = fs_readdir;
    ops.open = fs_open;
    ops.read = fs_read;
    ops.write = fs_write;
    ops.truncate = fs_truncate;
    ops.release = fs_release;
    ops.init = fs_init;
    // Creates the mount point if missing. The loop then runs on its own thread with at most 4
    // workers, so several files can be served at once.
    g_mkdir_with_parents(mountpoint.c_str(), 0755);
    const char *argv[] = {"tvasim", "-o", "fsname=tvasim,subtype=tvasim", nullptr};
    struct fuse_args args = FUSE_ARGS_INIT(3, const_cast<char **>(argv));
    g_fuse = fuse_new(&args, &ops, sizeof(ops), nullptr);
    fuse_opt_free_args(&args);
    if (!g_fuse) {
        err = "cannot start the debug file system";
        return false;
    }
    if (fuse_mount(g_fuse, mountpoint.c_str()) != 0) {
        fuse_destroy(g_fuse);
        g_fuse = nullptr;
        err = "cannot mount the debug file system on " + mountpoint + " (is /dev/fuse there?)";
        return false;
    }
    g_mount = mountpoint;
    g_thread = std::thread([] {
        struct fuse_loop_config *cfg = fuse_loop_cfg_create();
        fuse_loop_cfg_set_max_threads(cfg, 4);
        fuse_loop_cfg_set_clone_fd(cfg, 0);
        fuse_loop_mt(g_fuse, cfg);
        fuse_loop_cfg_destroy(cfg);
    });
    return true;
}

void stop_files()
{
    if (!g_fuse)
        return;
    // fuse_exit marks the loop to end, and the unmount wakes it. fuse_destroy comes only after
    // join, once the loop has stopped using g_fuse.
    fuse_exit(g_fuse);
    fuse_unmount(g_fuse); /* wakes the loop */
    if (g_thread.joinable())
        g_thread.join();
    fuse_destroy(g_fuse);
    g_fuse = nullptr;
}

} // namespace tvasim
