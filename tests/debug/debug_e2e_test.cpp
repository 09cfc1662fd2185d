// tvcli debug dumps under the emulated host: every dump file holds the
// driver's bytes unchanged. Traces and saved state are compared with the
// debug file read directly in the same run; the driver state and the
// firmware core with the emulated driver's own contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug_content.h"
#include "sim_host.h"

using bytes = std::vector<uint8_t>;

namespace {

class DebugE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sim::HaveEmulator())
            GTEST_SKIP() << "tvasim or tvcli not built";
    }
};

bytes Content(const char *kind, const std::string &pci, size_t offset, size_t n)
{
    bytes b(n);
    tvasim::debug_content(kind, pci, offset, b.data(), n);
    return b;
}

const char kFc[] = "0000:0a:00.0";
const char kEth[] = "0000:0a:00.2";

// A converged adapter: FCoE on port 0 (its core in pieces of the sizes
// given), Ethernet on PCI function 2.
std::string Scenario(const std::string &core)
{
    return R"({ "adapters": [ { "serial": "TVA0000001", "cap_bm": 2, "cna_capable": true, "functions": [
        { "pci": "0000:0a:00.0", "type": "fcoe", "port": 0, "device_id": "0x0014",
          "pwwn": "10:00:00:16:57:0a:00:00", "nwwn": "20:00:00:16:57:0a:00:00", "fw_core": )" +
           core + R"( },
        { "pci": "0000:0a:00.2", "type": "eth", "port": 0, "device_id": "0x0014", "eth_name": "eth2" } ] } ] })";
}

TEST_F(DebugE2e, DumpFilesHoldTheDriversBytes)
{
    sim::Host h(Scenario(R"({"size": 49152})"));
    const std::string dbg = std::string("/sys/kernel/debug/tva/pci_dev:") + kFc + "/";
    const std::string eth = std::string("/sys/kernel/debug/tvn/pci_dev:") + kEth + "/";
    // each dump, then the same file through the debug file system
    std::string script =
        "tvcli debug --dtrc 1/0 dtrc.bin && cat " + dbg + "drvtrc > dtrc.ref &&"
        "tvcli debug --ftrc 1/0 ftrc.bin && cat " + dbg + "fwtrc > ftrc.ref &&"
        "tvcli debug --fsave 1/0 fsave.bin && cat " + dbg + "fwsave > fsave.ref &&"
        "tvcli debug --dtrc " + std::string(kEth) + " edtrc.bin && cat " + eth + "drvtrc > edtrc.ref &&"
        "tvcli debug --ftrc " + std::string(kEth) + " eftrc.bin && cat " + eth + "fwtrc > eftrc.ref &&"
        "tvcli debug --dsave 1/0 dsave.bin && tvcli debug --fcoresave 1/0 core.bin";
    sim::Result r = h.Run({"/bin/sh", "-c", "PATH=" + sim::kBin + ":$PATH; " + script});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    for (const char *name : {"dtrc", "ftrc", "fsave", "edtrc", "eftrc"}) {
        bytes got = sim::SlurpBytes(h.path(std::string(name) + ".bin"));
        EXPECT_EQ(got.size(), 65568u) << name;
        EXPECT_TRUE(got == sim::SlurpBytes(h.path(std::string(name) + ".ref"))) << name;
    }
    EXPECT_TRUE(sim::SlurpBytes(h.path("dsave.bin")) == Content("drvstate", kFc, 0, 65568));
    // the core in three pieces of 16384 bytes, each where the driver put it
    EXPECT_TRUE(sim::SlurpBytes(h.path("core.bin")) == Content("fwcore", kFc, 0, 3 * 16384));
}

TEST_F(DebugE2e, CorePiecesOfTheSizesTheDriverReports)
{
    // 40000 bytes: two whole pieces and one of 7232
    sim::Host h(Scenario(R"({"size": 40000})"));
    h.options = {"--trace"};
    sim::Result r = h.Tvcli({"debug", "--fcoresave", "1/0", "core.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(sim::SlurpBytes(h.path("core.bin")) == Content("fwcore", kFc, 0, 40000));
    size_t pieces = 0;
    for (size_t p = 0; (p = r.err.find("DEBUG_FW_CORE status 0", p)) != std::string::npos; ++p)
        ++pieces;
    EXPECT_EQ(pieces, 3u) << r.err;
}

TEST_F(DebugE2e, ClaimsAboveTheRoomWriteNoMoreThanTheRoom)
{
    // every reply claims 99999 bytes; the driver wrote no more than the room
    std::string s = Scenario(R"({"size": 49152})");
    s.insert(s.find("\"fw_core\""), "\"dump_bufsz\": 99999, ");
    sim::Host h(s);
    auto rs = h.TvcliMany({{"debug", "--dsave", "1/0", "dsave.bin"},
                           {"debug", "--fcoresave", "1/0", "core.bin"},
                           {"debug", "--dtrc", kEth, "edtrc.bin"}});
    for (const auto &r : rs)
        EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(sim::SlurpBytes(h.path("dsave.bin")) == Content("drvstate", kFc, 0, 65568));
    EXPECT_TRUE(sim::SlurpBytes(h.path("core.bin")) == Content("fwcore", kFc, 0, 49152));
    EXPECT_EQ(sim::SlurpBytes(h.path("edtrc.bin")).size(), 65568u);
}

} // namespace
