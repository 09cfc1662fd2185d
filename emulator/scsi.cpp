/* What the targets' LUNs answer on their SCSI generic nodes, and the data
 * they keep: a sparse store of 64 KiB chunks per LUN (never-written chunks
 * read as zeros), shared by every path to the LUN and kept in DIR/luns/ as
 * sparse files with --state. */
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "sim.h"

namespace tvasim {

// The store behind one LUN. Chunks are keyed by chunk index, and each chunk present holds a full
// CHUNK bytes. An absent chunk reads as zeros. size is the LUN's byte capacity; read and write do
// not check it, so read_write and load_lun_data keep offsets within it.
struct LunDisk {
    static constexpr uint64_t CHUNK = 64 * 1024;
    std::mutex m; /* paths through different adapters reach one LUN */
    uint64_t size = 0;
    std::map<uint64_t, std::vector<uint8_t>> chunks;

    void read(uint64_t off, uint8_t *out, size_t n)
    {
        std::lock_guard<std::mutex> g(m);
        while (n) {
            // A span is split at chunk boundaries. For example, off=70000 and n=100000 gives ci=1,
            // co=4464, k=61072, and then ci=2, co=0, k=38928.
            uint64_t ci = off / CHUNK, co = off % CHUNK;
            size_t k = static_cast<size_t>(std::min<uint64_t>(n, CHUNK - co));
            auto it = chunks.find(ci);
            if (it == chunks.end())
                std::memset(out, 0, k);
            else
                std::memcpy(out, it->second.data() + co, k);
            off += k;
            out += k;
            n -= k;
        }
    }
    void write(uint64_t off, const uint8_t *in, size_t n)
    {
        std::lock_guard<std::mutex> g(m);
        while (n) {
            uint64_t ci = off / CHUNK, co = off % CHUNK;
            size_t k = static_cast<size_t>(std::min<uint64_t>(n, CHUNK - co));
            auto it = chunks.find(ci);
            if (it == chunks.end()) {
                // Zeros written to an absent chunk create nothing, since that chunk already reads
                // as zeros. This keeps the map sparse, for example when loading zero-filled
                // regions.
                bool zeros = std::all_of(in, in + k, [](uint8_t b) { return b == 0; });
                if (!zeros)
                    it = chunks.emplace(ci, std::vector<uint8_t>(CHUNK, 0)).first;
            }
            // it is either an existing chunk or the one just created. It is still end only for an
            // all-zero span, which is then dropped.
            if (it != chunks.end())
                std::memcpy(it->second.data() + co, in, k);
            off += k;
            in += k;
            n -= k;
        }
    }
};

std::shared_ptr<LunDisk> new_lun_disk(const Lun &l)
{
    auto d = std::make_shared<LunDisk>();
    // Capacity in bytes, e.g. 2048 blocks of 512 bytes give 1 MiB.
    d->size = l.blocks * l.block_size;
    return d;
}

namespace {

std::string lun_file(const std::string &dir, const SanPort &p, const Lun &l)
{
    // Image path, e.g. DIR/luns/<target pwwn hex>-3.img for LUN 3.
    return dir + "/luns/" + wwn_hex(p.pwwn) + "-" + std::to_string(l.lun) + ".img";
}

} // namespace

// Fills each LUN's store from its image. A LUN whose file cannot be opened keeps an empty store.
// Only a failed read stops the load with an error.
bool load_lun_data(Host &h, const std::string &dir, std::string &err)
{
    for (auto &p : h.san.ports)
        for (auto &l : p->luns) {
            std::string path = lun_file(dir, *p, l);
            int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            LunDisk &d = *l.disk;
            std::vector<uint8_t> buf(LunDisk::CHUNK);
            off_t off = 0;
            bool ok = true;
            /* only the data regions of the sparse file */
            while ((off = lseek(fd, off, SEEK_DATA)) >= 0 && static_cast<uint64_t>(off) < d.size) {
                // Rounds down to a chunk start, e.g. data at 70000 is read from 65536, so each
                // pread covers whole chunks of the store.
                off -= off % static_cast<off_t>(LunDisk::CHUNK);
                ssize_t n = pread(fd, buf.data(), buf.size(), off);
                if (n < 0) {
                    ok = false;
                    break;
                }
                // End of file.
                if (n == 0)
                    break;
                // Clips the last chunk to the LUN's size, e.g. size 100000 at off 65536 keeps
                // k=34464 of a 65536-byte read.
                size_t k = std::min<size_t>(static_cast<size_t>(n), static_cast<size_t>(d.size - static_cast<uint64_t>(off)));
                d.write(static_cast<uint64_t>(off), buf.data(), k);
                // Steps to the next chunk start, so the next lseek looks past what was just read.
                off += static_cast<off_t>(LunDisk::CHUNK);
            }
            close(fd);
            if (!ok) {
                err = "cannot read " + path;
                return false;
            }
        }
    return true;
}

// Writes each LUN's image to a temporary file and renames it over the old one, so an image is
// replaced only once it is complete. A LUN with no chunks and no file is skipped. One with an
// existing file is rewritten so the file matches the empty store.
bool save_lun_data(Host &h, const std::string &dir, std::string &err)
{
    bool made = false;
    for (auto &p : h.san.ports)
        for (auto &l : p->luns) {
            LunDisk &d = *l.disk;
            std::string path = lun_file(dir, *p, l);
            // Holding the LUN's lock for the whole write keeps out writes from other paths, so the
            // image is one snapshot.
            std::lock_guard<std::mutex> g(d.m);
            struct stat st;
            if (d.chunks.empty() && stat(path.c_str(), &st) != 0)
                continue; /* never written: nothing to keep */
            // The directory is made once per call, and an existing one is accepted.
            if (!made && mkdir((dir + "/luns").c_str(), 0755) != 0 && errno != EEXIST) {
                err = "cannot create " + dir + "/luns";
                return false;
            }
            made = true;
            std::string tmp = path + ".tmp";
            int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            // Setting the length first leaves holes wherever no chunk is stored, and those read
            // back as zeros.
            bool ok = fd >= 0 && ftruncate(fd, static_cast<off_t>(d.size)) == 0;
            for (auto it = d.chunks.begin(); ok && it != d.chunks.end(); ++it) {
                uint64_t off = it->first * LunDisk::CHUNK;
                // The chunk holding the end of the LUN is clipped to size.
                size_t n = static_cast<size_t>(std::min<uint64_t>(LunDisk::CHUNK, d.size - off));
                ok = pwrite(fd, it->second.data(), n, static_cast<off_t>(off)) == static_cast<ssize_t>(n);
            }
            if (fd >= 0 && close(fd) != 0)
                ok = false;
            // On any failure the temporary file is removed and the old image is left as it was.
            if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
                unlink(tmp.c_str());
                err = "cannot write " + path;
                return false;
            }
        }
    return true;
}

