// tvcli boot under the emulated host: argument and file errors with their
// exit statuses, what lands in each flash partition, the VPD of models
// M11 and M12, the all-adapters report and exit status, the time-out, and
// the boot-LUN zone line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sim_host.h"
#include "tval_boot.h"
#include "tval_model.h"
#include "tvabootimg_lib.h"

using namespace tvabootimg;
using sim::Host;
using sim::Result;

namespace {

const char kWarning[] = "\n\nBoot code update can take a lot of time to complete. \n"
                        "Please don't terminate the command as it could result in\n"
                        "undesirable adapter state.\n\n"
                        "Updating boot code...\n\n";
const char kReboot[] = "A reboot of the system is needed for the newly updated image to be effective\n\n";

bytes Firmware(const std::string &version, size_t size = 8192)
{
    bytes fw(size, 0);
    memcpy(fw.data(), "TVFW", 4);
    memcpy(fw.data() + 4, version.data(), version.size());
    for (size_t i = 64; i < size; i++)
        fw[i] = (uint8_t)(i * 37);
    return fw;
}

bytes Swapped(bytes b)
{
    tval_swap32(b.data(), b.size());
    return b;
}

bytes Pattern(size_t n, uint8_t seed)
{
    bytes b(n);
    for (size_t i = 0; i < n; i++)
        b[i] = (uint8_t)(i * 11 + seed);
    return b;
}

// The members most tests use; an index text picks among them.
struct Image {
    bytes fw = Firmware("3.3.0.0");
    bytes rom = option_rom({{2, TVAL_OPTROM_CODETYPE_X86, 0x1657, 0x13, "2.3.0.0"}, {1, 3, 0x1657, 0x13, ""}});
    bytes rom2 = option_rom({{1, TVAL_OPTROM_CODETYPE_X86, 0x1657, 0x13, "4.4.0.0"}});
    bytes ovl = Pattern(1024, 1), pxeovl = Pattern(1028, 2), cfg = Pattern(512, 3), asic = Pattern(600, 4);

    bytes Archive(const std::string &index) const
    {
        return tar_archive({{"boot.txt", text_bytes(index)},
                            {"fw.bin", fw},
                            {"rom.bin", rom},
                            {"rom2.bin", rom2},
                            {"ovl.bin", ovl},
                            {"pxeovl.bin", pxeovl},
                            {"cfg.bin", cfg},
                            {"asic.bin", asic},
                            {"asic_PORT.bin", asic}});
    }
    bytes File(const std::string &index) const { return boot_image("tva_boot_image.tar", Archive(index)); }
};

// The adapters of most tests are of model M04 (card type 4), whose boot-code
// update leaves the VPD alone.
const std::string kFullIndex = "Version=3.0.0.0\n"
                               "CARDTYPE=4\n"
                               "FIRMWARE=fw.bin\nOPTROM=rom.bin\nOPTROM2=rom2.bin\nBOOTOVL=ovl.bin\n"
                               "PXEOVL=pxeovl.bin\nFWCFG=cfg.bin\nPORT=0,1\nASICBLOCK=asic.bin\n";

const std::string kSimpleIndex = "Version=3.0.0.0\nCARDTYPE=4\nFIRMWARE=fw.bin\nOPTROM=rom.bin\n";

class BootE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sim::HaveEmulator())
            GTEST_SKIP() << "tvasim or tvcli not built";
    }
};

uint16_t Le16(const bytes &b, size_t off) { return (uint16_t)(b[off] | b[off + 1] << 8); }

TEST_F(BootE2e, ArgumentErrors)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04)}));
    Image img;
    sim::Spit(h.path("img"), img.File(kSimpleIndex));
    struct {
        std::vector<std::string> words;
        int status;
    } cases[] = {
        {{"1", "img", "-a"}, 167},         // adapter and -a
        {{"img", "1"}, 167},               // image then an adapter
        {{"1", "img", "-d"}, 161},         // -d without a value
        {{"1", "img", "-d", "1a"}, 167},   // not decimal digits
        {{"img", "-a", "-x", "13"}, 167},  // not -d
        {{"1", "img", "-d", "22"}, 91},    // 0x22 is no override
        {{"1", "img", "-d", "10013"}, 91}, // must not wrap into 0x13
        {{"1", "missing"}, 105},
        {{"9", "img"}, 172},
    };
    std::vector<std::vector<std::string>> commands;
    for (const auto &c : cases) {
        commands.push_back({"boot", "--update"});
        commands.back().insert(commands.back().end(), c.words.begin(), c.words.end());
    }
    auto results = h.TvcliMany(commands);
    for (size_t i = 0; i < results.size(); i++) {
        std::string joined;
        for (const auto &w : cases[i].words)
            joined += w + " ";
        EXPECT_EQ(results[i].status, cases[i].status) << joined << results[i].err;
    }
    EXPECT_EQ(results[5].err, "ERROR: Invalid device id provided \n");
}

