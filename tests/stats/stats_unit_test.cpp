// The statistics printer over small fixture tables, and the whole catalogue
// of descriptor tables checked against the records they describe.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tval_itnim.h"
#include "tval_stats.h"

namespace {

// Runs the printer with stdout captured and returns its text exactly as written. The fflush pushes
// out anything the C stream still buffers, so that it lands in the capture before it is read back.
std::string Printed(const tval_stats_t *table, const void *buf, size_t base, const char *filter)
{
    testing::internal::CaptureStdout();
    tval_print_stats(table, buf, base, filter);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// ---- printer, over a small record of its own --------------------------------
//
// outer (struct): a u16 at 0, a u32 at 4, a u64 at 8, the union "u" at 16
// (members "left" and "right", struct names "fix_left_t" and "fix_right_t"),
// and "deep" at 24: a struct whose member "inner" sits at 8 in it.

const tval_stats_desc_t left_desc[] = {
    {TVAL_STRUCT, TVAL_UINT32, "left a", 0, 1, nullptr},
    {TVAL_STRUCT, TVAL_UINT32, "left b", 4, 2, nullptr},
};
// Each table gives its entry count, the struct name the filter is tested against, and its entries.
// Each entry gives the kind of record holding it, its own kind, its label, its offset, its id and,
// for nested kinds, the table it points to. The two u32 counters sit at 0 and 4, so under the
// union at 16 they read fixture bytes 16 and 20.
const tval_stats_t left_t = {2, "fix_left_t", left_desc};
const tval_stats_desc_t right_desc[] = {
    {TVAL_STRUCT, TVAL_UINT64, "right", 0, 3, nullptr},
};
// One u64 at 0 spans the same eight bytes as both left counters. It therefore prints 1 × 2^32 + 11
// = 4294967307.
const tval_stats_t right_t = {1, "fix_right_t", right_desc};
// Both members sit at offset 0 and read the same bytes. The cases expect the filter to be matched
// as a substring of a member's struct name: "left" is found in "fix_left_t" and not in
// "fix_right_t".
const tval_stats_desc_t union_desc[] = {
    {TVAL_UNION, TVAL_STRUCT, "left", 0, 0, &left_t},
    {TVAL_UNION, TVAL_STRUCT, "right", 0, 0, &right_t},
};
const tval_stats_t union_t = {2, "fix_union_t", union_desc};
// The u16 sits at 2 inside this record. With deep placing it at 8 and outer placing deep at 24, it
// is read at 24 + 8 + 2 = 34, where the fixture stores 42.
const tval_stats_desc_t inner_desc[] = {
    {TVAL_STRUCT, TVAL_UINT16, "inner", 2, 4, nullptr},
};
const tval_stats_t inner_t = {1, "fix_inner_t", inner_desc};
const tval_stats_desc_t deep_desc[] = {
    {TVAL_STRUCT, TVAL_STRUCT, "inner", 8, 0, &inner_t},
};
const tval_stats_t deep_t = {1, "fix_deep_t", deep_desc};
// The entry of kind 9 names no known width. The expected output has no line for it, and the u32
// after it must still print.
const tval_stats_desc_t outer_desc[] = {
    {TVAL_STRUCT, TVAL_UINT16, "u16", 0, 5, nullptr},
    {TVAL_STRUCT, static_cast<tval_field_type>(9), "unknown kind", 2, 6, nullptr},
    {TVAL_STRUCT, TVAL_UINT32, "u32", 4, 7, nullptr},
    {TVAL_STRUCT, TVAL_UINT64, "u64", 8, 8, nullptr},
    {TVAL_STRUCT, TVAL_UNION, "u", 16, 0, &union_t},
    {TVAL_STRUCT, TVAL_STRUCT, "deep", 24, 0, &deep_t},
};
// The count 6 must match outer_desc, since the printer walks that many entries.
const tval_stats_t outer_t = {6, "fix_outer_t", outer_desc};

// The fixture's bytes, with the counters in host order at their offsets.
struct Fixture {
    // Zeroed, then filled by the constructor. 48 bytes cover the deepest read, the u16 at 34.
    uint8_t bytes[48] = {};
    // Each leaf holds the largest value of its width, or near it. A counter read at the wrong
    // width or offset then prints a different number.
    Fixture()
    {
        put<uint16_t>(0, 65535);
        put<uint16_t>(2, 7);                        // under the entry of unknown kind
        put<uint32_t>(4, 4000000000u);
        put<uint64_t>(8, 18446744073709551615ull);
        put<uint32_t>(16, 11);                      // left a, and the low half of right
        put<uint32_t>(20, 1);                       // left b, and the high half of right
        put<uint16_t>(24 + 8 + 2, 42);              // deep.inner.inner
    }
    // memcpy writes the value in host order at any offset, with no alignment needed.
    template <class T> void put(size_t at, T v) { std::memcpy(bytes + at, &v, sizeof v); }
};

// The three leaves of outer, each as a tab, label, " : " and decimal value. No line is expected
// for the entry of unknown kind.
const std::string kHead = "\tu16 : 65535\n\tu32 : 4000000000\n\tu64 : 18446744073709551615\n";
const std::string kLeft = "\tleft a : 11\n\tleft b : 1\n";
// The u64 built from left b (1) as the high half and left a (11) as the low half.
const std::string kRight = "\tright : 4294967307\n";
const std::string kDeep = "\tinner : 42\n";

TEST(StatsPrinter, WalksTheRecord)
{
    Fixture f;
    struct Case {
        const char *what;
        const char *filter;
        std::string out;
    };
    // Each case differs only in the filter. Which union members print follows from it, and every
    // other line stays the same.
    const Case cases[] = {
        // every union member over the same bytes; the unknown kind is skipped
        // and the walk goes on; two nested levels add their offsets
        {"no filter", nullptr, kHead + kLeft + kRight + kDeep},
        {"filter picks one member", "left", kHead + kLeft + kDeep},
        {"filter picks the other", "right", kHead + kRight + kDeep},
        // the filter looks at union members only: "fix_inner_t" is in a struct
        {"filter matching no member", "inner", kHead + kDeep},
        {"empty filter is in every name", "", kHead + kLeft + kRight + kDeep},
    };
    // Each case reuses the same fixture bytes, since the printer only reads them.
    for (const Case &c : cases)
        EXPECT_EQ(Printed(&outer_t, f.bytes, 0, c.filter), c.out) << c.what;
}

// The base is added to every offset in the table, so deep alone at base 24 reaches inner at 24 + 8
// + 2 = 34.
TEST(StatsPrinter, StartsAtTheBase)
{
    Fixture f;
    // the deep record alone, read where it sits in the fixture
    EXPECT_EQ(Printed(&deep_t, f.bytes, 24, nullptr), kDeep);
}

// A null table or null buffer prints nothing. So does a table whose count is 3 but whose entry
// pointer is null: the count alone does not make it walk.
TEST(StatsPrinter, PrintsNothingWithoutTableOrBuffer)
{
    Fixture f;
    EXPECT_EQ(Printed(nullptr, f.bytes, 0, nullptr), "");
    EXPECT_EQ(Printed(&outer_t, nullptr, 0, nullptr), "");
    // The count is nonzero on purpose, so only the null entries are tested.
    const tval_stats_t no_entries = {3, "fix_none_t", nullptr};
    EXPECT_EQ(Printed(&no_entries, f.bytes, 0, nullptr), "");
}

// The FC port counters as the port statistics command shows them: over a
// record holding 1..39, each label with its own counter.
TEST(StatsPrinter, FcPortCountersByteForByte)
{
    // The labels in table order. The expected text is built from them, so a changed label or order
    // fails the byte-for-byte match.
    const char *labels[39] = {
        "Seconds since stats is reset", "Tx frames", "Tx words", "Tx LIP", "Tx LIP_F7F7", "Tx LIP_F8F7",
        "Tx ARB F0", "Tx NOS", "Tx OLS", "Tx LR", "Tx LRR", "Rx frames", "Rx words", "Rx LIP", "Rx LIP_F7F7",
        "Rx LIP_F8F7", "Rx ARB F0", "Rx NOS", "Rx OLS", "Rx LR", "Rx LRR", "Rx CRC err frames",
        "Rx CRC err good EOF frames", "Rx undersized frames", "Rx oversized frames", "Rx frames with bad EOF",
        "Errored frames", "Dropped frames", "Link Failure (LF) count", "Loss of sync count",
        "Loss of signal count", "Primitive sequence protocol err.", "Invalid ordered sets",
        "Encoding err nonframe_8b10b", "Encoding err frame_8b10b", "Credit Recovery-Frames Lost",
        "Credit Recovery-Credits Lost", "Credit Recovery-Link Resets", "Loop timeouts"};
    // Counter i holds i + 1, so a label paired with the wrong offset shows a wrong number.
    uint64_t counters[39];
    std::string expected;
    for (int i = 0; i < 39; i++) {
        counters[i] = static_cast<uint64_t>(i + 1);
        expected += "\t" + std::string(labels[i]) + " : " + std::to_string(i + 1) + "\n";
    }
    tva_port_stats_t rec;
    static_assert(sizeof counters <= sizeof rec);
    // Bytes past the 39 counters hold 0xee. If a table entry reached beyond the FC counters, its
    // value could not match any expected number.
    std::memset(&rec, 0xee, sizeof rec);
    // Placed at offset 0, as the union member "fc" sits at 0 in the port record.
    std::memcpy(&rec, counters, sizeof counters);
    // Printed directly through the FC table first, then through the union.
    EXPECT_EQ(Printed(&tval_tva_port_fc_stats, &rec, 0, nullptr), expected);
    // through the union, as the command prints it
    EXPECT_EQ(Printed(&tval_tva_port_stats, &rec, 0, "fc_stats"), expected);
    // The ids must run 1401 to 1439 consecutively in label order.
    for (int i = 0; i < 39; i++)
        EXPECT_EQ(tval_tva_port_fc_stats.desc[i].id, 1401 + i) << labels[i];
}

// ---- the catalogue -----------------------------------------------------------

struct Described {
    // The table under test, the struct name it must report, the size of the record it describes,
    // and its expected entry count.
    const tval_stats_t *table;
    const char *struct_name;
    size_t size;
    int entries;
};

// This list doubles as the closed set of known tables. Width() looks nested sizes up here, and the
// nesting test requires every nested table to appear in it.
const Described kCatalogue[] = {
    {&tval_tva_port_fc_stats, "tva_port_fc_stats_t", sizeof(tva_port_fc_stats_t), 39},
    {&tval_tva_port_eth_stats, "tva_port_eth_stats_t", sizeof(tva_port_eth_stats_t), 42},
    {&tval_tva_port_stats, "tva_port_stats_t", sizeof(tva_port_stats_t), 2},
    {&tval_tva_qos_stats, "tva_qos_stats_t", sizeof(tva_qos_stats_t), 9},
    {&tval_tva_fcoe_stats, "tva_fcoe_stats_t", sizeof(tva_fcoe_stats_t), 45},
    {&tval_tva_fcport_stats, "tva_fcport_stats_t", sizeof(tva_fcport_stats_t), 2},
    {&tval_tva_fw_ioc_stats, "tva_fw_ioc_stats_t", sizeof(tva_fw_ioc_stats_t), 6},
    {&tval_tva_fw_iocfc_stats, "tva_fw_iocfc_stats_t", sizeof(tva_fw_iocfc_stats_t), 5},
    {&tval_tva_fw_ioim_stats, "tva_fw_ioim_stats_t", sizeof(tva_fw_ioim_stats_t), 52},
    {&tval_tva_fw_tio_stats, "tva_fw_tio_stats_t", sizeof(tva_fw_tio_stats_t), 36},
    {&tval_tva_fw_io_stats, "tva_fw_io_stats_t", sizeof(tva_fw_io_stats_t), 2},
    {&tval_tva_fw_fpg_stats, "tva_fw_fpg_stats_t", sizeof(tva_fw_fpg_stats_t), 26},
    {&tval_tva_fw_physm_stats, "tva_fw_physm_stats_t", sizeof(tva_fw_physm_stats_t), 5},
    {&tval_tva_fw_snsm_stats, "tva_fw_snsm_stats_t", sizeof(tva_fw_snsm_stats_t), 12},
    {&tval_tva_fw_lksm_stats, "tva_fw_lksm_stats_t", sizeof(tva_fw_lksm_stats_t), 19},
    {&tval_tva_fw_lpsm_stats, "tva_fw_lpsm_stats_t", sizeof(tva_fw_lpsm_stats_t), 27},
    {&tval_tva_fw_fc_uport_stats, "tva_fw_fc_uport_stats_t", sizeof(tva_fw_fc_uport_stats_t), 3},
    {&tval_tva_fw_fcoe_stats, "tva_fw_fcoe_stats_t", sizeof(tva_fw_fcoe_stats_t), 6},
    {&tval_tva_fw_fip_stats, "tva_fw_fip_stats_t", sizeof(tva_fw_fip_stats_t), 18},
    {&tval_tva_fw_fcoe_port_stats, "tva_fw_fcoe_port_stats_t", sizeof(tva_fw_fcoe_port_stats_t), 2},
    {&tval_tva_fw_fc_port_stats, "tva_fw_fc_port_stats_t", sizeof(tva_fw_fc_port_stats_t), 2},
    {&tval_tva_fw_port_stats, "tva_fw_port_stats_t", sizeof(tva_fw_port_stats_t), 3},
    {&tval_tva_fw_fcxchg_stats, "tva_fw_fcxchg_stats_t", sizeof(tva_fw_fcxchg_stats_t), 2},
    {&tval_tva_fw_lps_stats, "tva_fw_lps_stats_t", sizeof(tva_fw_lps_stats_t), 1},
    {&tval_tva_fw_trunk_stats, "tva_fw_trunk_stats_t", sizeof(tva_fw_trunk_stats_t), 7},
    {&tval_tva_fw_advsm_stats, "tva_fw_advsm_stats_t", sizeof(tva_fw_advsm_stats_t), 8},
    {&tval_tva_fw_macmod_stats, "tva_fw_macmod_stats_t", sizeof(tva_fw_macmod_stats_t), 9},
    {&tval_tva_fw_ctmod_stats, "tva_fw_ctmod_stats_t", sizeof(tva_fw_ctmod_stats_t), 5},
    {&tval_tva_fw_ethsndrcv_stats, "tva_fw_ethsndrcv_stats_t", sizeof(tva_fw_ethsndrcv_stats_t), 1},
    {&tval_tva_fw_stats, "tva_fw_stats_t", sizeof(tva_fw_stats_t), 11},
    {&tval_tva_ioc_drv_stats, "tva_ioc_drv_stats_t", sizeof(tva_ioc_drv_stats_t), 11},
    {&tval_tva_ioc_stats, "tva_ioc_stats_t", sizeof(tva_ioc_stats_t), 2},
    {&tval_tva_cee_stats, "tva_cee_stats_t", sizeof(tva_cee_stats_t), 18},
    {&tval_tva_lport_stats, "tva_lport_stats_t", sizeof(tva_lport_stats_t), 62},
    {&tval_tva_itnim_iostats, "tva_itnim_iostats_t", sizeof(tva_itnim_iostats_t), 54},
    {&tval_tva_itnim_stats, "tva_itnim_stats_t", sizeof(tva_itnim_stats_t), 11},
    {&tval_tva_rport_hal_stats, "tva_rport_hal_stats_t", sizeof(tva_rport_hal_stats_t), 37},
    {&tval_tva_rport_stats, "tva_rport_stats_t", sizeof(tva_rport_stats_t), 29},
    {&tval_tva_rport_remote_link_stats, "tva_rport_remote_link_stats_t", sizeof(tva_rport_remote_link_stats_t), 6},
    {&tval_tva_fcpim_del_itn_stats, "tva_fcpim_del_itn_stats_t", sizeof(tva_fcpim_del_itn_stats_t), 8},
    {&tval_tva_vport_stats, "tva_vport_stats_t", sizeof(tva_vport_stats_t), 20},
    {&tval_tva_vnic_stats_bpc, "tva_vnic_stats_bpc_t", sizeof(tva_vnic_stats_bpc_t), 48},
    {&tval_tva_vnic_stats_rad, "tva_vnic_stats_rad_t", sizeof(tva_vnic_stats_rad_t), 13},
    {&tval_tva_vnic_stats_txq, "tva_vnic_stats_txq_t", sizeof(tva_vnic_stats_txq_t), 19},
    {&tval_tva_vnic_stats_txf, "tva_vnic_stats_txf_t", sizeof(tva_vnic_stats_txf_t), 22},
    {&tval_tva_vnic_stats_rxq, "tva_vnic_stats_rxq_t", sizeof(tva_vnic_stats_rxq_t), 14},
    {&tval_tva_vnic_stats_rxp, "tva_vnic_stats_rxp_t", sizeof(tva_vnic_stats_rxp_t), 6},
    {&tval_tva_vnic_stats_rxf, "tva_vnic_stats_rxf_t", sizeof(tva_vnic_stats_rxf_t), 28},
    {&tval_tva_vnic_stats, "tva_vnic_stats_t", sizeof(tva_vnic_stats_t), 31},
    {&tval_tva_vf_stats, "tva_vf_stats_t", sizeof(tva_vf_stats_t), 11},
    {&tval_tva_ipfc_stats, "tva_ipfc_stats_t", sizeof(tva_ipfc_stats_t), 10},
    {&tval_auth_proto_stats, "tva_auth_proto_stats_t", sizeof(tva_auth_proto_stats_t), 6},
    {&tval_tva_auth_stats, "tva_auth_stats_t", sizeof(tva_auth_stats_t), 4},
    {&tval_tva_phy_stats, "tva_phy_stats_t", sizeof(tva_phy_stats_t), 8},
    {&tval_tvn_stats_txf, "tvn_stats_txf_t", sizeof(tvn_stats_txf_t), 12},
    {&tval_tvn_stats_rxf, "tvn_stats_rxf_t", sizeof(tvn_stats_rxf_t), 10},
    {&tval_tvnd_ethport_stats, "tvnd_ethport_stats_t", sizeof(tvnd_ethport_stats_t), 52},
    {&tval_tva_ethport_stats, "tva_ethport_stats_t", sizeof(tva_ethport_stats_t), 3},
    {&tval_tvn_stats_fc_tx, "tvn_stats_fc_tx_t", sizeof(tvn_stats_fc_tx_t), 12},
    {&tval_tvn_stats_fc_rx, "tvn_stats_fc_rx_t", sizeof(tvn_stats_fc_rx_t), 9},
    {&tval_cna_stats_rad, "cna_stats_rad_t", sizeof(cna_stats_rad_t), 13},
    {&tval_cna_stats_bpc_tx, "cna_stats_bpc_tx_t", sizeof(cna_stats_bpc_tx_t), 24},
    {&tval_cna_stats_bpc_rx, "cna_stats_bpc_rx_t", sizeof(cna_stats_bpc_rx_t), 24},
    {&tval_cna_stats_mac_tx, "cna_stats_mac_tx_t", sizeof(cna_stats_mac_tx_t), 20},
    {&tval_cna_stats_mac_rx, "cna_stats_mac_rx_t", sizeof(cna_stats_mac_rx_t), 24},
    {&tval_tvn_stats, "tvn_stats_t", sizeof(tvn_stats_t), 135},
    {&tval_tva_iprp_stats, "tva_iprp_stats_t", sizeof(tva_iprp_stats_t), 7},
};

// Leaf kinds have fixed widths. A nested entry takes the catalogue size of the table it points to.
// Width returns 0 when that table is missing or the pointer is null, which the caller treats as a
// failure.
size_t Width(const tval_stats_desc_t &d, const std::map<const tval_stats_t *, size_t> &sizes)
{
    switch (d.type) {
    case TVAL_UINT16: return 2;
    case TVAL_UINT32: return 4;
    case TVAL_UINT64: return 8;
    default: {
        auto it = sizes.find(d.tval_stats);
        return it == sizes.end() ? 0 : it->second;
    }
    }
}

TEST(StatsCatalogue, EveryTableFitsItsRecord)
{
    // Built before the checks, so an entry can point to a table listed later.
    std::map<const tval_stats_t *, size_t> sizes;
    for (const Described &c : kCatalogue)
        sizes[c.table] = c.size;
    // One set across all tables, so a leaf id must be unique in the whole catalogue, not just
    // within its table.
    std::set<int> ids;
    for (const Described &c : kCatalogue) {
        const tval_stats_t &t = *c.table;
        SCOPED_TRACE(c.struct_name);
        EXPECT_STREQ(t.struct_name, c.struct_name);
        ASSERT_EQ(t.count, c.entries);
        // Only used for struct tables, where entries must come in rising, non-overlapping order.
        size_t end = 0; // where the previous entry of a struct ended
        for (int i = 0; i < t.count; i++) {
            const tval_stats_desc_t &d = t.desc[i];
            SCOPED_TRACE(d.desc);
            // The label is a fixed char array. It must hold its terminating NUL inside the array
            // before strlen can be called on it.
            ASSERT_LT(strnlen(d.desc, sizeof d.desc), sizeof d.desc);
            EXPECT_GT(strlen(d.desc), 0u);
            bool nested = d.type == TVAL_STRUCT || d.type == TVAL_UNION;
            size_t w = Width(d, sizes);
            ASSERT_GT(w, 0u) << "a nested table outside the catalogue";
            // Nested kinds, and only they, must point to a table.
            EXPECT_EQ(nested, d.tval_stats != nullptr);
            EXPECT_LE(d.offset + w, c.size) << "past the end of the record";
            if (nested) {
                // Nested entries carry id 0. Only leaves get real ids.
                EXPECT_EQ(d.id, 0);
            } else {
                EXPECT_GT(d.id, 0);
                // insert returns false in .second when the id was already seen.
                EXPECT_TRUE(ids.insert(d.id).second) << "id " << d.id << " used twice";
            }
            // The first entry's parent kind decides whether the whole table is treated as a union.
            if (t.desc[0].parent_type == TVAL_UNION) {
                EXPECT_EQ(d.parent_type, TVAL_UNION);
                // Union members all overlay the record at 0 and must themselves be records.
                EXPECT_EQ(d.offset, 0u);
                EXPECT_TRUE(nested) << "a union's members are records";
            } else {
                EXPECT_EQ(d.parent_type, TVAL_STRUCT);
                EXPECT_GE(d.offset, end) << "overlaps or precedes the entry before it";
                // A nested record must sit on a 4-byte boundary and a leaf on its own width. For
                // example, a u64 must sit at a multiple of 8.
                EXPECT_EQ(d.offset % (nested ? 4 : w), 0u) << "misaligned";
                // Computed after the checks, so the next entry is compared with this one's end.
                end = d.offset + w;
            }
        }
    }
}

// Every table of the catalogue is listed above, and every nested one in it.
TEST(StatsCatalogue, NestedTablesAreInTheCatalogue)
{
    // insert fails on a second copy, which flags a table listed twice.
    std::set<const tval_stats_t *> listed;
    for (const Described &c : kCatalogue)
        EXPECT_TRUE(listed.insert(c.table).second) << c.struct_name << " listed twice";
    // Checks the pointers only, so a nested table reached from several parents passes when it is
    // listed once.
    for (const Described &c : kCatalogue) {
        for (int i = 0; i < c.table->count; i++) {
            const tval_stats_desc_t &d = c.table->desc[i];
            if (d.tval_stats) {
                EXPECT_TRUE(listed.count(d.tval_stats)) << c.struct_name << " " << d.desc;
            }
        }
    }
}

// A linear search by exact label. It returns the first match or null. Callers that assert non-null
// get a clear failure instead of a crash.
const tval_stats_desc_t *Entry(const tval_stats_t &t, const std::string &label)
{
    for (int i = 0; i < t.count; i++)
        if (label == t.desc[i].desc)
            return &t.desc[i];
    return nullptr;
}

// The nested entries at the offsets the drivers fix.
TEST(StatsCatalogue, CompositeOffsets)
{
    struct At {
        const tval_stats_t *table;
        const char *label;
        size_t offset;
        const tval_stats_t *nested;
    };
    // Some records reuse one table at two offsets. For example, vnic "RAD stats" and "RLB stats"
    // both use the RAD table, 104 bytes apart.
    const At cases[] = {
        {&tval_tva_port_stats, "fc", 0, &tval_tva_port_fc_stats},
        {&tval_tva_port_stats, "eth", 0, &tval_tva_port_eth_stats},
        {&tval_tva_fcport_stats, "fcqos", 0, &tval_tva_qos_stats},
        {&tval_tva_fcport_stats, "fcoe", 0, &tval_tva_fcoe_stats},
        {&tval_tva_fw_stats, "ioc_stats", 0, &tval_tva_fw_ioc_stats},
        {&tval_tva_fw_stats, "iocfc_stats", 24, &tval_tva_fw_iocfc_stats},
        {&tval_tva_fw_stats, "io_stats", 44, &tval_tva_fw_io_stats},
        {&tval_tva_fw_stats, "port_stats", 396, &tval_tva_fw_port_stats},
        {&tval_tva_fw_stats, "fcxchg_stats", 760, &tval_tva_fw_fcxchg_stats},
        {&tval_tva_fw_stats, "lps_stats", 768, &tval_tva_fw_lps_stats},
        {&tval_tva_fw_stats, "trunk_stats", 776, &tval_tva_fw_trunk_stats},
        {&tval_tva_fw_stats, "advsm_stats", 808, &tval_tva_fw_advsm_stats},
        {&tval_tva_fw_stats, "macmod_stats", 840, &tval_tva_fw_macmod_stats},
        {&tval_tva_fw_stats, "ctmod_stats", 880, &tval_tva_fw_ctmod_stats},
        {&tval_tva_fw_stats, "ethsndrcv_stats", 904, &tval_tva_fw_ethsndrcv_stats},
        {&tval_tva_fw_io_stats, "ioim_stats", 0, &tval_tva_fw_ioim_stats},
        {&tval_tva_fw_io_stats, "tio_stats", 208, &tval_tva_fw_tio_stats},
        {&tval_tva_fw_port_stats, "fpg_stats", 0, &tval_tva_fw_fpg_stats},
        {&tval_tva_fw_port_stats, "physm_stats", 104, &tval_tva_fw_physm_stats},
        {&tval_tva_fw_port_stats, "fc_port", 128, &tval_tva_fw_fc_port_stats},
        {&tval_tva_fw_fc_port_stats, "fc_stats", 0, &tval_tva_fw_fc_uport_stats},
        {&tval_tva_fw_fc_port_stats, "fcoe_stats", 0, &tval_tva_fw_fcoe_port_stats},
        {&tval_tva_fw_fc_uport_stats, "snsm_stats", 0, &tval_tva_fw_snsm_stats},
        {&tval_tva_fw_fc_uport_stats, "lksm_stats", 48, &tval_tva_fw_lksm_stats},
        {&tval_tva_fw_fc_uport_stats, "lpsm_stats", 128, &tval_tva_fw_lpsm_stats},
        {&tval_tva_fw_fcoe_port_stats, "fcoe_stats", 0, &tval_tva_fw_fcoe_stats},
        {&tval_tva_fw_fcoe_port_stats, "fip_stats", 24, &tval_tva_fw_fip_stats},
        {&tval_tva_ioc_stats, "driver IOC stats", 0, &tval_tva_ioc_drv_stats},
        {&tval_tva_ioc_stats, "firmware IOC stats", 48, &tval_tva_fw_ioc_stats},
        {&tval_tva_rport_stats, "TVA rport stats", 112, &tval_tva_rport_hal_stats},
        {&tval_tva_vport_stats, "base class stats", 0, &tval_tva_lport_stats},
        {&tval_tva_auth_stats, "Rx protocol stats", 8, &tval_auth_proto_stats},
        {&tval_tva_auth_stats, "Tx protocol stats", 32, &tval_auth_proto_stats},
        {&tval_tva_vnic_stats, "BPC stats", 16, &tval_tva_vnic_stats_bpc},
        {&tval_tva_vnic_stats, "RAD stats", 400, &tval_tva_vnic_stats_rad},
        {&tval_tva_vnic_stats, "RLB stats", 504, &tval_tva_vnic_stats_rad},
        {&tval_tva_ethport_stats, "txf_stats[0]", 0, &tval_tvn_stats_txf},
        {&tval_tva_ethport_stats, "rxf_stats[0]", 96, &tval_tvn_stats_rxf},
        {&tval_tva_ethport_stats, "drv_stats", 176, &tval_tvnd_ethport_stats},
    };
    for (const At &c : cases) {
        const tval_stats_desc_t *d = Entry(*c.table, c.label);
        ASSERT_NE(d, nullptr) << c.table->struct_name << " has no " << c.label;
        EXPECT_EQ(d->offset, c.offset) << c.table->struct_name << " " << c.label;
        EXPECT_EQ(d->tval_stats, c.nested) << c.table->struct_name << " " << c.label;
    }
    const tval_stats_desc_t *tx = Entry(tval_tva_vnic_stats, "Tx function count");
    const tval_stats_desc_t *rx = Entry(tval_tva_vnic_stats, "Rx function count");
    ASSERT_TRUE(tx && rx);
    // The Tx count at 608 is 8 bytes before txf_stats[0] at 616. The Rx count at 11240 is 8 bytes
    // before rxf_stats[0] at 11248.
    EXPECT_EQ(tx->offset, 608u);
    EXPECT_EQ(rx->offset, 11240u);
    // the two counters of the I/O statistics other commands find by label
    EXPECT_TRUE(Entry(tval_tva_itnim_iostats, "Read data transferred in bytes"));
    EXPECT_TRUE(Entry(tval_tva_itnim_iostats, "Write data transferred in bytes"));
}

// One entry per array element, at the steps of the virtual NIC record.
TEST(StatsCatalogue, VnicArraySteps)
{
    struct Steps {
        const tval_stats_t *table;
        const char *member;
        int n;
        size_t first, step;
        const tval_stats_t *nested;
    };
    // Element i sits at first + i × step. Each array ends where its parent's step ends. For
    // example, 616 + 8 × 1328 = 11240 is the Rx function count, 112 + 8 × 152 = 1328 is the txf
    // step, 96 + 16 × 256 = 4192 is the rxf step, and 32 + 2 × 112 = 256 is the rxp step.
    const Steps cases[] = {
        {&tval_tva_vnic_stats, "txf_stats", 8, 616, 1328, &tval_tva_vnic_stats_txf},
        {&tval_tva_vnic_stats, "rxf_stats", 16, 11248, 4192, &tval_tva_vnic_stats_rxf},
        {&tval_tva_vnic_stats_txf, "txq_stats", 8, 112, 152, &tval_tva_vnic_stats_txq},
        {&tval_tva_vnic_stats_rxf, "rxp_stats", 16, 96, 256, &tval_tva_vnic_stats_rxp},
        {&tval_tva_vnic_stats_rxp, "rxq_stats", 2, 32, 112, &tval_tva_vnic_stats_rxq},
    };
    for (const Steps &c : cases)
        for (int i = 0; i < c.n; i++) {
            // Array elements are labelled "name[i]", so txf_stats[3] is looked up by that exact
            // label.
            std::string label = std::string(c.member) + "[" + std::to_string(i) + "]";
            const tval_stats_desc_t *d = Entry(*c.table, label);
            ASSERT_NE(d, nullptr) << label;
            EXPECT_EQ(d->offset, c.first + i * c.step) << label;
            EXPECT_EQ(d->tval_stats, c.nested) << label;
        }
    // printed whole, the record is about 9,800 lines
    int lines = 0;
    // A depth-first walk that counts leaves. A table reached through several entries is counted
    // each time, as the printer would print it each time.
    std::vector<const tval_stats_t *> stack = {&tval_tva_vnic_stats};
    while (!stack.empty()) {
        const tval_stats_t *t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->count; i++)
            if (t->desc[i].tval_stats)
                stack.push_back(t->desc[i].tval_stats);
            else
                lines++;
    }
    // This count changes with any leaf added to or removed from the vnic tables or their nested
    // tables.
    EXPECT_EQ(lines, 9790);
}

} // namespace

