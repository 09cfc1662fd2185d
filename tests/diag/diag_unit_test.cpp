// The diagnostics library's pure parts: FC frame headers, reject texts, the
// path of a trace route answer, temperature and SFP conversions, and the
// LUN count of a REPORT LUNS answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tval_diag.h"
#include "tval_fcdiag.h"

namespace {

// Copies n bytes into a vector, so that EXPECT_EQ can compare a whole header at once and print
// every byte when they differ.
std::vector<uint8_t> Bytes(const uint8_t *p, size_t n)
{
    return std::vector<uint8_t>(p, p + n);
}

// Writes v most significant byte first, whatever the host's order: 0x01020304 becomes 01 02 03 04.
// The trace route answer, the LUN list and the receive power coefficients below are all laid out
// this way.
void PutBe32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

TEST(FcFrames, HeadersCarryTheAddressesInWireOrder)
{
    uint8_t h[TVA_FCHS_SIZE];
    // Filling with 0xee first means any byte the builder leaves unwritten fails the comparison,
    // instead of passing as a zero.
    std::memset(h, 0xee, sizeof h);
    // The expected bytes hold the destination in bytes 1 to 3 and the source 0x010203 in bytes 5
    // to 7, most significant byte first.
    tval_gs_req_fchdr_build(h, TVAL_FC_MGMT_SERVER, 0x010203);
    EXPECT_EQ(Bytes(h, sizeof h), (std::vector<uint8_t>{0x02, 0xff, 0xff, 0xfa, 0x00, 0x01, 0x02, 0x03,
                                                        0x20, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                        0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00}));
    // The ELS header differs from the GS one only in byte 0 (0x22, not 0x02), byte 8 (0x01, not
    // 0x20) and the destination.
    tval_els_req_fchdr_build(h, TVAL_FC_FABRIC_CTLR, 0x0a0b0c);
    EXPECT_EQ(Bytes(h, sizeof h), (std::vector<uint8_t>{0x22, 0xff, 0xff, 0xfd, 0x00, 0x0a, 0x0b, 0x0c,
                                                        0x01, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                        0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00}));

    uint8_t ct[TVAL_CT_HDR_LEN];
    std::memset(ct, 0xee, sizeof ct);
    tval_gs_req_cthdr_build(ct, 0xfa, 0x01, 0x0401);
    EXPECT_EQ(Bytes(ct, sizeof ct), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00, 0xfa, 0x01, 0x00, 0x00, 0x04,
                                                          0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));

    // a pid as the attributes hold it: its first byte in memory leads
    const uint8_t pid_bytes[4] = {0x01, 0x02, 0x03, 0x00};
    // Copying from bytes keeps the test independent of host byte order: memory bytes 01 02 03 must
    // give the address 0x010203.
    uint32_t pid;
    std::memcpy(&pid, pid_bytes, 4);
    EXPECT_EQ(tval_pid_to_fcaddr(pid), 0x010203u);
}

// Each function fills the caller's buffer and returns OK, even for codes it doesn't know. The
// fallback texts differ by function: 2 gives "Unknown reason code (2)", 11 gives "Unknown Reason
// Code : 0xb", and codes from 240 up give the vendor text.
TEST(FcFrames, RejectTexts)
{
    using Fn = int (*)(uint32_t, char *);
    struct Case {
        Fn fn;
        uint32_t code;
        const char *text;
    } cases[] = {
        {tval_ls_rjt_reason, 0x09, "Unable to perform command request"},
        {tval_ls_rjt_reason, 0x0b, "Command not supported"},
        {tval_ls_rjt_reason, 0x02, "Unknown reason code (2)"},
        {tval_ls_rjt_reason_expl, 0, "No additional Info"},
        {tval_ls_rjt_reason_expl, 19, "Associator header requrired"},
        {tval_ls_rjt_reason_expl, 45, "Invalid payload length"},
        {tval_ls_rjt_reason_expl, 0x19, "Command already in progress"},
        {tval_ls_rjt_reason_expl, 46, "Unknown reason expl (46)"},
        {tval_fcct_rjt_reason, 9, "Unable to perform command request"},
        {tval_fcct_rjt_reason, 255, "Vendor Specific"},
        {tval_fcct_rjt_reason, 6, "Unknown Reason Code"},
        {tval_fcct_rjt_reason_expl, 6, "Initial Process Associator not registered"},
        {tval_fcct_rjt_reason_expl, 22, "No device attached"},
        {tval_fcct_rjt_reason_expl, 0xf5, "Unknown Explanation"},
        {tval_ftrc_strc_rjt_reason_expl, 0, "Command Completed Successfully"},
        {tval_ftrc_strc_rjt_reason_expl, 10, "Fabric Build in progress"},
        {tval_ftrc_strc_rjt_reason_expl, 11, "Unknown Reason Code : 0xb"},
        {tval_ftrc_strc_rjt_reason_expl, 239, "Unknown Reason Code : 0xef"},
        {tval_ftrc_strc_rjt_reason_expl, 240, "Vendor Specific Error : 0xf0"},
        {tval_ftrc_strc_rjt_reason_expl, 0xffffffff, "Vendor Specific Error : 0xffffffff"},
    };
    for (const Case &c : cases) {
        char text[TVAL_RJT_TEXT_LEN];
        // Prefilling with 'x' makes a missing terminator fail EXPECT_STREQ.
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(c.fn(c.code, text), TVA_STATUS_OK);
        EXPECT_STREQ(text, c.text) << c.code;
    }
}

