/* What the transport puts on the wire and how it reads the answer back.
 *
 * This program stands in for the kernel: it defines ioctl() itself, so the
 * library's requests on the nodes made here (regular files in a temporary
 * directory) reach the fake driver below, and every other ioctl goes to the
 * system. The library is the shipped one, unchanged. */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/bsg.h>
#include <scsi/sg.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "open_fds.h"
#include "tva_ioctl.h"
#include "tval_adapter.h"
#include "tval_flash.h"
#include "tval_fruvpd.h"
#include "tval_transport.h"

namespace fake {

// Holds the temporary directory that SetUp makes. ioctl() below hands a request to the fake driver
// only when this is non-empty and the descriptor's path starts with it. TearDown clears it, so
// requests made outside a test go to the system.
std::string node_dir; /* requests on files below it are the fake driver's */

// Holds one captured request. For SG_IO, hdr is copied as sent. block is decoded only when
// request_len equals its size, and fcpt only when the block's payload_len equals its size and the
// payload pointer is set; otherwise they stay zeroed. dout keeps a copy of the data-out bytes. arg
// is the caller's pointer, so an answer can write through it on paths that are not SG_IO.
struct Call {
    unsigned long req = 0;
    std::string path;
    sg_io_v4 hdr{};
    tva_bsg_request_block_t block{};
    tva_bsg_fcpt_t fcpt{};
    std::vector<uint8_t> dout;
    void *arg = nullptr;
};
// Holds every intercepted call in arrival order. SetUp empties it, and tests also clear it to look
// at a later call alone.
std::vector<Call> calls;

/* The driver's answer to one call: an errno to fail with, else 0 after
 * writing into the data-in buffer. */
std::function<int(Call &, uint8_t *din, uint32_t din_len)> answer;

// Resolves a descriptor to the file it names through its /proc/self/fd link. It returns an empty
// string when the link cannot be read, and that never matches node_dir. readlink does not
// terminate its result, so one byte is kept back for the '\0'.
std::string fd_path(int fd)
{
    char link[64], target[512];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof(target) - 1);
    if (n <= 0)
        return {};
    target[n] = '\0';
    return target;
}

int handle(int fd, unsigned long req, void *arg)
{
    Call c;
    c.req = req;
    c.path = fd_path(fd);
    c.arg = arg;
    uint8_t *din = nullptr;
    uint32_t din_len = 0;
    if (req == SG_IO) {
        // The nested buffers are 64-bit fields in the header, so each one is turned back into a
        // pointer through uintptr_t before it is read.
        std::memcpy(&c.hdr, arg, sizeof(c.hdr));
        if (c.hdr.request_len == sizeof(c.block))
            std::memcpy(&c.block, reinterpret_cast<void *>(static_cast<uintptr_t>(c.hdr.request)), sizeof(c.block));
        // When the block was not decoded, payload_len is zero and this is skipped, so fcpt stays
        // zeroed.
        if (c.block.data.payload_len == sizeof(tva_bsg_fcpt_t) && c.block.data.payload)
            std::memcpy(&c.fcpt, reinterpret_cast<void *>(static_cast<uintptr_t>(c.block.data.payload)),
                        sizeof(c.fcpt));
        auto *dout = reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(c.hdr.dout_xferp));
        if (dout)
            c.dout.assign(dout, dout + c.hdr.dout_xfer_len);
        // din and din_len stay null and zero for any request other than SG_IO. That is why answers
        // test din before writing to it.
        din = reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(c.hdr.din_xferp));
        din_len = c.hdr.din_xfer_len;
    }
    calls.push_back(c);
    // With no answer installed, the call succeeds and the data-in buffer is left untouched.
    int err = answer ? answer(calls.back(), din, din_len) : 0;
    if (req == SG_IO) {
        auto *h = static_cast<sg_io_v4 *>(arg);
        h->din_resid = calls.back().hdr.din_resid;
        if (calls.back().block.data.payload)
            std::memcpy(reinterpret_cast<void *>(static_cast<uintptr_t>(calls.back().block.data.payload)),
                        &calls.back().fcpt, sizeof(tva_bsg_fcpt_t));
    }
    // Fails the way the kernel reports it: -1, with the answer's value in errno.
    if (err) {
        errno = err;
        return -1;
    }
    return 0;
}

} // namespace fake