TEST_F(BootE2e, FileAndIndexErrorsWriteNothing)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04)}));
    Image img;
    bytes archive = img.Archive(kSimpleIndex);
    std::string upper = md5_hex(archive);
    for (auto &c : upper)
        c = (char)toupper(c);
    bytes index_only = text_bytes(kSimpleIndex);
    struct {
        const char *what;
        bytes file;
        int status;
        const char *message;
    } cases[] = {
        {"upper-case hash", tar_archive({{"a.tar", archive}, {"h", hash_document(upper)}}), 79,
         "Not a valid Telvarn Boot Code file "},
        {"not an archive", text_bytes("hello"), 79, "Not a valid Telvarn Boot Code file "},
        {"index not first", boot_image("a.tar", tar_archive({{"fw.bin", img.fw}, {"boot.txt", index_only}})), 79,
         "Not a valid Telvarn Boot Code file "},
        {"CR LF Version line", img.File("Version=3.0.0.0\r\nCARDTYPE=4\nFIRMWARE=fw.bin\n"), 168,
         "Boot code version not compatible with the driver installed "},
        {"FIRMWARE twice", img.File(kSimpleIndex + "FIRMWARE=rom.bin\n"), 1, "Operation failed "},
        {"FIRMWARE before CARDTYPE", img.File("Version=3.0.0.0\nFIRMWARE=fw.bin\nCARDTYPE=4\n"), 1,
         "Operation failed "},
        {"no section for the card", img.File("Version=3.0.0.0\nCARDTYPE=10\nFIRMWARE=fw.bin\n"), 169,
         "Boot image is not for the adapter(s) installed "},
        {"every member of the section missing", img.File("Version=3.0.0.0\nCARDTYPE=4\nFIRMWARE=gone.bin\n"), 79,
         "Not a valid Telvarn Boot Code file "},
    };
    std::vector<std::vector<std::string>> commands;
    for (size_t i = 0; i < std::size(cases); i++) {
        sim::Spit(h.path("img" + std::to_string(i)), cases[i].file);
        commands.push_back({"boot", "--update", "1", "img" + std::to_string(i)});
    }
    auto results = h.TvcliMany(commands);
    for (size_t i = 0; i < results.size(); i++) {
        const auto &c = cases[i];
        const Result &r = results[i];
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, kWarning) << c.what;
        EXPECT_EQ(r.err, std::string("ERROR: ") + c.message + "\n") << c.what;
    }
    // none of them wrote the firmware partition, and no temporary file stayed
    EXPECT_EQ(h.ReadPart(1, "-f", 16), bytes(16, 0xff));
    Result ls = h.Run({"/bin/sh", "-c", "ls"});
    EXPECT_EQ(ls.out.find("tmp_"), std::string::npos) << ls.out;
}

