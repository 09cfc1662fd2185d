// tvcli flash under the emulated host: a write, read and erase round trip
// per partition type, the option walk of erase, read and update, the dump
// files, query, option ROM switch, ASIC dump, and write faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sim_host.h"
#include "tval_model.h"

using sim::Host;
using sim::Result;
using bytes = std::vector<uint8_t>;

namespace {

class FlashE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sim::HaveEmulator())
            GTEST_SKIP() << "tvasim or tvcli not built";
    }
};

bytes Pattern(size_t n, uint8_t seed)
{
    bytes b(n);
    for (size_t i = 0; i < n; i++)
        b[i] = (uint8_t)(i * 7 + seed);
    return b;
}

std::string Prompt(const std::string &name)
{
    return "This operation will erase \"" + name + "\" part of flash, Do you wish to continue?[yes/no]\n";
}

std::string Erased(const std::string &name) { return "Successfully erased \"" + name + "\" part of the flash\n"; }

// Status column of "flash --query" per "type inst" ("fw 0" -> "good").
std::map<std::string, std::string> QueryStatus(const std::string &out)
{
    std::map<std::string, std::string> m;
    size_t pos = out.find("status\n");
    while (pos != std::string::npos && (pos = out.find('\n', pos)) != std::string::npos && ++pos < out.size()) {
        size_t end = out.find('\n', pos);
        std::string line = out.substr(pos, end - pos);
        size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        m[line.substr(0, t1) + " " + line.substr(t1 + 1, t2 - t1 - 1)] = line.substr(line.rfind('\t') + 1);
    }
    return m;
}

const std::string kOneAdapter = sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04, "", 2)});

TEST_F(FlashE2e, WriteReadEraseRoundTripPerPartitionType)
{
    Host h(kOneAdapter);
    struct {
        const char *opt, *name;
    } parts[] = {{"-f", "fw"},    {"-t", "cfg"},    {"-o", "optrom"}, {"-o2", "optrom2"},
                 {"-c", "drv"},   {"-s", "asic"},   {"-m", "mfg"},    {"-p", "pbc"},
                 {"-l", "bootovl"}, {"-l2", "pxeovl"}, {"-v", "vpd"}};
    const size_t n = std::size(parts);
    auto size_of = [](size_t i) { return 700 + i; };

    // update in table order, at most six options a command line
    std::vector<std::vector<std::string>> updates;
    std::string updated;
    for (size_t i = 0; i < n; i++) {
        if (i % 6 == 0)
            updates.push_back({"flash", "--update", "1"});
        std::string file = std::string("in") + parts[i].opt + ".bin";
        sim::Spit(h.path(file), Pattern(size_of(i), (uint8_t)i));
        updates.back().push_back(parts[i].opt);
        updates.back().push_back(file);
        updated += std::string("\"") + parts[i].name + "\" updated successfully\n";
    }
    auto res = h.TvcliMany(updates);
    EXPECT_EQ(res[0].status, 0) << res[0].err;
    EXPECT_EQ(res[1].status, 0) << res[1].err;
    EXPECT_EQ(res[0].out + res[1].out, updated);

    std::vector<Host::Part> reads;
    for (size_t i = 0; i < n; i++)
        reads.push_back({1, parts[i].opt, size_of(i)});
    auto got = h.ReadParts(reads);
    for (size_t i = 0; i < n; i++)
        EXPECT_EQ(got[i], Pattern(size_of(i), (uint8_t)i)) << parts[i].name;

    // erase in its own table order, each confirmed
    std::string script = "T='" + sim::kBin + "tvcli'\n"
                         "yes y | $T flash --erase 1 -f -t -o -o2 -c -s -m\n"
                         "yes y | $T flash --erase 1 -l -l2 -v -p\n";
    Result r = h.Run({"/bin/sh", "-c", script});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char *name : {"fw", "cfg", "optrom", "optrom2", "drv", "asic", "mfg", "bootovl", "pxeovl", "vpd", "pbc"})
        EXPECT_NE(r.out.find(Prompt(name) + Erased(name)), std::string::npos) << name;
    got = h.ReadParts(reads);
    for (size_t i = 0; i < n; i++) {
        // erased flash reads as 0xff; PBC is read at its length, now 0
        bytes want = std::string(parts[i].opt) == "-p" ? bytes() : bytes(size_of(i), 0xff);
        EXPECT_EQ(got[i], want) << parts[i].name;
    }
}