// This definition replaces ioctl for the whole program, so the library's calls land here. It reads
// exactly one pointer argument, which is the form every request here uses. rfind(node_dir, 0) == 0
// is a prefix test on the resolved path. Every other descriptor goes through the raw syscall,
// because calling ioctl from here would call this function again.
extern "C" int ioctl(int fd, unsigned long req, ...) noexcept
{
    va_list ap;
    va_start(ap, req);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    if (!fake::node_dir.empty() && fake::fd_path(fd).rfind(fake::node_dir, 0) == 0)
        return fake::handle(fd, req, arg);
    return static_cast<int>(syscall(SYS_ioctl, fd, req, arg));
}

namespace {

// Reads the first word of the vendor command in the decoded request block. Requests whose block
// was not decoded yield 0.
uint32_t vendor_cmd(const fake::Call &c)
{
    return c.block.req.rqst_data.h_vendor.vendor_cmd[0];
}

// Gives each test two records. fc_ has no open descriptor and names the file fc_host3 by devpath.
// eth_ is the Ethernet-type record, with a descriptor already open on the file tvn. Both files sit
// under node_dir, so every request on them reaches the fake driver.
class Transport : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tval_transport_XXXXXX";
        // mkdtemp replaces the XXXXXX in tmpl in place, so tmpl holds the real directory name
        // afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fc_node_ = dir_ + "/fc_host3";
        touch(fc_node_);
        touch(dir_ + "/tvn");
        fake::node_dir = dir_;
        fake::calls.clear();
        fake::answer = nullptr;

        std::memset(&fc_, 0, sizeof(fc_));
        // -1 marks all three descriptors as not open, so the FC path has to open devpath itself.
        // The open-descriptor check in TearDown then shows that it closed the node again.
        fc_.fd = fc_.sg_fd = fc_.ipfc_fd = -1;
        fc_.ioc_type = TVA_IOC_TYPE_FC;
        fc_.instance = 5;
        fc_.host = 3;
        std::snprintf(fc_.devpath, sizeof(fc_.devpath), "%s", fc_node_.c_str());

        eth_ = fc_;
        eth_.ioc_type = TVA_IOC_TYPE_LL;
        eth_.instance = 1;
        eth_.fd = open((dir_ + "/tvn").c_str(), O_RDWR);
        ASSERT_GE(eth_.fd, 0);
        // The baseline is taken after eth_.fd is opened, so the check in TearDown runs before that
        // descriptor is closed and both counts include it.
        fds_before_ = open_fd_count();
    }

    void TearDown() override
    {
        /* Every descriptor a request opened is closed again. */
        EXPECT_EQ(open_fd_count(), fds_before_);
        close(eth_.fd);
        fake::node_dir.clear();
        fake::answer = nullptr;
        // The path is quoted for the shell. mkdtemp made it, so it holds no quote.
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    static void touch(const std::string &path)
    {
        int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }

    // fc_node_ is the path fc_.devpath names; tests compare captured paths with it.
    std::string dir_, fc_node_;
    tval_t fc_{}, eth_{};
    int fds_before_ = 0;
};