TEST_F(BootE2e, ImageArchiveGivenDirectly)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04)}));
    Image img;
    bytes index = text_bytes(kSimpleIndex);
    // the second member is the hash document of boot.txt, the rest follows
    sim::Spit(h.path("direct"), tar_archive({{"boot.txt", index}, {"hash.xml", hash_document(md5_hex(index))},
                                              {"fw.bin", img.fw}, {"rom.bin", img.rom}}));
    Result r = h.Tvcli({"boot", "--update", "1", "direct"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(h.ReadPart(1, "-f", img.fw.size()), img.fw);

    sim::Spit(h.path("nohash"), tar_archive({{"boot.txt", index}, {"fw.bin", img.fw}}));
    EXPECT_EQ(h.Tvcli({"boot", "--update", "1", "nohash"}).status, 79);
}

TEST_F(BootE2e, EveryPartitionLandsPatchedAndSwappedWhereItBelongs)
{
    // device id 0x14 is patched into the option ROMs; 0x13 given with -d is not
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04, "", 2, "0x0014")}));
    Image img;
    sim::Spit(h.path("img"), img.File(kFullIndex));
    Result r = h.Tvcli({"boot", "--update", "1", "img"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kWarning) + "\nBoot code updated successfully\n" + kReboot);
    EXPECT_EQ(r.err, "");

    auto got = h.ReadParts({{1, "-f", img.fw.size()},
                            {1, "-o", img.rom.size()},
                            {1, "-o2", img.rom2.size()},
                            {1, "-l", img.ovl.size()},
                            {1, "-l2", img.pxeovl.size()},
                            {1, "-t", img.cfg.size(), 0},
                            {1, "-t", img.cfg.size(), 1},
                            {1, "-s", img.asic.size()}});
    EXPECT_EQ(got[0], img.fw);
    bytes rom = Swapped(got[1]);
    for (size_t image : {0u, 1024u}) {
        EXPECT_EQ(Le16(rom, image + ROM_PCIDS_OFF + 6), 0x14) << image;
    }
    EXPECT_EQ(Le16(rom, ROM_PNP_OFF + 12), 0x14);
    EXPECT_EQ(sum8(rom.data(), 1024), 0);
    EXPECT_EQ(sum8(rom.data() + 1024, 512), 0);
    EXPECT_EQ(sum8(rom.data() + ROM_PNP_OFF, ROM_PNP_LEN * 16), 0);
    bytes rom2 = Swapped(got[2]);
    EXPECT_EQ(Le16(rom2, ROM_PCIDS_OFF + 6), 0x14);
    EXPECT_EQ(got[3], Swapped(img.ovl));
    EXPECT_EQ(got[4], Swapped(img.pxeovl));
    EXPECT_EQ(got[5], img.cfg);
    EXPECT_EQ(got[6], img.cfg);
    EXPECT_EQ(got[7], img.asic);

    // -d 13: not patchable, so the option ROM goes in exactly as stored
    r = h.Tvcli({"boot", "--update", "1", "img", "-d", "13"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(h.ReadPart(1, "-o", img.rom.size()), Swapped(img.rom));
}

TEST_F(BootE2e, MissingMembersAreSkippedAndPortListsPickInstances)
{
    // flash with FWCFG instances 0, 1 and 10 only
    std::string flash = "\"flash\": [ {\"type\": 2, \"size\": 65536}, {\"type\": 1, \"size\": 65536},"
                        " {\"type\": 3, \"instance\": 0, \"size\": 4096}, {\"type\": 3, \"instance\": 1, \"size\": 4096},"
                        " {\"type\": 3, \"instance\": 10, \"size\": 4096}, {\"type\": 6, \"size\": 4096} ]";
    Image img;
    struct {
        const char *what;
        std::string index;
        std::vector<int> written; // FWCFG instances out of 0, 1, 10
        bool asic;
    } cases[] = {
        {"no PORT line: instance 0", "Version=3.0.0.0\nCARDTYPE=4\nFIRMWARE=gone.bin\nFWCFG=cfg.bin\n", {0}, false},
        {"PORT=a", "Version=3.0.0.0\nCARDTYPE=4\nFWCFG=cfg.bin\nPORT=a\n", {10}, false},
        {"asic_PORT.bin reads as a port list",
         "Version=3.0.0.0\nCARDTYPE=4\nFWCFG=cfg.bin\nASICBLOCK=asic_PORT.bin\n", {10}, false},
        {"PORT=0,1", "Version=3.0.0.0\nCARDTYPE=4\nFWCFG=cfg.bin\nPORT=0,1\nASICBLOCK=asic.bin\n", {0, 1}, true},
    };
    for (const auto &c : cases) {
        Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04, flash)}));
        sim::Spit(h.path("img"), img.File(c.index));
        Result r = h.Tvcli({"boot", "--update", "1", "img"});
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        auto got = h.ReadParts({{1, "-t", img.cfg.size(), 0}, {1, "-t", img.cfg.size(), 1},
                                {1, "-t", img.cfg.size(), 10}, {1, "-s", img.asic.size()}});
        int i = 0;
        for (int inst : {0, 1, 10}) {
            bool want = std::find(c.written.begin(), c.written.end(), inst) != c.written.end();
            EXPECT_EQ(got[i++], want ? img.cfg : bytes(img.cfg.size(), 0xff)) << c.what << " instance " << inst;
        }
        EXPECT_EQ(got[3], c.asic ? img.asic : bytes(img.asic.size(), 0xff)) << c.what;
    }
}

TEST_F(BootE2e, OptionRomRunningPastItsMemberFailsAfterFirmware)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04, "", 1, "0x0017")}));
    Image img;
    img.rom = option_rom({{2, 3, 0x1657, 0x13, ""}});
    img.rom[ROM_PCIDS_OFF + 21] = 0; // last image without the last-image flag
    sim::Spit(h.path("img"), img.File(kSimpleIndex));
    Result r = h.Tvcli({"boot", "--update", "1", "img"});
    EXPECT_EQ(r.status, 182);
    EXPECT_EQ(r.err, "ERROR: Boot code is corrupted please retry with a good boot code image before rebooting "
                     "the system. \n");
    auto got = h.ReadParts({{1, "-f", img.fw.size()}, {1, "-o", 4}});
    EXPECT_EQ(got[0], img.fw);
    EXPECT_EQ(got[1], bytes(4, 0xff));
}

