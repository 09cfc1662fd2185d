/* Sends requests through the access library's transport, for the emulator
 * tests (run under tvasim):
 *   tvasim_probe attr NODE             attribute request on a storage node
 *   tvasim_probe eth-info INSTANCE     information request on /dev/tvn
 *   tvasim_probe ethport INSTANCE      the Ethernet port's configuration, its
 *                                      counters, their reset, the counters again
 *   tvasim_probe raw NODE CODE SIZE    one request, prints the payload status
 *   tvasim_probe flash-claim NODE BUFSZ  a partition read that moves its 24-byte
 *                                        record alone and claims BUFSZ data bytes
 *   tvasim_probe load THREADS COUNT    every function from many threads at once
 *   tvasim_probe eeprom IFNAME OFFSET LEN [HEXDATA]   ethtool EEPROM read / write
 *   tvasim_probe scsi NODE RPWWN LUN OPCODE  one SCSI command (INQUIRY 0x12, REPORT LUNS 0xa0)
 *   tvasim_probe fcpt NODE RPWWN TYPE        ELS ECHO (TYPE 1) or name server GID_FT (TYPE 0x20);
 *                                            RPWWN 0 sends through the host
 *   tvasim_probe els NODE RPWWN|0 DID HEX    one ELS (payload in hex) through the remote port's
 *                                            node, or the host's to DID; prints the whole answer
 *   tvasim_probe ct NODE DID HEX             one common-transport request (preamble and payload)
 *   tvasim_probe write NODE RPWWN LUN LBA TEXT   WRITE (10) of one block holding TEXT
 *   tvasim_probe read NODE RPWWN LUN LBA         READ (10) of one block: its text
 *   tvasim_probe port NODE                   port attributes: state and port id
 *   tvasim_probe overlap NODE_A NODE_B KIB   a flash write of KIB KiB to A while B (and A) answer
 *                                            attribute requests: which finished first
 *   tvasim_probe bsgcheck HOST_NODE RPORT_NODE  SG_IO requests the kernel's bsg and FC
 *                                            transport accept or refuse: "case errno"
 *   tvasim_probe contract HOST PCI ETH_PCI ETH_NAME
 *                                    every request of the list, zero payload, on
 *                                    each path it takes, to the storage function
 *                                    of SCSI host HOST and the Ethernet function
 *                                    (both driver instance 0): "NAME path rc status"
 * Prints one line per result; exit 0 unless the request itself failed. */
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/bsg.h>
#include <linux/ethtool.h>
#include <scsi/sg.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tva_ioctl.h"
#include "tval_ethport.h"
#include "tval_transport.h"