TEST_F(Transport, AttributeRequestOnFcFunctionIsOneBsgVendorRequest)
{
    fake::answer = [](fake::Call &, uint8_t *din, uint32_t) {
        auto *p = reinterpret_cast<tva_ioctl_ioc_attr_t *>(din);
        p->status = 0;
        p->ioc_attr.ioc_type = TVA_IOC_TYPE_FC;
        p->ioc_attr.state = TVA_IOC_OPERATIONAL;
        p->ioc_attr.pci_attr.device_id = 0x22;
        return 0;
    };
    tva_ioctl_ioc_attr_t args{};
    ASSERT_EQ(tval_send<TVA_IOCTL_IOC_GET_ATTR>(&fc_, &args), 0);

    ASSERT_EQ(fake::calls.size(), 1u);
    const fake::Call &c = fake::calls[0];
    EXPECT_EQ(c.path, fc_node_);
    EXPECT_EQ(c.req, static_cast<unsigned long>(SG_IO));
    // guard 'Q', protocol 0 and subprotocol 2 are the sg_io_v4 header values for a SCSI transport
    // request through bsg. The timeout field counts milliseconds, so 60000 is one minute.
    EXPECT_EQ(c.hdr.guard, 'Q');
    EXPECT_EQ(c.hdr.protocol, 0u);
    EXPECT_EQ(c.hdr.subprotocol, 2u);
    EXPECT_EQ(c.hdr.request_len, 28u);
    EXPECT_EQ(c.hdr.timeout, 60000u);
    EXPECT_EQ(c.hdr.dout_xfer_len, 1616u);
    EXPECT_EQ(c.hdr.din_xfer_len, 1616u);
    EXPECT_EQ(c.hdr.dout_xferp, reinterpret_cast<uintptr_t>(&args));
    EXPECT_EQ(c.hdr.din_xferp, reinterpret_cast<uintptr_t>(&args));
    EXPECT_EQ(c.hdr.dout_iovec_count + c.hdr.din_iovec_count + c.hdr.max_response_len, 0u);
    EXPECT_EQ(c.block.req.msgcode, 0x800000FFu);
    EXPECT_EQ(c.block.req.rqst_data.h_vendor.vendor_id, 0x1657u);
    EXPECT_EQ(vendor_cmd(c), 0xc6504306u);
    /* the rest of the request block stays zero */
    const auto *raw = reinterpret_cast<const uint8_t *>(&c.block);
    // Checks that every byte past the first 16 of the request block is zero, so only msgcode, the
    // vendor id and the first vendor command word carry data.
    for (size_t i = 16; i < sizeof(c.block); i++)
        EXPECT_EQ(raw[i], 0) << i;
    /* the instance went out in the header; the answer came back in place */
    tva_ioctl_gen_t sent;
    std::memcpy(&sent, c.dout.data(), sizeof(sent));
    // 5 is fc_.instance: the typed sender writes the record's instance into the payload before
    // sending.
    EXPECT_EQ(sent.tvad_num, 5);
    EXPECT_EQ(args.ioc_attr.state, static_cast<uint32_t>(TVA_IOC_OPERATIONAL));
    EXPECT_EQ(args.ioc_attr.pci_attr.device_id, 0x22);
}

