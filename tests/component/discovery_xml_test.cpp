/*
 * Checks how ModelCmp::WriteDiscoveryXml turns the CDiscovery model into the discovery document:
 * the exact text, with element order, two-space indentation and escaped value attributes; the
 * empty-model form; refusal of paths it cannot write; and replacement of a symbolic link instead
 * of writing through it. Each test builds the model through cmp.Model() and picks the output name
 * with SetDiscoveryPath before writing. Relative names are read back through the ScratchDir.
 */
#include "scratch_dir.h"
#include "test_component.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Sets every field the document shows except firmware_id and message, so those two come out as
// empty value attributes.
CFwItem Item(const wchar_t *version, const wchar_t *active, const wchar_t *action)
{
    CFwItem it;
    it.type = L"Boot BIOS ROM";
    it.version = version;
    it.activeVersion = active;
    it.action = action;
    it.duration = L"120";
    it.shared = L"no";
    return it;
}

} // namespace

TEST(DiscoveryDocument, WritesTheModelInOrderWithValueAttributes)
{
    ScratchDir dir;
    ModelCmp cmp;
    CDiscovery &d = cmp.Model();
    d.type = L"FC HBA";
    CDevice a;
    a.deviceId = L"1657.0013.1657.0014";
    a.productId = L"Telvarn-M11";
    a.items.push_back(Item(L"3.0.3.0", L"2.1.0.0", L"upgrade"));
    CDevice b;
    b.deviceId = L"1657.0017.1657.0018";
    // Holds all four characters that must be escaped inside an attribute value.
    b.productId = L"Q&A \"quoted\" <x>";
    b.busNumber = L"5";
    b.items.push_back(Item(L"3.0.3.0", L"3.0.3.0", L"rewrite"));
    // A default item still writes all eight elements, each with an empty value.
    b.items.push_back(CFwItem());
    d.devices = {a, b};

    // An existing file is replaced.
    dir.Write("out.xml", std::string(4096, 'x'));
    cmp.SetDiscoveryPath("out.xml");
    ASSERT_TRUE(cmp.WriteDiscoveryXml());
    // The 4096 bytes of 'x' are gone, so the old file is replaced, not appended to or overwritten
    // in place.
    EXPECT_EQ(dir.Read("out.xml"), R"(<?xml version="1.0"?>
<qv_rom_discovery version="2.0.0.0">
  <type value="FC HBA"/>
  <alt_name value=""/>
  <version value=""/>
  <takes_effect value=""/>
  <devices>
    <device>
      <device_id value="1657.0013.1657.0014"/>
      <product_id value="Telvarn-M11"/>
      <busnumber value=""/>
      <funcnumber value=""/>
      <fw_item>
        <type value="Boot BIOS ROM"/>
        <firmware_id value=""/>
        <version value="3.0.3.0"/>
        <active_version value="2.1.0.0"/>
        <action value="upgrade"/>
        <duration value="120"/>
        <message value=""/>
        <shared value="no"/>
      </fw_item>
    </device>
    <device>
      <device_id value="1657.0017.1657.0018"/>
      <product_id value="Q&amp;A &quot;quoted&quot; &lt;x&gt;"/>
      <busnumber value="5"/>
      <funcnumber value=""/>
      <fw_item>
        <type value="Boot BIOS ROM"/>
        <firmware_id value=""/>
        <version value="3.0.3.0"/>
        <active_version value="3.0.3.0"/>
        <action value="rewrite"/>
        <duration value="120"/>
        <message value=""/>
        <shared value="no"/>
      </fw_item>
      <fw_item>
        <type value=""/>
        <firmware_id value=""/>
        <version value=""/>
        <active_version value=""/>
        <action value=""/>
        <duration value=""/>
        <message value=""/>
        <shared value=""/>
      </fw_item>
    </device>
  </devices>
</qv_rom_discovery>
)");
}

TEST(DiscoveryDocument, NoDeviceGivesAnEmptyDevicesElement)
{
    ScratchDir dir;
    ModelCmp cmp;
    // "-" is a file name like any other, not the standard output.
    cmp.SetDiscoveryPath("-");
    ASSERT_TRUE(cmp.WriteDiscoveryXml());
    // With no device the devices element closes itself, and the header fields are written empty
    // rather than left out.
    EXPECT_EQ(dir.Read("-"), "<?xml version=\"1.0\"?>\n"
                                     "<qv_rom_discovery version=\"2.0.0.0\">\n"
                                     "  <type value=\"\"/>\n"
                                     "  <alt_name value=\"\"/>\n"
                                     "  <version value=\"\"/>\n"
                                     "  <takes_effect value=\"\"/>\n"
                                     "  <devices/>\n"
                                     "</qv_rom_discovery>\n");
}

TEST(DiscoveryDocument, UnwritablePathIsReportedAsFailure)
{
    ScratchDir dir;
    ModelCmp cmp;
    // No directory, a directory, no name, a FIFO (which would block the
    // write), a device: none of them is written to or replaced.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // The empty string and the scratch directory itself are both refused as targets.
    std::vector<std::string> paths = {dir / "no/such/dir/out.xml", dir.Path(), std::string(), dir / "fifo"};
    // Creating a device node may be refused to an unprivileged user, so that case is added only
    // when mknod succeeds.
    if (mknod((dir / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        paths.push_back(dir / "full");
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        cmp.SetDiscoveryPath(path);
        // Failure messages are captured and thrown away to keep them out of the test output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cmp.WriteDiscoveryXml());
        testing::internal::GetCapturedStderr();
    }
    struct stat st;
    ASSERT_EQ(lstat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::error_code ec;
    // Only the fifo and, if made, the device node may remain: 5 paths minus 3 gives 2 entries, or
    // 4 minus 3 gives 1, so no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path(), ec), {}),
              static_cast<long>(paths.size()) - 3); // nothing left behind
}

TEST(DiscoveryDocument, LinkAtThePathIsReplacedNotFollowed)
{
    // A link planted where the document goes must not lead the write to the
    // file it names; the document replaces the link, whole, in one step.
    ScratchDir dir;
    ModelCmp cmp;
    dir.Write("victim", "precious\n");
    // One link points at a file with content, the other at a name that does not exist.
    std::filesystem::create_symlink(dir / "victim", dir / "out.xml");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.xml");
    for (const char *name : {"out.xml", "dangling.xml"}) {
        SCOPED_TRACE(name);
        cmp.SetDiscoveryPath(name);
        ASSERT_TRUE(cmp.WriteDiscoveryXml());
        struct stat st;
        ASSERT_EQ(lstat(name, &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The expected mode is 0666 minus the process umask, read by setting it to zero and
        // restoring it; with umask 022 that gives 0644.
        EXPECT_EQ(st.st_mode & 0777, 0666u & ~[] { mode_t m = umask(0); umask(m); return m; }());
        EXPECT_NE(dir.Read(name).find("<qv_rom_discovery"), std::string::npos);
    }
    EXPECT_EQ(dir.Read("victim"), "precious\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
    std::error_code ec;
    // Only victim and the two names, now regular files, remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path(), ec), {}), 3);
}