namespace {

constexpr uint8_t GOOD = 0x00, CHECK_CONDITION = 0x02;
constexpr uint8_t DID_NO_CONNECT = 0x01, DID_ERROR = 0x07;
constexpr uint8_t ILLEGAL_REQUEST = 0x05, DATA_PROTECT = 0x07;

// Fills fixed-format sense (response code 0x70, additional length 10, 18 bytes in all) and reports
// no data moved.
void sense(ScsiCmd &c, uint8_t key, uint8_t asc, uint8_t ascq)
{
    c.status = CHECK_CONDITION;
    std::memset(c.sense, 0, sizeof(c.sense));
    c.sense[0] = 0x70;
    c.sense[2] = key;
    c.sense[7] = 10;
    c.sense[12] = asc;
    c.sense[13] = ascq;
    c.sense_len = 18;
    c.resid = c.len;
}

/* Copies an answer into the data buffer, leaving the rest as the residue. */
void answer(ScsiCmd &c, const std::vector<uint8_t> &a, size_t alloc)
{
    // The smallest of answer size, allocation length and buffer is copied. For example, a 36-byte
    // INQUIRY with allocation 96 and a 255-byte buffer copies 36 bytes and leaves a residue of
    // 219.
    size_t n = std::min({a.size(), alloc, c.len});
    if (n)
        std::memcpy(c.data, a.data(), n);
    c.resid = c.len - n;
}

// Returns def unless raw is an object holding k as an unsigned number.
uint32_t lun_u32(const Lun &l, const char *k, uint32_t def)
{
    if (!l.raw.is_object())
        return def;
    auto it = l.raw.find(k);
    return it != l.raw.end() && it->is_number_unsigned() ? it->get<uint32_t>() : def;
}

void inquiry(ScsiCmd &c)
{
    // Allocation length comes from CDB bytes 3-4.
    size_t alloc = get_be16(c.cdb + 3);
    Lun &l = *c.lun;
    std::vector<uint8_t> a;
    if (c.cdb[1] & 1) { /* vital product data */
        uint8_t page = c.cdb[2];
        if (page == 0x00) {
            // Supported pages list: pages 0x00, 0x80 and 0x83, with page length 3.
            a = {0, 0x00, 0, 3, 0x00, 0x80, 0x83};
        } else if (page == 0x80) {
            char sn[32];
            // The serial number is made from the target number and the LUN in hex.
            std::snprintf(sn, sizeof(sn), "TVAEMU%02x%04x", c.rport->target, static_cast<unsigned>(l.lun));
            a = {0, 0x80, 0, static_cast<uint8_t>(std::strlen(sn))};
            a.insert(a.end(), sn, sn + std::strlen(sn));
        } else if (page == 0x83) {
            /* the LUN: NAA-5 from the target's WWN and the LUN; the port:
             * its NAA name (association target port) */
            a = {0, 0x83, 0, 24, 0x01, 0x03, 0x00, 0x08};
            // The header above holds two 12-byte designators, hence length 24. The first is binary
            // NAA with length 8.
            Wwn w = c.rport->pwwn;
            // The high nibble is forced to 5 (NAA-5) and the low nibble kept. The LUN is added to
            // the last byte modulo 256, e.g. LUN 1 turns a trailing 0x10 into 0x11.
            w[0] = static_cast<uint8_t>(0x50 | (w[0] & 0x0f));
            w[7] = static_cast<uint8_t>(w[7] + l.lun);
            a.insert(a.end(), w.begin(), w.end());
            // The second designator is FC, binary, association target port, NAA, length 8,
            // carrying the target's own WWN.
            a.insert(a.end(), {0x61, 0x93, 0x00, 0x08});
            a.insert(a.end(), c.rport->pwwn.begin(), c.rport->pwwn.end());
        } else {
            sense(c, ILLEGAL_REQUEST, 0x24, 0x00);
            return;
        }
    } else if (c.cdb[2]) {
        // A page code without the EVPD bit is an invalid field in the CDB.
        sense(c, ILLEGAL_REQUEST, 0x24, 0x00);
        return;
    } else {
        /* a LUN may answer its identity with a status of its own (busy, or
         * a check condition: logical unit not supported) */
        if (uint32_t st = lun_u32(l, "inquiry_status", 0)) {
            // A nonzero inquiry_status replaces the data. CHECK CONDITION also gets sense ASC
            // 0x25. Any other value, e.g. busy 0x08, is returned without sense.
            if (st == CHECK_CONDITION)
                sense(c, ILLEGAL_REQUEST, 0x25, 0x00);
            c.status = static_cast<uint8_t>(st);
            c.resid = c.len;
            return;
        }
        a.assign(36, 0);
        // The qualifier goes in the top 3 bits and the device type in the low 5.
        a[0] = static_cast<uint8_t>((l.qualifier << 5) | l.device_type);
        a[2] = 0x06; /* SPC-4 */
        a[3] = 0x02;
        // 31 more bytes make the 36-byte standard answer.
        a[4] = 31;
        a[7] = 0x02; /* command queuing */
        // Each field is padded with spaces, and longer strings are cut to the field width.
        auto put = [&](size_t off, size_t len, const std::string &s) {
            for (size_t i = 0; i < len; ++i)
                a[off + i] = static_cast<uint8_t>(i < s.size() ? s[i] : ' ');
        };
        put(8, 8, l.vendor);
        put(16, 16, l.product);
        put(32, 4, l.revision);
    }
    answer(c, a, alloc);
}

void report_luns(ScsiCmd &c)
{
    // Allocation length comes from CDB bytes 6-9.
    size_t alloc = get_be32(c.cdb + 6);
    std::vector<uint8_t> a(8, 0);
    for (auto &l : c.rport->luns) {
        uint8_t e[8] = {};
        // LUNs below 256 use peripheral addressing. Others use flat space (0x40) with the upper 6
        // bits, e.g. LUN 300 gives 0x41 0x2c.
        if (l.lun < 256) {
            e[1] = static_cast<uint8_t>(l.lun);
        } else {
            e[0] = static_cast<uint8_t>(0x40 | ((l.lun >> 8) & 0x3f));
            e[1] = static_cast<uint8_t>(l.lun);
        }
        a.insert(a.end(), e, e + 8);
    }
    // The list length excludes the 8-byte header.
    uint32_t len = static_cast<uint32_t>(a.size() - 8);
    /* a target may claim a longer list than it sends: "report_luns_length",
     * one number, or one for each REPORT LUNS in turn (the last repeats) */
    const json *claim = nullptr;
    if (c.rport->port && c.rport->port->raw.is_object())
        if (auto it = c.rport->port->raw.find("report_luns_length"); it != c.rport->port->raw.end())
            claim = &*it;
    if (claim && claim->is_array() && !claim->empty())
        claim = &(*claim)[std::min<size_t>(c.rport->report_luns, claim->size() - 1)];
    if (claim && claim->is_number_unsigned())
        len = claim->get<uint32_t>();
    // Counted on every call, whether or not a claim is configured.
    c.rport->report_luns++;
    be32(a.data(), len);
    answer(c, a, alloc);
}

// Zero, negative or non-numeric values fall back to def, so mb_per_s never divides by zero.
double lun_number(const Lun &l, const char *k, double def)
{
    if (!l.raw.is_object())
        return def;
    auto it = l.raw.find(k);
    return it != l.raw.end() && it->is_number() && it->get<double>() > 0 ? it->get<double>() : def;
}

/* READ and WRITE (6, 10, 16): the blocks go to and come from the LUN's
 * store, taking the LUN's time. */
void read_write(ScsiCmd &c, bool write)
{
    const uint8_t *cdb = c.cdb;
    uint64_t lba = 0;
    uint32_t nblk = 0;
    switch (cdb[0]) {
    case 0x08:
    case 0x0a:
        // 6-byte form: a 21-bit LBA, and a transfer length of 0 means 256 blocks.
        lba = ((uint64_t(cdb[1]) & 0x1f) << 16) | get_be16(cdb + 2);
        nblk = cdb[4] ? cdb[4] : 256;
        break;
    case 0x28:
    case 0x2a:
        lba = get_be32(cdb + 2);
        nblk = get_be16(cdb + 7);
        break;
    default: /* 0x88, 0x8a */
        // Only 0x88 and 0x8a reach this case from scsi_command. A CDB shorter than 16 bytes is
        // rejected.
        if (c.cdb_len < 16) {
            sense(c, ILLEGAL_REQUEST, 0x24, 0x00);
            return;
        }
        lba = get_be64(cdb + 2);
        nblk = get_be32(cdb + 10);
        break;
    }
    Lun &l = *c.lun;
    // Written as nblk > blocks - lba so the sum cannot overflow. lba == blocks passes only with
    // nblk 0.
    if (lba > l.blocks || nblk > l.blocks - lba) {
        sense(c, ILLEGAL_REQUEST, 0x21, 0x00); /* LBA out of range */
        return;
    }
    // Only a JSON true read_only rejects writes, with write protected (0x27).
    if (write && l.raw.is_object() && l.raw.contains("read_only") && l.raw["read_only"] == true) {
        sense(c, DATA_PROTECT, 0x27, 0x00);
        return;
    }
    uint64_t bytes = uint64_t(nblk) * l.block_size;
    // For example, 8 blocks of 512 bytes (4096) into a 2048-byte buffer moves 2048, sets DID_ERROR
    // and leaves residue 0.
    size_t n = static_cast<size_t>(std::min<uint64_t>(bytes, c.len));
    /* more blocks than the buffer holds: the HBA moves what fits and
     * reports the overrun */
    if (bytes > c.len)
        c.host_status = DID_ERROR;
    if (n) {
        if (write)
            l.disk->write(lba * l.block_size, c.data, n);
        else
            l.disk->read(lba * l.block_size, c.data, n);
    }
    c.resid = c.len - n;
    count_exchange(*c.fn, write ? n : 0, write ? 0 : n, write ? 2 : 1);
    double mbps = lun_number(l, "mb_per_s", 400.0);
    // Transfer time at the LUN's rate, e.g. 1 MiB at 400 MB/s is 1048576 / 4e8 ≈ 2.62 ms, added on
    // top of the latency.
    double secs = static_cast<double>(n) / (mbps * 1e6);
    c.duration_ms += secs * 1e3;
    hardware_time(secs);
}

} // namespace