// Bytes 0 through the RV data byte add up to 0.
bool VpdChecksumOk(const bytes &v)
{
    int off, len;
    return search_vpd_keyword("RV", v.data(), &off, &len) && sum8(v.data(), (size_t)off + 1) == 0;
}

TEST_F(BootE2e, VpdOfModelsM11M12AndM13)
{
    // M11's VPD version is not 3, so it gets the template with its serial
    // number; M12 and M13 carry their own VPD with an old FFV version; the
    // second M12 has no VPD (len 0) and the M04 is no model with a VPD step:
    // neither gets a VPD write. The models come from the card types alone.
    bytes own(dell_vpd_bin.begin(), dell_vpd_bin.end());
    std::copy_n("OWNSERIAL012", 12, own.begin() + 201);
    std::copy_n("01.01.00.00", 11, own.begin() + 244);
    std::string hex;
    for (uint8_t b : own) {
        char x[3];
        snprintf(x, sizeof(x), "%02x", b);
        hex += x;
    }
    const std::string own_vpd = "\"vpd\": {\"version\": 3, \"data\": {\"hex\": \"" + hex + "\"}}";
    Host h(sim::Scenario({
        sim::Adapter(0x0a, "TVA00000011", TVA_CARD_TYPE_M11, "\"vpd\": {\"version\": 1, \"data\": \"OLD VPD\"}"),
        sim::Adapter(0x0b, "TVA000000012", TVA_CARD_TYPE_M12, own_vpd),
        sim::Adapter(0x0c, "TVA000000013", TVA_CARD_TYPE_M13, own_vpd),
        // three bytes of VPD are no 32-bit word: its len reads 0
        sim::Adapter(0x0d, "TVA000000014", TVA_CARD_TYPE_M12, "\"vpd\": {\"data\": \"XYZ\"}"),
        sim::Adapter(0x0e, "TVA000000015", TVA_CARD_TYPE_M04, own_vpd),
    }));
    std::string index = "Version=3.0.0.0\n";
    for (int card : {TVA_CARD_TYPE_M11, TVA_CARD_TYPE_M12, TVA_CARD_TYPE_M13, TVA_CARD_TYPE_M04})
        index += "CARDTYPE=" + std::to_string(card) + "\nFIRMWARE=fw.bin\nOPTROM=rom.bin\n\n";
    Image img;
    sim::Spit(h.path("img"), img.File(index));
    Result r = h.Tvcli({"boot", "--update", "img", "-a"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Boot code successfully updated for 5 adapters\n"), std::string::npos) << r.out;

    // adapters in PCI order: M11, M12, M13, M12 without VPD, M04
    auto vpds = h.ReadParts({{1, "-v", 512}, {2, "-v", 512}, {3, "-v", 512}, {4, "-v", 512}, {5, "-v", 512}});
    const bytes &m11 = vpds[0]; // not swapped
    ASSERT_EQ(m11[0], 0x82);
    // the serial number field is 12 characters; this one is 11 and its NUL
    EXPECT_EQ(std::string(m11.begin() + 201, m11.begin() + 213), std::string("TVA00000011", 12));
    EXPECT_EQ(std::string(m11.begin() + 241, m11.begin() + 255), "FFV02.03.00.00");
    EXPECT_TRUE(VpdChecksumOk(m11));
    for (int ad : {2, 3}) {
        bytes v = Swapped(vpds[(size_t)ad - 1]);
        EXPECT_EQ(std::string(v.begin() + 201, v.begin() + 213), "OWNSERIAL012") << ad;
        EXPECT_EQ(std::string(v.begin() + 241, v.begin() + 255), "FFV02.03.00.00") << ad;
        EXPECT_TRUE(VpdChecksumOk(v)) << ad;
    }
    // as they were: "XYZ", then erased flash; the M04's own VPD untouched
    EXPECT_EQ(std::string(vpds[3].begin(), vpds[3].begin() + 4), "XYZ\xff");
    EXPECT_EQ(vpds[4], own);
}

// Serials of adapters 1..n as the scan numbers them (each adapter's VPD
// holds its serial number).
std::vector<std::string> SerialsInScanOrder(const Host &h, int n)
{
    std::vector<sim::Host::Part> parts;
    for (int ad = 1; ad <= n; ad++)
        parts.push_back({ad, "-v", 12});
    std::vector<std::string> out;
    for (const bytes &v : h.ReadParts(parts))
        out.emplace_back(v.begin(), v.end());
    return out;
}

std::string Tagged(int bus, const std::string &serial, int card_type)
{
    return sim::Adapter(bus, serial, card_type, "\"vpd\": {\"data\": \"" + serial + "\"}");
}

TEST_F(BootE2e, AllAdaptersReportAndExitStatus)
{
    Image img;
    struct {
        const char *what;
        std::vector<int> card_types;  // adapters TVA00000000<i+1> on buses 0x0a + i
        std::vector<int> failing;     // by serial number 1..n
        std::string fault;            // %s: PCI address of the first failing adapter
        std::string index;
        int status;
        const char *message;
    } cases[] = {
        {"all updated", {TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04}, {}, "", kSimpleIndex, 0, ""},
        {"read-back differs on one of three", {TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04}, {2}, "0xc0184351@%s=corrupt", kSimpleIndex, 1,
         "Operation failed "},
        {"no card section for one of two", {TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M10}, {2}, "", kSimpleIndex, 169,
         "Boot image is not for the adapter(s) installed "},
        {"every write fails", {TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04}, {1, 2, 3}, "0xc0184350=status:8", kSimpleIndex, 8, "Flash not present "},
        {"file-level failure", {TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M04}, {1, 2, 3}, "", "Version=2.0.0.0\n", 168,
         "Boot code version not compatible with the driver installed "},
        // nothing written is nothing updated
        {"every member the section names is missing", {TVA_CARD_TYPE_M04, TVA_CARD_TYPE_M10}, {2}, "",
         kSimpleIndex + "\nCARDTYPE=10\nFIRMWARE=gone.bin\nOPTROM=gone.rom\n", 79,
         "Not a valid Telvarn Boot Code file "},
    };
    for (const auto &c : cases) {
        std::vector<std::string> adapters, serials;
        for (size_t i = 0; i < c.card_types.size(); i++) {
            serials.push_back("TVA00000000" + std::to_string(i + 1));
            adapters.push_back(Tagged(0x0a + (int)i, serials.back(), c.card_types[i]));
        }
        Host h(sim::Scenario(adapters));
        std::vector<std::string> order = SerialsInScanOrder(h, (int)adapters.size());
        std::vector<std::string> faults;
        if (!c.fault.empty()) {
            char pci[32], spec[128];
            snprintf(pci, sizeof(pci), "0000:%02x:00.0", 0x0a + (c.failing.empty() ? 0 : c.failing[0] - 1));
            snprintf(spec, sizeof(spec), c.fault.c_str(), pci);
            faults.push_back(spec);
        }
        sim::Spit(h.path("tva_boot_fw"), img.File(c.index));
        Result r = h.Tvcli({"boot", "--update", "tva_boot_fw", "-a"}, "", faults);

        std::string out = kWarning, err;
        int ok = 0;
        for (size_t id = 1; id <= order.size(); id++) {
            bool fails = false;
            for (int f : c.failing)
                fails |= order[id - 1] == serials[(size_t)f - 1];
            if (fails) {
                out += "adapter id " + std::to_string(id) + " boot update failed\n";
                err += std::string("ERROR: ") + c.message + "\n\n";
            } else {
                ok++;
            }
        }
        int n = (int)order.size();
        if (ok == n)
            out += "Boot code successfully updated for " + std::to_string(n) + " adapters\n" + kReboot;
        else if (ok > 0)
            out += "Boot code successfully updated for " + std::to_string(ok) + " out of " + std::to_string(n) +
                   " adapters\n" + kReboot;
        if (c.status != 0) // the command's own error line closes the report
            err += std::string("ERROR: ") + c.message + "\n";
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, out) << c.what;
        EXPECT_EQ(r.err, err) << c.what;
    }
}

// The package as a deployment tool runs it: fccomp starts tvcli boot
// --update tva_boot_fw -a, and an adapter that fails makes the run fail.
TEST_F(BootE2e, PartialFailureFailsTheComponentRun)
{
    const std::string pkg = TVA_BINARY_DIR "/package";
    if (access((pkg + "/fccomp").c_str(), X_OK) != 0 || access((pkg + "/tva_boot_fw").c_str(), R_OK) != 0)
        GTEST_SKIP() << "package directory not built";
    std::vector<std::string> adapters;
    for (int i = 0; i < 3; i++)
        adapters.push_back(sim::Adapter(0x0a + i, "TVA00000000" + std::to_string(i + 1), TVA_CARD_TYPE_M04, "", 2));
    Host h(sim::Scenario(adapters));
    Result cp = h.Run({"/bin/cp", "-r", pkg, h.path("pkg")});
    ASSERT_EQ(cp.status, 0) << cp.err;
    std::string script = "cd pkg && ./fccomp /f /s; echo \"exit $?\"; cat /var/zqm/Component.log";
    Result r = h.Run({"/bin/sh", "-c", script}, "", {"0xc0184351@0000:0b:00.0=corrupt"});
    EXPECT_NE(r.out.find("exit 7\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" boot update failed\nERROR: Operation failed \n\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Boot code successfully updated for 2 out of 3 adapters\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Flash Engine exit code: 1"), std::string::npos) << r.out;

    r = h.Run({"/bin/sh", "-c", script + "; ./fccomp /d d.xml >/dev/null; cat d.xml"});
    EXPECT_NE(r.out.find("exit 1\n"), std::string::npos) << r.out; // flashed
    EXPECT_NE(r.out.find("Boot code successfully updated for 3 adapters\n"), std::string::npos) << r.out;
    // the adapters now report the option ROM version of the written image
    size_t rewrites = 0;
    for (size_t p = 0; (p = r.out.find("<active_version value=\"3.3.0.0\"/>", p)) != std::string::npos; p++)
        rewrites++;
    EXPECT_EQ(rewrites, 3u) << r.out;
}

// A copy of the package in the host's directory; false when it is not built.
bool CopyPackage(const Host &h)
{
    const std::string pkg = TVA_BINARY_DIR "/package";
    if (access((pkg + "/fccomp").c_str(), X_OK) != 0 || access((pkg + "/tva_boot_fw").c_str(), R_OK) != 0)
        return false;
    std::filesystem::copy(pkg, h.path("pkg"), std::filesystem::copy_options::recursive);
    return true;
}

// A section whose every member is missing installs nothing: the adapter is
// not updated, and the package run fails.
TEST_F(BootE2e, ImageThatWritesNothingFailsTheComponentRun)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04, "", 2)}));
    if (!CopyPackage(h))
        GTEST_SKIP() << "package directory not built";
    Image img;
    sim::Spit(h.path("pkg/tva_boot_fw"), img.File("Version=3.0.0.0\nCARDTYPE=4\nFIRMWARE=gone.bin\nOPTROM=gone.rom\n"));
    Result r = h.Run({"/bin/sh", "-c", "cd pkg && ./fccomp /s; echo \"exit $?\"; cat /var/zqm/Component.log"});
    EXPECT_NE(r.out.find("exit 7\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("adapter id 1 boot update failed\nERROR: Not a valid Telvarn Boot Code file \n\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("successfully updated"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Flash Engine exit code: 79\n"), std::string::npos) << r.out;
}

// A write that fails halfway leaves the new option ROM on the adapter; the
// record of the unfinished flash makes the next report say so and the next
// run flash again, and a finished flash clears it.
TEST_F(BootE2e, InterruptedUpdateIsRepairedByTheNextRun)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04, "", 2)}));
    if (!CopyPackage(h))
        GTEST_SKIP() << "package directory not built";
    // firmware and option ROM are written, the third write fails
    const std::string steps = "cd pkg; ./fccomp /s; echo $? > rc1; ./fccomp /d d1.xml > out2; ./fccomp > out3; "
                              "echo $? > rc3; ./fccomp /d d2.xml > /dev/null; ./fccomp > out5; echo $? > rc5";
    Result r = h.Run({"/bin/sh", "-c", steps}, "", {"0xc0184350=status:1,after=2,times=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto file = [&](const std::string &name) { return sim::Slurp(h.path("pkg/" + name)); };
    EXPECT_EQ(file("rc1"), "7\n");

    const std::string notice = "NOTICE : The previous update did not complete; every supported adapter will be updated.\n";
    const std::string d1 = file("d1.xml");
    EXPECT_NE(d1.find("<active_version value=\"3.3.0.0\"/>"), std::string::npos) << d1;
    EXPECT_NE(d1.find("<action value=\"upgrade\"/>"), std::string::npos) << d1;
    EXPECT_NE(d1.find("<message value=\"previous update did not complete\"/>"), std::string::npos) << d1;
    EXPECT_NE(file("out2").find(notice), std::string::npos) << file("out2");

    EXPECT_EQ(file("rc3"), "1\n");
    EXPECT_NE(file("out3").find(notice + "Performing flash -- DO NOT INTERRUPT!\n"), std::string::npos)
        << file("out3");
    const std::string d2 = file("d2.xml");
    EXPECT_NE(d2.find("<action value=\"rewrite\"/>"), std::string::npos) << d2;
    EXPECT_NE(d2.find("<message value=\"\"/>"), std::string::npos) << d2;
    EXPECT_EQ(file("rc5"), "3\n");
    EXPECT_NE(file("out5").find("NOTICE : No operation was done.\n"), std::string::npos) << file("out5");
}

// SIGTERM to fccomp while the utility flashes: the utility is stopped with
// it, fccomp says so and exits with 7, and the next report asks for the
// update again.
TEST_F(BootE2e, TerminatedComponentRunStopsTheUtility)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA00000001", TVA_CARD_TYPE_M04, "", 2)}));
    if (!CopyPackage(h))
        GTEST_SKIP() << "package directory not built";
    // the first write is slow; fccomp is stopped once the utility holds the
    // adapter's flash lock (for at most ten seconds of looking)
    const std::string script =
        "cd pkg; ./fccomp /s & f=$!\n"
        "i=0; while flock -n /run/lock/tva-flash-TVA00000001.lock true && [ $i -lt 1000 ]; do i=$((i+1)); sleep 0.01; done\n"
        "g=$(pgrep -P $f); echo \"engine ${g:-none}\"\n"
        "kill -TERM $f; wait $f; echo \"exit $?\"\n"
        "pgrep -g ${g:-0} >/dev/null && echo 'engine still running'\n"
        "./fccomp /d d.xml >/dev/null; cat /var/zqm/Component.log d.xml\n";
    Result r = h.Run({"/bin/sh", "-c", script}, "", {"0xc0184350=delay:5000,times=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("engine none"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("exit 7\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("engine still running"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ERROR! : Flash interrupted by signal 15 (Terminated), the flash engine was stopped.\n"
                         "Flash Engine exit code: 143\nFlash complete [7]\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("<message value=\"previous update did not complete\"/>"), std::string::npos) << r.out;
}

TEST_F(BootE2e, WorkerStillRunningAfter1200StepsTimesOut)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04)}));
    h.preload = FASTCLOCK; // one step per millisecond
    Image img;
    sim::Spit(h.path("img"), img.File(kSimpleIndex));
    Result r = h.Tvcli({"boot", "--update", "1", "img"}, "", {"0xc0184350=delay:6000"});
    EXPECT_EQ(r.status, 177);
    EXPECT_NE(r.out.find("|\r/\r-\r\\\r|\r"), std::string::npos);
    EXPECT_NE(r.out.find("boot code update timed out \n"), std::string::npos);
    EXPECT_EQ(r.out.find("Boot code updated successfully"), std::string::npos);
    EXPECT_EQ(r.err, "ERROR: Boot update has timed out please try later \n");
}