// The byte total reads the two throughput counters through the table, by
// their labels: a table entry at a wrong offset would sum a neighbour.
TEST(ItnimThroughput, ReadPlusWrittenThroughTheTable)
{
    struct Case {
        uint32_t rd, wr, want;
    } cases[] = {{0, 0, 0}, {30424, 19015, 49439}, {0xffffffffu, 2, 1} /* wraps at 32 bits */};
    for (const Case &c : cases) {
        tva_itnim_iostats_t s;
        memset(&s, 0xa5, sizeof s); // every other counter holds something
        s.rd_throughput = c.rd;
        s.wr_throughput = c.wr;
        // Only the two labelled counters may contribute. Every other byte is 0xa5, so a wrong
        // offset adds a large stray value.
        EXPECT_EQ(tval_itnim_get_iothroughput(&tval_tva_itnim_iostats, &s), c.want) << c.rd << "+" << c.wr;
    }
    // A null table and a null record give 0 rather than a crash.
    EXPECT_EQ(tval_itnim_get_iothroughput(nullptr, nullptr), 0u);
    // a table without those labels finds nothing
    tva_itnim_iostats_t s = {};
    s.rd_throughput = 7;
    // rd_throughput is 7, yet the result is 0. The itnim table has no entries with those labels,
    // so nothing is summed.
    EXPECT_EQ(tval_itnim_get_iothroughput(&tval_tva_itnim_stats, &s), 0u);
}
