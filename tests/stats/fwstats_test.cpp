/* The firmware statistics through the library and the emulated host. Runs
 * inside `tvasim run --scenario fwstats.json` (see CMakeLists.txt), where the
 * host sets every counter by name, counter n of the record to n while the
 * link is down: printed through the descriptor tables, the counters must
 * come out as 1, 2, 3 ... so that a table entry at a wrong offset shows. */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tval_adapter.h"
#include "tval_port.h"
#include "tval_stats.h"

namespace {

class FwStats : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_GT(tval_adapter_scan(), 0); }
    static void TearDownTestSuite() { tval_adapter_free(); }

    static tval_t *Function(const char *pci)
    {
        for (tval_t *r = tval_ioc_get_list(); r; r = r->next)
            if (strcmp(r->ioc_hwpath, pci) == 0)
                return r;
        ADD_FAILURE() << "no function " << pci;
        return nullptr;
    }

    /* The counters as the printer shows them, in its order. */
    static std::vector<unsigned long long> Printed(const tval_stats_t *table, const tva_fw_stats_t &s,
                                                   const char *filter)
    {
        testing::internal::CaptureStdout();
        tval_print_stats(table, &s, 0, filter);
        fflush(stdout);
        std::istringstream out(testing::internal::GetCapturedStdout());
        std::vector<unsigned long long> v;
        for (std::string line; std::getline(out, line);) {
            size_t colon = line.rfind(" : ");
            EXPECT_TRUE(line[0] == '\t' && colon != std::string::npos) << line;
            if (colon != std::string::npos)
                v.push_back(std::stoull(line.substr(colon + 3)));
        }
        return v;
    }
};

TEST_F(FwStats, EveryCounterAtItsField)
{
    struct Case {
        const char *pci;
        const char *filter; /* the member of the port union */
        size_t counters;
    };
    /* 221 counters with the FC port member, 187 with the FCoE one */
    const Case cases[] = {{"0000:0a:00.0", "fc_uport", 221}, {"0000:0b:00.0", "fcoe_port", 187}};
    for (const Case &c : cases) {
        tval_t *ioc = Function(c.pci);
        ASSERT_NE(ioc, nullptr);
        tva_fw_stats_t s;
        const tval_stats_t *desc = nullptr;
        ASSERT_EQ(tval_ioc_get_fwstats(ioc, &desc, &s), TVA_STATUS_OK) << c.pci;
        ASSERT_EQ(desc, &tval_tva_fw_stats);
        std::vector<unsigned long long> v = Printed(desc, s, c.filter);
        ASSERT_EQ(v.size(), c.counters) << c.pci;
        for (size_t i = 0; i < v.size(); i++)
            ASSERT_EQ(v[i], i + 1) << c.pci << ": counter " << i + 1 << " printed out of place";
    }
}

TEST_F(FwStats, ResetZeroesThem)
{
    tval_t *ioc = Function("0000:0a:00.0");
    ASSERT_NE(ioc, nullptr);
    ASSERT_EQ(tval_ioc_reset_fwstats(ioc), TVA_STATUS_OK);
    tva_fw_stats_t s;
    const tval_stats_t *desc = nullptr;
    ASSERT_EQ(tval_ioc_get_fwstats(ioc, &desc, &s), TVA_STATUS_OK);
    for (unsigned long long v : Printed(desc, s, nullptr))
        EXPECT_EQ(v, 0u);
}

/* Counters move while the link is up, at the rate of the port's traffic:
 * the FCoE port's scenario sets that rate to 0, which holds its firmware
 * and port statistics still. */