// A second update of the same adapters starts while the first is halfway,
// its second write slow on each adapter: each adapter takes one update
// after the other, and ends up holding the second image whole.
TEST_F(BootE2e, ConcurrentUpdatesNeverMixTwoImages)
{
    // (serial numbers of 11 characters: the emulated adapters report no more)
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA00000001", TVA_CARD_TYPE_M04, "", 2), sim::Adapter(0x0b, "TVA00000002", TVA_CARD_TYPE_M04, "", 2)}));
    const std::string index = "Version=3.0.0.0\nCARDTYPE=4\nFIRMWARE=fw.bin\nOPTROM=rom.bin\nFWCFG=cfg.bin\nPORT=0,1\n";
    Image a, b;
    b.fw = Firmware("3.4.0.0");
    b.rom = option_rom({{2, TVAL_OPTROM_CODETYPE_X86, 0x1657, 0x13, "2.4.0.0"}, {1, 3, 0x1657, 0x13, ""}});
    b.cfg = Pattern(512, 9);
    sim::Spit(h.path("imgA"), a.File(index));
    sim::Spit(h.path("imgB"), b.File(index));
    const std::string tvcli = "'" + sim::kBin + "tvcli'";
    // the second update starts once the first shows its spinner, a second
    // into its slow write (looked for at most ten seconds)
    const std::string script = tvcli + " boot --update imgA -a >outA 2>errA & a=$!\n"
                               "i=0; until grep -q '|' outA || [ $i -ge 1000 ]; do i=$((i+1)); sleep 0.01; done\n" +
                               tvcli + " boot --update imgB -a >outB 2>errB; echo $?; wait $a; echo $?\n";
    Result r = h.Run({"/bin/sh", "-c", script}, "",
                     {"0xc0184350@0000:0a:00.0=delay:3000,after=1,times=1",
                      "0xc0184350@0000:0b:00.0=delay:3000,after=1,times=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0\n0\n") << sim::Slurp(h.path("errA")) << sim::Slurp(h.path("errB"));
    for (const char *out : {"outA", "outB"})
        EXPECT_NE(sim::Slurp(h.path(out)).find("Boot code successfully updated for 2 adapters\n"), std::string::npos)
            << out;

    const std::vector<bytes> second = {b.fw, Swapped(b.rom), b.cfg, b.cfg};
    for (int ad : {1, 2}) {
        std::vector<bytes> got = h.ReadParts({{ad, "-f", b.fw.size()},
                                              {ad, "-o", b.rom.size()},
                                              {ad, "-t", b.cfg.size(), 0},
                                              {ad, "-t", b.cfg.size(), 1}});
        EXPECT_TRUE(got == second) << "adapter " << ad << " does not hold the second image whole";
    }
}

// A timed-out update in the shell goes on writing while the next command
// runs; the next update of its adapter waits for those writes to end and
// then installs its own image whole.
TEST_F(BootE2e, TimedOutUpdateInTheShellKeepsItsAdapterFromTheNext)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04)}));
    h.preload = FASTCLOCK; // only the first update's 1202 waits are short
    Image a, b;
    b.fw = Firmware("3.4.0.0");
    b.rom = option_rom({{2, TVAL_OPTROM_CODETYPE_X86, 0x1657, 0x13, "2.4.0.0"}, {1, 3, 0x1657, 0x13, ""}});
    sim::Spit(h.path("imgA"), a.File(kSimpleIndex));
    sim::Spit(h.path("imgB"), b.File(kSimpleIndex));
    // The first update's firmware write outlasts its 1200 steps. The query
    // after the second update is slow as well, so that the shell is still
    // there when the first update's write lands.
    Result r = h.Run({"/usr/bin/env", "FASTCLOCK_WAITS=1202", sim::kBin + "tvcli", "shell"},
                     "boot --update 1 imgA\nboot --update 1 imgB\nflash --query 1\nquit\n",
                     {"0xc0184350=delay:3000,times=1", "0xc410434e=delay:3000"});
    EXPECT_EQ(r.status, 0) << r.err;
    const size_t timedOut = r.out.find("boot code update timed out \n");
    ASSERT_NE(timedOut, std::string::npos) << r.out;
    const size_t second = r.out.find("\ntvcli> ", timedOut);
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nBoot code updated successfully\n", second), std::string::npos) << r.out;

    auto got = h.ReadParts({{1, "-f", b.fw.size()}, {1, "-o", b.rom.size()}});
    EXPECT_EQ(got[0], b.fw);
    EXPECT_EQ(got[1], Swapped(b.rom));
}