namespace {

tval_t storage_ioc(const char *node)
{
    tval_t ioc{};
    ioc.fd = -1;
    ioc.sg_fd = -1;
    ioc.ipfc_fd = -1;
    ioc.ioc_type = TVA_IOC_TYPE_FC;
    std::snprintf(ioc.devpath, sizeof(ioc.devpath), "%s", node);
    return ioc;
}

tval_t eth_ioc(int fd, int instance)
{
    tval_t ioc{};
    ioc.fd = fd;
    ioc.sg_fd = -1;
    ioc.ipfc_fd = -1;
    ioc.instance = instance;
    ioc.ioc_type = TVA_IOC_TYPE_LL;
    std::snprintf(ioc.devpath, sizeof(ioc.devpath), "/dev/tvn");
    return ioc;
}

/* The transport's status; the payload's is left in out. */
int attr(tval_t &ioc, tva_ioctl_ioc_attr_t &out)
{
    out = {};
    return tval_send_raw<TVA_IOCTL_IOC_GET_ATTR>(&ioc, &out);
}

int info(tval_t &ioc, tva_ioctl_ioc_info_t &out)
{
    out = {};
    return tval_send_raw<TVA_IOCTL_IOC_GET_INFO>(&ioc, &out);
}

std::string wwn(wwn_t w)
{
    char b[24];
    std::snprintf(b, sizeof(b), "%02x:%02x:%02x:%02x:%02x:%02x:%02x:%02x", tval_wwn_byte(w, 0), tval_wwn_byte(w, 1),
                  tval_wwn_byte(w, 2), tval_wwn_byte(w, 3), tval_wwn_byte(w, 4), tval_wwn_byte(w, 5),
                  tval_wwn_byte(w, 6), tval_wwn_byte(w, 7));
    return b;
}

int cmd_attr(const char *node)
{
    tval_t ioc = storage_ioc(node);
    tva_ioctl_ioc_attr_t a;
    int rc = attr(ioc, a);
    if (rc) {
        std::printf("transport %d\n", rc);
        return 1;
    }
    const tva_ioc_attr_t &x = a.ioc_attr;
    std::printf("status %u serial %.12s model %.16s type %u state %u port %u pcifn %u device %04x pwwn %s\n",
                a.status, x.adapter_attr.serial_num, x.adapter_attr.model, x.ioc_type, x.state, x.port_id,
                x.pci_attr.pcifn, x.pci_attr.device_id, wwn(x.adapter_attr.pwwn).c_str());
    return 0;
}

/* The Ethernet control node, or -1 (said on standard output). */
int open_tvn()
{
    int fd = open("/dev/tvn", O_RDWR);
    if (fd < 0)
        std::printf("open /dev/tvn: %s\n", std::strerror(errno));
    return fd;
}

int cmd_eth_info(int instance)
{
    int fd = open_tvn();
    if (fd < 0)
        return 1;
    tval_t ioc = eth_ioc(fd, instance);
    tva_ioctl_ioc_info_t i;
    int rc = info(ioc, i);
    close(fd);
    if (rc) {
        std::printf("transport %d\n", rc);
        return 1;
    }
    std::printf("status %u tvad_num %u hwpath %.32s eth %.64s mac %02x:%02x:%02x:%02x:%02x:%02x\n", i.status,
                i.tvad_num, i.hwpath, i.eth_name, i.mac.mac[0], i.mac.mac[1], i.mac.mac[2], i.mac.mac[3],
                i.mac.mac[4], i.mac.mac[5]);
    return 0;
}

int cmd_ethport(int instance)
{
    int fd = open_tvn();
    if (fd < 0)
        return 1;
    tval_t ioc = eth_ioc(fd, instance);
    tva_ethport_cfg_t cfg;
    int rc = tval_ethport_get_cfg(&ioc, &cfg);
    if (rc == 0)
        std::printf("cfg mtu %u pause %u/%u rss %u\n", cfg.mtu, cfg.pause_tx, cfg.pause_rx, cfg.rss_enabled);
    const tval_stats_t *desc = nullptr;
    tva_ethport_stats_t st;
    for (int round = 0; rc == 0 && round < 2; round++) {
        rc = tval_ethport_get_stats(&ioc, &desc, &st);
        if (rc == 0)
            std::printf("stats %s tx_packets %llu rx_packets %llu txf_ucast %llu\n",
                        desc == &tval_tva_ethport_stats ? "table" : "no-table",
                        static_cast<unsigned long long>(st.drv_stats.tx_packets),
                        static_cast<unsigned long long>(st.drv_stats.rx_packets),
                        static_cast<unsigned long long>(st.txf_stats[0].ucast));
        if (rc == 0 && round == 0)
            rc = tval_ethport_reset_stats(&ioc);
    }
    close(fd);
    std::printf("status %d\n", rc);
    return 0;
}

int cmd_raw(const char *node, uint32_t code, uint32_t size)
{
    tval_t ioc = storage_ioc(node);
    tval_args_t buf{};
    int rc = tval_ioctl(&ioc, code, &buf, 0, 0, size);
    if (rc) {
        std::printf("transport %d\n", rc);
        return 1;
    }
    std::printf("status %u\n", buf.IOC_ENABLE.status);
    return 0;
}

int cmd_flash_claim(const char *node, uint32_t bufsz)
{
    tval_t ioc = storage_ioc(node);
    static uint8_t room[64];
    tva_ioctl_flash_t rec{};
    rec.type = TVA_FLASH_PART_FWIMG;
    rec.bufsz = bufsz;
    rec.buf_ptr = reinterpret_cast<uintptr_t>(room);
    int rc = tval_send_raw<TVA_IOCTL_FLASH_READ_PART>(&ioc, &rec);
    if (rc) {
        std::printf("transport %d\n", rc);
        return 1;
    }
    std::printf("status %u\n", rec.status);
    return 0;
}

/* Every storage node and Ethernet instance answers its own identity, also
 * when many threads ask at once. */
int cmd_load(int threads, int count)
{
    struct Target {
        bool eth;
        std::string node;
        int instance;
        std::string expect; /* hwpath of the function */
    };
    std::vector<Target> targets;
    for (int h = 0; h < 64; ++h) {
        std::string node = "/dev/bsg/fc_host" + std::to_string(h);
        if (access(node.c_str(), F_OK) != 0)
            continue;
        tval_t ioc = storage_ioc(node.c_str());
        tva_ioctl_ioc_info_t i;
        if (info(ioc, i) || i.status)
            return std::printf("reference %s failed\n", node.c_str()), 1;
        targets.push_back({false, node, i.tvad_num, i.hwpath});
    }
    int tvn = open("/dev/tvn", O_RDWR);
    if (tvn >= 0) {
        for (int inst = 0; inst < 16; ++inst) {
            tval_t ioc = eth_ioc(tvn, inst);
            tva_ioctl_ioc_info_t i;
            if (info(ioc, i) || i.status)
                break;
            targets.push_back({true, "/dev/tvn", inst, i.hwpath});
        }
    }
    if (targets.empty())
        return std::printf("no functions\n"), 1;
    std::atomic<int> good{0}, bad{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int k = 0; k < count; ++k) {
                const Target &g = targets[static_cast<size_t>(t + k) % targets.size()];
                tval_t ioc = g.eth ? eth_ioc(tvn, g.instance) : storage_ioc(g.node.c_str());
                ioc.instance = g.instance;
                tva_ioctl_ioc_info_t i;
                tva_ioctl_ioc_attr_t a;
                bool ok = info(ioc, i) == 0 && i.status == 0 && g.expect == i.hwpath &&
                          attr(ioc, a) == 0 && a.status == 0 &&
                          a.ioc_attr.pci_attr.pcifn == static_cast<uint32_t>(g.expect.back() - '0');
                (ok ? good : bad)++;
            }
        });
    for (auto &th : pool)
        th.join();
    if (tvn >= 0)
        close(tvn);
    std::printf("good %d bad %d functions %zu\n", good.load(), bad.load(), targets.size());
    return bad ? 1 : 0;
}

