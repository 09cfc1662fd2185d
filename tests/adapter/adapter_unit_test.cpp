// The VPD display parser on images built like the emulated adapters' (and
// broken on purpose), and the bandwidth texts of the PCI function commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tval_adapter.h"
#include "tval_vpd.h"
#include "vpd_image.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A 512-byte image on the heap, exactly as large as the adapter's, so that
// AddressSanitizer catches a read past it.
struct Image {
    std::unique_ptr<uint8_t, decltype(&free)> mem{static_cast<uint8_t *>(malloc(TVAL_VPD_IMAGE_SIZE)), &free};
    uint8_t *b = mem.get();

    explicit Image(const std::vector<tvasim::VpdKeyword> &kws, int rv_adjust = 0,
                   const std::string &product = "Telvarn-M12 HBA")
    {
        std::vector<uint8_t> v;
        std::string err;
        EXPECT_TRUE(tvasim::build_pci_vpd(product, kws, rv_adjust, v, err)) << err;
        v.resize(TVAL_VPD_IMAGE_SIZE);
        memcpy(b, v.data(), v.size());
    }
    // Offset of the "RV" checksum byte.
    int rv() const
    {
        for (int i = 134; i + 3 < TVAL_VPD_IMAGE_SIZE; i++)
            if (b[i] == 'R' && b[i + 1] == 'V' && b[i + 2] == 1)
                return i + 3;
        return -1;
    }
    // The checksum byte again after a change before it.
    void balance()
    {
        int r = rv();
        b[r] = 0;
        uint8_t sum = 0;
        for (int i = 0; i < r; i++)
            sum = (uint8_t)(sum + b[i]);
        b[r] = (uint8_t)(0 - sum);
    }
};

tvasim::VpdKeyword kw(const char *k, const std::string &data)
{
    return {k, std::vector<uint8_t>(data.begin(), data.end())};
}

const std::vector<tvasim::VpdKeyword> kStandard = {
    kw("V0", ""),         kw("PN", "TVM12-0A2B"), kw("EC", "B3"),       kw("FG", "fg"),
    kw("LC", "slot 4"),   kw("MN", "1657"),       kw("PG", "pg"),       kw("SN", "TVA0000001"),
    kw("CP", "cp"),       kw("V1", "MD:2011"),    kw("VZ", "FRU 00AB"), kw("V2", "PW:25W"),
    kw("V3", "plain"),    kw("Vx", "lower"),      kw("XX", "unknown"),
};

int Size(const uint8_t *b, int vendor, int *count = nullptr, int *oem = nullptr)
{
    int c = -1, o = -1;
    int rc = tval_vpd_get_size(b, &c, &o, vendor);
    if (count)
        *count = c;
    if (oem)
        *oem = o;
    return rc;
}

Pairs Populate(const uint8_t *b, int vendor, int capacity, int *rc = nullptr)
{
    std::vector<tval_vpd_name_value_t> pairs(capacity);
    int r = tval_vpd_populate_params(b, vendor, pairs.data(), capacity);
    if (rc)
        *rc = r;
    Pairs out;
    for (const auto &p : pairs)
        if (p.name[0] || p.value[0])
            out.emplace_back(p.name, p.value);
    return out;
}