// A trace route answer: 48 bytes of header, then 36 bytes per entry.
class TracePath : public ::testing::Test {
protected:
    uint8_t rsp[TVAL_FCTRACE_RSP_LEN] = {};

    // Reason at offset 40 and entry count at offset 44, both big-endian. These are the two header
    // fields the parser reads.
    void Claim(uint32_t reason, uint32_t entries)
    {
        PutBe32(&rsp[40], reason);
        PutBe32(&rsp[44], entries);
    }
    // Entry i starts at 48 + 36 * i: an 8-byte WWN, the domain at +8, the in port at +20 and the
    // out port at +32. wwn_last tells entries apart.
    void Entry(int i, uint8_t wwn_last, uint32_t domain, uint32_t in, uint32_t out)
    {
        uint8_t *e = &rsp[48 + 36 * i];
        const uint8_t wwn[8] = {0x10, 0, 0, 0x05, 0x33, 0xa1, 0, wwn_last};
        std::memcpy(e, wwn, 8);
        PutBe32(e + 8, domain);
        PutBe32(e + 20, in);
        PutBe32(e + 32, out);
    }
};

TEST_F(TracePath, ReadsTheEntriesTheAnswerCarries)
{
    Claim(0, 2);
    Entry(0, 1, 1, 4, 0);
    Entry(1, 3, 3, 0, 7);
    tval_fctrace_hop_t hops[TVAL_FCTRACE_MAX_HOPS];
    // reason starts at 99, so a parser that never writes it fails the zero check. n carries the
    // caller's room in and the hop count out.
    uint32_t reason = 99, n = TVAL_FCTRACE_MAX_HOPS;
    // 48 + 2 * 36 = 120 bytes: the header and exactly the two entries.
    ASSERT_EQ(tval_fcdiag_fctrace_path(rsp, 48 + 2 * 36, &reason, hops, &n), TVA_STATUS_OK);
    EXPECT_EQ(reason, 0u);
    ASSERT_EQ(n, 2u);
    uint8_t w[8];
    // The WWN is compared byte by byte, so the test doesn't depend on the integer order of sw_wwn.
    std::memcpy(w, &hops[1].sw_wwn, 8);
    EXPECT_EQ(w[7], 3);
    EXPECT_EQ(hops[1].domain, 3u);
    EXPECT_EQ(hops[1].in_port, 0u);
    EXPECT_EQ(hops[1].out_port, 7u);
    EXPECT_EQ(hops[0].in_port, 4u);
}

// The count is the least of three things: the claimed entries, the whole entries the length holds,
// and the caller's room. For 48 + 3 * 36 + 35 bytes, (143 + 35 - 35 ... ) the 143 bytes past the
// header hold 143 / 36 = 3 whole entries.
TEST_F(TracePath, NeverWalksPastTheAnswer)
{
    struct Case {
        uint32_t claimed, len, room, want;
    } cases[] = {
        {200, TVAL_FCTRACE_RSP_LEN, TVAL_FCTRACE_MAX_HOPS, 27}, // a full buffer holds 27
        {200, 48 + 3 * 36, TVAL_FCTRACE_MAX_HOPS, 3},          // claims more than it sent
        {200, 48 + 3 * 36 + 35, TVAL_FCTRACE_MAX_HOPS, 3},     // a partial entry is not one
        {0xffffffff, 48, TVAL_FCTRACE_MAX_HOPS, 0},
        {0, TVAL_FCTRACE_RSP_LEN, TVAL_FCTRACE_MAX_HOPS, 0},
        {10, TVAL_FCTRACE_RSP_LEN, 4, 4},                      // the caller's room
    };
    for (const Case &c : cases) {
        Claim(0, c.claimed);
        tval_fctrace_hop_t hops[TVAL_FCTRACE_MAX_HOPS];
        uint32_t reason, n = c.room;
        ASSERT_EQ(tval_fcdiag_fctrace_path(rsp, c.len, &reason, hops, &n), TVA_STATUS_OK);
        EXPECT_EQ(n, c.want) << c.claimed << " claimed in " << c.len << " bytes";
    }
    uint32_t reason, n = TVAL_FCTRACE_MAX_HOPS;
    tval_fctrace_hop_t hops[TVAL_FCTRACE_MAX_HOPS];
    // 47 bytes is shorter than the 48-byte header. The call fails with EPROTOCOL and still sets n
    // to 0.
    EXPECT_EQ(tval_fcdiag_fctrace_path(rsp, 47, &reason, hops, &n), TVA_STATUS_EPROTOCOL);
    EXPECT_EQ(n, 0u);
}