int cmd_eeprom(const char *ifname, uint32_t offset, uint32_t len, const char *hex)
{
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    std::vector<uint8_t> buf(sizeof(ethtool_eeprom) + len);
    ethtool_eeprom e{};
    e.cmd = hex ? ETHTOOL_SEEPROM : ETHTOOL_GEEPROM;
    e.magic = static_cast<uint32_t>(std::strtoul(std::getenv("MAGIC") ? std::getenv("MAGIC") : "0", nullptr, 0));
    e.offset = offset;
    e.len = len;
    std::memcpy(buf.data(), &e, sizeof(e));
    if (hex)
        for (uint32_t i = 0; i < len && hex[2 * i] && hex[2 * i + 1]; ++i)
            buf[sizeof(e) + i] = static_cast<uint8_t>(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
    ifreq ifr{};
    std::snprintf(ifr.ifr_name, sizeof(ifr.ifr_name), "%s", ifname);
    ifr.ifr_data = reinterpret_cast<char *>(buf.data());
    int rc = ioctl(s, SIOCETHTOOL, &ifr);
    int err = errno;
    close(s);
    if (rc) {
        std::printf("errno %d\n", err);
        return 1;
    }
    std::printf("data ");
    for (uint32_t i = 0; i < len; ++i)
        std::printf("%02x", buf[sizeof(e) + i]);
    std::printf("\n");
    return 0;
}

bool parse_wwn(const char *text, wwn_t &out)
{
    uint8_t b[8];
    if (std::sscanf(text, "%hhx:%hhx:%hhx:%hhx:%hhx:%hhx:%hhx:%hhx", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6],
                    &b[7]) != 8)
        return false;
    out = tval_wwn_from_bytes(b);
    return true;
}

