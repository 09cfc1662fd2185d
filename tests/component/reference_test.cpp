/*
 * Tests CReference::LoadReference, which reads reference.xml from the working directory into a
 * list of CRefDevice entries and the CDATA app paths. A table of catalogue texts fixes how the
 * element walk treats layout, letter case, duplicates, repeated devices elements and the root
 * name. Other tests cover every device field, parse failures, entity declarations, a 16 MiB size
 * limit, special files and reloading into the same object.
 */
#include "reference.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <vector>

namespace {

// What a test expects of one loaded device.
struct Dev {
    std::wstring id;
    std::wstring bios;
    // In the cases, the state is 2 when no bios element was read, and 0 once an empty or
    // value-less bios was read, even if a later bios sets a value.
    int biosState;
    std::wstring model = L"";
};

struct CatalogueCase {
    const char *name;
    std::string xml;
    std::vector<Dev> devices;
    // Stays empty unless the catalogue has a discovery_app_path whose only content is a CDATA
    // section.
    std::wstring discoveryPath = L"";
};

// Has an XML comment, CDATA paths, and a second device listing bios before device_id, so field
// order inside a device does not matter.
const char *const Pretty = R"(<?xml version="1.0"?>
<qvdeploy_fchba_reference>
  <!-- catalogue -->
  <discovery_app_path><![CDATA[./fccomp /d]]></discovery_app_path>
  <installer_app_path><![CDATA[./fccomp]]></installer_app_path>
  <devices>
    <device>
      <type value="FC HBA"/>
      <device_id value="1657.0013.1657.0014"/>
      <model value="Telvarn-M11"/>
      <firmware value="2.1"/>
      <bios value="3.0.3.0"/>
      <boot value="b"/>
      <duration value="120"/>
    </device>
    <device>
      <bios value=""/>
      <device_id value="1657.0017.1657.0018"/>
    </device>
  </devices>
</qvdeploy_fchba_reference>
)";

std::vector<Dev> PrettyDevices()
{
    return {{L"1657.0013.1657.0014", L"3.0.3.0", 2, L"Telvarn-M11"}, {L"1657.0017.1657.0018", L"", 0}};
}

// The same catalogue without any whitespace between elements.
std::string OneLine(std::string s)
{
    // Drops newlines and spaces outside tags only while the output is empty or ends in '>': in
    // ">\n  <type" all three are dropped, but the space in "./fccomp /d" follows 'p' and stays.
    std::string out;
    bool inTag = false;
    for (size_t i = 0; i < s.size(); i++) {
        char c = s[i];
        if (c == '<')
            inTag = true;
        if (c == '>')
            inTag = false;
        if (!inTag && (c == '\n' || c == ' ') && (out.empty() || out.back() == '>'))
            continue;
        out.push_back(c);
    }
    return out;
}

std::string Doc(const std::string &body)
{
    return "<?xml version=\"1.0\"?><qvdeploy_fchba_reference>" + body + "</qvdeploy_fchba_reference>";
}

std::string Device(const std::string &inner)
{
    return "<device>" + inner + "</device>";
}