void scsi_command(ScsiCmd &c)
{
    // All outcome fields are reset here; the handlers set only what differs.
    c.status = GOOD;
    c.host_status = 0;
    c.sense_len = 0;
    c.resid = 0;
    // An offline target returns before any latency or traffic is counted.
    if (!c.rport->online) {
        /* the target is gone: the command never reaches it */
        c.host_status = DID_NO_CONNECT;
        c.resid = c.len;
        return;
    }
    Lun &l = *c.lun;
    // Per-command latency, 150 µs unless the LUN sets latency_us.
    double lat = lun_number(l, "latency_us", 150.0);
    c.duration_ms = lat / 1e3;
    hardware_time(lat / 1e6);
    const uint8_t op = c.cdb[0];
    switch (op) {
    case 0x00: /* TEST UNIT READY */
        c.resid = c.len;
        break;
    case 0x03: { /* REQUEST SENSE */
        // No sense is kept, so REQUEST SENSE answers fixed-format sense with key 0.
        std::vector<uint8_t> a(18, 0);
        a[0] = 0x70;
        a[7] = 10;
        answer(c, a, c.cdb[4]);
        break;
    }
    case 0x12:
        inquiry(c);
        break;
    case 0xa0:
        report_luns(c);
        break;
    case 0x25: { /* READ CAPACITY (10) */
        std::vector<uint8_t> a(8, 0);
        // Returns the last LBA. More than 2^32 blocks reports 0xffffffff, which points the host to
        // READ CAPACITY (16).
        be32(a.data(), l.blocks > 0xffffffffull ? 0xffffffffu : static_cast<uint32_t>(l.blocks - 1));
        be32(a.data() + 4, l.block_size);
        answer(c, a, 8);
        break;
    }
    case 0x9e: { /* READ CAPACITY (16) */
        // Only service action 0x10 (READ CAPACITY 16) is accepted.
        if ((c.cdb[1] & 0x1f) != 0x10) {
            sense(c, ILLEGAL_REQUEST, 0x24, 0x00);
            break;
        }
        std::vector<uint8_t> a(32, 0);
        be64(a.data(), l.blocks - 1);
        be32(a.data() + 8, l.block_size);
        answer(c, a, get_be32(c.cdb + 10));
        break;
    }
    case 0x1a:   /* MODE SENSE (6) */
    case 0x5a: { /* MODE SENSE (10) */
        // Header only, with no pages. The mode data length (3 or 6) counts the header bytes after
        // the length field.
        std::vector<uint8_t> a(op == 0x1a ? 4 : 8, 0);
        if (op == 0x1a)
            a[0] = 3;
        else
            be16(a.data(), 6);
        answer(c, a, op == 0x1a ? c.cdb[4] : get_be16(c.cdb + 7));
        break;
    }
    case 0x08:
    case 0x28:
    case 0x88:
        read_write(c, false);
        break;
    case 0x0a:
    case 0x2a:
    case 0x8a:
        read_write(c, true);
        break;
    case 0x1b: /* START STOP UNIT */
    case 0x35: /* SYNCHRONIZE CACHE (10) */
    case 0x91: /* SYNCHRONIZE CACHE (16) */
        // Accepted with no data and no effect on the store.
        c.resid = c.len;
        break;
    default:
        sense(c, ILLEGAL_REQUEST, 0x20, 0x00); /* invalid command operation code */
        break;
    }
    // read_write counts its own traffic as input or output. Every other command is counted here as
    // control, in the direction given by to_device.
    if (op != 0x08 && op != 0x28 && op != 0x88 && op != 0x0a && op != 0x2a && op != 0x8a)
        count_exchange(*c.fn, c.to_device ? c.len - c.resid : 0, c.to_device ? 0 : c.len - c.resid, 0);
}

} // namespace tvasim