/* The storage function of a node, its identity filled the way the scan does. */
int scan_one(const char *node, tval_t &ioc)
{
    ioc = storage_ioc(node);
    tva_ioctl_ioc_info_t i;
    int rc = info(ioc, i);
    if (rc || i.status)
        return rc ? rc : static_cast<int>(i.status);
    ioc.instance = i.tvad_num;
    ioc.host = i.host;
    ioc.pwwn = i.pwwn;
    ioc.nwwn = i.nwwn;
    std::snprintf(ioc.ioc_hwpath, sizeof(ioc.ioc_hwpath), "%s", i.hwpath);
    return 0;
}

int cmd_scsi(const char *node, const char *rp, int lun, int opcode)
{
    tval_t ioc;
    wwn_t rpwwn;
    if (scan_one(node, ioc) || !parse_wwn(rp, rpwwn))
        return std::printf("setup failed\n"), 1;
    uint8_t l[8] = {static_cast<uint8_t>(lun >> 8), static_cast<uint8_t>(lun)};
    uint8_t cdb[16] = {static_cast<uint8_t>(opcode)};
    uint8_t data[512] = {};
    if (opcode == 0x12)
        cdb[4] = 96;
    if (opcode == 0xa0)
        cdb[9] = 0xff, cdb[8] = 0x01;
    uint8_t sst = 0xff, sns[32] = {};
    uint32_t sns_len = sizeof(sns);
    int rc = tval_scsi_cmnd(&ioc, 0, ioc.pwwn, rpwwn, l, cdb, 0, data, sizeof(data), &sst, sns, &sns_len);
    std::printf("status %d scsi %u", rc, sst);
    if (rc == 0 && sst == 0 && opcode == 0x12)
        std::printf(" vendor %.8s product %.16s", data + 8, data + 16);
    if (rc == 0 && sst == 0 && opcode == 0xa0) {
        uint32_t n = (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | data[3];
        std::printf(" luns");
        for (uint32_t k = 0; k < n / 8 && 8 + 8 * k + 1 < sizeof(data); ++k)
            std::printf(" %u", (data[8 + 8 * k] & 0x3f) << 8 | data[8 + 8 * k + 1]);
    }
    if (rc == 0 && sst == 2)
        std::printf(" sense %02x/%02x", sns[2] & 0x0f, sns[12]);
    std::printf("\n");
    return 0;
}

int cmd_fcpt(const char *node, const char *rp, int type)
{
    tval_t ioc;
    wwn_t rpwwn = 0;
    if (scan_one(node, ioc) || (std::strcmp(rp, "0") != 0 && !parse_wwn(rp, rpwwn)))
        return std::printf("setup failed\n"), 1;
    uint8_t fchs[24] = {};
    fchs[8] = static_cast<uint8_t>(type);
    std::vector<uint8_t> req, rsp(256);
    if (type == 0x01) {
        req.assign(16, 0xa5);
        req[0] = 0x10; /* ECHO */
        req[1] = req[2] = req[3] = 0;
        fchs[1] = 0x01, fchs[2] = 0x02, fchs[3] = 0x00; /* D_ID of the default target */
    } else {
        req.assign(20, 0);
        req[0] = 1;                    /* revision */
        req[4] = 0xfc, req[5] = 0x02;  /* directory, name server */
        req[8] = 0x01, req[9] = 0x71;  /* GID_FT */
        req[19] = 0x08;                /* FCP */
        fchs[1] = fchs[2] = 0xff, fchs[3] = 0xfc;
    }
    uint32_t rsp_len = static_cast<uint32_t>(rsp.size());
    int rc = tval_fcpt(&ioc, 0, ioc.pwwn, rpwwn, 10, type == 1 ? 21 : 20, 8, fchs, req.data(),
                       static_cast<uint32_t>(req.size()), rsp.data(), &rsp_len);
    std::printf("status %d len %u", rc, rc ? 0 : rsp_len);
    for (uint32_t i = 0; rc == 0 && i < rsp_len && i < 24; ++i)
        std::printf("%s%02x", i ? "" : " data ", rsp[i]);
    std::printf("\n");
    return 0;
}

std::vector<uint8_t> from_hex(const char *hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

/* One ELS (type 1) or CT (type 0x20) exchange with the whole answer. */
int exchange(const char *node, const char *rp, int type, uint32_t did, const char *hex)
{
    tval_t ioc;
    wwn_t rpwwn = 0;
    if (scan_one(node, ioc) || (std::strcmp(rp, "0") != 0 && !parse_wwn(rp, rpwwn)))
        return std::printf("setup failed\n"), 1;
    uint8_t fchs[24] = {};
    fchs[0] = type == 1 ? 0x22 : 0x02;
    fchs[1] = static_cast<uint8_t>(did >> 16), fchs[2] = static_cast<uint8_t>(did >> 8),
    fchs[3] = static_cast<uint8_t>(did);
    fchs[8] = static_cast<uint8_t>(type);
    std::vector<uint8_t> req = from_hex(hex), rsp(1024);
    uint32_t rsp_len = static_cast<uint32_t>(rsp.size());
    int rc = tval_fcpt(&ioc, 0, ioc.pwwn, rpwwn, 10, type == 1 ? 21 : 20, 8, fchs, req.data(),
                       static_cast<uint32_t>(req.size()), rsp.data(), &rsp_len);
    std::printf("status %d len %u", rc, rc ? 0 : rsp_len);
    for (uint32_t i = 0; rc == 0 && i < rsp_len; ++i)
        std::printf("%s%02x", i ? "" : " data ", rsp[i]);
    std::printf("\n");
    return 0;
}

/* WRITE (10) or READ (10) of one 512-byte block. */
int cmd_rw(const char *node, const char *rp, int lun, uint32_t lba, const char *text)
{
    tval_t ioc;
    wwn_t rpwwn;
    if (scan_one(node, ioc) || !parse_wwn(rp, rpwwn))
        return std::printf("setup failed\n"), 1;
    uint8_t l[8] = {static_cast<uint8_t>(lun >> 8), static_cast<uint8_t>(lun)};
    uint8_t cdb[16] = {static_cast<uint8_t>(text ? 0x2a : 0x28), 0, static_cast<uint8_t>(lba >> 24),
                       static_cast<uint8_t>(lba >> 16), static_cast<uint8_t>(lba >> 8), static_cast<uint8_t>(lba), 0,
                       0, 1};
    char data[512] = {};
    if (text)
        std::snprintf(data, sizeof(data), "%s", text);
    uint8_t sst = 0xff, sns[32] = {};
    uint32_t sns_len = sizeof(sns);
    int rc = tval_scsi_cmnd(&ioc, 0, ioc.pwwn, rpwwn, l, cdb, text != nullptr, data, sizeof(data), &sst, sns, &sns_len);
    std::printf("status %d scsi %u", rc, sst);
    if (!text && rc == 0 && sst == 0)
        std::printf(" text \"%.*s\"", static_cast<int>(strnlen(data, sizeof(data))), data);
    if (rc == 0 && sst == 2)
        std::printf(" sense %02x/%02x", sns[2] & 0x0f, sns[12]);
    std::printf("\n");
    return 0;
}

int cmd_port(const char *node)
{
    tval_t ioc;
    if (scan_one(node, ioc))
        return std::printf("setup failed\n"), 1;
    tva_ioctl_port_attr_t p{};
    int rc = tval_send<TVA_IOCTL_PORT_GET_ATTR>(&ioc, &p);
    const uint8_t *pid = reinterpret_cast<const uint8_t *>(&p.attr.pid);
    std::printf("status %d state %u pid 0x%02x%02x%02x\n", rc, p.attr.port_state, pid[0], pid[1], pid[2]);
    return 0;
}

/* Adapter A writes its flash for a while; meanwhile adapter B answers at
 * once, and a second request to A waits for the write. */
int cmd_overlap(const char *node_a, const char *node_b, uint32_t kib)
{
    tval_t a, b;
    if (scan_one(node_a, a) || scan_one(node_b, b))
        return std::printf("setup failed\n"), 1;
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    auto ms = [&] { return std::chrono::duration<double, std::milli>(clock::now() - t0).count(); };
    std::atomic<double> write_done{0}, a_done{0};
    std::atomic<bool> write_sent{false};
    int write_rc = -1;
    std::thread writer([&] {
        std::vector<uint8_t> buf(sizeof(tva_ioctl_flash_t) + kib * 1024, 0x5a);
        auto *f = reinterpret_cast<tva_ioctl_flash_t *>(buf.data());
        std::memset(f, 0, sizeof(*f));
        f->type = TVA_FLASH_PART_OPTROM;
        f->bufsz = kib * 1024;
        f->buf_ptr = reinterpret_cast<uintptr_t>(buf.data() + sizeof(*f));
        write_sent = true;
        write_rc = tval_send<TVA_IOCTL_FLASH_UPDATE_PART>(&a, f, f->bufsz);
        write_done = ms();
    });
    /* the write takes seconds; on a loaded machine the writer thread itself
     * may start late, so count from its request going out */
    while (!write_sent)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const double a_start = ms();
    std::thread second([&] {
        tva_ioctl_ioc_attr_t at;
        attr(a, at);
        a_done = ms();
    });
    double b_done = 0;
    bool b_ok = true;
    for (int i = 0; i < 5; ++i) {
        tva_ioctl_ioc_attr_t at;
        b_ok = b_ok && attr(b, at) == 0 && at.status == 0;
    }
    b_done = ms();
    writer.join();
    second.join();
    std::printf("write %d, B answered %s the write ended, A's second request %s it\n", write_rc,
                b_ok && b_done < write_done ? "before" : "NOT before",
                /* both answers come back together when A's second request
                 * waited, and either thread may wake first: waiting means
                 * ending nearer the write's end than its own start */
                a_done - a_start >= (write_done - a_start) / 2 ? "after" : "NOT after");
    return 0;
}

/* Raw SG_IO on the bsg nodes, each case one thing the kernel checks. */
int cmd_bsgcheck(const char *host_node, const char *rport_node)
{
    struct Case {
        const char *name;
        bool rport;
        void (*edit)(sg_io_v4 &, tva_fc_bsg_request_t &);
    } cases[] = {
        {"els-echo", false, [](sg_io_v4 &, tva_fc_bsg_request_t &) {}},
        {"unset-iovec-counts", false, [](sg_io_v4 &h, tva_fc_bsg_request_t &) {
             h.dout_iovec_count = 0x4f444f44; /* what an uninitialised stack may hold */
             h.din_iovec_count = 0x444f444f;
         }},
        {"guard", false, [](sg_io_v4 &h, tva_fc_bsg_request_t &) { h.guard = 'S'; }},
        {"protocol", false, [](sg_io_v4 &h, tva_fc_bsg_request_t &) { h.subprotocol = 0; }},
        {"no-request", false, [](sg_io_v4 &h, tva_fc_bsg_request_t &) { h.request_len = 0; }},
        {"short-request", false, [](sg_io_v4 &h, tva_fc_bsg_request_t &) { h.request_len = 6; }},
        {"unknown-message", false, [](sg_io_v4 &, tva_fc_bsg_request_t &r) { r.msgcode = 0x80000077u; }},
        {"rport-message-on-host", false, [](sg_io_v4 &, tva_fc_bsg_request_t &r) { r.msgcode = TVA_FC_BSG_RPT_ELS; }},
        {"no-reply-buffer", false, [](sg_io_v4 &h, tva_fc_bsg_request_t &) { h.din_xfer_len = 0; }},
        {"other-vendor", false, [](sg_io_v4 &, tva_fc_bsg_request_t &r) {
             r.msgcode = TVA_FC_BSG_HST_VENDOR;
             r.rqst_data.h_vendor.vendor_id = 0x10df;
         }},
        {"rport-els", true, [](sg_io_v4 &h, tva_fc_bsg_request_t &r) {
             r.msgcode = TVA_FC_BSG_RPT_ELS;
             h.request_len = 5;
         }},
        {"host-message-on-rport", true, [](sg_io_v4 &, tva_fc_bsg_request_t &) {}},
    };
    for (const Case &c : cases) {
        int fd = open(c.rport ? rport_node : host_node, O_RDWR);
        if (fd < 0)
            return std::printf("cannot open\n"), 1;
        uint8_t req[36] = {0x10}, rsp[64] = {}, reply[16];
        std::memset(reply, 0xee, sizeof(reply));
        tva_fc_bsg_request_t r;
        std::memset(&r, 0, sizeof(r));
        r.msgcode = TVA_FC_BSG_HST_ELS_NOLOGIN;
        r.rqst_data.h_els.command_code = 0x10;
        r.rqst_data.h_els.port_id[0] = 0x01, r.rqst_data.h_els.port_id[1] = 0x02;
        sg_io_v4 h;
        std::memset(&h, 0, sizeof(h));
        h.guard = 'Q';
        h.subprotocol = BSG_SUB_PROTOCOL_SCSI_TRANSPORT;
        h.request_len = sizeof(r);
        h.request = reinterpret_cast<uintptr_t>(&r);
        h.dout_xfer_len = sizeof(req);
        h.dout_xferp = reinterpret_cast<uintptr_t>(req);
        h.din_xfer_len = sizeof(rsp);
        h.din_xferp = reinterpret_cast<uintptr_t>(rsp);
        h.response = reinterpret_cast<uintptr_t>(reply);
        h.max_response_len = sizeof(reply);
        h.timeout = 1000;
        c.edit(h, r);
        int rc = ioctl(fd, SG_IO, &h);
        int e = rc ? errno : 0;
        close(fd);
        if (rc)
            std::printf("%s errno %s\n", c.name, strerrorname_np(e));
        else
            std::printf("%s ok answer %02x resid %d reply %u bytes, received %u\n", c.name, rsp[0], h.din_resid,
                        h.response_len, reply[4] | reply[5] << 8);
    }
    return 0;
}

/* Every request of the list with a zero payload on each path it takes: the
 * transport status and the payload status. Payloads that point at data
 * carry null pointers and zero sizes: the answer is what matters, not the
 * data. */
int cmd_contract(int host, const char *pci, const char *eth_pci, const char *eth_name)
{
    int tvn = open("/dev/tvn", O_RDWR);
    int ipfc = open("/dev/tvaipfc", O_RDWR);
    char node[64];
    std::snprintf(node, sizeof node, "/dev/bsg/fc_host%d", host);
    tval_t fc = storage_ioc(node);
    fc.host = static_cast<uint32_t>(host);
    fc.ipfc_fd = ipfc;
    std::snprintf(fc.ioc_hwpath, sizeof fc.ioc_hwpath, "%s", pci);
    tval_t eth = eth_ioc(tvn, 0);
    std::snprintf(eth.ioc_hwpath, sizeof eth.ioc_hwpath, "%s", eth_pci);
    std::snprintf(eth.eth_name, sizeof eth.eth_name, "%s", eth_name);
    std::vector<uint8_t> buf;
    for (const tva_request_info_t &r : tva_requests) {
        for (tval_t *ioc : {&fc, &eth}) {
            tva_node n = ioc == &fc ? r.storage : r.eth;
            if (n == TVA_NODE_NONE)
                continue;
            buf.assign(r.payload_size, 0);
            uint16_t inst = static_cast<uint16_t>(ioc->instance);
            std::memcpy(buf.data() + r.tvad_num_off, &inst, sizeof(inst));
            int rc = tval_ioctl(ioc, r.code, buf.data(), 0, 0, r.payload_size);
            uint32_t status;
            std::memcpy(&status, buf.data(), sizeof(status));
            std::printf("%s %s %d %u\n", r.name, ioc == &fc ? "storage" : "eth", rc, rc ? 0 : status);
        }
    }
    if (tvn >= 0)
        close(tvn);
    if (ipfc >= 0)
        close(ipfc);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string c = argc > 1 ? argv[1] : "";
    if (c == "attr" && argc == 3)
        return cmd_attr(argv[2]);
    if (c == "eth-info" && argc == 3)
        return cmd_eth_info(std::atoi(argv[2]));
    if (c == "ethport" && argc == 3)
        return cmd_ethport(std::atoi(argv[2]));
    if (c == "raw" && argc == 5)
        return cmd_raw(argv[2], static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)),
                       static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 0)));
    if (c == "flash-claim" && argc == 4)
        return cmd_flash_claim(argv[2], static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)));
    if (c == "load" && argc == 4)
        return cmd_load(std::atoi(argv[2]), std::atoi(argv[3]));
    if (c == "eeprom" && (argc == 5 || argc == 6))
        return cmd_eeprom(argv[2], static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)),
                          static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 0)), argc == 6 ? argv[5] : nullptr);
    if (c == "scsi" && argc == 6)
        return cmd_scsi(argv[2], argv[3], std::atoi(argv[4]), static_cast<int>(std::strtol(argv[5], nullptr, 0)));
    if (c == "contract" && argc == 6)
        return cmd_contract(std::atoi(argv[2]), argv[3], argv[4], argv[5]);
    if (c == "els" && argc == 6)
        return exchange(argv[2], argv[3], 1, static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 16)), argv[5]);
    if (c == "ct" && argc == 5)
        return exchange(argv[2], "0", 0x20, static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16)), argv[4]);
    if ((c == "write" && argc == 7) || (c == "read" && argc == 6))
        return cmd_rw(argv[2], argv[3], std::atoi(argv[4]), static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 0)),
                      argc == 7 ? argv[6] : nullptr);
    if (c == "port" && argc == 3)
        return cmd_port(argv[2]);
    if (c == "overlap" && argc == 5)
        return cmd_overlap(argv[2], argv[3], static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 0)));
    if (c == "bsgcheck" && argc == 4)
        return cmd_bsgcheck(argv[2], argv[3]);
    if (c == "fcpt" && argc == 5)
        return cmd_fcpt(argv[2], argv[3], static_cast<int>(std::strtol(argv[4], nullptr, 0)));
    std::fprintf(stderr, "usage: tvasim_probe attr NODE | eth-info N | raw NODE CODE SIZE | load THREADS COUNT | "
                         "eeprom IF OFF LEN [HEX]\n");
    return 2;
}