TEST(Vpd, PairsByVendor)
{
    Image img(kStandard);
    const Pairs common = {{"Part Number", "TVM12-0A2B"}, {"EC", "B3"}, {"Fabric Geography", "fg"},
                          {"Location", "slot 4"},        {"Manufacture ID", "1657"}, {"PCI Geography", "pg"},
                          {"Serial Number", "TVA0000001"}, {"Ext Capability", "cp"}, {"MD", "2011"},
                          {"", "FRU 00AB"},              {"PW", "25W"},             {"Vendor3 Data", "plain"}};
    struct {
        int vendor;
        const char *first, *ec;
    } cases[] = {{8, "Product Desc", "EC Level"}, {16, "Product Desc", "EDC"}, {32, "Product ID", "EDC"},
                 {248, "Product Desc", "EC Level"}};
    for (const auto &c : cases) {
        int count, oem;
        ASSERT_EQ(Size(img.b, c.vendor, &count, &oem), TVA_STATUS_OK) << c.vendor;
        EXPECT_EQ(count, 13) << c.vendor; // the product, then the shown keywords
        EXPECT_EQ(oem, 0);
        Pairs want = {{c.first, "Telvarn-M12 HBA"}};
        for (auto p : common) {
            if (p.first == "EC")
                p.first = c.ec;
            want.push_back(p);
        }
        int rc;
        EXPECT_EQ(Populate(img.b, c.vendor, count, &rc), want) << c.vendor;
        EXPECT_EQ(rc, TVA_STATUS_OK);
        // one pair short of room
        Populate(img.b, c.vendor, count - 1, &rc);
        EXPECT_EQ(rc, TVA_STATUS_ENOMEM);
    }
    // a "V0" header whose first byte is set marks an OEM image
    Image oem({kw("V0", "\x01"), kw("PN", "x")});
    int count, flag;
    ASSERT_EQ(Size(oem.b, 8, &count, &flag), TVA_STATUS_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(count, 2);
}

TEST(Vpd, Checks)
{
    struct {
        const char *what;
        int vendor;
        void (*spoil)(Image &);
        int want;
    } cases[] = {
        {"vendor 7", 7, [](Image &) {}, TVA_STATUS_UNSUPP_VENDOR},
        {"vendor 1", 1, [](Image &) {}, TVA_STATUS_UNSUPP_VENDOR},
        {"no RV", 8, [](Image &i) { i.b[i.rv() - 2] = 'X'; }, TVA_STATUS_CORR_VPD_DATA},
        {"checksum", 8, [](Image &i) { i.b[i.rv()]++; }, TVA_STATUS_VPD_CHK_SUM_ERR},
        // the sum through RV is 1 and the byte after it 255: accepted
        {"sum 1 then 255", 8, [](Image &i) { i.b[i.rv()]++, i.b[i.rv() + 1] = 255; }, TVA_STATUS_OK},
        {"sum 1 then 254", 8, [](Image &i) { i.b[i.rv()]++, i.b[i.rv() + 1] = 254; }, TVA_STATUS_VPD_CHK_SUM_ERR},
        {"string tag", 8, [](Image &i) { i.b[0] = 0x83, i.balance(); }, TVA_STATUS_LR_STR_TAG_ERR},
        {"read-only tag", 8, [](Image &i) { i.b[131] = 0x91, i.balance(); }, TVA_STATUS_LR_VPDR_TAG_ERR},
    };
    for (const auto &c : cases) {
        Image img(kStandard);
        c.spoil(img);
        EXPECT_EQ(Size(img.b, c.vendor), c.want) << c.what;
    }
    // the first keyword must be the "V0" header
    Image pn({kw("PN", "TVM12"), kw("V0", "")});
    EXPECT_EQ(Size(pn.b, 8), TVA_STATUS_VPD_TVRN_HDR_ERR);
}

// The length field comes from the adapter: the walk stays inside the 512
// bytes whatever it says, and a keyword that would run past them is not
// shown.
TEST(Vpd, LengthsFromTheAdapterStayInsideTheImage)
{
    Image img({kw("V0", ""), kw("PN", "TVM12")});
    int rv = img.rv();
    img.b[132] = 0xff;
    img.b[133] = 0xff;
    img.balance();
    // fill the rest with a chain of keywords, the last running past byte 511
    int pos = rv + 1;
    while (pos + 3 + 40 <= TVAL_VPD_IMAGE_SIZE) {
        memcpy(img.b + pos, "V1\x28", 3);
        memset(img.b + pos + 3, 'a', 40);
        pos += 43;
    }
    memcpy(img.b + pos, "V2\xff", std::min(3, TVAL_VPD_IMAGE_SIZE - pos));
    int count;
    ASSERT_EQ(Size(img.b, 8, &count), TVA_STATUS_OK);
    int rc;
    Pairs got = Populate(img.b, 8, count, &rc);
    EXPECT_EQ(rc, TVA_STATUS_OK);
    EXPECT_EQ((int)got.size(), count);
    for (const auto &p : got)
        EXPECT_NE(p.first, "Vendor2 Data");

    // "RV" as the last keyword: its data byte is byte 511, there is no byte
    // after it to balance the sum
    Image end({kw("V0", "")});
    memset(end.b + 153, 0, TVAL_VPD_IMAGE_SIZE - 153);
    end.b[132] = 0xff;
    end.b[133] = 0xff;
    // two filler keywords from 153 to 507, then "RV" with its byte at 511
    end.b[153] = 'Z', end.b[154] = 'Z', end.b[155] = 252;
    end.b[408] = 'Y', end.b[409] = 'Y', end.b[410] = 97;
    memcpy(end.b + 508, "RV\x01", 3);
    uint8_t sum = 0;
    for (int i = 0; i < 511; i++)
        sum = (uint8_t)(sum + end.b[i]);
    end.b[511] = (uint8_t)(1 - sum); // one off
    EXPECT_EQ(Size(end.b, 8), TVA_STATUS_VPD_CHK_SUM_ERR);
    end.b[511] = (uint8_t)(0 - sum);
    EXPECT_EQ(Size(end.b, 8), TVA_STATUS_OK);
}

TEST(Vpd, VendorSpecificTexts)
{
    struct {
        const char *data;
        const char *name, *value;
    } cases[] = {
        {"MD:2011", "MD", "2011"},
        {"PW:", "PW", ""},
        {"FRU:00AB", "", "FRU:00AB"},              // FRU wins over the colon
        {"MDnocolon", "Vendor1 Data", "MDnocolon"}, // nothing to split
        {"a very long name that has MD in it:value", "a very long name that h", "value"},
        {"M\0D:hidden", "Vendor1 Data", "M"}, // the text ends at its NUL
    };
    for (const auto &c : cases) {
        std::string data(c.data, strlen(c.data) + (c.data[1] == '\0' ? 9 : 0));
        Image img({kw("V0", ""), kw("V1", data)});
        int rc;
        Pairs got = Populate(img.b, 8, 2, &rc);
        ASSERT_EQ(rc, TVA_STATUS_OK) << c.data;
        ASSERT_EQ(got.size(), 2u) << c.data;
        EXPECT_EQ(got[1], std::make_pair(std::string(c.name), std::string(c.value))) << c.data;
    }
    EXPECT_EQ(findcolon("MD:2011"), 3);
    EXPECT_EQ(findcolon("none"), 0);
    EXPECT_EQ(findcolon(":"), 1);
}

TEST(Bandwidth, Texts)
{
    struct {
        const char *text;
        int status, value;
    } cases[] = {
        {"2.5G", 0, 25},        {"500M", 0, 5},           {"50%", 0, 50},         {"10G", 0, 100},
        {"0", 0, 0},            {"100", 0, 1},            {"0%", 0, 0},           {"100%", 0, 100},
        {"1.25G", 233, 0},      {"150M", 233, 0},         {"11G", 233, 0},        {"101%", 233, 0},
        {"536870917G", 233, 0}, {"4294967396M", 233, 0},  {"2.G", 233, 0},        {"2.5M", 233, 0},
        {"2.5", 233, 0},        {"5.0%", 233, 0},         {"1.2.3G", 233, 0},     {"G", 233, 0},
        {"", 233, 0},           {"-5G", 233, 0},          {"5 G", 233, 0},        {"1.999G", 233, 0},
        {"1.900G", 0, 19},
    };
    for (const auto &c : cases) {
        int v = -7;
        EXPECT_EQ(tval_convert_bw(c.text, &v), c.status) << c.text;
        EXPECT_EQ(v, c.status ? -7 : c.value) << c.text;
    }
    int v;
    EXPECT_EQ(tval_convert_bw(nullptr, &v), TVA_STATUS_FAILED);
}

} // namespace