std::vector<CatalogueCase> Cases()
{
    // Element names match only in exact lower case, values come only from the value attribute,
    // repeated device or devices elements add in document order, and a root of another name yields
    // no device while a devices root is read.
    return {
        {"pretty printed", Pretty, PrettyDevices(), L"./fccomp /d"},
        {"one line", OneLine(Pretty), PrettyDevices(), L"./fccomp /d"},
        {"devices first child of the root",
         Doc("<devices>" + Device("<device_id value=\"a\"/>") + "</devices>"), {{L"a", L"", 2}}},
        {"element names in another case are ignored",
         Doc("<Devices>" + Device("<device_id value=\"x\"/>") + "</Devices><devices>" +
             Device("<Device_Id value=\"y\"/><BIOS value=\"\"/>") + "<DEVICE/></devices>"),
         {{L"", L"", 2}}},
        {"value in content instead of attribute", Doc("<devices>" + Device("<device_id>1234.5678.9abc.def0</device_id>") + "</devices>"),
         {{L"", L"", 2}}},
        {"duplicate devices keep document order",
         Doc("<devices>" + Device("<device_id value=\"d\"/><model value=\"first\"/>") +
             Device("<device_id value=\"d\"/><model value=\"second\"/>") + "</devices>"),
         {{L"d", L"", 2, L"first"}, {L"d", L"", 2, L"second"}}},
        {"two devices elements are appended",
         Doc("<devices>" + Device("<device_id value=\"1\"/>") + "</devices><other/><devices>" +
             Device("<device_id value=\"2\"/>") + "</devices>"),
         {{L"1", L"", 2}, {L"2", L"", 2}}},
        {"later duplicate element overwrites, empty bios clears the state",
         Doc("<devices>" + Device("<bios value=\"\"/><bios value=\"4.0\"/>") + "</devices>"), {{L"", L"4.0", 0}}},
        {"bios without value attribute is empty", Doc("<devices>" + Device("<bios/>") + "</devices>"), {{L"", L"", 0}}},
        {"root with another name", "<catalogue><devices>" + Device("<device_id value=\"z\"/>") + "</devices></catalogue>", {}},
        {"devices as the root element", "<devices>" + Device("<device_id value=\"r\"/>") + "</devices>", {{L"r", L"", 2}}},
        {"plain text path stays empty", Doc("<discovery_app_path>./fccomp</discovery_app_path>"), {}},
        {"whitespace before the CDATA section", Doc("<discovery_app_path> <![CDATA[x]]></discovery_app_path>"), {}},
        {"escaped attribute values", Doc("<devices>" + Device("<model value=\"A&amp;B &quot;x&quot;\"/>") + "</devices>"),
         {{L"", L"", 2, L"A&B \"x\""}}},
        {"no devices at all", Doc(""), {}},
    };
}

} // namespace

TEST(ReferenceCatalogue, LoadsDocumentsAsTheWalkReadsThem)
{
    for (const CatalogueCase &c : Cases()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // LoadReference takes no path, so the file written here is the one it reads; each case
        // gets a fresh directory and object.
        dir.Write("reference.xml", c.xml);
        CReference ref;
        ASSERT_TRUE(ref.LoadReference());
        EXPECT_EQ(ref.DiscoveryAppPath(), c.discoveryPath);
        ASSERT_EQ(ref.DeviceCount(), c.devices.size());
        for (size_t i = 0; i < c.devices.size(); i++) {
            EXPECT_EQ(ref.Device(i).deviceId, c.devices[i].id) << "device " << i;
            EXPECT_EQ(ref.Device(i).bios, c.devices[i].bios) << "device " << i;
            EXPECT_EQ(ref.Device(i).biosState, c.devices[i].biosState) << "device " << i;
            EXPECT_EQ(ref.Device(i).model, c.devices[i].model) << "device " << i;
        }
    }
}

TEST(ReferenceCatalogue, ReadsEveryDeviceField)
{
    ScratchDir dir;
    dir.Write("reference.xml", Pretty);
    CReference ref;
    ASSERT_TRUE(ref.LoadReference());
    const CRefDevice &d = ref.Device(0);
    EXPECT_EQ(d.type, L"FC HBA");
    EXPECT_EQ(d.firmware, L"2.1");
    EXPECT_EQ(d.boot, L"b");
    EXPECT_EQ(d.duration, L"120");
    EXPECT_EQ(ref.InstallerAppPath(), L"./fccomp");
}