TEST_F(FlashE2e, EraseTakesOptionsInTableOrderOnce)
{
    struct {
        const char *what;
        std::vector<std::string> words;
        std::string input;
        int status;
        std::vector<std::string> erased; // "type inst" whose status becomes empty
    } cases[] = {
        {"-o then -f: the walk ends at -f", {"-o", "-f"}, "y\ny\n", 0, {"optrom 0"}},
        {"-f then -o: both", {"-f", "-o"}, "y\ny\n", 0, {"fw 0", "optrom 0"}},
        {"instance from -i", {"-i", "1", "-t"}, "yes\n", 0, {"cfg 1"}},
        {"declined", {"-f"}, "no\n", 0, {}},
        {"-i as the last word", {"-t", "-i"}, "", 167, {}},
        {"unknown option", {"-x"}, "", 167, {}},
        {"-a declined", {"-a"}, "n\n", 0, {}},
        // every partition is erased with the one instance of the command (0),
        // so instance 1 of cfg is left as it was
        {"-a", {"-a"}, "y\n", 0, {"fw 0", "optrom 0", "cfg 0", "asic 0", "mfg 0", "log 0", "pbc 0"}},
    };
    for (const auto &c : cases) {
        Host h(kOneAdapter);
        sim::Spit(h.path("a.bin"), Pattern(100, 1));
        // fill the partitions the cases look at, then erase, then query
        std::string script = "T='" + sim::kBin + "tvcli'\n"
                             "$T flash --update 1 -f a.bin -o a.bin -s a.bin >/dev/null\n"
                             "$T flash --update 1 -t a.bin >/dev/null\n"
                             "$T flash --update 1 -i 1 -t a.bin >/dev/null\n"
                             "printf '" + c.input + "' | $T flash --erase 1";
        for (const auto &w : c.words)
            script += " " + w;
        script += " >.eout 2>.eerr; echo $? >.erc\n$T flash --query 1\n";
        Result r = h.Run({"/bin/sh", "-c", script});
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(atoi(sim::Slurp(h.path(".erc")).c_str()), c.status) << c.what;
        auto status = QueryStatus(r.out);
        for (const char *part : {"fw 0", "optrom 0", "cfg 0", "cfg 1", "asic 0", "mfg 0", "log 0"}) {
            bool want_erased = std::find(c.erased.begin(), c.erased.end(), part) != c.erased.end();
            EXPECT_EQ(status[part], want_erased ? "empty" : "good") << c.what << ": " << part;
        }
        std::string eout = sim::Slurp(h.path(".eout"));
        if (std::string(c.what) == "-a") {
            EXPECT_EQ(eout, "This operation will erase all parts of flash, Do you wish to continue?[yes/no]\n"
                            "Flash Erase successful\n");
        } else if (std::string(c.what) == "-o then -f: the walk ends at -f") {
            EXPECT_EQ(eout, Prompt("optrom") + Erased("optrom"));
        } else if (std::string(c.what) == "declined") {
            EXPECT_EQ(eout, Prompt("fw"));
        }
    }
}

TEST_F(FlashE2e, ReadSizesAndDumpFiles)
{
    Host h(kOneAdapter);
    auto results = h.TvcliMany({
        {"flash", "--read", "1", "-f", "fw.bin"},
        {"flash", "--read", "1", "-d", "4096", "-f", "fw4k.bin"},
        {"flash", "--read", "1", "-d", "4096", "-r", "log.bin"},
        {"flash", "--read", "1", "-p", "pbc.bin"},
        {"flash", "--read", "1", "-f", "x.bin", "-d"},
        {"flash", "--read", "1", "-q", "x.bin"},
    });
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].out, "\"fw\" read successfully to \"fw.bin\"\n");
    EXPECT_EQ(sim::SlurpBytes(h.path("fw.bin")).size(), 512u);
    EXPECT_EQ(sim::SlurpBytes(h.path("fw4k.bin")).size(), 4096u);
    // the log's length comes from the flash attributes, whatever -d says
    EXPECT_EQ(sim::SlurpBytes(h.path("log.bin")).size(), 1000u);
    // PBC also gets a hex dump: 16-bit little-endian words, eight a line
    bytes pbc = sim::SlurpBytes(h.path("pbc.bin"));
    ASSERT_EQ(pbc.size(), 64u);
    std::string hex;
    for (size_t off = 0; off < pbc.size(); off += 2) {
        char b[32];
        if (off % 16 == 0) {
            snprintf(b, sizeof(b), "%s%08zx\t", off ? "\n" : "", off);
            hex += b;
        }
        snprintf(b, sizeof(b), "%04x\t", pbc[off] | pbc[off + 1] << 8);
        hex += b;
    }
    EXPECT_EQ(sim::Slurp(h.path("pbc.bin.hex")), hex);
    EXPECT_EQ(results[4].status, 167); // -d without a value
    EXPECT_EQ(results[5].status, 167); // nothing recognised
}