// The device id picks the formula: quadratic for 0x21 and 0x14, linear for 0x13 and 0x17. Only the
// low 10 bits of the raw reading count.
TEST(Temperature, Conversions)
{
    struct Case {
        uint16_t device, raw;
        double want;
    } cases[] = {
        {0x22, 400, 30.74},
        {0x22, 400 | 0xfc00, 30.74}, // bits above the 10-bit reading are not the sensor's
        {0x21, 420, -0.000253 * 420 * 420 + 0.965671 * 420 - 315.850429},
        {0x14, 0, -315.850429},
        {0x13, 557, 0.2196 * 557 - 77.209},
        {0x17, 1023, 0.2196 * 1023 - 77.209},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(tval_diag_junction_temp(c.device, c.raw), c.want, 1e-9) << std::hex << c.device;
    char buf[32];
    // Printed with "%-f", the value must show as 30.740000.
    std::snprintf(buf, sizeof buf, "%-f", tval_diag_junction_temp(0x22, 400));
    EXPECT_STREQ(buf, "30.740000");

    // The board reading is signed, in 1/256 degree units: 11520 / 256 = 45.0, and -1408 / 256 =
    // -5.5.
    EXPECT_EQ(tval_diag_board_temp(45 * 256), 45.0);
    EXPECT_EQ(tval_diag_board_temp(static_cast<uint16_t>(-1408)), -5.5); // signed, half degrees
    // 0x2d7f is 45 * 256 + 127. 127/256 is less than half a degree, so the result stays 45.0.
    EXPECT_EQ(tval_diag_board_temp(0x2d7f), 45.0);                       // below the half degree
}

// The readings of an SFP's diagnostic page, with its calibration constants.
class SfpReadings : public ::testing::Test {
protected:
    // Starts zeroed, so every calibration constant is zero unless a test sets it.
    sfp_mem_t m = {};

    // The five readings go into diag_ext.diag big-endian, two bytes each, in the order
    // temperature, voltage, current, tx power, rx power.
    void Readings(uint16_t temp, uint16_t volt, uint16_t curr, uint16_t tx, uint16_t rx)
    {
        const uint16_t v[5] = {temp, volt, curr, tx, rx};
        for (int i = 0; i < 5; i++) {
            m.diag_ext.diag[2 * i] = uint8_t(v[i] >> 8);
            m.diag_ext.diag[2 * i + 1] = uint8_t(v[i]);
        }
    }
    // An unsigned slope with 8 fractional bits, then a signed offset, both big-endian. 0x0110 is 1
    // + 16/256 = 1.0625.
    static void Cal(uint8_t c[4], uint16_t slope, int16_t offset)
    {
        c[0] = uint8_t(slope >> 8);
        c[1] = uint8_t(slope);
        c[2] = uint8_t(uint16_t(offset) >> 8);
        c[3] = uint8_t(offset);
    }
    // The float's bits are stored big-endian, highest power first: power 4 at offset 0, power 0 at
    // offset 16.
    void RxCoefficient(int power, float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        PutBe32(&m.diag_base.rx_pwr[4 * (4 - power)], bits);
    }
};

TEST_F(SfpReadings, InternalCalibration)
{
    // 0xfe80 gives -2 + 128/256 = -1.5 degrees. The voltage 33111 is in 100 µV steps, so 3.3111 V.
    // The current 3900 is in 2 µA steps, so 7.8 mA. The tx power 7309 is 730.9 µW, giving 0.730.
    Readings(0xfe80, 33111, 3900, 7309, 5609);
    tval_sfp_readings_t r;
    tval_sfp_internal_readings(&m, &r);
    EXPECT_DOUBLE_EQ(r.temp, -1.5); // whole degrees below zero, then the fraction up
    EXPECT_NEAR(r.volt, 3.3111, 1e-6);
    EXPECT_NEAR(r.curr, 7.8, 1e-6);
    EXPECT_NEAR(r.tx_power, 0.730, 1e-6); // tenths of a microwatt cut to microwatts
    EXPECT_NEAR(r.rx_power, 0.560, 1e-6);
}

TEST_F(SfpReadings, ExternalCalibration)
{
    Readings(0x2800, 32768, 3200, 5000, 4000);
    // 40 * 256 * 1.0625 - 256 = 10624, and 10624 / 256 = 41.5 degrees. The voltage is 32768 + 100
    // = 32868, so 3.2868 V. The current is 3200 * 2 * 2 µA = 12.8 mA. The tx power is 5000 * 1.5 =
    // 7500 tenths of a µW, so 0.75.
    Cal(m.diag_base.temp, 0x0110, -256); // x 1.0625, -1 degree
    Cal(m.diag_base.volt, 0x0100, 100);  // + 10 mV
    Cal(m.diag_base.tx_i, 0x0200, 0);    // x 2
    Cal(m.diag_base.tx_pwr, 0x0180, 0);  // x 1.5
    RxCoefficient(1, 0.5f);
    RxCoefficient(0, 10.0f);
    tval_sfp_readings_t r;
    tval_sfp_external_readings(&m, &r);
    EXPECT_DOUBLE_EQ(r.temp, 41.5);
    EXPECT_NEAR(r.volt, 3.2868, 1e-9);
    EXPECT_NEAR(r.curr, 12.8, 1e-9);
    EXPECT_NEAR(r.tx_power, 0.75, 1e-9);
    EXPECT_NEAR(r.rx_power, 0.201, 1e-9);

    // the receive power's polynomial in full: 1e-6 x^2 + 0.5 x + 10
    RxCoefficient(2, 1e-6f);
    tval_sfp_external_readings(&m, &r);
    // 16 + 2000 + 10 = 2026 tenths of a µW, which gives 0.2026.
    EXPECT_NEAR(r.rx_power, (1e-6 * 4000.0 * 4000.0 + 0.5 * 4000 + 10) / 10000.0, 1e-6);
}

// A big-endian list length sits at offset 0, then 8 bytes per LUN from offset 8. The count is
// min(claimed, alloc - 8) / 8 whole entries: 808 / 8 = 101, and 23 / 8 = 2.
TEST(ScsiLists, LunCountStaysInTheBuffer)
{
    struct Case {
        uint32_t claimed, alloc, want;
    } cases[] = {
        {24, 816, 3},
        {0, 816, 0},
        {808, 816, 101},
        {816, 816, 101},         // a longer list than the buffer holds
        {0xfffffff8, 816, 101},  // length + 8 wraps in 32 bits
        {2400, 2408, 300},
        {23, 816, 2},            // a partial entry is not one
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> list(c.alloc, 0);
        PutBe32(list.data(), c.claimed);
        EXPECT_EQ(tval_scsi_lun_count(list.data(), c.alloc), c.want) << c.claimed;
    }
    // A null list and a buffer smaller than the 8-byte header both count 0.
    EXPECT_EQ(tval_scsi_lun_count(nullptr, 816), 0u);
    const uint8_t tiny[4] = {0, 0, 0, 8};
    EXPECT_EQ(tval_scsi_lun_count(tiny, 4), 0u);
}

// For the fixed format (0x70, also with the valid bit, 0xf0), ASC and ASCQ are bytes 12 and 13.
// For 0x72 they are bytes 2 and 3. Short, empty or unknown data yields 0 and 0.
TEST(ScsiLists, SenseCodes)
{
    struct Case {
        std::vector<uint8_t> sense;
        uint8_t asc, ascq;
    } cases[] = {
        {{0x70, 0, 0x05, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x25, 0x00}, 0x25, 0x00},
        {{0xf0, 0, 0x05, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x24, 0x01}, 0x24, 0x01}, // valid bit set
        {{0x72, 0x05, 0x20, 0x00}, 0x20, 0x00},
        {{0x70, 0, 0x05, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x25}, 0, 0}, // cut short
        {{}, 0, 0},
        {{0x7f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x22}, 0, 0}, // not sense data
    };
    for (const Case &c : cases) {
        // 0xee shows whether the function clears both outputs when it finds no code.
        uint8_t asc = 0xee, ascq = 0xee;
        tval_scsi_sense_code(c.sense.data(), static_cast<uint32_t>(c.sense.size()), &asc, &ascq);
        EXPECT_EQ(asc, c.asc);
        EXPECT_EQ(ascq, c.ascq);
    }
}
