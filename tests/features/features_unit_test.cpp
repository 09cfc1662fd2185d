// LLDP identifiers as text, by subtype and address family, never beyond the
// value or the text's bound; the boot records' checksum.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tval_bios.h"
#include "tval_cee.h"

namespace {

tva_cee_lldp_str_t Id(uint8_t sub_type, const std::vector<uint8_t> &value, int len = -1)
{
    tva_cee_lldp_str_t s;
    memset(&s, 0, sizeof s);
    s.sub_type = sub_type;
    memcpy(s.value, value.data(), std::min(value.size(), sizeof s.value));
    s.len = static_cast<uint8_t>(len < 0 ? value.size() : static_cast<size_t>(len));
    return s;
}

std::string Chassis(const tva_cee_lldp_str_t &s)
{
    char buf[TVAL_LLDP_ID_LEN + 1];
    tval_dcb_get_chassis_id(&s, buf, sizeof buf);
    return buf;
}

std::string Port(const tva_cee_lldp_str_t &s)
{
    char buf[TVAL_LLDP_ID_LEN + 1];
    tval_dcb_get_port_id(&s, buf, sizeof buf);
    return buf;
}

struct IdCase {
    const char *what;
    bool chassis;
    tva_cee_lldp_str_t id;
    std::string text;
};

TEST(LldpId, Forms)
{
    const std::vector<uint8_t> mac = {0x00, 0x05, 0x33, 0xab, 0x0c, 0xff};
    const IdCase cases[] = {
        {"chassis MAC", true, Id(4, mac), "00:05:33:ab:0c:ff"},
        {"chassis IPv4", true, Id(5, {1, 192, 168, 10, 1}), "192:168:10:1"},
        {"chassis IPv6", true, Id(5, {2, 0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0a, 0x01}),
         "fe80:00:00:00:00:00:00:a1"},
        {"chassis other family", true, Id(5, {6, 0x0a, 0x0b, 0x0c}), "0a:0b:0c"},
        {"chassis text", true, Id(7, {'s', 'w', '1'}), "sw1"},
        {"chassis empty", true, Id(4, mac, 0), ""},
        {"port MAC", false, Id(3, mac), "00:05:33:ab:0c:ff"},
        {"port IPv4", false, Id(4, {10, 0, 1, 2}), "10:0:1:2"},
        {"port text", false, Id(5, {'T', 'e', ' ', '0', '/', '1'}), "Te 0/1"},
        {"port text shorter than its length", false, Id(5, {'a', 'b', 0, 'c'}, 4), "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.chassis ? Chassis(c.id) : Port(c.id), c.text) << c.what;
}

// A length of up to 255 over a 128-byte value: only the value is read and
// the text stops at its bound, also for the byte-by-byte family form.
TEST(LldpId, LengthBeyondTheValue)
{
    const std::vector<uint8_t> full(128, 'x');
    EXPECT_EQ(Chassis(Id(7, full, 255)), std::string(TVAL_LLDP_ID_LEN, 'x'));
    EXPECT_EQ(Port(Id(5, full, 255)), std::string(TVAL_LLDP_ID_LEN, 'x'));
    std::vector<uint8_t> other(128, 0xab);
    other[0] = 9;
    const std::string hex = Chassis(Id(5, other, 255));
    EXPECT_EQ(hex.size(), static_cast<size_t>(TVAL_LLDP_ID_LEN));
    EXPECT_EQ(hex.substr(0, 6), "ab:ab:");
    char small[5] = "junk";
    tval_dcb_get_port_id(nullptr, small, sizeof small);
    EXPECT_STREQ(small, "");
    const tva_cee_lldp_str_t t = Id(5, full);
    tval_dcb_get_port_id(&t, small, sizeof small);
    EXPECT_STREQ(small, "xxxx");
}

TEST(BootChecksum, ExclusiveOrOfTheWords)
{
    const uint8_t rec[8] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0a, 0x00};
    EXPECT_EQ(tva_checksum_u16(rec, sizeof rec), 0x000a);
    tva_ethboot_cfg_t cfg = {1, 0, 0, 1, 0, 10};
    cfg.chksum = tva_checksum_u16(&cfg, sizeof cfg);
    // a record holding its checksum sums to zero, as the adapter checks it
    EXPECT_EQ(tva_checksum_u16(&cfg, sizeof cfg), 0);
    EXPECT_EQ(cfg.chksum, 0x000a);
}

} // namespace