// -d takes a block size from 1 to what one request can carry and -i an
// instance from 0 to 255; anything else is refused before a request is sent,
// so no file appears. A size the request carries but the driver will not
// move is the driver's refusal, and the host keeps answering.
TEST_F(FlashE2e, BlockSizeAndInstanceAreCheckedBeforeAnyRequest)
{
    struct {
        std::vector<std::string> words;
        int status;
        std::string out;
    } cases[] = {
        {{"-d", "0", "-f", "x.bin"}, 167, ""},
        {{"-d", "abc", "-f", "x.bin"}, 167, ""},
        {{"-d", "-5", "-f", "x.bin"}, 167, ""},
        {{"-d", "4294967297", "-f", "x.bin"}, 167, ""}, // not 1 through a 32-bit wrap
        {{"-d", "4294967272", "-f", "x.bin"}, 167, ""}, // record and data past 32 bits
        {{"-f", "x.bin", "-d", "512x"}, 167, ""},
        {{"-i", "256", "-f", "x.bin"}, 167, ""}, // not instance 0 through a wrap
        {{"-i", "one", "-f", "x.bin"}, 167, ""},
        {{"-d", "2147483648", "-f", "x.bin"}, 0, "Error: Invalid params Check input parameters \n\n"},
        {{"-d", "7", "-f", "x.bin"}, 0, "\"fw\" read successfully to \"x9.bin\"\n"},
    };
    Host h(kOneAdapter);
    std::vector<std::vector<std::string>> cmds;
    for (size_t i = 0; i < std::size(cases); i++) {
        cmds.push_back({"flash", "--read", "1"});
        for (const auto &w : cases[i].words)
            cmds.back().push_back(w == "x.bin" ? "x" + std::to_string(i) + ".bin" : w);
    }
    auto res = h.TvcliMany(cmds);
    for (size_t i = 0; i < std::size(cases); i++) {
        std::string what = cmds[i][3] + " " + cmds[i][4] + " " + cmds[i][5] + " " + cmds[i][6];
        EXPECT_EQ(res[i].status, cases[i].status) << what;
        EXPECT_EQ(res[i].out, cases[i].out) << what;
        bool written = access(h.path("x" + std::to_string(i) + ".bin").c_str(), F_OK) == 0;
        EXPECT_EQ(written, i + 1 == std::size(cases)) << what;
    }
    EXPECT_EQ(sim::SlurpBytes(h.path("x" + std::to_string(std::size(cases) - 1) + ".bin")).size(), 7u);
    EXPECT_EQ(res[0].err, "ERROR: command \"--read\" syntax is incorrect or one of the parameters is incorrect\n");
}