// An answer whose status is no status, or a success whose enum, count or
// index fields are out of range, is the driver's fault: the request fails
// with TVA_STATUS_FAILED and the last error's text says which field.
TEST_F(Transport, AnswersThatFailTheirChecksAreRefused)
{
    // Describes one case. send makes the request, answer fills the data-in buffer, rc is the
    // expected return, and text is the expected last-error text, empty when none is expected.
    struct Case {
        const char *what;
        std::function<int()> send;
        std::function<void(uint8_t *)> answer;
        int rc;
        const char *text;
    };
    tva_ioc_attr_t attr;
    tva_ioctl_ioc_info_t info;
    tva_flash_attr_t flash;
    uint32_t fru = 0;
    // Sets only fields that pass the checks. Status is not written, so it stays whatever the
    // library sent.
    auto good_attr = [](uint8_t *din) {
        auto *p = reinterpret_cast<tva_ioctl_ioc_attr_t *>(din);
        p->ioc_attr.ioc_type = TVA_IOC_TYPE_FCoE;
        p->ioc_attr.state = TVA_IOC_DISABLED;
        p->ioc_attr.pci_attr.pcifn = 7;
    };
    // Pairs show the boundaries. 32 partitions pass and 33 fail; 1<<20 passes and 0xffffffff
    // fails. A nonzero status of 13 comes back as the return value, with no text. 0x5a5a5a5a
    // appears in the text in decimal as 1515870810.
    const Case cases[] = {
        {"a good attribute answer", [&] { return tval_ioc_get_attr(&fc_, &attr); }, good_attr, 0, ""},
        {"ioc_type outside the function types", [&] { return tval_ioc_get_attr(&fc_, &attr); },
         [&](uint8_t *din) {
             good_attr(din);
             reinterpret_cast<tva_ioctl_ioc_attr_t *>(din)->ioc_attr.ioc_type = 4;
         },
         1, "The driver's answer to IOC_GET_ATTR is not valid: ioc_type 4"},
        {"state outside the IOC states", [&] { return tval_ioc_get_attr(&fc_, &attr); },
         [&](uint8_t *din) {
             good_attr(din);
             reinterpret_cast<tva_ioctl_ioc_attr_t *>(din)->ioc_attr.state = 0;
         },
         1, "The driver's answer to IOC_GET_ATTR is not valid: state 0"},
        {"a failed answer is not looked at", [&] { return tval_ioc_get_attr(&fc_, &attr); },
         [&](uint8_t *din) { reinterpret_cast<tva_ioctl_ioc_attr_t *>(din)->status = 13; }, 13, ""},
        {"a status past the last status", [&] { return tval_ioc_get_attr(&fc_, &attr); },
         [&](uint8_t *din) { reinterpret_cast<tva_ioctl_ioc_attr_t *>(din)->status = 256; }, 1,
         "The driver's answer to IOC_GET_ATTR is not valid: status 256"},
        {"information with an unknown function type", [&] { return tval_send<TVA_IOCTL_IOC_GET_INFO>(&fc_, &info); },
         [&](uint8_t *din) {
             auto *p = reinterpret_cast<tva_ioctl_ioc_info_t *>(din);
             p->status = 0;
             p->ioc_type = 0x5a5a5a5a;
         },
         1,
         "The driver's answer to IOC_GET_INFO is not valid: ioc_type 1515870810"},
        {"more partitions than the record holds", [&] { return tval_flash_get_attr(&fc_, &flash); },
         [&](uint8_t *din) { reinterpret_cast<tva_ioctl_flash_attr_t *>(din)->attr.npart = 33; }, 1,
         "The driver's answer to FLASH_GET_ATTR is not valid: npart 33"},
        {"all partitions", [&] { return tval_flash_get_attr(&fc_, &flash); },
         [&](uint8_t *din) { reinterpret_cast<tva_ioctl_flash_attr_t *>(din)->attr.npart = 32; }, 0, ""},
        {"a FRU VPD area too large to be one", [&] { return tval_fruvpd_get_max_size(&fc_, &fru); },
         [&](uint8_t *din) { reinterpret_cast<tva_ioctl_fruvpd_max_size_t *>(din)->max_size = 0xffffffff; }, 1,
         "The driver's answer to FRUVPD_GET_MAX_SIZE is not valid: max_size 4294967295"},
        {"the largest FRU VPD area", [&] { return tval_fruvpd_get_max_size(&fc_, &fru); },
         [&](uint8_t *din) { reinterpret_cast<tva_ioctl_fruvpd_max_size_t *>(din)->max_size = 1u << 20; }, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tval_set_last_error(0);
        tval_clear_last_error_text();
        const auto &answer = c.answer;
        // Captures the case's answer by reference. The reference is valid for this iteration, and
        // the next iteration replaces fake::answer before it is used again. TearDown sets it to
        // null.
        fake::answer = [&answer](fake::Call &, uint8_t *din, uint32_t) {
            answer(din);
            return 0;
        };
        EXPECT_EQ(c.send(), c.rc);
        EXPECT_STREQ(tval_get_last_error_text(), c.text);
        // TVA_STATUS_FAILED is expected exactly when a text is expected. The status-13 case
        // returns 13 yet leaves the last error at 0.
        EXPECT_EQ(tval_get_last_error(), c.text[0] ? TVA_STATUS_FAILED : 0);
    }
}

// A size of 0 makes the library move the whole tval_args_t. The test pins that length, 4112 bytes,
// in both directions.
TEST_F(Transport, SizeZeroMovesTheWholeRequestBuffer)
{
    tval_args_t args;
    std::memset(&args, 0, sizeof(args));
    ASSERT_EQ(tval_ioctl(&fc_, TVA_IOCTL_PORT_GET_ATTR, &args, 0, 0, 0), 0);
    ASSERT_EQ(fake::calls.size(), 1u);
    EXPECT_EQ(fake::calls[0].hdr.dout_xfer_len, 4112u);
    EXPECT_EQ(fake::calls[0].hdr.din_xfer_len, 4112u);
}

TEST_F(Transport, AttributeRequestOnEthernetFunctionIsIoctlOnControlNode)
{
    tval_args_t args;
    std::memset(&args, 0, sizeof(args));
    fake::answer = [](fake::Call &c, uint8_t *, uint32_t) {
        static_cast<tva_ioctl_ioc_attr_t *>(c.arg)->status = TVA_STATUS_IOC_NON_OP;
        return 0;
    };
    // tval_send returns the status the driver left in the payload, here TVA_STATUS_IOC_NON_OP,
    // although the system call succeeded.
    EXPECT_EQ(tval_send<TVA_IOCTL_IOC_GET_ATTR>(&eth_, &args.IOC_GET_ATTR), TVA_STATUS_IOC_NON_OP);
    ASSERT_EQ(fake::calls.size(), 1u);
    EXPECT_EQ(fake::calls[0].req, 0xc6504406ul);
    EXPECT_EQ(fake::calls[0].arg, &args);
    EXPECT_EQ(fake::calls[0].path, dir_ + "/tvn");
    EXPECT_EQ(args.IOC_GET_ATTR.tvad_num, 1);

    /* Every group byte becomes 0x44, whatever it was. */
    fake::calls.clear();
    // The same answer writes the non-operational status again, yet tval_ioctl returns 0: it
    // reports only the transport's result and leaves the payload status to the caller.
    EXPECT_EQ(tval_ioctl(&eth_, TVA_IOCTL_VPORT_GET_ATTR, &args, 0, 0, 0), 0);
    EXPECT_EQ(fake::calls.at(0).req, 0xc1784405ul);
}

// Maps one errno value to the status the library is expected to give it.
struct ErrnoCase {
    int err;
    int status;
};

// errno 0 has its own row and expects 1, the same status as EPERM, EAGAIN and ETIMEDOUT.
const ErrnoCase errno_cases[] = {
    {ENOMEM, 3}, {EIO, 42},   {EINTR, 41},      {ENXIO, 44},  {EBADF, 40},  {EINVAL, 2},
    {ENODEV, 15}, {ENOTTY, 43}, {EOPNOTSUPP, 26}, {EPERM, 1}, {EAGAIN, 1}, {ETIMEDOUT, 1},
    {0, 1},
};

TEST(ErrnoMapping, Table)
{
    for (const ErrnoCase &c : errno_cases)
        EXPECT_EQ(tval_get_status(c.err), c.status) << "errno " << c.err;
}

// Each errno is sent once on the FC path (SG_IO) and once on the Ethernet path (plain ioctl).
TEST_F(Transport, FailedSystemCallIsMappedAndThePayloadLeftUnread)
{
    /* On both paths, and the node is closed on the failure path too. */
    for (const ErrnoCase &c : errno_cases) {
        // Skips errno 0, because an answer returning 0 means success in handle and cannot make a
        // call fail.
        if (c.err == 0)
            continue;
        for (tval_t *ioc : {&fc_, &eth_}) {
            int err = c.err;
            // Writes 0x55 into the first data-in byte before failing. On the FC path that is where
            // the payload status sits, so an expected status other than 0x55 shows the payload was
            // not read. On the Ethernet path din is null and nothing is written.
            fake::answer = [err](fake::Call &, uint8_t *din, uint32_t) {
                if (din)
                    din[0] = 0x55; /* must not be taken for the status */
                return err;
            };
            tva_ioctl_gen_t p{};
            EXPECT_EQ(tval_send<TVA_IOCTL_IOC_ENABLE>(ioc, &p), c.status)
                << "errno " << c.err << " type " << ioc->ioc_type;
        }
    }
    // Checks the descriptor count here as well, after all the failed calls, so a node left open on
    // a failure shows up in this test.
    EXPECT_EQ(open_fd_count(), fds_before_);
}

TEST_F(Transport, MissingNodeIsNoDriverAndNothingIsSent)
{
    // No file exists at this path, so the library's open of the node fails before any ioctl.
    std::snprintf(fc_.devpath, sizeof(fc_.devpath), "%s/absent", dir_.c_str());
    tval_set_last_error(0);
    tva_ioctl_gen_t p{};
    EXPECT_EQ(tval_ioctl(&fc_, TVA_IOCTL_IOC_ENABLE, &p, 0, 0, sizeof(p)), TVA_STATUS_NO_DRIVER);
    EXPECT_EQ(tval_get_last_error(), TVA_STATUS_NO_DRIVER);
    EXPECT_TRUE(fake::calls.empty());
    // Resets the shared last error so the next test does not start from NO_DRIVER.
    tval_set_last_error(0);
}

TEST_F(Transport, NomaskCopiesInAndBackWithTheCallersLength)
{
    // Checks the length the library passes in, which is the caller's sizeof(p) rather than the
    // full buffer size used when size is 0.
    fake::answer = [](fake::Call &, uint8_t *din, uint32_t len) {
        auto *p = reinterpret_cast<tva_ioctl_ethport_attr_t *>(din);
        EXPECT_EQ(len, sizeof(*p));
        p->attr.mtu = 9000;
        return 0;
    };
    tva_ioctl_ethport_attr_t p{};
    p.tvad_num = 7;
    ASSERT_EQ(tval_ioctl_nomask(&fc_, TVA_IOCTL_ETHPORT_GET_ATTR, &p, sizeof(p)), 0);
    EXPECT_EQ(p.attr.mtu, 9000u);
    // tval_ioctl_nomask leaves the caller's instance as set (7 rather than fc_.instance 5).
    EXPECT_EQ(p.tvad_num, 7);

    // One byte more than TVA_IOCTL_BUF_SIZE is refused with TVA_STATUS_EINVAL before anything is
    // sent; the call count stays at 1.
    uint8_t big[TVA_IOCTL_BUF_SIZE + 1] = {};
    EXPECT_EQ(tval_ioctl_nomask(&fc_, TVA_IOCTL_ETHPORT_GET_ATTR, big, sizeof(big)), TVA_STATUS_EINVAL);
    EXPECT_EQ(fake::calls.size(), 1u);
}

TEST_F(Transport, IpfcGoesToItsOwnDescriptorWithTheCodeUnchanged)
{
    // ipfc_fd is opened on tvn so the fake sees the request. The request code is compared as sent,
    // with no group byte changed.
    fc_.ipfc_fd = open((dir_ + "/tvn").c_str(), O_RDWR);
    tva_ioctl_ipfc_attr_t p{};
    EXPECT_EQ(tval_ioctl_ipfc(&fc_, TVA_IOCTL_IPFC_GET_ATTR, &p), 0);
    ASSERT_EQ(fake::calls.size(), 1u);
    EXPECT_EQ(fake::calls[0].req, 0xc054c001ul);
    // Closing the descriptor and setting -1 makes the record look as if IPFC was never opened. The
    // library then answers TVA_STATUS_EBADF.
    close(fc_.ipfc_fd);
    fc_.ipfc_fd = -1;
    EXPECT_EQ(tval_ioctl_ipfc(&fc_, TVA_IOCTL_IPFC_GET_ATTR, &p), TVA_STATUS_EBADF);
}

/* ---- FC pass-through ------------------------------------------------------- */

const uint8_t els_fchs[24] = {0x22, 0xff, 0xff, 0xfd, 0, 0x01, 0x02, 0x03, TVA_FC_TYPE_ELS, 0x29};
const uint8_t ct_fchs[24] = {0x02, 0xff, 0xff, 0xfa, 0, 0x01, 0x02, 0x03, TVA_FC_TYPE_CT, 0x29};

TEST_F(Transport, PassThroughOfOtherFrameTypeFailsBeforeAnythingIsSent)
{
    // None of these four values is the ELS or CT type, and each one must be refused with 1.
    for (uint8_t type : {0x00, 0x08, 0x21, 0xff}) {
        uint8_t fchs[24];
        std::memcpy(fchs, els_fchs, sizeof(fchs));
        fchs[8] = type;
        uint8_t req[16] = {}, rsp[64];
        uint32_t rsp_len = sizeof(rsp);
        /* no node either: reaching the open would answer 133 */
        std::snprintf(fc_.devpath, sizeof(fc_.devpath), "%s/absent", dir_.c_str());
        EXPECT_EQ(tval_fcpt(&fc_, 0, 0x11, 0, 21, 0, 8, fchs, req, sizeof(req), rsp, &rsp_len), 1) << int(type);
    }
    EXPECT_TRUE(fake::calls.empty());
}

TEST_F(Transport, HostElsWithoutDestinationPortUsesThePortIdOfTheFrame)
{
    // Fills all 64 data-in bytes and reports a residual of 8 and an LS_RJT status. handle copies
    // both back, so rsp_len becomes 64 - 8 = 56 and tval_fcpt returns the status found in fcpt.
    fake::answer = [](fake::Call &c, uint8_t *din, uint32_t len) {
        std::memset(din, 0x02, len); /* LS_ACC-ish bytes */
        c.hdr.din_resid = 8;
        c.fcpt.status = TVA_STATUS_FCPT_LS_RJT;
        return 0;
    };
    uint8_t req[8] = {0x52, 0, 0, 0}; /* an ELS command */
    uint8_t rsp[64] = {};
    uint32_t rsp_len = sizeof(rsp);
    const wwn_t lpwwn = 0x1122334455667788ull;
    EXPECT_EQ(tval_fcpt(&fc_, 0, lpwwn, 0, 21, 0, 8, els_fchs, req, sizeof(req), rsp, &rsp_len),
              TVA_STATUS_FCPT_LS_RJT);
    EXPECT_EQ(rsp_len, 56u);
    EXPECT_EQ(rsp[0], 0x02);

    ASSERT_EQ(fake::calls.size(), 1u);
    const fake::Call &c = fake::calls[0];
    EXPECT_EQ(c.path, fc_node_);
    EXPECT_EQ(c.block.req.msgcode, 0x80000003u);
    // With dpwwn 0, the destination is taken from bytes 1-3 of the frame header (0xff 0xff 0xfd).
    EXPECT_EQ(c.block.req.rqst_data.h_els.port_id[0], 0xff);
    EXPECT_EQ(c.block.req.rqst_data.h_els.port_id[2], 0xfd);
    // 60 must equal sizeof(tva_bsg_fcpt_t), since the fake decodes fcpt only on that length and
    // the next lines read it.
    EXPECT_EQ(c.block.data.payload_len, 60u);
    EXPECT_NE(c.block.data.payload, 0u);
    EXPECT_EQ(c.fcpt.lpwwn, lpwwn);
    EXPECT_EQ(c.fcpt.dpwwn, 0u);
    EXPECT_EQ(c.fcpt.tsecs, 21u);
    EXPECT_EQ(c.fcpt.cos, 8u);
    EXPECT_EQ(0, std::memcmp(c.fcpt.fchs, els_fchs, 24));
    EXPECT_EQ(c.hdr.dout_xfer_len, sizeof(req));
    EXPECT_EQ(c.dout.at(0), 0x52);
    EXPECT_EQ(c.hdr.din_xfer_len, 64u);
    // The header timeout stays 60000 ms, while the 21 seconds travel in fcpt.tsecs.
    EXPECT_EQ(c.hdr.timeout, 60000u);
}

TEST_F(Transport, HostCommonTransportCarriesThePreamble)
{
    uint8_t req[16] = {0x01, 0, 0, 0, 0xfa, 0x01, 0, 0, 0x01, 0x12, 0x00, 0x40, 0xaa, 0xbb, 0xcc, 0xdd};
    uint8_t rsp[32];
    uint32_t rsp_len = sizeof(rsp);
    // No answer is installed, so the residual stays as the library sent it and rsp_len keeps its
    // full 32.
    EXPECT_EQ(tval_fcpt(&fc_, 0, 0x11, 0, 20, 0, 8, ct_fchs, req, sizeof(req), rsp, &rsp_len), 0);
    EXPECT_EQ(rsp_len, 32u);
    ASSERT_EQ(fake::calls.size(), 1u);
    const fake::Call &c = fake::calls[0];
    EXPECT_EQ(c.block.req.msgcode, 0x80000004u);
    EXPECT_EQ(c.block.req.rqst_data.h_ct.port_id[2], 0xfa);
    // The first 12 request bytes are copied into the CT header's preamble words.
    EXPECT_EQ(0, std::memcmp(&c.block.req.rqst_data.h_ct.preamble_word0, req, 12));

    /* too short to hold the preamble: refused, nothing sent */
    fake::calls.clear();
    rsp_len = sizeof(rsp);
    // 8 request bytes are fewer than the 12-byte preamble, so the request is refused with 1.
    EXPECT_EQ(tval_fcpt(&fc_, 0, 0x11, 0, 20, 0, 8, ct_fchs, req, 8, rsp, &rsp_len), 1);
    EXPECT_TRUE(fake::calls.empty());
}

TEST_F(Transport, PassThroughToRemotePortOpensItsNode)
{
    /* The remote port's SCSI address is asked first; its bsg node does not
     * exist here, so the open fails with the message and status 1. */
    fake::answer = [](fake::Call &c, uint8_t *din, uint32_t) {
        // Only the SCSI address request is answered; host 3, bus 0 and target 7 give the node name
        // /dev/rport-3:0-7.
        if (c.block.req.msgcode == TVA_FC_BSG_HST_VENDOR &&
            vendor_cmd(c) == TVA_IOCTL_RPORT_GET_SCSI_ADDRESS) {
            auto *p = reinterpret_cast<tva_ioctl_rport_scsi_addr_t *>(din);
            p->host = 3;
            p->bus = 0;
            p->target = 7;
        }
        return 0;
    };
    uint8_t req[8] = {}, rsp[8];
    uint32_t rsp_len = sizeof(rsp);
    testing::internal::CaptureStdout();
    // dpwwn 0x2200 is nonzero, which selects the remote-port path: first a host vendor request for
    // its SCSI address, then an open of that port's node.
    int rc = tval_fcpt(&fc_, 0, 0x11, 0x2200, 21, 0, 8, els_fchs, req, sizeof(req), rsp, &rsp_len);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(out, "Opening file /dev/rport-3:0-7 failed\n");
    // Only the address request is sent; the ELS itself never goes out because the open fails.
    ASSERT_EQ(fake::calls.size(), 1u);
    tva_ioctl_rport_scsi_addr_t sent;
    std::memcpy(&sent, fake::calls[0].dout.data(), sizeof(sent));
    // The address request carries the destination as rpwwn and the local port name as pwwn.
    EXPECT_EQ(sent.rpwwn, 0x2200u);
    EXPECT_EQ(sent.pwwn, 0x11u);
}

} // namespace