TEST_F(FwStats, GrowWhileTheLinkIsUpAtTheTrafficRate)
{
    struct Case {
        const char *pci;
        const char *filter;
        bool grows;
    };
    const Case cases[] = {{"0000:0a:00.1", "fc_uport", true}, {"0000:0b:00.1", "fcoe_port", false}};
    struct Read {
        tva_fw_stats_t fw;
        tva_port_stats_t port;
    } before[2], after[2];
    const tval_stats_t *desc = nullptr;
    auto read = [&](Read *r) {
        for (size_t k = 0; k < 2; k++) {
            tval_t *ioc = Function(cases[k].pci);
            ASSERT_NE(ioc, nullptr);
            const tval_stats_t *port_desc = nullptr;
            ASSERT_EQ(tval_ioc_get_fwstats(ioc, &desc, &r[k].fw), TVA_STATUS_OK) << cases[k].pci;
            ASSERT_EQ(tval_port_get_stats(ioc, &port_desc, &r[k].port), TVA_STATUS_OK) << cases[k].pci;
        }
    };
    read(before);
    usleep(1200 * 1000);
    read(after);
    for (size_t k = 0; k < 2; k++) {
        const Case &c = cases[k];
        std::vector<unsigned long long> a = Printed(desc, before[k].fw, c.filter),
                                        b = Printed(desc, after[k].fw, c.filter);
        ASSERT_EQ(a.size(), b.size());
        size_t grew = 0;
        for (size_t i = 0; i < a.size(); i++) {
            EXPECT_GE(b[i], a[i]) << c.pci << ": counter " << i + 1 << " went back";
            if (!c.grows) {
                EXPECT_EQ(b[i], i + 1) << c.pci << ": counter " << i + 1 << " moved at rate 0";
            }
            grew += b[i] > a[i];
        }
        uint64_t frames_a = k == 0 ? before[k].port.fc.tx_frames : before[k].port.eth.tx_packets;
        uint64_t frames_b = k == 0 ? after[k].port.fc.tx_frames : after[k].port.eth.tx_packets;
        if (c.grows) {
            EXPECT_GT(grew, a.size() / 2) << c.pci;
            EXPECT_GT(frames_b, frames_a) << c.pci;
        } else {
            EXPECT_EQ(frames_b, frames_a) << c.pci;
        }
    }
}

/* The table and the counters are handed back only when the driver said 0
 * (the host fails every request of the third function). */
TEST_F(FwStats, NothingOnFailure)
{
    tval_t *ioc = Function("0000:0a:00.2");
    ASSERT_NE(ioc, nullptr);
    tva_fw_stats_t s;
    std::memset(&s, 0xa5, sizeof s);
    const tval_stats_t *desc = &tval_tva_phy_stats;
    EXPECT_EQ(tval_ioc_get_fwstats(ioc, &desc, &s), TVA_STATUS_FAILED);
    EXPECT_EQ(desc, &tval_tva_phy_stats);
    for (size_t i = 0; i < sizeof s; i++)
        ASSERT_EQ(reinterpret_cast<const uint8_t *>(&s)[i], 0xa5) << "byte " << i;
    EXPECT_EQ(tval_ioc_get_fwstats(ioc, nullptr, &s), TVA_STATUS_EINVAL);
    EXPECT_EQ(tval_ioc_get_fwstats(ioc, &desc, nullptr), TVA_STATUS_EINVAL);
}

TEST_F(FwStats, PortStatisticsHandTheirTable)
{
    tval_t *ioc = Function("0000:0a:00.1");
    ASSERT_NE(ioc, nullptr);
    tva_port_stats_t s;
    const tval_stats_t *desc = nullptr;
    ASSERT_EQ(tval_port_get_stats(ioc, &desc, &s), TVA_STATUS_OK);
    EXPECT_EQ(desc, &tval_tva_port_stats);
}

/* The FCoE counters belong to an FCoE function and have their own reset:
 * the link up the port came up with is counted until then. */
TEST_F(FwStats, FcoeStatisticsAndTheirOwnReset)
{
    tval_t *fcoe = Function("0000:0b:00.1");
    ASSERT_NE(fcoe, nullptr);
    tva_fcport_stats_t s;
    const tval_stats_t *desc = nullptr;
    ASSERT_EQ(tval_fcoe_get_stats(fcoe, &desc, &s), TVA_STATUS_OK);
    EXPECT_EQ(desc, &tval_tva_fcport_stats);
    EXPECT_EQ(s.fcoe.cee_linkups, 1u);
    EXPECT_EQ(s.fcoe.fip_linkups, 1u);

    ASSERT_EQ(tval_fcoe_reset_stats(fcoe), TVA_STATUS_OK);
    ASSERT_EQ(tval_fcoe_get_stats(fcoe, &desc, &s), TVA_STATUS_OK);
    EXPECT_EQ(s.fcoe.cee_linkups, 0u);
    EXPECT_EQ(s.fcoe.fip_linkups, 0u);

    /* An FC function has none: nothing is handed back. */
    tval_t *fc = Function("0000:0a:00.1");
    ASSERT_NE(fc, nullptr);
    desc = &tval_tva_phy_stats;
    EXPECT_EQ(tval_fcoe_get_stats(fc, &desc, &s), TVA_STATUS_CMD_NOTSUPP);
    EXPECT_EQ(desc, &tval_tva_phy_stats);
    EXPECT_EQ(tval_fcoe_get_stats(fcoe, nullptr, &s), TVA_STATUS_EINVAL);
    EXPECT_EQ(tval_fcoe_get_stats(fcoe, &desc, nullptr), TVA_STATUS_EINVAL);
}

} // namespace