TEST_F(FlashE2e, UpdateMissingFileAndWriteFaults)
{
    Host h(kOneAdapter);
    sim::Spit(h.path("a.bin"), Pattern(64, 3));
    Result r = h.Tvcli({"flash", "--update", "1", "-f", "missing.bin", "-t", "a.bin"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Error: Unable to open file \"missing.bin\"\n\"cfg\" updated successfully\n");

    // a failing write and a read-back that differs are reported per option;
    // the command itself still succeeds
    r = h.Tvcli({"flash", "--update", "1", "-f", "a.bin", "-o", "a.bin"}, "",
                {"0xc0184350=status:8,times=1", "0xc0184351=corrupt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Error: Flash not present \n\nError: Operation failed \n\n");
}

// A flash write waits while another writer holds the adapter: here a
// boot-code update, slow in its first write, that flash --update meets
// halfway. The partition then ends up with what flash --update wrote.
TEST_F(FlashE2e, UpdateWaitsForTheWriterThatHoldsTheAdapter)
{
    const std::string image = TVA_BINARY_DIR "/tva_boot_fw";
    if (access(image.c_str(), R_OK) != 0)
        GTEST_SKIP() << "no boot image built";
    Host h(kOneAdapter);
    const bytes rom = Pattern(4096, 5);
    sim::Spit(h.path("rom.bin"), rom);
    const std::string tvcli = "'" + sim::kBin + "tvcli'";
    // the boot update's spinner shows after a second, well inside its first
    // write (looked for at most ten seconds)
    const std::string script = tvcli + " boot --update 1 '" + image + "' >boot.out & b=$!\n"
                               "i=0; until grep -q '|' boot.out || [ $i -ge 1000 ]; do i=$((i+1)); sleep 0.01; done\n" +
                               tvcli + " flash --update 1 -o rom.bin; echo \"flash $?\"\n"
                                       "wait $b; echo \"boot $?\"\n";
    Result r = h.Run({"/bin/sh", "-c", script}, "", {"0xc0184350=delay:3000,times=1"});
    EXPECT_EQ(r.out, "\"optrom\" updated successfully\nflash 0\nboot 0\n") << r.err;
    EXPECT_EQ(h.ReadPart(1, "-o", rom.size()), rom);
}

TEST_F(FlashE2e, QueryOptionRomSwitchAndAsicDump)
{
    // The Orrim adapter (bus 0b, so adapter 2) also has a partition of a type
    // without a name and one whose status has no name: both columns show "--".
    std::string orrim = sim::Adapter(
        0x0b, "TVA000000022", TVA_CARD_TYPE_M14,
        "\"flash\": [ {\"type\": 2, \"size\": 4096, \"data\": \"TVFW\"}, {\"type\": 6, \"size\": 2048, \"data\": "
        "\"ASICDATA\"}, {\"type\": 17, \"size\": 16}, {\"type\": 40, \"instance\": 1, \"size\": 16, "
        "\"status\": 9} ]",
        1, "0x0022");
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M12), orrim}));
    auto res = h.TvcliMany({
        {"flash", "--query", "2"},
        {"flash", "--dumpasicblk", "2", "asic2.bin"},
        {"flash", "--dumpasicblk", "1", "asic1.bin"},
        {"flash", "--eoptrom", "1"},
        {"flash", "--doptrom", "1"},
    });
    EXPECT_EQ(res[0].out, "Flash status: good\n"
                          "Total number of partitions are: 4\n"
                          "Part attributes:\n"
                          "type\tinst\toffset\t\tsize\t\tlength\t\tstatus\n"
                          "fw\t0\t0x0       \t0x1000    \t0x4       \tgood\n"
                          "asic\t0\t0x0       \t0x800     \t0x8       \tgood\n"
                          "--\t0\t0x0       \t0x10      \t0x0       \tempty\n"
                          "--\t1\t0x0       \t0x10      \t0x0       \t--\n");
    EXPECT_EQ(res[1].status, 0) << res[1].err;
    EXPECT_EQ(res[1].out, "Asic block read successfully to \"asic2.bin\"\n");
    EXPECT_EQ(sim::Slurp(h.path("asic2.bin")), "ASICDATA"); // part_len bytes
    EXPECT_EQ(res[2].status, 192);
    EXPECT_EQ(res[2].err, "ERROR: This feature is not supported on this Model or Mode of the Adapter \n");

    EXPECT_EQ(res[3].out, "Successfully enabled the optrom\n");
    EXPECT_EQ(res[4].out, "Successfully disabled the optrom\n");
}

} // namespace

namespace {

// The capability characters of the manufacturing block: nic, cna, hba,
// fc16g, sriov, mezz at offsets 132 to 137.
TEST_F(FlashE2e, CapabilityMaskFromTheManufacturingBlock)
{
    struct {
        const char *chars; // offsets 132..137
        std::string want;  // "<status> <mask>"
    } cases[] = {
        {"nnynnn", "0 1\n"},
        {"yyyyyy", "0 3f\n"},
        {"n\0y\0ny", "0 21\n"},
        {"nnYnnn", "9 0\n"}, // upper case is no answer
        {"nnnnnn", "9 0\n"}, // nothing at all
        {"nnyxnn", "9 0\n"},
    };
    Host h(kOneAdapter);
    for (const auto &c : cases) {
        bytes mfg(256, 0);
        std::copy_n(c.chars, 6, mfg.begin() + 132);
        sim::Spit(h.path("mfg.bin"), mfg);
        std::string script = "'" + sim::kBin + "tvcli' flash --update 1 -m mfg.bin >/dev/null && '" CAP_PROBE "'";
        Result r = h.Run({"/bin/sh", "-c", script});
        EXPECT_EQ(r.out, c.want) << std::string(c.chars, 6) << r.err;
    }
}

} // namespace