TEST_F(BootE2e, BootLunZoneLine)
{
    Host h(sim::Scenario({sim::Adapter(0x0a, "TVA000000001", TVA_CARD_TYPE_M04)}));
    const std::string head = "\nPlease copy the following line and run this command from the switch command line\n"
                             "to create the zone.\n"
                             "The zone name created below should be included in an effective cfg.\n"
                             "\nzonecreate \"TVA_2000001122334455_BLUN\", ";
    std::vector<std::vector<std::string>> commands = {
        {"boot", "--blunZone", "-c", "BLUN", "-p", "20:00:00:11:22:33:44:55", "-r", "50:01:02:03:04:05:06:07", "-l",
         "09AABBCCDDEEFF00"},
        {"boot", "--blunZone", "-c", "BLUN", "-p", "20:00:00:11:22:33:44:55", "-r", "50:01:02:03:04:05:06:07", "-l",
         "FF"}};
    for (const auto &words : std::vector<std::vector<std::string>>{
             {"-c", "ZONE", "-p", "20:00:00:11:22:33:44:55", "-r", "50:01:02:03:04:05:06:07", "-l", "FF"},
             {"-c", "BLUN", "-p", "20:00:00:11", "-r", "50:01:02:03:04:05:06:07", "-l", "FF"},
             {"-c", "BLUN", "-p", "20:00:00:11:22:33:44:55", "-r", "50:01:02:03:04:05:06:0g", "-l", "FF"},
             {"-c", "BLUN", "-p", "20:00:00:11:22:33:44:55", "-r", "50:01:02:03:04:05:06:07", "-l", "FFF"},
             {"-p", "20:00:00:11:22:33:44:55", "-c", "BLUN", "-r", "50:01:02:03:04:05:06:07", "-l", "FF"}}) {
        commands.push_back({"boot", "--blunZone"});
        commands.back().insert(commands.back().end(), words.begin(), words.end());
    }
    auto results = h.TvcliMany(commands);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].out, head + "\"00:00:00:00:50:01:02:03; 00:00:00:01:04:05:06:07; 00:00:00:02:09:aa:bb:cc; "
                                     "00:00:00:03:dd:ee:ff:00\" \n\n");
    EXPECT_NE(results[1].out.find("00:00:00:02:00:ff:00:00; 00:00:00:03:00:00:00:00\" \n\n"), std::string::npos)
        << results[1].out;
    for (size_t i = 2; i < results.size(); i++)
        EXPECT_EQ(results[i].status, 166) << commands[i][3] << commands[i][5] << commands[i][7] << commands[i][9];
}

} // namespace