TEST(ReferenceCatalogue, MissingOrMalformedFileFails)
{
    ScratchDir dir;
    CReference ref;
    EXPECT_FALSE(ref.LoadReference());

    // Covers an empty file, an unclosed root, mismatched tags, plain text and an unclosed devices
    // element.
    for (const char *bad : {"", "<qvdeploy_fchba_reference>", "<a></b>", "not xml at all",
                            "<qvdeploy_fchba_reference><devices></qvdeploy_fchba_reference>"}) {
        SCOPED_TRACE(bad);
        dir.Write("reference.xml", bad);
        testing::internal::CaptureStderr();  // the XML library reports the parse error there
        EXPECT_FALSE(ref.LoadReference());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ref.DeviceCount(), 0u);
    }
}

// A well-formed catalogue of exactly `size` bytes (comments of 1 KiB pad it).
std::string Padded(size_t size)
{
    std::string doc = Doc("");
    // Each comment is 4 + 1016 + 3 + 1 = 1024 bytes.
    const std::string comment = "<!--" + std::string(1024 - 8, ' ') + "-->\n";
    std::string pad;
    // Doc("") is 74 bytes; for size 2000 one comment fits (1098), a second would not (2122), so
    // 902 spaces fill the rest.
    while (doc.size() + pad.size() + comment.size() <= size)
        pad += comment;
    pad += std::string(size - doc.size() - pad.size(), ' ');
    // Padding goes after the declaration so the declaration stays at the start of the document.
    return doc.substr(0, doc.find("?>") + 2) + pad + doc.substr(doc.find("?>") + 2);
}

TEST(ReferenceCatalogue, EntitiesOversizeAndSpecialFilesAreRefused)
{
    // A declared entity (here one referenced many times) could expand a small
    // file into gigabytes; a catalogue has no use for one. Like a file over
    // 16 MiB, a FIFO or a directory, it fails as a malformed catalogue does.
    ScratchDir dir;
    CReference ref;
    const std::string uses = Doc("<devices>" + Device("<model value=\"&e;&e;&e;&e;\"/>") + "</devices>");
    // An internal entity used four times, a parameter entity, an external SYSTEM entity, and a
    // file one byte over 16 MiB.
    const std::string cases[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"" + std::string(1000, 'x') + "\">]>" +
            uses.substr(uses.find("?>") + 2),
        "<!DOCTYPE r [<!ENTITY % p \"x\">]><qvdeploy_fchba_reference/>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"/etc/passwd\">]><qvdeploy_fchba_reference/>",
        Padded((16 << 20) + 1),
    };
    for (const std::string &xml : cases) {
        SCOPED_TRACE(xml.substr(0, 60));
        dir.Write("reference.xml", xml);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ref.LoadReference());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ref.DeviceCount(), 0u);
    }
    // Exactly 16 MiB loads, and a DTD without entities is fine.
    dir.Write("reference.xml", Padded(16 << 20));
    // The same object failed just before, so this shows the limit is inclusive and that a failure
    // leaves nothing that blocks a later load.
    EXPECT_TRUE(ref.LoadReference());
    dir.Write("reference.xml", "<!DOCTYPE qvdeploy_fchba_reference [<!ELEMENT devices ANY>]>" +
                                   Doc("").substr(Doc("").find("?>") + 2));
    EXPECT_TRUE(ref.LoadReference());

    // The name is swapped for a FIFO, then a directory; the failure message is captured only to
    // keep it out of the output.
    std::filesystem::remove(dir / "reference.xml");
    ASSERT_EQ(mkfifo((dir / "reference.xml").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ref.LoadReference());
    testing::internal::GetCapturedStderr();
    std::filesystem::remove(dir / "reference.xml");
    std::filesystem::create_directory(dir / "reference.xml");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ref.LoadReference());
    testing::internal::GetCapturedStderr();
}

TEST(ReferenceCatalogue, ReloadingDoesNotDuplicateDevices)
{
    ScratchDir dir;
    dir.Write("reference.xml", Pretty);
    CReference ref;
    ASSERT_TRUE(ref.LoadReference());
    ASSERT_TRUE(ref.LoadReference());
    // Pretty holds two devices, so a second load replaces the list instead of adding to it.
    EXPECT_EQ(ref.DeviceCount(), 2u);
}
