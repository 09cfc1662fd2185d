/*
 * The statistics printer and the descriptor tables of every statistics record
 * of the drivers: data only, one entry per counter in field order.
 */
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

#include "tval_stats.h"

namespace {

/* Lines are gathered here and written a few kilobytes at a time: the large
 * records print thousands of them. */
struct Out {
    // Holds finished lines until they are written in one fwrite. counter() empties it before a
    // line could overflow it, so len never exceeds sizeof buf and no line is split across two
    // writes.
    char buf[4096];
    // Number of bytes of buf already holding finished lines, from 0 to sizeof buf. counter() moves
    // it past each line it appends, and flush() puts it back to 0.
    size_t len = 0;

    // Hands whatever is gathered to stdout and empties the buffer. Out has no destructor, so a
    // caller must flush once at the end or the last lines never reach stdout. tval_print_stats
    // does this after walk returns.
    void flush()
    {
        // An empty buffer skips the fwrite call, so flushing with nothing gathered writes nothing.
        // This happens when the reserve check fires on an empty buffer or when a table held no
        // counters.
        if (len)
            fwrite(buf, 1, len, stdout);
        // Resetting len lets the next counter() start writing at buf[0] again.
        len = 0;
    }
    /* "\t<label> : <decimal>\n", which is what printf's "\t%s : %llu\n"
     * prints, for every width. */
    void counter(const char *label, unsigned long long v)
    {
        // label_max is the byte size of the desc member of a descriptor, taken from its
        // declaration in tval_stats.h. The null pointer sits inside sizeof, which does not
        // evaluate it, so nothing is read at run time. Changing desc's declaration changes this
        // bound.
        constexpr size_t label_max = sizeof(((tval_stats_desc_t *)nullptr)->desc);
        // Reserves the worst case for one line before writing a byte: 1 tab, label_max label
        // bytes, the 3-byte separator, 20 digits and 1 newline. If less room remains, the lines
        // gathered so far go out first. The line then starts in an empty buffer, which holds it as
        // long as that sum stays within 4096.
        if (sizeof buf - len < 1 + label_max + 3 + 20 + 1)
            flush();
        // p is the write cursor. Every following step appends at p with no further bound check,
        // relying on the reservation just made.
        char *p = buf + len;
        *p++ = '\t';
        // strnlen stops at the first NUL or at label_max, whichever comes first. A label that
        // fills desc with no terminator therefore still fits the space reserved above.
        size_t n = strnlen(label, label_max);
        // Only the n label bytes are copied, never a terminator. The line is not a C string, and
        // the count in len is what marks its end.
        memcpy(p, label, n);
        p += n;
        // The separator is exactly the 3 bytes counted in the reservation. Changing it means
        // changing that sum too.
        memcpy(p, " : ", 3);
        p += 3;
        // Twenty places hold the widest 64-bit value, 18446744073709551615. 16- and 32-bit
        // counters arrive already widened to unsigned long long, so this one buffer serves every
        // width.
        char digits[20];
        int k = 0;
        // A do-while rather than a while, so a value of 0 still gives one digit. The body runs
        // once, stores '0', leaves v at 0 and ends the loop, and the line reads "\tlabel : 0\n".
        do {
            // Digits come out least significant first. For 1230 the loop stores '0', '3', '2', '1'
            // and ends with k equal to 4.
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        // Copies the digits back in reverse order. The 1230 example writes '1', '2', '3', '0', and
        // k falls back to 0.
        while (k)
            *p++ = digits[--k];
        *p++ = '\n';
        // The new length is how far p moved from the start of buf. For "Tx LIP" and 1230 the line
        // adds 1 + 6 + 3 + 4 + 1 = 15 bytes.
        len = static_cast<size_t>(p - buf);
    }
};

// Reads a T from any byte address inside the caller's record. memcpy places no alignment demand on
// at, which matters because base plus offset is only as aligned as the buffer the caller passed.
// It also avoids reading the bytes through a T pointer. The value keeps the host's byte order.
template <class T> T read_at(const uint8_t *at)
{
    T v;
    // Copies exactly sizeof(T) bytes. That is 2, 4 or 8 for the three counter kinds walk asks for.
    memcpy(&v, at, sizeof v);
    return v;
}

// Prints every counter of one record described by table, read from bytes at byte position base.
// Lines come out in table order, not offset order. A nested record or union recurses with its own
// offset added to base, so one descriptor array serves a record at any depth and in any parent.
// filter passes unchanged to every level.
void walk(const tval_stats_t *table, const uint8_t *bytes, size_t base, const char *filter, Out &out)
{
    // A null table, or a table with no descriptor array, prints nothing. The same check covers a
    // nested entry whose tval_stats pointer is null, which reaches here through the recursive
    // call.
    if (!table || !table->desc)
        return;
    // count comes from the table as an int. A count of 0 or below runs no iteration and prints
    // nothing.
    for (int i = 0; i < table->count; i++) {
        // The skip below applies only to a struct entry inside a union that points at a table, and
        // only when that table's struct_name does not contain filter as a substring. strstr
        // matches anywhere in the name: filter "fc" keeps a member described as
        // "tva_fw_fcoe_stats_t" as well as one described as "tva_port_fc_stats_t". Counters and
        // members of plain structs are never skipped by the filter.
        const tval_stats_desc_t *d = &table->desc[i];
        /* a filter chooses among the members of a union only */
        if (filter && d->parent_type == TVAL_UNION && d->type == TVAL_STRUCT && d->tval_stats &&
            !strstr(d->tval_stats->struct_name, filter))
            continue;
        // The field's address is bytes plus base plus offset, where base already sums the offsets
        // of every enclosing record. For example, take base 0 at the top, a record at offset 64 in
        // its parent and a counter at offset 8 inside it. The counter is then read from bytes +
        // 72.
        const uint8_t *at = bytes + base + d->offset;
        // type decides how many bytes are read. Every counter kind is widened to unsigned long
        // long for counter(), so a 16-bit field holding 65535 prints "65535".
        switch (d->type) {
        case TVAL_UINT16:
            // desc is the printed label. The descriptor's id is not read anywhere in this printer.
            out.counter(d->desc, read_at<uint16_t>(at));
            break;
        case TVAL_UINT32:
            // A 32-bit field is read as four bytes at its own offset. Reading it with a wider kind
            // would take bytes of the next field, which is why counter_kind fixes the kind from
            // the field's type.
            out.counter(d->desc, read_at<uint32_t>(at));
            break;
        case TVAL_UINT64:
            // A 64-bit counter reaches counter() at full width and can take all 20 digit places.
            out.counter(d->desc, read_at<uint64_t>(at));
            break;
        case TVAL_STRUCT:
        // Structs and unions are walked alike. Every member of a union has offset 0, so all its
        // members are read from the same bytes, and only the filter above chooses among them. The
        // nested entry's own label is never printed, so its lines follow the parent's with nothing
        // in between. Two members sharing a table therefore print identical label runs back to
        // back.
        case TVAL_UNION:
            /* in line with the others, no heading */
            walk(d->tval_stats, bytes, base + d->offset, filter, out);
            // Recursion depth equals nesting depth. In tva_fw_stats_t the deepest chain runs
            // through port_stats, fc_port and fc_stats into snsm_stats, lksm_stats or lpsm_stats,
            // five walk calls in all.
            break;
        // Any other type value prints nothing and moves on, so one entry of an unknown kind does
        // not stop the rest of the table.
        default:
            break;
        }
    }
}

} // namespace

// Prints, one line per counter, the record described by table that starts base bytes into buf. buf
// must hold the whole record from base onward, because nothing here knows its length. A null
// filter prints every union member; otherwise filter keeps only union members whose table name
// contains it. Output goes to stdout through stdio in 4096-byte batches.
void tval_print_stats(const tval_stats_t *table, const void *buf, size_t base, const char *filter)
{
    // Either pointer null returns with no output. A null filter is accepted and means no
    // filtering.
    if (!table || !buf)
        return;
    // Each call has its own buffer on the stack, and nothing persists between calls. The output of
    // two calls made one after the other never interleaves within this process's buffer.
    Out out;
    // Casting to bytes makes base and every offset count in bytes, as offsetof produced them.
    walk(table, static_cast<const uint8_t *>(buf), base, filter, out);
    // Writes out the last partial batch. Earlier batches were already written in order by
    // counter() as the buffer filled.
    out.flush();
}

/* ---- building entries -------------------------------------------------------
 * Each table below sits in a namespace with T = the record it describes.
 * C(field, label, id) is a counter: its kind follows from the field's type
 * (a field that is not an unsigned 16-, 32- or 64-bit number does not
 * compile). N(field, label, table) is a nested record or union. */
namespace {

// Gives the parent_type stored in every entry of R's table: TVAL_UNION when R is a union,
// TVAL_STRUCT otherwise. It is computed from the header's definition of R. Turning a record into a
// union there therefore changes how walk's filter treats its members with no edit in this file.
template <class R> constexpr tval_field_type parent_kind()
{
    return std::is_union_v<R> ? TVAL_UNION : TVAL_STRUCT;
}

// Maps a counter field's type to the kind walk reads, and refuses at compile time anything other
// than an unsigned integer of 2, 4 or 8 bytes. A uint32_t field yields TVAL_UINT32. Retyping a
// field in the header updates its kind at the next build.
template <class F> constexpr tval_field_type counter_kind()
{
    // The two asserts fail separately. An int or any signed field stops here. An unsigned 8-bit
    // field, or bool, passes this check and stops at the width check below.
    static_assert(std::is_integral_v<F> && std::is_unsigned_v<F>, "a counter is an unsigned number");
    static_assert(sizeof(F) == 2 || sizeof(F) == 4 || sizeof(F) == 8, "a counter is 16, 32 or 64 bits wide");
    // The width alone chooses the kind. After the assert, 8 bytes is the only remaining case, so
    // it falls to TVAL_UINT64.
    return sizeof(F) == 2 ? TVAL_UINT16 : sizeof(F) == 4 ? TVAL_UINT32 : TVAL_UINT64;
}

// Maps a nested field's type to the kind walk recurses on. A scalar passed to N fails the assert,
// so N can never describe a counter by mistake.
template <class F> constexpr tval_field_type nested_kind()
{
    // The class check rejects scalars, arrays and pointers, so N must name one element such as
    // txf_stats[3], not the whole array.
    static_assert(std::is_class_v<F> || std::is_union_v<F>, "a nested entry is a record");
    return std::is_union_v<F> ? TVAL_UNION : TVAL_STRUCT;
}

// Names the type of member f of T, with references, const and volatile stripped. An entry such as
// tx_pause[0] is a subscript expression, which is an lvalue, so decltype yields a reference type.
// The integer checks in counter_kind would reject that reference without remove_cvref_t.
#define TVAL_FIELD_TYPE(f) std::remove_cvref_t<decltype(std::declval<T &>().f)>
// Builds one counter descriptor. The six values must stay in the order of tval_stats_desc_t's
// members in tval_stats.h: parent kind, field kind, label, byte offset in T, id, and a null nested
// table. offsetof ties the entry to the field's real position, so reordering fields in the header
// needs no change here. offsetof is only specified for standard-layout records, so T must remain
// one.
#define C(f, label, id) {parent_kind<T>(), counter_kind<TVAL_FIELD_TYPE(f)>(), label, offsetof(T, f), id, nullptr}
// Builds one nested descriptor that points at another table, with id 0. table must already be
// declared at this point, which is why every child table in this file is defined before any parent
// that names it.
#define N(f, label, table) {parent_kind<T>(), nested_kind<TVAL_FIELD_TYPE(f)>(), label, offsetof(T, f), 0, &table}
// The count is the array's element count, so adding or removing an entry needs no other edit. name
// becomes struct_name, the string the walk filter searches when this table is nested in a union.
#define TVAL_TABLE(name, desc) {static_cast<int>(sizeof(desc) / sizeof((desc)[0])), name, desc}

} // namespace

/* tva_port_fc_stats_t */
namespace tva_port_fc_stats {
using T = tva_port_fc_stats_t;
// Every table below follows this pattern. T names the record for the macros, and desc lists its
// entries in the order they print. This one holds 39 counters with ids 1401 to 1439. A field added
// to the record is not picked up by itself: it prints only once a C entry for it is added here.
const tval_stats_desc_t desc[] = {
    C(secs_reset, "Seconds since stats is reset", 1401),
    C(tx_frames, "Tx frames", 1402),
    C(tx_words, "Tx words", 1403),
    C(tx_lip, "Tx LIP", 1404),
    C(tx_lip_f7f7, "Tx LIP_F7F7", 1405),
    C(tx_lip_f8f7, "Tx LIP_F8F7", 1406),
    C(tx_arbf0, "Tx ARB F0", 1407),
    C(tx_nos, "Tx NOS", 1408),
    C(tx_ols, "Tx OLS", 1409),
    C(tx_lr, "Tx LR", 1410),
    C(tx_lrr, "Tx LRR", 1411),
    C(rx_frames, "Rx frames", 1412),
    C(rx_words, "Rx words", 1413),
    C(lip_count, "Rx LIP", 1414),
    C(rx_lip_f7f7, "Rx LIP_F7F7", 1415),
    C(rx_lip_f8f7, "Rx LIP_F8F7", 1416),
    C(rx_arbf0, "Rx ARB F0", 1417),
    C(nos_count, "Rx NOS", 1418),
    C(ols_count, "Rx OLS", 1419),
    C(lr_count, "Rx LR", 1420),
    C(lrr_count, "Rx LRR", 1421),
    C(invalid_crcs, "Rx CRC err frames", 1422),
    C(invalid_crc_gd_eof, "Rx CRC err good EOF frames", 1423),
    C(undersized_frm, "Rx undersized frames", 1424),
    C(oversized_frm, "Rx oversized frames", 1425),
    C(bad_eof_frm, "Rx frames with bad EOF", 1426),
    C(error_frames, "Errored frames", 1427),
    C(dropped_frames, "Dropped frames", 1428),
    C(link_failures, "Link Failure (LF) count", 1429),
    C(loss_of_syncs, "Loss of sync count", 1430),
    C(loss_of_signals, "Loss of signal count", 1431),
    C(primseq_errs, "Primitive sequence protocol err.", 1432),
    C(bad_os_count, "Invalid ordered sets", 1433),
    C(err_enc_out, "Encoding err nonframe_8b10b", 1434),
    C(err_enc, "Encoding err frame_8b10b", 1435),
    C(bbsc_frames_lost, "Credit Recovery-Frames Lost", 1436),
    C(bbsc_credits_lost, "Credit Recovery-Credits Lost", 1437),
    C(bbsc_link_resets, "Credit Recovery-Link Resets", 1438),
    C(loop_timeouts, "Loop timeouts", 1439),
};
} // namespace tva_port_fc_stats
// Count 39, struct_name "tva_port_fc_stats_t". This object, not the desc array, is what parents
// reference: tval_tva_port_stats takes its address below.
const tval_stats_t tval_tva_port_fc_stats = TVAL_TABLE("tva_port_fc_stats_t", tva_port_fc_stats::desc);

/* tva_port_eth_stats_t */
namespace tva_port_eth_stats {
using T = tva_port_eth_stats_t;
// 42 counters with ids 1501 to 1542. Each C entry compiles only if its field exists in
// tva_port_eth_stats_t with an unsigned 2-, 4- or 8-byte type. A renamed or retyped field
// therefore shows up here as a build error rather than as wrong output.
const tval_stats_desc_t desc[] = {
    C(secs_reset, "Seconds since stats is reset", 1501),
    C(frame_64, "Frames 64 bytes", 1502),
    C(frame_65_127, "Frames 65-127 bytes", 1503),
    C(frame_128_255, "Frames 128-255 bytes", 1504),
    C(frame_256_511, "Frames 256-511 bytes", 1505),
    C(frame_512_1023, "Frames 512-1023 bytes", 1506),
    C(frame_1024_1518, "Frames 1024-1518 bytes", 1507),
    C(frame_1519_1522, "Frames 1519-1522 bytes", 1508),
    C(tx_bytes, "Tx bytes", 1509),
    C(tx_packets, "Tx packets", 1510),
    C(tx_mcast_packets, "Tx multicast packets", 1511),
    C(tx_bcast_packets, "Tx broadcast packets", 1512),
    C(tx_control_frames, "Tx control frames", 1513),
    C(tx_drop, "Tx dropped", 1514),
    C(tx_jabber, "Tx jabber", 1515),
    C(tx_fcs_error, "Tx FCS errors", 1516),
    C(tx_fragments, "Tx fragments", 1517),
    C(rx_bytes, "Rx bytes", 1518),
    C(rx_packets, "Rx packets", 1519),
    C(rx_mcast_packets, "Rx multicast packets", 1520),
    C(rx_bcast_packets, "Rx broadcast packets", 1521),
    C(rx_control_frames, "Rx control frames", 1522),
    C(rx_unknown_opcode, "Rx unknown opcodes", 1523),
    C(rx_drop, "Rx dropped", 1524),
    C(rx_jabber, "Rx jabber", 1525),
    C(rx_fcs_error, "Rx FCS errors", 1526),
    C(rx_alignment_error, "Rx alignment errors", 1527),
    C(rx_frame_length_error, "Rx frame length errors", 1528),
    C(rx_code_error, "Rx code errors", 1529),
    C(rx_fragments, "Rx fragments", 1530),
    C(rx_pause, "Rx pause", 1531),
    C(rx_zero_pause, "Rx zero pause", 1532),
    C(tx_pause, "Tx pause", 1533),
    C(tx_zero_pause, "Tx zero pause", 1534),
    C(rx_fcoe_pause, "Rx FCoE pause", 1535),
    C(rx_fcoe_zero_pause, "Rx FCoE zero pause", 1536),
    C(tx_fcoe_pause, "Tx FCoE pause", 1537),
    C(tx_fcoe_zero_pause, "Tx FCoE zero pause", 1538),
    C(rx_iscsi_pause, "Rx iSCSI pause", 1539),
    C(rx_iscsi_zero_pause, "Rx iSCSI zero pause", 1540),
    C(tx_iscsi_pause, "Tx iSCSI pause", 1541),
    C(tx_iscsi_zero_pause, "Tx iSCSI zero pause", 1542),
};
} // namespace tva_port_eth_stats
// Count 42. It is referenced only by the second entry of the table just below.
const tval_stats_t tval_tva_port_eth_stats = TVAL_TABLE("tva_port_eth_stats_t", tva_port_eth_stats::desc);

/* tva_port_stats_t */
namespace tva_port_stats {
using T = tva_port_stats_t;
// Two nested entries and no counters of its own. One record prints the 39 lines of the first child
// and then the 42 of the second, 81 in all, with no heading between them. If tva_port_stats_t is a
// union, both offsets are 0 and a filter decides which member prints.
const tval_stats_desc_t desc[] = {
    N(fc, "fc", tval_tva_port_fc_stats),
    N(eth, "eth", tval_tva_port_eth_stats),
};
} // namespace tva_port_stats
// The filter compares against the struct_name of the nested entry's table, that is the two child
// names. The name "tva_port_stats_t" given here is consulted only when this table itself sits
// inside a union.
const tval_stats_t tval_tva_port_stats = TVAL_TABLE("tva_port_stats_t", tva_port_stats::desc);

/* tva_qos_stats_t */
namespace tva_qos_stats {
using T = tva_qos_stats_t;
// Nine counters with ids 1601 to 1609. It is used as the first member of tval_tva_fcport_stats.
const tval_stats_desc_t desc[] = {
    C(flogi_sent, "FLOGI sent", 1601),
    C(flogi_acc_recvd, "FLOGI accepts received", 1602),
    C(flogi_rjt_recvd, "FLOGI rejects received", 1603),
    C(flogi_retries, "FLOGI retries", 1604),
    C(elp_recvd, "ELP received", 1605),
    C(elp_accepted, "ELP accepted", 1606),
    C(elp_rejected, "ELP rejected", 1607),
    C(elp_dropped, "ELP dropped", 1608),
    C(qos_rscn_recvd, "QoS RSCNs received", 1609),
};
} // namespace tva_qos_stats
const tval_stats_t tval_tva_qos_stats = TVAL_TABLE("tva_qos_stats_t", tva_qos_stats::desc);

/* tva_fcoe_stats_t */
namespace tva_fcoe_stats {
using T = tva_fcoe_stats_t;
// 45 counters with ids 1701 to 1745, in the record's field order. The labels are free text:
// editing one changes only the printed line, never which bytes are read.
const tval_stats_desc_t desc[] = {
    C(secs_reset, "Seconds since stats is reset", 1701),
    C(cee_linkups, "CEE link ups", 1702),
    C(cee_linkdns, "CEE link downs", 1703),
    C(fip_linkups, "FIP link ups", 1704),
    C(fip_linkdns, "FIP link downs", 1705),
    C(fip_fails, "FIP failures", 1706),
    C(mac_invalids, "Invalid MACs", 1707),
    C(vlan_req, "VLAN requests", 1708),
    C(vlan_notify, "VLAN notifications", 1709),
    C(vlan_err, "VLAN errors", 1710),
    C(vlan_timeouts, "VLAN timeouts", 1711),
    C(vlan_invalids, "Invalid VLANs", 1712),
    C(disc_req, "Discovery solicitations", 1713),
    C(disc_rsp, "Discovery advertisements", 1714),
    C(disc_err, "Discovery errors", 1715),
    C(disc_unsol, "Unsolicited advertisements", 1716),
    C(disc_timeouts, "Discovery timeouts", 1717),
    C(disc_fcf_unavail, "FCF not available", 1718),
    C(linksvc_unsupp, "Unsupported link services", 1719),
    C(linksvc_err, "Link service errors", 1720),
    C(logo_req, "LOGO requests", 1721),
    C(clrvlink_req, "Clear virtual link requests", 1722),
    C(op_unsupp, "Unsupported operations", 1723),
    C(untagged, "Untagged frames", 1724),
    C(txf_ucast, "Tx unicast frames", 1725),
    C(txf_ucast_vlan, "Tx unicast VLAN frames", 1726),
    C(txf_ucast_octets, "Tx unicast bytes", 1727),
    C(txf_mcast, "Tx multicast frames", 1728),
    C(txf_mcast_vlan, "Tx multicast VLAN frames", 1729),
    C(txf_mcast_octets, "Tx multicast bytes", 1730),
    C(txf_bcast, "Tx broadcast frames", 1731),
    C(txf_bcast_vlan, "Tx broadcast VLAN frames", 1732),
    C(txf_bcast_octets, "Tx broadcast bytes", 1733),
    C(txf_timeout, "Tx timeouts", 1734),
    C(txf_parity_errors, "Tx parity errors", 1735),
    C(txf_fid_parity_errors, "Tx FID parity errors", 1736),
    C(rxf_ucast_octets, "Rx unicast bytes", 1737),
    C(rxf_ucast, "Rx unicast frames", 1738),
    C(rxf_ucast_vlan, "Rx unicast VLAN frames", 1739),
    C(rxf_mcast_octets, "Rx multicast bytes", 1740),
    C(rxf_mcast, "Rx multicast frames", 1741),
    C(rxf_mcast_vlan, "Rx multicast VLAN frames", 1742),
    C(rxf_bcast_octets, "Rx broadcast bytes", 1743),
    C(rxf_bcast, "Rx broadcast frames", 1744),
    C(rxf_bcast_vlan, "Rx broadcast VLAN frames", 1745),
};
} // namespace tva_fcoe_stats
const tval_stats_t tval_tva_fcoe_stats = TVAL_TABLE("tva_fcoe_stats_t", tva_fcoe_stats::desc);

/* tva_fcport_stats_t */
namespace tva_fcport_stats {
using T = tva_fcport_stats_t;
// Two nested entries: 9 lines from the first table and then 45 from the second, 54 lines per
// record.
const tval_stats_desc_t desc[] = {
    N(fcqos, "fcqos", tval_tva_qos_stats),
    N(fcoe, "fcoe", tval_tva_fcoe_stats),
};
} // namespace tva_fcport_stats
const tval_stats_t tval_tva_fcport_stats = TVAL_TABLE("tva_fcport_stats_t", tva_fcport_stats::desc);

/* tva_fw_ioc_stats_t */
namespace tva_fw_ioc_stats {
using T = tva_fw_ioc_stats_t;
// Six counters with ids 1801 to 1806. This table is nested in two parents, tva_fw_stats_t and
// tva_ioc_stats_t.
const tval_stats_desc_t desc[] = {
    C(enable_reqs, "Enable requests", 1801),
    C(disable_reqs, "Disable requests", 1802),
    C(get_attr_reqs, "Get attribute requests", 1803),
    C(dbg_sync, "Debug sync requests", 1804),
    C(dbg_dump, "Debug dump requests", 1805),
    C(unknown_reqs, "Unknown requests", 1806),
};
} // namespace tva_fw_ioc_stats
// One table serves both parents. walk adds each parent's own offset to base, so the same
// descriptor array reads correctly wherever the record sits.
const tval_stats_t tval_tva_fw_ioc_stats = TVAL_TABLE("tva_fw_ioc_stats_t", tva_fw_ioc_stats::desc);

/* tva_fw_iocfc_stats_t */
namespace tva_fw_iocfc_stats {
using T = tva_fw_iocfc_stats_t;
// Five counters with ids 1901 to 1905.
const tval_stats_desc_t desc[] = {
    C(cfg_reqs, "Configuration requests", 1901),
    C(updq_reqs, "Queue update requests", 1902),
    C(ic_reqs, "Interrupt coalescing requests", 1903),
    C(set_intr_reqs, "Set interrupt requests", 1904),
    C(unknown_reqs, "Unknown requests", 1905),
};
} // namespace tva_fw_iocfc_stats
const tval_stats_t tval_tva_fw_iocfc_stats = TVAL_TABLE("tva_fw_iocfc_stats_t", tva_fw_iocfc_stats::desc);

/* tva_fw_ioim_stats_t */
namespace tva_fw_ioim_stats {
using T = tva_fw_ioim_stats_t;
// 52 counters with ids 2001 to 2052, the larger of the two tables nested in tva_fw_io_stats_t.
const tval_stats_desc_t desc[] = {
    C(io_reqs, "IO requests", 2001),
    C(read_reqs, "Read requests", 2002),
    C(write_reqs, "Write requests", 2003),
    C(ctrl_reqs, "Control requests", 2004),
    C(io_comps, "IO completions", 2005),
    C(io_errors, "IO errors", 2006),
    C(host_aborts, "Host aborts", 2007),
    C(host_cleanups, "Host cleanups", 2008),
    C(fw_aborts, "Firmware aborts", 2009),
    C(io_timeouts, "IO timeouts", 2010),
    C(abort_timeouts, "Abort timeouts", 2011),
    C(rsp_good, "Good responses", 2012),
    C(rsp_check_cond, "Check condition responses", 2013),
    C(rsp_busy, "Busy responses", 2014),
    C(rsp_qfull, "Queue full responses", 2015),
    C(rsp_resv_conflict, "Reservation conflicts", 2016),
    C(rsp_other, "Other status responses", 2017),
    C(rsp_underrun, "Response underruns", 2018),
    C(rsp_overrun, "Response overruns", 2019),
    C(rsp_proto_err, "Response protocol errors", 2020),
    C(rsp_sense_err, "Response sense errors", 2021),
    C(rsp_resid_inval, "Invalid residues", 2022),
    C(xfer_rdy_recvd, "XFER_RDY received", 2023),
    C(xfer_rdy_ooo, "XFER_RDY out of order", 2024),
    C(xfer_rdy_inval, "Invalid XFER_RDY", 2025),
    C(data_frames_tx, "Data frames sent", 2026),
    C(data_frames_rx, "Data frames received", 2027),
    C(data_dma_err, "Data DMA errors", 2028),
    C(data_lost, "Data lost", 2029),
    C(frames_dropped, "Frames dropped", 2030),
    C(frames_unknown, "Unknown frames", 2031),
    C(seq_init_waits, "Sequence initiative waits", 2032),
    C(seq_retries, "Sequence retries", 2033),
    C(seq_aborts, "Sequence aborts", 2034),
    C(rec_sent, "REC sent", 2035),
    C(rec_timeouts, "REC timeouts", 2036),
    C(rec_rsp_inval, "Invalid REC responses", 2037),
    C(srr_sent, "SRR sent", 2038),
    C(srr_rejected, "SRR rejected", 2039),
    C(conf_reqs, "Confirmation requests", 2040),
    C(tgt_aborted, "Aborted by target", 2041),
    C(tmf_sent, "Task management sent", 2042),
    C(tmf_comps, "Task management completions", 2043),
    C(tmf_failures, "Task management failures", 2044),
    C(class2_frames, "Class 2 frames", 2045),
    C(cpu_owned_frames, "CPU owned frames", 2046),
    C(len_errors, "Length errors", 2047),
    C(seq_len_errors, "Sequence length errors", 2048),
    C(ooo_frames, "Out of order frames", 2049),
    C(unexp_frames, "Unexpected frames", 2050),
    C(data_oor, "Data out of range", 2051),
    C(int_errors, "Internal errors", 2052),
};
} // namespace tva_fw_ioim_stats
const tval_stats_t tval_tva_fw_ioim_stats = TVAL_TABLE("tva_fw_ioim_stats_t", tva_fw_ioim_stats::desc);

/* tva_fw_tio_stats_t */
namespace tva_fw_tio_stats {
using T = tva_fw_tio_stats_t;
// 36 counters with ids 2101 to 2136. The field names repeat some of those in the table above, but
// each C entry takes its offset from this T, so equal names in different records never mix.
const tval_stats_desc_t desc[] = {
    C(cmds_recvd, "Commands received", 2101),
    C(read_cmds, "Read commands", 2102),
    C(write_cmds, "Write commands", 2103),
    C(ctrl_cmds, "Control commands", 2104),
    C(cmds_dropped, "Commands dropped", 2105),
    C(cmds_rejected, "Commands rejected", 2106),
    C(cmds_busy, "Commands answered busy", 2107),
    C(xfer_rdy_sent, "XFER_RDY sent", 2108),
    C(data_frames_tx, "Data frames sent", 2109),
    C(data_frames_rx, "Data frames received", 2110),
    C(rsp_sent, "Responses sent", 2111),
    C(rsp_good, "Good responses", 2112),
    C(rsp_check_cond, "Check condition responses", 2113),
    C(rsp_failed, "Failed responses", 2114),
    C(abts_recvd, "ABTS received", 2115),
    C(abts_acc, "ABTS accepted", 2116),
    C(abts_rjt, "ABTS rejected", 2117),
    C(tmf_recvd, "Task management received", 2118),
    C(tmf_abort_task, "Abort task", 2119),
    C(tmf_abort_task_set, "Abort task set", 2120),
    C(tmf_clear_task_set, "Clear task set", 2121),
    C(tmf_lun_reset, "LUN resets", 2122),
    C(tmf_target_reset, "Target resets", 2123),
    C(tmf_unsupported, "Unsupported task management", 2124),
    C(io_timeouts, "IO timeouts", 2125),
    C(io_cleanups, "IO cleanups", 2126),
    C(seq_errors, "Sequence errors", 2127),
    C(len_errors, "Length errors", 2128),
    C(ooo_frames, "Out of order frames", 2129),
    C(dup_frames, "Duplicate frames", 2130),
    C(unexp_frames, "Unexpected frames", 2131),
    C(resource_waits, "Resource waits", 2132),
    C(conf_recvd, "Confirmations received", 2133),
    C(conf_timeouts, "Confirmation timeouts", 2134),
    C(host_aborts, "Host aborts", 2135),
    C(int_errors, "Internal errors", 2136),
};
} // namespace tva_fw_tio_stats
const tval_stats_t tval_tva_fw_tio_stats = TVAL_TABLE("tva_fw_tio_stats_t", tva_fw_tio_stats::desc);

/* tva_fw_io_stats_t */
namespace tva_fw_io_stats {
using T = tva_fw_io_stats_t;
// Two nested entries: 52 lines and then 36, 88 per record. The nested labels are stored but never
// printed.
const tval_stats_desc_t desc[] = {
    N(ioim_stats, "ioim_stats", tval_tva_fw_ioim_stats),
    N(tio_stats, "tio_stats", tval_tva_fw_tio_stats),
};
} // namespace tva_fw_io_stats
const tval_stats_t tval_tva_fw_io_stats = TVAL_TABLE("tva_fw_io_stats_t", tva_fw_io_stats::desc);

/* tva_fw_fpg_stats_t */
namespace tva_fw_fpg_stats {
using T = tva_fw_fpg_stats_t;
// 26 counters with ids 2201 to 2226. This table is the first child of tva_fw_port_stats_t.
const tval_stats_desc_t desc[] = {
    C(intr_events, "Interrupts", 2201),
    C(intr_spurious, "Spurious interrupts", 2202),
    C(intr_errors, "Interrupt errors", 2203),
    C(enable_reqs, "Enable requests", 2204),
    C(disable_reqs, "Disable requests", 2205),
    C(linkup_events, "Link up events", 2206),
    C(linkdown_events, "Link down events", 2207),
    C(linkup_sent, "Link up notifications", 2208),
    C(linkdown_sent, "Link down notifications", 2209),
    C(speed_changes, "Speed changes", 2210),
    C(topology_changes, "Topology changes", 2211),
    C(los_events, "Loss of signal events", 2212),
    C(lossync_events, "Loss of sync events", 2213),
    C(lip_events, "LIP events", 2214),
    C(loop_init_events, "Loop initializations", 2215),
    C(loop_timeouts, "Loop timeouts", 2216),
    C(nos_recvd, "NOS received", 2217),
    C(ols_recvd, "OLS received", 2218),
    C(lr_recvd, "LR received", 2219),
    C(lrr_recvd, "LRR received", 2220),
    C(nos_sent, "NOS sent", 2221),
    C(ols_sent, "OLS sent", 2222),
    C(lr_sent, "LR sent", 2223),
    C(lrr_sent, "LRR sent", 2224),
    C(bbcr_resets, "Credit recovery resets", 2225),
    C(sfp_events, "SFP events", 2226),
};
} // namespace tva_fw_fpg_stats
const tval_stats_t tval_tva_fw_fpg_stats = TVAL_TABLE("tva_fw_fpg_stats_t", tva_fw_fpg_stats::desc);

/* tva_fw_physm_stats_t */
namespace tva_fw_physm_stats {
using T = tva_fw_physm_stats_t;
// Five counters with ids 2301 to 2305.
const tval_stats_desc_t desc[] = {
    C(module_inserts, "Module inserts", 2301),
    C(module_removes, "Module removes", 2302),
    C(module_bad, "Bad modules", 2303),
    C(module_unsupp, "Unsupported modules", 2304),
    C(module_errors, "Module errors", 2305),
};
} // namespace tva_fw_physm_stats
const tval_stats_t tval_tva_fw_physm_stats = TVAL_TABLE("tva_fw_physm_stats_t", tva_fw_physm_stats::desc);

/* tva_fw_snsm_stats_t */
namespace tva_fw_snsm_stats {
using T = tva_fw_snsm_stats_t;
// Twelve counters with ids 2401 to 2412. This table is the first child of tva_fw_fc_uport_stats_t
// and is reached through five walk calls from tva_fw_stats_t.
const tval_stats_desc_t desc[] = {
    C(neg_started, "Negotiations started", 2401),
    C(neg_completed, "Negotiations completed", 2402),
    C(neg_failed, "Negotiations failed", 2403),
    C(neg_retries, "Negotiation retries", 2404),
    C(neg_timeouts, "Negotiation timeouts", 2405),
    C(speed_1g, "Negotiated 1G", 2406),
    C(speed_2g, "Negotiated 2G", 2407),
    C(speed_4g, "Negotiated 4G", 2408),
    C(speed_8g, "Negotiated 8G", 2409),
    C(speed_16g, "Negotiated 16G", 2410),
    C(speed_fixed, "Fixed speed links", 2411),
    C(sfp_not_ready, "SFP not ready", 2412),
};
} // namespace tva_fw_snsm_stats
const tval_stats_t tval_tva_fw_snsm_stats = TVAL_TABLE("tva_fw_snsm_stats_t", tva_fw_snsm_stats::desc);

/* tva_fw_lksm_stats_t */
namespace tva_fw_lksm_stats {
using T = tva_fw_lksm_stats_t;
// Nineteen counters with ids 2501 to 2519.
const tval_stats_desc_t desc[] = {
    C(online_events, "Online events", 2501),
    C(offline_events, "Offline events", 2502),
    C(los_events, "Loss of signal", 2503),
    C(lossync_events, "Loss of sync", 2504),
    C(lf_events, "Link failures", 2505),
    C(nos_recvd, "NOS received", 2506),
    C(ols_recvd, "OLS received", 2507),
    C(lr_recvd, "LR received", 2508),
    C(lrr_recvd, "LRR received", 2509),
    C(nos_sent, "NOS sent", 2510),
    C(ols_sent, "OLS sent", 2511),
    C(lr_sent, "LR sent", 2512),
    C(lrr_sent, "LRR sent", 2513),
    C(rx_timeouts, "Rx timeouts", 2514),
    C(tx_timeouts, "Tx timeouts", 2515),
    C(bb_credit_zero, "Zero credit events", 2516),
    C(idle_recvd, "Idles received", 2517),
    C(arb_recvd, "ARBs received", 2518),
    C(unknown_prim, "Unknown primitives", 2519),
};
} // namespace tva_fw_lksm_stats
const tval_stats_t tval_tva_fw_lksm_stats = TVAL_TABLE("tva_fw_lksm_stats_t", tva_fw_lksm_stats::desc);

/* tva_fw_lpsm_stats_t */
namespace tva_fw_lpsm_stats {
using T = tva_fw_lpsm_stats_t;
// 27 counters with ids 2601 to 2627. The label beside each field is what prints, whatever the
// field is called.
const tval_stats_desc_t desc[] = {
    C(lip_sent, "LIP sent", 2601),
    C(lip_recvd, "LIP received", 2602),
    C(lip_f7f7_recvd, "LIP F7F7 received", 2603),
    C(lip_f8f7_recvd, "LIP F8F7 received", 2604),
    C(lip_reset_recvd, "LIP reset received", 2605),
    C(lism_sent, "LISM sent", 2606),
    C(lism_recvd, "LISM received", 2607),
    C(lifa_sent, "LIFA sent", 2608),
    C(lifa_recvd, "LIFA received", 2609),
    C(lipa_sent, "LIPA sent", 2610),
    C(lipa_recvd, "LIPA received", 2611),
    C(lihs_sent, "LIHA sent", 2612),
    C(lihs_recvd, "LIHA received", 2613),
    C(lisa_sent, "LISA sent", 2614),
    C(lisa_recvd, "LISA received", 2615),
    C(lirp_sent, "LIRP sent", 2616),
    C(lirp_recvd, "LIRP received", 2617),
    C(lilp_sent, "LILP sent", 2618),
    C(lilp_recvd, "LILP received", 2619),
    C(loop_init_done, "Loop initializations done", 2620),
    C(loop_init_fail, "Loop initializations failed", 2621),
    C(loop_timeouts, "Loop timeouts", 2622),
    C(arb_won, "Arbitrations won", 2623),
    C(arb_lost, "Arbitrations lost", 2624),
    C(opn_sent, "OPN sent", 2625),
    C(opn_recvd, "OPN received", 2626),
    C(cls_recvd, "CLS received", 2627),
};
} // namespace tva_fw_lpsm_stats
const tval_stats_t tval_tva_fw_lpsm_stats = TVAL_TABLE("tva_fw_lpsm_stats_t", tva_fw_lpsm_stats::desc);

/* tva_fw_fc_uport_stats_t */
namespace tva_fw_fc_uport_stats {
using T = tva_fw_fc_uport_stats_t;
// Three nested entries: 12 + 19 + 27 = 58 lines per record.
const tval_stats_desc_t desc[] = {
    N(snsm_stats, "snsm_stats", tval_tva_fw_snsm_stats),
    N(lksm_stats, "lksm_stats", tval_tva_fw_lksm_stats),
    N(lpsm_stats, "lpsm_stats", tval_tva_fw_lpsm_stats),
};
} // namespace tva_fw_fc_uport_stats
const tval_stats_t tval_tva_fw_fc_uport_stats = TVAL_TABLE("tva_fw_fc_uport_stats_t", tva_fw_fc_uport_stats::desc);

/* tva_fw_fcoe_stats_t */
namespace tva_fw_fcoe_stats {
using T = tva_fw_fcoe_stats_t;
// Six counters with ids 2701 to 2706.
const tval_stats_desc_t desc[] = {
    C(frames_tx, "Frames sent", 2701),
    C(frames_rx, "Frames received", 2702),
    C(bytes_tx, "Bytes sent", 2703),
    C(bytes_rx, "Bytes received", 2704),
    C(frames_dropped, "Frames dropped", 2705),
    C(frame_errors, "Frame errors", 2706),
};
} // namespace tva_fw_fcoe_stats
const tval_stats_t tval_tva_fw_fcoe_stats = TVAL_TABLE("tva_fw_fcoe_stats_t", tva_fw_fcoe_stats::desc);

/* tva_fw_fip_stats_t */
namespace tva_fw_fip_stats {
using T = tva_fw_fip_stats_t;
// Eighteen counters with ids 2801 to 2818.
const tval_stats_desc_t desc[] = {
    C(vlan_req_sent, "VLAN requests sent", 2801),
    C(vlan_notify_recvd, "VLAN notifications received", 2802),
    C(vlan_timeouts, "VLAN timeouts", 2803),
    C(disc_sol_sent, "Discovery solicitations sent", 2804),
    C(disc_adv_recvd, "Discovery advertisements received", 2805),
    C(disc_unsol_recvd, "Unsolicited advertisements received", 2806),
    C(disc_timeouts, "Discovery timeouts", 2807),
    C(flogi_sent, "FLOGI sent", 2808),
    C(flogi_acc, "FLOGI accepted", 2809),
    C(flogi_rjt, "FLOGI rejected", 2810),
    C(fdisc_sent, "FDISC sent", 2811),
    C(fdisc_acc, "FDISC accepted", 2812),
    C(logo_sent, "LOGO sent", 2813),
    C(logo_recvd, "LOGO received", 2814),
    C(clr_vlink_recvd, "Clear virtual link received", 2815),
    C(ka_sent, "Keep alives sent", 2816),
    C(ka_missed, "Keep alives missed", 2817),
    C(fcf_lost, "FCF lost", 2818),
};
} // namespace tva_fw_fip_stats
const tval_stats_t tval_tva_fw_fip_stats = TVAL_TABLE("tva_fw_fip_stats_t", tva_fw_fip_stats::desc);

/* tva_fw_fcoe_port_stats_t */
namespace tva_fw_fcoe_port_stats {
using T = tva_fw_fcoe_port_stats_t;
// Two nested entries: 6 + 18 = 24 lines per record.
const tval_stats_desc_t desc[] = {
    N(fcoe_stats, "fcoe_stats", tval_tva_fw_fcoe_stats),
    N(fip_stats, "fip_stats", tval_tva_fw_fip_stats),
};
} // namespace tva_fw_fcoe_port_stats
const tval_stats_t tval_tva_fw_fcoe_port_stats = TVAL_TABLE("tva_fw_fcoe_port_stats_t", tva_fw_fcoe_port_stats::desc);

/* tva_fw_fc_port_stats_t */
namespace tva_fw_fc_port_stats {
using T = tva_fw_fc_port_stats_t;
// Two nested entries: 58 + 24 = 82 lines. Each nested level is one more recursive walk call, with
// the level's offset added to base.
const tval_stats_desc_t desc[] = {
    N(fc_stats, "fc_stats", tval_tva_fw_fc_uport_stats),
    N(fcoe_stats, "fcoe_stats", tval_tva_fw_fcoe_port_stats),
};
} // namespace tva_fw_fc_port_stats
const tval_stats_t tval_tva_fw_fc_port_stats = TVAL_TABLE("tva_fw_fc_port_stats_t", tva_fw_fc_port_stats::desc);

/* tva_fw_port_stats_t */
namespace tva_fw_port_stats {
using T = tva_fw_port_stats_t;
// Three nested entries: 26 + 5 + 82 = 113 lines per record.
const tval_stats_desc_t desc[] = {
    N(fpg_stats, "fpg_stats", tval_tva_fw_fpg_stats),
    N(physm_stats, "physm_stats", tval_tva_fw_physm_stats),
    N(fc_port, "fc_port", tval_tva_fw_fc_port_stats),
};
} // namespace tva_fw_port_stats
const tval_stats_t tval_tva_fw_port_stats = TVAL_TABLE("tva_fw_port_stats_t", tva_fw_port_stats::desc);

/* tva_fw_fcxchg_stats_t */
namespace tva_fw_fcxchg_stats {
using T = tva_fw_fcxchg_stats_t;
// Two counters with ids 2901 and 2902.
const tval_stats_desc_t desc[] = {
    C(exchanges_started, "Exchanges started", 2901),
    C(exchanges_aborted, "Exchanges aborted", 2902),
};
} // namespace tva_fw_fcxchg_stats
const tval_stats_t tval_tva_fw_fcxchg_stats = TVAL_TABLE("tva_fw_fcxchg_stats_t", tva_fw_fcxchg_stats::desc);

/* tva_fw_lps_stats_t */
namespace tva_fw_lps_stats {
using T = tva_fw_lps_stats_t;
// A single counter, so the table's count is 1.
const tval_stats_desc_t desc[] = {
    C(login_reqs, "Login requests", 3001),
};
} // namespace tva_fw_lps_stats
const tval_stats_t tval_tva_fw_lps_stats = TVAL_TABLE("tva_fw_lps_stats_t", tva_fw_lps_stats::desc);

/* tva_fw_trunk_stats_t */
namespace tva_fw_trunk_stats {
using T = tva_fw_trunk_stats_t;
// Seven counters with ids 3101 to 3107.
const tval_stats_desc_t desc[] = {
    C(emt_recvd, "EMT received", 3101),
    C(emt_accepted, "EMT accepted", 3102),
    C(emt_rejected, "EMT rejected", 3103),
    C(linkups, "Trunk link ups", 3104),
    C(linkdowns, "Trunk link downs", 3105),
    C(misgrp, "Links in the wrong group", 3106),
    C(deskew_errors, "Deskew errors", 3107),
};
} // namespace tva_fw_trunk_stats
const tval_stats_t tval_tva_fw_trunk_stats = TVAL_TABLE("tva_fw_trunk_stats_t", tva_fw_trunk_stats::desc);

/* tva_fw_advsm_stats_t */
namespace tva_fw_advsm_stats {
using T = tva_fw_advsm_stats_t;
// Eight counters with ids 3201 to 3208.
const tval_stats_desc_t desc[] = {
    C(elp_sent, "ELP sent", 3201),
    C(elp_recvd, "ELP received", 3202),
    C(elp_acc_sent, "ELP accepts sent", 3203),
    C(elp_rjt_sent, "ELP rejects sent", 3204),
    C(elp_acc_recvd, "ELP accepts received", 3205),
    C(elp_rjt_recvd, "ELP rejects received", 3206),
    C(elp_timeouts, "ELP timeouts", 3207),
    C(elp_retries, "ELP retries", 3208),
};
} // namespace tva_fw_advsm_stats
const tval_stats_t tval_tva_fw_advsm_stats = TVAL_TABLE("tva_fw_advsm_stats_t", tva_fw_advsm_stats::desc);

/* tva_fw_macmod_stats_t */
namespace tva_fw_macmod_stats {
using T = tva_fw_macmod_stats_t;
// Nine counters with ids 3301 to 3309.
const tval_stats_desc_t desc[] = {
    C(frames_tx, "Frames sent", 3301),
    C(frames_rx, "Frames received", 3302),
    C(pause_tx, "Pause frames sent", 3303),
    C(pause_rx, "Pause frames received", 3304),
    C(crc_errors, "CRC errors", 3305),
    C(len_errors, "Length errors", 3306),
    C(drops, "Frames dropped", 3307),
    C(resets, "MAC resets", 3308),
    C(link_events, "Link events", 3309),
};
} // namespace tva_fw_macmod_stats
const tval_stats_t tval_tva_fw_macmod_stats = TVAL_TABLE("tva_fw_macmod_stats_t", tva_fw_macmod_stats::desc);

/* tva_fw_ctmod_stats_t */
namespace tva_fw_ctmod_stats {
using T = tva_fw_ctmod_stats_t;
// Five counters with ids 3401 to 3405.
const tval_stats_desc_t desc[] = {
    C(reqs, "Requests", 3401),
    C(rsps, "Responses", 3402),
    C(rejects, "Rejects", 3403),
    C(timeouts, "Timeouts", 3404),
    C(errors, "Errors", 3405),
};
} // namespace tva_fw_ctmod_stats
const tval_stats_t tval_tva_fw_ctmod_stats = TVAL_TABLE("tva_fw_ctmod_stats_t", tva_fw_ctmod_stats::desc);

/* tva_fw_ethsndrcv_stats_t */
namespace tva_fw_ethsndrcv_stats {
using T = tva_fw_ethsndrcv_stats_t;
// A single counter, id 3501.
const tval_stats_desc_t desc[] = {
    C(msgs, "Messages", 3501),
};
} // namespace tva_fw_ethsndrcv_stats
const tval_stats_t tval_tva_fw_ethsndrcv_stats = TVAL_TABLE("tva_fw_ethsndrcv_stats_t", tva_fw_ethsndrcv_stats::desc);

/* tva_fw_stats_t */
namespace tva_fw_stats {
using T = tva_fw_stats_t;
// Eleven nested entries and no counters of its own. A full record prints 6 + 5 + 88 + 113 + 2 + 1
// + 7 + 8 + 9 + 5 + 1 = 245 lines, in the order listed here.
const tval_stats_desc_t desc[] = {
    N(ioc_stats, "ioc_stats", tval_tva_fw_ioc_stats),
    N(iocfc_stats, "iocfc_stats", tval_tva_fw_iocfc_stats),
    N(io_stats, "io_stats", tval_tva_fw_io_stats),
    N(port_stats, "port_stats", tval_tva_fw_port_stats),
    N(fcxchg_stats, "fcxchg_stats", tval_tva_fw_fcxchg_stats),
    N(lps_stats, "lps_stats", tval_tva_fw_lps_stats),
    N(trunk_stats, "trunk_stats", tval_tva_fw_trunk_stats),
    N(advsm_stats, "advsm_stats", tval_tva_fw_advsm_stats),
    N(macmod_stats, "macmod_stats", tval_tva_fw_macmod_stats),
    N(ctmod_stats, "ctmod_stats", tval_tva_fw_ctmod_stats),
    N(ethsndrcv_stats, "ethsndrcv_stats", tval_tva_fw_ethsndrcv_stats),
};
} // namespace tva_fw_stats
// Count 11. The parent tables defined above it must exist first, because N takes their addresses
// in this initializer.
const tval_stats_t tval_tva_fw_stats = TVAL_TABLE("tva_fw_stats_t", tva_fw_stats::desc);

/* tva_ioc_drv_stats_t */
namespace tva_ioc_drv_stats {
using T = tva_ioc_drv_stats_t;
// Eleven counters with ids 3601 to 3611.
const tval_stats_desc_t desc[] = {
    C(interrupts, "Interrupts", 3601),
    C(enable_reqs, "Enable requests", 3602),
    C(enable_replies, "Enable replies", 3603),
    C(disable_reqs, "Disable requests", 3604),
    C(disable_replies, "Disable replies", 3605),
    C(heartbeats, "Heartbeats", 3606),
    C(heartbeat_failures, "Heartbeat failures", 3607),
    C(boots, "Firmware boots", 3608),
    C(resets, "IOC resets", 3609),
    C(stats_timeouts, "Statistics timeouts", 3610),
    C(mbox_errors, "Mailbox errors", 3611),
};
} // namespace tva_ioc_drv_stats
const tval_stats_t tval_tva_ioc_drv_stats = TVAL_TABLE("tva_ioc_drv_stats_t", tva_ioc_drv_stats::desc);

/* tva_ioc_stats_t */
namespace tva_ioc_stats {
using T = tva_ioc_stats_t;
// Both entries nest. Their labels "driver IOC stats" and "firmware IOC stats" are stored but never
// printed, so the 11 driver lines and the 6 firmware lines come out as one run of 17.
const tval_stats_desc_t desc[] = {
    N(drv_stats, "driver IOC stats", tval_tva_ioc_drv_stats),
    N(fw_stats, "firmware IOC stats", tval_tva_fw_ioc_stats),
};
} // namespace tva_ioc_stats
const tval_stats_t tval_tva_ioc_stats = TVAL_TABLE("tva_ioc_stats_t", tva_ioc_stats::desc);

/* tva_cee_stats_t */
namespace tva_cee_stats {
using T = tva_cee_stats_t;
// Eighteen counters with ids 3701 to 3718.
const tval_stats_desc_t desc[] = {
    C(lldp_tx_frames, "LLDP Tx frames", 3701),
    C(lldp_rx_frames, "LLDP Rx frames", 3702),
    C(lldp_rx_frames_invalid, "LLDP Rx invalid frames", 3703),
    C(lldp_rx_frames_new, "LLDP Rx new frames", 3704),
    C(lldp_tlvs_unrecognized, "LLDP unrecognized TLVs", 3705),
    C(lldp_rx_shutdown_tlvs, "LLDP Rx shutdown TLVs", 3706),
    C(lldp_info_aged_out, "LLDP information aged out", 3707),
    C(dcbx_phylink_ups, "DCBX physical link ups", 3708),
    C(dcbx_phylink_downs, "DCBX physical link downs", 3709),
    C(dcbx_rx_tlvs, "DCBX Rx TLVs", 3710),
    C(dcbx_rx_tlvs_invalid, "DCBX Rx invalid TLVs", 3711),
    C(dcbx_control_tlv_error, "DCBX control TLV errors", 3712),
    C(dcbx_feature_tlv_error, "DCBX feature TLV errors", 3713),
    C(dcbx_cee_cfg_new, "DCBX new CEE configurations", 3714),
    C(cee_status_up, "CEE status up", 3715),
    C(cee_status_down, "CEE status down", 3716),
    C(cee_hw_cfg_changed, "CEE hardware configuration changes", 3717),
    C(cee_rx_invalid_cfg, "CEE Rx invalid configurations", 3718),
};
} // namespace tva_cee_stats
const tval_stats_t tval_tva_cee_stats = TVAL_TABLE("tva_cee_stats_t", tva_cee_stats::desc);

/* tva_lport_stats_t */
namespace tva_lport_stats {
using T = tva_lport_stats_t;
// 62 counters with ids 3801 to 3862. This table is also the first entry of tva_vport_stats_t, so
// these lines head every vport record.
const tval_stats_desc_t desc[] = {
    C(flogi_sent, "FLOGI sent", 3801),
    C(flogi_accepts, "FLOGI accepts", 3802),
    C(flogi_rejects, "FLOGI rejects", 3803),
    C(flogi_rsp_err, "FLOGI response errors", 3804),
    C(flogi_timeouts, "FLOGI timeouts", 3805),
    C(flogi_retries, "FLOGI retries", 3806),
    C(fdisc_sent, "FDISC sent", 3807),
    C(fdisc_accepts, "FDISC accepts", 3808),
    C(fdisc_rejects, "FDISC rejects", 3809),
    C(fdisc_timeouts, "FDISC timeouts", 3810),
    C(ns_plogi_sent, "NS PLOGI sent", 3811),
    C(ns_plogi_accepts, "NS PLOGI accepts", 3812),
    C(ns_plogi_rejects, "NS PLOGI rejects", 3813),
    C(ns_plogi_timeouts, "NS PLOGI timeouts", 3814),
    C(ns_rft_id_sent, "NS RFT_ID sent", 3815),
    C(ns_rft_id_accepts, "NS RFT_ID accepts", 3816),
    C(ns_rft_id_rejects, "NS RFT_ID rejects", 3817),
    C(ns_rff_id_sent, "NS RFF_ID sent", 3818),
    C(ns_rff_id_accepts, "NS RFF_ID accepts", 3819),
    C(ns_rff_id_rejects, "NS RFF_ID rejects", 3820),
    C(ns_rspn_id_sent, "NS RSPN_ID sent", 3821),
    C(ns_rspn_id_accepts, "NS RSPN_ID accepts", 3822),
    C(ns_rspn_id_rejects, "NS RSPN_ID rejects", 3823),
    C(ns_gid_ft_sent, "NS GID_FT sent", 3824),
    C(ns_gid_ft_accepts, "NS GID_FT accepts", 3825),
    C(ns_gid_ft_rejects, "NS GID_FT rejects", 3826),
    C(ns_timeouts, "NS timeouts", 3827),
    C(ns_retries, "NS retries", 3828),
    C(scr_sent, "SCR sent", 3829),
    C(scr_accepts, "SCR accepts", 3830),
    C(scr_rejects, "SCR rejects", 3831),
    C(rscn_recvd, "RSCN received", 3832),
    C(rscn_port, "RSCN port format", 3833),
    C(rscn_area, "RSCN area format", 3834),
    C(rscn_domain, "RSCN domain format", 3835),
    C(rscn_fabric, "RSCN fabric format", 3836),
    C(ms_plogi_sent, "MS PLOGI sent", 3837),
    C(ms_plogi_accepts, "MS PLOGI accepts", 3838),
    C(ms_plogi_rejects, "MS PLOGI rejects", 3839),
    C(ms_gmal_sent, "MS GMAL sent", 3840),
    C(ms_gfn_sent, "MS GFN sent", 3841),
    C(ms_fdmi_sent, "FDMI sent", 3842),
    C(ms_fdmi_accepts, "FDMI accepts", 3843),
    C(ms_fdmi_rejects, "FDMI rejects", 3844),
    C(ms_timeouts, "MS timeouts", 3845),
    C(plogi_recvd, "PLOGI received", 3846),
    C(prli_recvd, "PRLI received", 3847),
    C(logo_recvd, "LOGO received", 3848),
    C(adisc_recvd, "ADISC received", 3849),
    C(rrq_recvd, "RRQ received", 3850),
    C(rnid_recvd, "RNID received", 3851),
    C(echo_recvd, "ECHO received", 3852),
    C(rpsc_recvd, "RPSC received", 3853),
    C(rls_recvd, "RLS received", 3854),
    C(unsupp_els_recvd, "Unsupported ELS received", 3855),
    C(onlines, "Online events", 3856),
    C(offlines, "Offline events", 3857),
    C(link_resets, "Link resets", 3858),
    C(logo_sent, "LOGO sent", 3859),
    C(rports_created, "Remote ports created", 3860),
    C(rports_deleted, "Remote ports deleted", 3861),
    C(uf_recvd, "Unsolicited frames received", 3862),
};
} // namespace tva_lport_stats
const tval_stats_t tval_tva_lport_stats = TVAL_TABLE("tva_lport_stats_t", tva_lport_stats::desc);

/* tva_itnim_iostats_t */
namespace tva_itnim_iostats {
using T = tva_itnim_iostats_t;
// 54 counters with ids 3901 to 3954. Counters whose labels speak of bytes transferred are printed
// in decimal like any other; no scaling is applied.
const tval_stats_desc_t desc[] = {
    C(input_reqs, "Read requests", 3901),
    C(output_reqs, "Write requests", 3902),
    C(ctrl_reqs, "Control requests", 3903),
    C(total_ios, "Total IO count", 3904),
    C(io_comps, "IO completions", 3905),
    C(io_errors, "IO errors", 3906),
    C(qwait, "Queue waits", 3907),
    C(qresumes, "Queue resumes", 3908),
    C(no_iotags, "No IO tags", 3909),
    C(no_sgpgs, "No SG pages", 3910),
    C(sgpg_waits, "SG page waits", 3911),
    C(rd_throughput, "Read data transferred in bytes", 3912),
    C(wr_throughput, "Write data transferred in bytes", 3913),
    C(iocomp_ok, "IO completed good", 3914),
    C(iocomp_underrun, "IO underruns", 3915),
    C(iocomp_overrun, "IO overruns", 3916),
    C(iocomp_aborted, "IO aborted", 3917),
    C(iocomp_timedout, "IO timed out", 3918),
    C(iocomp_proto_err, "IO protocol errors", 3919),
    C(iocomp_sqer_needed, "IO needing recovery", 3920),
    C(iocomp_res_free, "IO resource frees", 3921),
    C(iocomp_dif_err, "IO DIF errors", 3922),
    C(iocomp_host_abort, "IO host aborts", 3923),
    C(io_aborts, "Abort requests", 3924),
    C(io_abort_comps, "Abort completions", 3925),
    C(io_abort_failures, "Abort failures", 3926),
    C(io_cleanups, "Cleanup requests", 3927),
    C(io_cleanup_comps, "Cleanup completions", 3928),
    C(io_tm_aborts, "Aborted by task management", 3929),
    C(io_retries, "IO retries", 3930),
    C(io_sler, "Sequence level recoveries", 3931),
    C(io_res_free_waits, "Resource free waits", 3932),
    C(tm_lun_resets, "LUN resets", 3933),
    C(tm_target_resets, "Target resets", 3934),
    C(tm_abort_task_sets, "Abort task sets", 3935),
    C(tm_clear_task_sets, "Clear task sets", 3936),
    C(tm_comps, "Task management completions", 3937),
    C(tm_success, "Task management successes", 3938),
    C(tm_failures, "Task management failures", 3939),
    C(tm_timeouts, "Task management timeouts", 3940),
    C(tm_io_comps, "IO completed by task management", 3941),
    C(tm_qwait, "Task management queue waits", 3942),
    C(tm_cleanups, "Task management cleanups", 3943),
    C(tm_cleanup_comps, "Task management cleanup completions", 3944),
    C(itn_onlines, "Nexus onlines", 3945),
    C(itn_offlines, "Nexus offlines", 3946),
    C(itn_creates, "Nexus creates", 3947),
    C(itn_deletes, "Nexus deletes", 3948),
    C(itn_sler_events, "Nexus recovery events", 3949),
    C(fw_creates, "Firmware creates", 3950),
    C(fw_deletes, "Firmware deletes", 3951),
    C(fw_create_failures, "Firmware create failures", 3952),
    C(ioc_disabled, "IOC disabled events", 3953),
    C(cleanup_comps, "Nexus cleanup completions", 3954),
};
} // namespace tva_itnim_iostats
const tval_stats_t tval_tva_itnim_iostats = TVAL_TABLE("tva_itnim_iostats_t", tva_itnim_iostats::desc);

/* tva_itnim_stats_t */
namespace tva_itnim_stats {
using T = tva_itnim_stats_t;
// Eleven counters with ids 4001 to 4011.
const tval_stats_desc_t desc[] = {
    C(prli_sent, "PRLI sent", 4001),
    C(prli_accepts, "PRLI accepts", 4002),
    C(prli_rejects, "PRLI rejects", 4003),
    C(prli_rsp_errors, "PRLI response errors", 4004),
    C(prli_timeouts, "PRLI timeouts", 4005),
    C(prli_retries, "PRLI retries", 4006),
    C(onlines, "Online events", 4007),
    C(offlines, "Offline events", 4008),
    C(sler_events, "Sequence level recoveries", 4009),
    C(initiator_modes, "Remote initiator events", 4010),
    C(resource_waits, "Resource waits", 4011),
};
} // namespace tva_itnim_stats
const tval_stats_t tval_tva_itnim_stats = TVAL_TABLE("tva_itnim_stats_t", tva_itnim_stats::desc);

/* tva_rport_hal_stats_t */
namespace tva_rport_hal_stats {
using T = tva_rport_hal_stats_t;
// 37 counters with ids 4101 to 4137. The only parent is tva_rport_stats_t.
const tval_stats_desc_t desc[] = {
    C(create_reqs, "Create requests", 4101),
    C(create_comps, "Create completions", 4102),
    C(create_failures, "Create failures", 4103),
    C(delete_reqs, "Delete requests", 4104),
    C(delete_comps, "Delete completions", 4105),
    C(delete_failures, "Delete failures", 4106),
    C(online_events, "Online events", 4107),
    C(offline_events, "Offline events", 4108),
    C(online_acks, "Online acknowledgements", 4109),
    C(offline_acks, "Offline acknowledgements", 4110),
    C(speed_sets, "Speed settings", 4111),
    C(qos_changes, "QoS changes", 4112),
    C(flow_id_changes, "Flow id changes", 4113),
    C(fw_create_msgs, "Firmware create messages", 4114),
    C(fw_delete_msgs, "Firmware delete messages", 4115),
    C(fw_qos_msgs, "Firmware QoS messages", 4116),
    C(fw_speed_msgs, "Firmware speed messages", 4117),
    C(fw_unknown_msgs, "Firmware unknown messages", 4118),
    C(fw_errors, "Firmware errors", 4119),
    C(io_aborts, "IO aborts", 4120),
    C(io_cleanups, "IO cleanups", 4121),
    C(io_busy, "IO busy", 4122),
    C(tm_lun_resets, "LUN resets", 4123),
    C(tm_target_resets, "Target resets", 4124),
    C(tm_failures, "Task management failures", 4125),
    C(sler_events, "Sequence level recoveries", 4126),
    C(rec_sent, "REC sent", 4127),
    C(rec_timeouts, "REC timeouts", 4128),
    C(srr_sent, "SRR sent", 4129),
    C(seq_retries, "Sequence retries", 4130),
    C(frames_tx, "Frames sent", 4131),
    C(frames_rx, "Frames received", 4132),
    C(frames_dropped, "Frames dropped", 4133),
    C(credit_waits, "Credit waits", 4134),
    C(resource_waits, "Resource waits", 4135),
    C(login_retries, "Login retries", 4136),
    C(state_errors, "State errors", 4137),
};
} // namespace tva_rport_hal_stats
const tval_stats_t tval_tva_rport_hal_stats = TVAL_TABLE("tva_rport_hal_stats_t", tva_rport_hal_stats::desc);

/* tva_rport_stats_t */
namespace tva_rport_stats {
using T = tva_rport_stats_t;
// 28 counters followed by one nested entry, 65 lines per record. The nested block prints last
// because it is listed last here; print order never follows offsets.
const tval_stats_desc_t desc[] = {
    C(plogi_sent, "PLOGI sent", 4201),
    C(plogi_accepts, "PLOGI accepts", 4202),
    C(plogi_rejects, "PLOGI rejects", 4203),
    C(plogi_timeouts, "PLOGI timeouts", 4204),
    C(plogi_failures, "PLOGI failures", 4205),
    C(plogi_recvd, "PLOGI received", 4206),
    C(prli_sent, "PRLI sent", 4207),
    C(prli_accepts, "PRLI accepts", 4208),
    C(prli_rejects, "PRLI rejects", 4209),
    C(prli_recvd, "PRLI received", 4210),
    C(adisc_sent, "ADISC sent", 4211),
    C(adisc_accepts, "ADISC accepts", 4212),
    C(adisc_rejects, "ADISC rejects", 4213),
    C(adisc_recvd, "ADISC received", 4214),
    C(logo_sent, "LOGO sent", 4215),
    C(logo_accepts, "LOGO accepts", 4216),
    C(logo_recvd, "LOGO received", 4217),
    C(prlo_recvd, "PRLO received", 4218),
    C(rscn_recvd, "RSCN received", 4219),
    C(gpn_id_sent, "GPN_ID sent", 4220),
    C(gpn_id_accepts, "GPN_ID accepts", 4221),
    C(gpn_id_rejects, "GPN_ID rejects", 4222),
    C(rpsc_sent, "RPSC sent", 4223),
    C(rpsc_accepts, "RPSC accepts", 4224),
    C(onlines, "Online events", 4225),
    C(offlines, "Offline events", 4226),
    C(deletes, "Deletes", 4227),
    C(unknown_els, "Unknown ELS received", 4228),
    N(hal_stats, "TVA rport stats", tval_tva_rport_hal_stats),
};
} // namespace tva_rport_stats
const tval_stats_t tval_tva_rport_stats = TVAL_TABLE("tva_rport_stats_t", tva_rport_stats::desc);

/* tva_rport_remote_link_stats_t */
namespace tva_rport_remote_link_stats {
using T = tva_rport_remote_link_stats_t;
// Six counters with ids 4301 to 4306.
const tval_stats_desc_t desc[] = {
    C(lfc, "Link failure count", 4301),
    C(lsyc, "Loss of sync count", 4302),
    C(lsic, "Loss of signal count", 4303),
    C(pspec, "Primitive seq protocol err count", 4304),
    C(itwc, "Invalid tx word count", 4305),
    C(icc, "Invalid CRC count", 4306),
};
} // namespace tva_rport_remote_link_stats
const tval_stats_t tval_tva_rport_remote_link_stats = TVAL_TABLE("tva_rport_remote_link_stats_t", tva_rport_remote_link_stats::desc);

/* tva_fcpim_del_itn_stats_t */
namespace tva_fcpim_del_itn_stats {
using T = tva_fcpim_del_itn_stats_t;
// Eight counters with ids 4401 to 4408.
const tval_stats_desc_t desc[] = {
    C(itn_deletes, "Deleted nexuses", 4401),
    C(io_comps, "IO completions", 4402),
    C(io_aborted, "IO aborted", 4403),
    C(io_timedout, "IO timed out", 4404),
    C(io_failed, "IO failed", 4405),
    C(io_cleanups, "IO cleanups", 4406),
    C(tm_comps, "Task management completions", 4407),
    C(tm_failures, "Task management failures", 4408),
};
} // namespace tva_fcpim_del_itn_stats
const tval_stats_t tval_tva_fcpim_del_itn_stats = TVAL_TABLE("tva_fcpim_del_itn_stats_t", tva_fcpim_del_itn_stats::desc);

/* tva_vport_stats_t */
namespace tva_vport_stats {
using T = tva_vport_stats_t;
// The nested entry comes first, so a record prints the 62 lines of the lport table and then its
// own 19 counters, 81 lines. The label "base class stats" is never printed.
const tval_stats_desc_t desc[] = {
    N(port_stats, "base class stats", tval_tva_lport_stats),
    C(fdisc_sent, "FDISC sent", 4501),
    C(fdisc_accepts, "FDISC accepts", 4502),
    C(fdisc_retries, "FDISC retries", 4503),
    C(fdisc_timeouts, "FDISC timeouts", 4504),
    C(fdisc_rsp_err, "FDISC response errors", 4505),
    C(fdisc_acc_bad, "FDISC bad accepts", 4506),
    C(fdisc_rejects, "FDISC rejects", 4507),
    C(fdisc_unknown_rsp, "FDISC unknown responses", 4508),
    C(fdisc_alloc_wait, "FDISC resource waits", 4509),
    C(logo_alloc_wait, "LOGO resource waits", 4510),
    C(logo_sent, "LOGO sent", 4511),
    C(logo_accepts, "LOGO accepts", 4512),
    C(logo_rejects, "LOGO rejects", 4513),
    C(logo_rsp_err, "LOGO response errors", 4514),
    C(logo_unknown_rsp, "LOGO unknown responses", 4515),
    C(fab_no_npiv, "Fabric without NPIV", 4516),
    C(fab_offline, "Fabric offline events", 4517),
    C(fab_online, "Fabric online events", 4518),
    C(fab_cleanup, "Fabric cleanups", 4519),
};
} // namespace tva_vport_stats
const tval_stats_t tval_tva_vport_stats = TVAL_TABLE("tva_vport_stats_t", tva_vport_stats::desc);

/* tva_vnic_stats_bpc_t */
namespace tva_vnic_stats_bpc {
using T = tva_vnic_stats_bpc_t;
// 48 entries, one for each element of six 8-slot arrays, all listed by hand. TVAL_FIELD_TYPE
// yields the element type, so counter_kind checks each element rather than the array. Adding slots
// to an array in the header prints nothing new until entries are added here.
const tval_stats_desc_t desc[] = {
    C(tx_pause[0], "Tx pause[0]", 4601),
    C(tx_pause[1], "Tx pause[1]", 4602),
    C(tx_pause[2], "Tx pause[2]", 4603),
    C(tx_pause[3], "Tx pause[3]", 4604),
    C(tx_pause[4], "Tx pause[4]", 4605),
    C(tx_pause[5], "Tx pause[5]", 4606),
    C(tx_pause[6], "Tx pause[6]", 4607),
    C(tx_pause[7], "Tx pause[7]", 4608),
    C(tx_zero_pause[0], "Tx zero pause[0]", 4609),
    C(tx_zero_pause[1], "Tx zero pause[1]", 4610),
    C(tx_zero_pause[2], "Tx zero pause[2]", 4611),
    C(tx_zero_pause[3], "Tx zero pause[3]", 4612),
    C(tx_zero_pause[4], "Tx zero pause[4]", 4613),
    C(tx_zero_pause[5], "Tx zero pause[5]", 4614),
    C(tx_zero_pause[6], "Tx zero pause[6]", 4615),
    C(tx_zero_pause[7], "Tx zero pause[7]", 4616),
    C(tx_first_pause[0], "Tx first pause[0]", 4617),
    C(tx_first_pause[1], "Tx first pause[1]", 4618),
    C(tx_first_pause[2], "Tx first pause[2]", 4619),
    C(tx_first_pause[3], "Tx first pause[3]", 4620),
    C(tx_first_pause[4], "Tx first pause[4]", 4621),
    C(tx_first_pause[5], "Tx first pause[5]", 4622),
    C(tx_first_pause[6], "Tx first pause[6]", 4623),
    C(tx_first_pause[7], "Tx first pause[7]", 4624),
    C(rx_pause[0], "Rx pause[0]", 4625),
    C(rx_pause[1], "Rx pause[1]", 4626),
    C(rx_pause[2], "Rx pause[2]", 4627),
    C(rx_pause[3], "Rx pause[3]", 4628),
    C(rx_pause[4], "Rx pause[4]", 4629),
    C(rx_pause[5], "Rx pause[5]", 4630),
    C(rx_pause[6], "Rx pause[6]", 4631),
    C(rx_pause[7], "Rx pause[7]", 4632),
    C(rx_zero_pause[0], "Rx zero pause[0]", 4633),
    C(rx_zero_pause[1], "Rx zero pause[1]", 4634),
    C(rx_zero_pause[2], "Rx zero pause[2]", 4635),
    C(rx_zero_pause[3], "Rx zero pause[3]", 4636),
    C(rx_zero_pause[4], "Rx zero pause[4]", 4637),
    C(rx_zero_pause[5], "Rx zero pause[5]", 4638),
    C(rx_zero_pause[6], "Rx zero pause[6]", 4639),
    C(rx_zero_pause[7], "Rx zero pause[7]", 4640),
    C(rx_first_pause[0], "Rx first pause[0]", 4641),
    C(rx_first_pause[1], "Rx first pause[1]", 4642),
    C(rx_first_pause[2], "Rx first pause[2]", 4643),
    C(rx_first_pause[3], "Rx first pause[3]", 4644),
    C(rx_first_pause[4], "Rx first pause[4]", 4645),
    C(rx_first_pause[5], "Rx first pause[5]", 4646),
    C(rx_first_pause[6], "Rx first pause[6]", 4647),
    C(rx_first_pause[7], "Rx first pause[7]", 4648),
};
} // namespace tva_vnic_stats_bpc
const tval_stats_t tval_tva_vnic_stats_bpc = TVAL_TABLE("tva_vnic_stats_bpc_t", tva_vnic_stats_bpc::desc);

/* tva_vnic_stats_rad_t */
namespace tva_vnic_stats_rad {
using T = tva_vnic_stats_rad_t;
// Thirteen counters with ids 4701 to 4713. tva_vnic_stats_t uses this table twice, once for
// rad_stats and once for rlb_stats.
const tval_stats_desc_t desc[] = {
    C(rx_frames, "Rx frames", 4701),
    C(rx_octets, "Rx bytes", 4702),
    C(rx_vlan_frames, "Rx VLAN frames", 4703),
    C(rx_ucast, "Rx unicast", 4704),
    C(rx_ucast_octets, "Rx unicast bytes", 4705),
    C(rx_ucast_vlan, "Rx unicast VLAN", 4706),
    C(rx_mcast, "Rx multicast", 4707),
    C(rx_mcast_octets, "Rx multicast bytes", 4708),
    C(rx_mcast_vlan, "Rx multicast VLAN", 4709),
    C(rx_bcast, "Rx broadcast", 4710),
    C(rx_bcast_octets, "Rx broadcast bytes", 4711),
    C(rx_bcast_vlan, "Rx broadcast VLAN", 4712),
    C(rx_drops, "Rx drops", 4713),
};
} // namespace tva_vnic_stats_rad
const tval_stats_t tval_tva_vnic_stats_rad = TVAL_TABLE("tva_vnic_stats_rad_t", tva_vnic_stats_rad::desc);

/* tva_vnic_stats_txq_t */
namespace tva_vnic_stats_txq {
using T = tva_vnic_stats_txq_t;
// Nineteen counters with ids 4801 to 4819. Index fields such as prod_idx are listed as counters
// and print as plain decimals.
const tval_stats_desc_t desc[] = {
    C(id, "Queue id", 4801),
    C(tx_stop, "Tx stops", 4802),
    C(tx_resume, "Tx resumes", 4803),
    C(lso4, "LSO4 packets", 4804),
    C(lso6, "LSO6 packets", 4805),
    C(lso_errors, "LSO errors", 4806),
    C(tx_bytes, "Tx bytes", 4807),
    C(tx_packets, "Tx packets", 4808),
    C(ip_cso, "IP4 checksum offloads", 4809),
    C(tcp_cso, "TCP checksum offloads", 4810),
    C(udp_cso, "UDP checksum offloads", 4811),
    C(cso_errors, "Checksum offload errors", 4812),
    C(out_of_wi, "Out of work items", 4813),
    C(dma_map_errors, "DMA map errors", 4814),
    C(prod_idx, "Producer index", 4815),
    C(cons_idx, "Consumer index", 4816),
    C(unmap_prod_idx, "Unmap producer index", 4817),
    C(unmap_cons_idx, "Unmap consumer index", 4818),
    C(hw_cons_idx, "HW consumer index", 4819),
};
} // namespace tva_vnic_stats_txq
const tval_stats_t tval_tva_vnic_stats_txq = TVAL_TABLE("tva_vnic_stats_txq_t", tva_vnic_stats_txq::desc);

/* tva_vnic_stats_txf_t */
namespace tva_vnic_stats_txf {
using T = tva_vnic_stats_txf_t;
// Fourteen counters, then eight txq slots of 19 lines each, 166 lines per record. num_txq prints
// as one of the counters. walk does not consult it, so all eight slots print whatever it holds.
const tval_stats_desc_t desc[] = {
    C(id, "Function id", 4901),
    C(ucast_octets, "Ucast bytes", 4902),
    C(ucast, "Ucast packets", 4903),
    C(ucast_vlan, "Ucast VLAN packets", 4904),
    C(mcast_octets, "Mcast bytes", 4905),
    C(mcast, "Mcast packets", 4906),
    C(mcast_vlan, "Mcast VLAN packets", 4907),
    C(bcast_octets, "Bcast bytes", 4908),
    C(bcast, "Bcast packets", 4909),
    C(bcast_vlan, "Bcast VLAN packets", 4910),
    C(errors, "Errors", 4911),
    C(filter_vlan, "VLAN filtered", 4912),
    C(filter_mac_sa, "MAC filtered", 4913),
    C(num_txq, "Tx queues", 4914),
    N(txq_stats[0], "txq_stats[0]", tval_tva_vnic_stats_txq),
    N(txq_stats[1], "txq_stats[1]", tval_tva_vnic_stats_txq),
    N(txq_stats[2], "txq_stats[2]", tval_tva_vnic_stats_txq),
    N(txq_stats[3], "txq_stats[3]", tval_tva_vnic_stats_txq),
    N(txq_stats[4], "txq_stats[4]", tval_tva_vnic_stats_txq),
    N(txq_stats[5], "txq_stats[5]", tval_tva_vnic_stats_txq),
    N(txq_stats[6], "txq_stats[6]", tval_tva_vnic_stats_txq),
    N(txq_stats[7], "txq_stats[7]", tval_tva_vnic_stats_txq),
};
} // namespace tva_vnic_stats_txf
const tval_stats_t tval_tva_vnic_stats_txf = TVAL_TABLE("tva_vnic_stats_txf_t", tva_vnic_stats_txf::desc);

/* tva_vnic_stats_rxq_t */
namespace tva_vnic_stats_rxq {
using T = tva_vnic_stats_rxq_t;
// Fourteen counters with ids 5001 to 5014.
const tval_stats_desc_t desc[] = {
    C(id, "Queue id", 5001),
    C(rx_cleanup, "Rx cleanups", 5002),
    C(rx_post, "Rx posts", 5003),
    C(rx_schedule, "Rx schedules", 5004),
    C(low_buf, "Rx low buffer count", 5005),
    C(buf_alloc_fail, "Rx allocation failures", 5006),
    C(rx_bytes, "Rx bytes", 5007),
    C(rx_packets, "Rx packets", 5008),
    C(rx_mac_err, "Rx MAC errors", 5009),
    C(rx_csum_err, "Rx checksum errors", 5010),
    C(lro, "Rx LRO", 5011),
    C(lro_flush, "Rx LRO flushes", 5012),
    C(prod_idx, "Producer index", 5013),
    C(cons_idx, "Consumer index", 5014),
};
} // namespace tva_vnic_stats_rxq
const tval_stats_t tval_tva_vnic_stats_rxq = TVAL_TABLE("tva_vnic_stats_rxq_t", tva_vnic_stats_rxq::desc);

/* tva_vnic_stats_rxp_t */
namespace tva_vnic_stats_rxp {
using T = tva_vnic_stats_rxp_t;
// Four counters and two rxq slots: 4 + 2 × 14 = 32 lines per record.
const tval_stats_desc_t desc[] = {
    C(id, "Path id", 5101),
    C(cq_prod_idx, "CQ producer index", 5102),
    C(cq_hw_idx, "CQ HW index", 5103),
    C(num_rxq, "Rx queues", 5104),
    N(rxq_stats[0], "rxq_stats[0]", tval_tva_vnic_stats_rxq),
    N(rxq_stats[1], "rxq_stats[1]", tval_tva_vnic_stats_rxq),
};
} // namespace tva_vnic_stats_rxp
const tval_stats_t tval_tva_vnic_stats_rxp = TVAL_TABLE("tva_vnic_stats_rxp_t", tva_vnic_stats_rxp::desc);

/* tva_vnic_stats_rxf_t */
namespace tva_vnic_stats_rxf {
using T = tva_vnic_stats_rxf_t;
// Twelve counters and sixteen rxp slots: 12 + 16 × 32 = 524 lines per record.
const tval_stats_desc_t desc[] = {
    C(id, "Function id", 5201),
    C(ucast_octets, "Ucast bytes", 5202),
    C(ucast, "Ucast packets", 5203),
    C(ucast_vlan, "Ucast VLAN packets", 5204),
    C(mcast_octets, "Mcast bytes", 5205),
    C(mcast, "Mcast packets", 5206),
    C(mcast_vlan, "Mcast VLAN packets", 5207),
    C(bcast_octets, "Bcast bytes", 5208),
    C(bcast, "Bcast packets", 5209),
    C(bcast_vlan, "Bcast VLAN packets", 5210),
    C(frame_drops, "Frame drops", 5211),
    C(num_rxp, "Rx paths", 5212),
    N(rxp_stats[0], "rxp_stats[0]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[1], "rxp_stats[1]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[2], "rxp_stats[2]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[3], "rxp_stats[3]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[4], "rxp_stats[4]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[5], "rxp_stats[5]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[6], "rxp_stats[6]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[7], "rxp_stats[7]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[8], "rxp_stats[8]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[9], "rxp_stats[9]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[10], "rxp_stats[10]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[11], "rxp_stats[11]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[12], "rxp_stats[12]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[13], "rxp_stats[13]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[14], "rxp_stats[14]", tval_tva_vnic_stats_rxp),
    N(rxp_stats[15], "rxp_stats[15]", tval_tva_vnic_stats_rxp),
};
} // namespace tva_vnic_stats_rxf
const tval_stats_t tval_tva_vnic_stats_rxf = TVAL_TABLE("tva_vnic_stats_rxf_t", tva_vnic_stats_rxf::desc);

/* tva_vnic_stats_t */
namespace tva_vnic_stats {
using T = tva_vnic_stats_t;
// One record prints 2 + 48 + 13 + 13 + 1 + 8 × 166 + 1 + 16 × 524 = 9790 lines. That is why Out
// batches its writes. The rad and rlb blocks print the same 13 labels one after the other.
const tval_stats_desc_t desc[] = {
    C(link_toggle, "Link toggle count", 5301),
    C(cee_toggle, "CEE toggle count", 5302),
    N(bpc_stats, "BPC stats", tval_tva_vnic_stats_bpc),
    N(rad_stats, "RAD stats", tval_tva_vnic_stats_rad),
    N(rlb_stats, "RLB stats", tval_tva_vnic_stats_rad),
    C(num_txf, "Tx function count", 5303),
    N(txf_stats[0], "txf_stats[0]", tval_tva_vnic_stats_txf),
    N(txf_stats[1], "txf_stats[1]", tval_tva_vnic_stats_txf),
    N(txf_stats[2], "txf_stats[2]", tval_tva_vnic_stats_txf),
    N(txf_stats[3], "txf_stats[3]", tval_tva_vnic_stats_txf),
    N(txf_stats[4], "txf_stats[4]", tval_tva_vnic_stats_txf),
    N(txf_stats[5], "txf_stats[5]", tval_tva_vnic_stats_txf),
    N(txf_stats[6], "txf_stats[6]", tval_tva_vnic_stats_txf),
    N(txf_stats[7], "txf_stats[7]", tval_tva_vnic_stats_txf),
    C(num_rxf, "Rx function count", 5304),
    N(rxf_stats[0], "rxf_stats[0]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[1], "rxf_stats[1]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[2], "rxf_stats[2]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[3], "rxf_stats[3]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[4], "rxf_stats[4]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[5], "rxf_stats[5]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[6], "rxf_stats[6]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[7], "rxf_stats[7]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[8], "rxf_stats[8]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[9], "rxf_stats[9]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[10], "rxf_stats[10]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[11], "rxf_stats[11]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[12], "rxf_stats[12]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[13], "rxf_stats[13]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[14], "rxf_stats[14]", tval_tva_vnic_stats_rxf),
    N(rxf_stats[15], "rxf_stats[15]", tval_tva_vnic_stats_rxf),
};
} // namespace tva_vnic_stats
// Count 31: 6 entries before the txf slots, 8 txf slots, 1 counter and 16 rxf slots.
const tval_stats_t tval_tva_vnic_stats = TVAL_TABLE("tva_vnic_stats_t", tva_vnic_stats::desc);

/* tva_vf_stats_t */
namespace tva_vf_stats {
using T = tva_vf_stats_t;
// Eleven counters with ids 5401 to 5411.
const tval_stats_desc_t desc[] = {
    C(flogi_sent, "FLOGI sent", 5401),
    C(flogi_accepts, "FLOGI accepts", 5402),
    C(flogi_rejects, "FLOGI rejects", 5403),
    C(flogi_rsp_errors, "FLOGI response errors", 5404),
    C(flogi_timeouts, "FLOGI timeouts", 5405),
    C(flogi_retries, "FLOGI retries", 5406),
    C(flogi_recvd, "FLOGI received", 5407),
    C(fabric_onlines, "Fabric online events", 5408),
    C(fabric_offlines, "Fabric offline events", 5409),
    C(fabric_cleanups, "Fabric cleanups", 5410),
    C(resource_waits, "Resource waits", 5411),
};
} // namespace tva_vf_stats
const tval_stats_t tval_tva_vf_stats = TVAL_TABLE("tva_vf_stats_t", tva_vf_stats::desc);

/* tva_ipfc_stats_t */
namespace tva_ipfc_stats {
using T = tva_ipfc_stats_t;
// Ten counters with ids 5501 to 5510.
const tval_stats_desc_t desc[] = {
    C(arp_req_sent, "ARP requests sent", 5501),
    C(arp_req_recvd, "ARP requests received", 5502),
    C(arp_rsp_sent, "ARP replies sent", 5503),
    C(arp_rsp_recvd, "ARP replies received", 5504),
    C(arp_timeouts, "ARP timeouts", 5505),
    C(farp_req_sent, "FARP requests sent", 5506),
    C(farp_req_recvd, "FARP requests received", 5507),
    C(farp_rsp_sent, "FARP replies sent", 5508),
    C(farp_rsp_recvd, "FARP replies received", 5509),
    C(farp_timeouts, "FARP timeouts", 5510),
};
} // namespace tva_ipfc_stats
const tval_stats_t tval_tva_ipfc_stats = TVAL_TABLE("tva_ipfc_stats_t", tva_ipfc_stats::desc);

/* tva_auth_proto_stats_t */
namespace auth_proto_stats {
using T = tva_auth_proto_stats_t;
// Six counters with ids 5601 to 5606. The namespace and the object drop the "tva_" prefix, but
// struct_name below keeps it. A filter matches struct_name, never the object's name.
const tval_stats_desc_t desc[] = {
    C(auth_rjts, "Auth rejects", 5601),
    C(auth_negs, "Auth negotiations", 5602),
    C(auth_dones, "Auth dones", 5603),
    C(dhchap_challenges, "DH-CHAP challenges", 5604),
    C(dhchap_replies, "DH-CHAP replies", 5605),
    C(dhchap_successes, "DH-CHAP successes", 5606),
};
} // namespace auth_proto_stats
const tval_stats_t tval_auth_proto_stats = TVAL_TABLE("tva_auth_proto_stats_t", auth_proto_stats::desc);

/* tva_auth_stats_t */
namespace tva_auth_stats {
using T = tva_auth_stats_t;
// Two counters, then the same table twice: 2 + 6 + 6 = 14 lines. The Rx block prints first because
// it is listed first, and its labels are identical to the Tx block's.
const tval_stats_desc_t desc[] = {
    C(auth_failures, "Auth failures", 5701),
    C(auth_successes, "Auth successes", 5702),
    N(auth_rx_stats, "Rx protocol stats", tval_auth_proto_stats),
    N(auth_tx_stats, "Tx protocol stats", tval_auth_proto_stats),
};
} // namespace tva_auth_stats
const tval_stats_t tval_tva_auth_stats = TVAL_TABLE("tva_auth_stats_t", tva_auth_stats::desc);

/* tva_phy_stats_t */
namespace tva_phy_stats {
using T = tva_phy_stats_t;
// Eight counters with ids 5801 to 5808.
const tval_stats_desc_t desc[] = {
    C(status, "phy stats status", 5801),
    C(link_breaks, "Num of link breaks after linkup", 5802),
    C(pma_pmd_fault, "NPMA/PMD fault", 5803),
    C(pcs_fault, "PCS fault", 5804),
    C(speed_neg, "Num of speed negotiation", 5805),
    C(tx_eq_training, "Num of TX EQ training", 5806),
    C(tx_eq_timeout, "Num of TX EQ timeout", 5807),
    C(crc_error, "Num of CRC errors", 5808),
};
} // namespace tva_phy_stats
const tval_stats_t tval_tva_phy_stats = TVAL_TABLE("tva_phy_stats_t", tva_phy_stats::desc);

/* tvn_stats_txf_t */
namespace tvn_stats_txf {
using T = tvn_stats_txf_t;
// Twelve counters with ids 5901 to 5912. This table is shared by tva_ethport_stats_t and by the 64
// txf slots of tvn_stats_t.
const tval_stats_desc_t desc[] = {
    C(ucast_octets, "Ucast bytes", 5901),
    C(ucast, "Ucast packets", 5902),
    C(ucast_vlan, "Ucast VLAN packets", 5903),
    C(mcast_octets, "Mcast bytes", 5904),
    C(mcast, "Mcast packets", 5905),
    C(mcast_vlan, "Mcast VLAN packets", 5906),
    C(bcast_octets, "Bcast bytes", 5907),
    C(bcast, "Bcast packets", 5908),
    C(bcast_vlan, "Bcast VLAN packets", 5909),
    C(errors, "Errors", 5910),
    C(filter_vlan, "VLAN filtered", 5911),
    C(filter_mac_sa, "MAC filtered", 5912),
};
} // namespace tvn_stats_txf
const tval_stats_t tval_tvn_stats_txf = TVAL_TABLE("tvn_stats_txf_t", tvn_stats_txf::desc);

/* tvn_stats_rxf_t */
namespace tvn_stats_rxf {
using T = tvn_stats_rxf_t;
// Ten counters with ids 6001 to 6010, shared the same way by one slot of tva_ethport_stats_t and
// 64 slots of tvn_stats_t.
const tval_stats_desc_t desc[] = {
    C(ucast_octets, "Ucast bytes", 6001),
    C(ucast, "Ucast packets", 6002),
    C(ucast_vlan, "Ucast VLAN packets", 6003),
    C(mcast_octets, "Mcast bytes", 6004),
    C(mcast, "Mcast packets", 6005),
    C(mcast_vlan, "Mcast VLAN packets", 6006),
    C(bcast_octets, "Bcast bytes", 6007),
    C(bcast, "Bcast packets", 6008),
    C(bcast_vlan, "Bcast VLAN packets", 6009),
    C(frame_drops, "Frame drops", 6010),
};
} // namespace tvn_stats_rxf
const tval_stats_t tval_tvn_stats_rxf = TVAL_TABLE("tvn_stats_rxf_t", tvn_stats_rxf::desc);

/* tvnd_ethport_stats_t */
namespace tvnd_ethport_stats {
using T = tvnd_ethport_stats_t;
// 52 counters with ids 6101 to 6152.
const tval_stats_desc_t desc[] = {
    C(rx_packets, "Rx packets", 6101),
    C(tx_packets, "Tx packets", 6102),
    C(rx_bytes, "Rx bytes", 6103),
    C(tx_bytes, "Tx bytes", 6104),
    C(rx_errors, "Rx errors", 6105),
    C(tx_errors, "Tx errors", 6106),
    C(rx_dropped, "Rx dropped", 6107),
    C(tx_dropped, "Tx dropped", 6108),
    C(multicast, "Multicast packets", 6109),
    C(collisions, "Collisions", 6110),
    C(rx_length_errors, "Rx length errors", 6111),
    C(rx_over_errors, "Rx overruns", 6112),
    C(rx_crc_errors, "Rx CRC errors", 6113),
    C(rx_frame_errors, "Rx frame errors", 6114),
    C(rx_fifo_errors, "Rx FIFO errors", 6115),
    C(rx_missed_errors, "Rx missed", 6116),
    C(tx_aborted_errors, "Tx aborted", 6117),
    C(tx_carrier_errors, "Tx carrier errors", 6118),
    C(tx_fifo_errors, "Tx FIFO errors", 6119),
    C(tx_heartbeat_errors, "Tx heartbeat errors", 6120),
    C(tx_window_errors, "Tx window errors", 6121),
    C(rx_compressed, "Rx compressed", 6122),
    C(tx_compressed, "Tx compressed", 6123),
    C(tx_queue_stops, "Tx queue stops", 6124),
    C(tx_queue_wakeups, "Tx queue wakeups", 6125),
    C(tso4_packets, "TSO4 packets", 6126),
    C(tso6_packets, "TSO6 packets", 6127),
    C(tso_errors, "TSO errors", 6128),
    C(tx_csum_offloads, "Tx checksum offloads", 6129),
    C(rx_csum_offloads, "Rx checksum offloads", 6130),
    C(rx_csum_errors, "Rx checksum errors", 6131),
    C(tx_skb_drops, "Tx buffers dropped", 6132),
    C(tx_skb_too_short, "Tx buffers too short", 6133),
    C(tx_skb_too_long, "Tx buffers too long", 6134),
    C(tx_skb_frag_errors, "Tx fragment errors", 6135),
    C(tx_skb_hdr_errors, "Tx header errors", 6136),
    C(tx_dma_map_errors, "Tx DMA map errors", 6137),
    C(rx_alloc_failures, "Rx allocation failures", 6138),
    C(rx_buf_refills, "Rx buffer refills", 6139),
    C(rx_poll_calls, "Rx polls", 6140),
    C(rx_lro_packets, "Rx LRO packets", 6141),
    C(rx_lro_flushes, "Rx LRO flushes", 6142),
    C(rx_gro_packets, "Rx GRO packets", 6143),
    C(tx_completions, "Tx completions", 6144),
    C(rx_completions, "Rx completions", 6145),
    C(interrupts, "Interrupts", 6146),
    C(mbox_interrupts, "Mailbox interrupts", 6147),
    C(stats_updates, "Statistics updates", 6148),
    C(link_toggles, "Link toggles", 6149),
    C(cee_toggles, "CEE toggles", 6150),
    C(vlan_filter_drops, "VLAN filter drops", 6151),
    C(mac_filter_drops, "MAC filter drops", 6152),
};
} // namespace tvnd_ethport_stats
const tval_stats_t tval_tvnd_ethport_stats = TVAL_TABLE("tvnd_ethport_stats_t", tvnd_ethport_stats::desc);

/* tva_ethport_stats_t */
namespace tva_ethport_stats {
using T = tva_ethport_stats_t;
// Only element 0 of txf_stats and of rxf_stats is described, so only those slots print. One record
// gives 12 + 10 + 52 = 74 lines.
const tval_stats_desc_t desc[] = {
    N(txf_stats[0], "txf_stats[0]", tval_tvn_stats_txf),
    N(rxf_stats[0], "rxf_stats[0]", tval_tvn_stats_rxf),
    N(drv_stats, "drv_stats", tval_tvnd_ethport_stats),
};
} // namespace tva_ethport_stats
const tval_stats_t tval_tva_ethport_stats = TVAL_TABLE("tva_ethport_stats_t", tva_ethport_stats::desc);

/* tvn_stats_fc_tx_t */
namespace tvn_stats_fc_tx {
using T = tvn_stats_fc_tx_t;
// Twelve counters with ids 6201 to 6212.
const tval_stats_desc_t desc[] = {
    C(txf_ucast, "Tx unicast frames", 6201),
    C(txf_ucast_vlan, "Tx unicast VLAN frames", 6202),
    C(txf_ucast_octets, "Tx unicast bytes", 6203),
    C(txf_mcast, "Tx multicast frames", 6204),
    C(txf_mcast_vlan, "Tx multicast VLAN frames", 6205),
    C(txf_mcast_octets, "Tx multicast bytes", 6206),
    C(txf_bcast, "Tx broadcast frames", 6207),
    C(txf_bcast_vlan, "Tx broadcast VLAN frames", 6208),
    C(txf_bcast_octets, "Tx broadcast bytes", 6209),
    C(txf_timeout, "Tx timeouts", 6210),
    C(txf_parity_errors, "Tx parity errors", 6211),
    C(txf_fid_parity_errors, "Tx FID parity errors", 6212),
};
} // namespace tvn_stats_fc_tx
const tval_stats_t tval_tvn_stats_fc_tx = TVAL_TABLE("tvn_stats_fc_tx_t", tvn_stats_fc_tx::desc);

/* tvn_stats_fc_rx_t */
namespace tvn_stats_fc_rx {
using T = tvn_stats_fc_rx_t;
// Nine counters with ids 6301 to 6309.
const tval_stats_desc_t desc[] = {
    C(rxf_ucast_octets, "Rx unicast bytes", 6301),
    C(rxf_ucast, "Rx unicast frames", 6302),
    C(rxf_ucast_vlan, "Rx unicast VLAN frames", 6303),
    C(rxf_mcast_octets, "Rx multicast bytes", 6304),
    C(rxf_mcast, "Rx multicast frames", 6305),
    C(rxf_mcast_vlan, "Rx multicast VLAN frames", 6306),
    C(rxf_bcast_octets, "Rx broadcast bytes", 6307),
    C(rxf_bcast, "Rx broadcast frames", 6308),
    C(rxf_bcast_vlan, "Rx broadcast VLAN frames", 6309),
};
} // namespace tvn_stats_fc_rx
const tval_stats_t tval_tvn_stats_fc_rx = TVAL_TABLE("tvn_stats_fc_rx_t", tvn_stats_fc_rx::desc);

/* cna_stats_rad_t */
namespace cna_stats_rad {
using T = cna_stats_rad_t;
// Thirteen counters whose labels match the vnic rad table, with their own ids 6401 to 6413. Each
// table is bound to its own T through offsetof, so records with matching field names still need
// separate tables.
const tval_stats_desc_t desc[] = {
    C(rx_frames, "Rx frames", 6401),
    C(rx_octets, "Rx bytes", 6402),
    C(rx_vlan_frames, "Rx VLAN frames", 6403),
    C(rx_ucast, "Rx unicast", 6404),
    C(rx_ucast_octets, "Rx unicast bytes", 6405),
    C(rx_ucast_vlan, "Rx unicast VLAN", 6406),
    C(rx_mcast, "Rx multicast", 6407),
    C(rx_mcast_octets, "Rx multicast bytes", 6408),
    C(rx_mcast_vlan, "Rx multicast VLAN", 6409),
    C(rx_bcast, "Rx broadcast", 6410),
    C(rx_bcast_octets, "Rx broadcast bytes", 6411),
    C(rx_bcast_vlan, "Rx broadcast VLAN", 6412),
    C(rx_drops, "Rx drops", 6413),
};
} // namespace cna_stats_rad
const tval_stats_t tval_cna_stats_rad = TVAL_TABLE("cna_stats_rad_t", cna_stats_rad::desc);

/* cna_stats_bpc_tx_t */
namespace cna_stats_bpc_tx {
using T = cna_stats_bpc_tx_t;
// 24 entries covering the 8 slots of each of three transmit arrays, with ids 6501 to 6524.
const tval_stats_desc_t desc[] = {
    C(tx_pause[0], "Tx pause[0]", 6501),
    C(tx_pause[1], "Tx pause[1]", 6502),
    C(tx_pause[2], "Tx pause[2]", 6503),
    C(tx_pause[3], "Tx pause[3]", 6504),
    C(tx_pause[4], "Tx pause[4]", 6505),
    C(tx_pause[5], "Tx pause[5]", 6506),
    C(tx_pause[6], "Tx pause[6]", 6507),
    C(tx_pause[7], "Tx pause[7]", 6508),
    C(tx_zero_pause[0], "Tx zero pause[0]", 6509),
    C(tx_zero_pause[1], "Tx zero pause[1]", 6510),
    C(tx_zero_pause[2], "Tx zero pause[2]", 6511),
    C(tx_zero_pause[3], "Tx zero pause[3]", 6512),
    C(tx_zero_pause[4], "Tx zero pause[4]", 6513),
    C(tx_zero_pause[5], "Tx zero pause[5]", 6514),
    C(tx_zero_pause[6], "Tx zero pause[6]", 6515),
    C(tx_zero_pause[7], "Tx zero pause[7]", 6516),
    C(tx_first_pause[0], "Tx first pause[0]", 6517),
    C(tx_first_pause[1], "Tx first pause[1]", 6518),
    C(tx_first_pause[2], "Tx first pause[2]", 6519),
    C(tx_first_pause[3], "Tx first pause[3]", 6520),
    C(tx_first_pause[4], "Tx first pause[4]", 6521),
    C(tx_first_pause[5], "Tx first pause[5]", 6522),
    C(tx_first_pause[6], "Tx first pause[6]", 6523),
    C(tx_first_pause[7], "Tx first pause[7]", 6524),
};
} // namespace cna_stats_bpc_tx
const tval_stats_t tval_cna_stats_bpc_tx = TVAL_TABLE("cna_stats_bpc_tx_t", cna_stats_bpc_tx::desc);

/* cna_stats_bpc_rx_t */
namespace cna_stats_bpc_rx {
using T = cna_stats_bpc_rx_t;
// 24 entries covering the 8 slots of each of three receive arrays, with ids 6601 to 6624.
const tval_stats_desc_t desc[] = {
    C(rx_pause[0], "Rx pause[0]", 6601),
    C(rx_pause[1], "Rx pause[1]", 6602),
    C(rx_pause[2], "Rx pause[2]", 6603),
    C(rx_pause[3], "Rx pause[3]", 6604),
    C(rx_pause[4], "Rx pause[4]", 6605),
    C(rx_pause[5], "Rx pause[5]", 6606),
    C(rx_pause[6], "Rx pause[6]", 6607),
    C(rx_pause[7], "Rx pause[7]", 6608),
    C(rx_zero_pause[0], "Rx zero pause[0]", 6609),
    C(rx_zero_pause[1], "Rx zero pause[1]", 6610),
    C(rx_zero_pause[2], "Rx zero pause[2]", 6611),
    C(rx_zero_pause[3], "Rx zero pause[3]", 6612),
    C(rx_zero_pause[4], "Rx zero pause[4]", 6613),
    C(rx_zero_pause[5], "Rx zero pause[5]", 6614),
    C(rx_zero_pause[6], "Rx zero pause[6]", 6615),
    C(rx_zero_pause[7], "Rx zero pause[7]", 6616),
    C(rx_first_pause[0], "Rx first pause[0]", 6617),
    C(rx_first_pause[1], "Rx first pause[1]", 6618),
    C(rx_first_pause[2], "Rx first pause[2]", 6619),
    C(rx_first_pause[3], "Rx first pause[3]", 6620),
    C(rx_first_pause[4], "Rx first pause[4]", 6621),
    C(rx_first_pause[5], "Rx first pause[5]", 6622),
    C(rx_first_pause[6], "Rx first pause[6]", 6623),
    C(rx_first_pause[7], "Rx first pause[7]", 6624),
};
} // namespace cna_stats_bpc_rx
const tval_stats_t tval_cna_stats_bpc_rx = TVAL_TABLE("cna_stats_bpc_rx_t", cna_stats_bpc_rx::desc);

/* cna_stats_mac_tx_t */
namespace cna_stats_mac_tx {
using T = cna_stats_mac_tx_t;
// Twenty counters with ids 6701 to 6720.
const tval_stats_desc_t desc[] = {
    C(tx_bytes, "Tx bytes", 6701),
    C(tx_packets, "Tx packets", 6702),
    C(tx_multicast, "Tx multicast", 6703),
    C(tx_broadcast, "Tx broadcast", 6704),
    C(tx_pause, "Tx pause", 6705),
    C(tx_deferral, "Tx deferrals", 6706),
    C(tx_excessive_deferral, "Tx excessive deferrals", 6707),
    C(tx_single_collision, "Tx single collisions", 6708),
    C(tx_multiple_collision, "Tx multiple collisions", 6709),
    C(tx_late_collision, "Tx late collisions", 6710),
    C(tx_excessive_collision, "Tx excessive collisions", 6711),
    C(tx_total_collision, "Tx total collisions", 6712),
    C(tx_pause_honored, "Tx pause honored", 6713),
    C(tx_drop, "Tx dropped", 6714),
    C(tx_jabber, "Tx jabber", 6715),
    C(tx_fcs_error, "Tx FCS errors", 6716),
    C(tx_control_frames, "Tx control frames", 6717),
    C(tx_oversize, "Tx oversize", 6718),
    C(tx_undersize, "Tx undersize", 6719),
    C(tx_fragments, "Tx fragments", 6720),
};
} // namespace cna_stats_mac_tx
const tval_stats_t tval_cna_stats_mac_tx = TVAL_TABLE("cna_stats_mac_tx_t", cna_stats_mac_tx::desc);

/* cna_stats_mac_rx_t */
namespace cna_stats_mac_rx {
using T = cna_stats_mac_rx_t;
// 24 counters with ids 6801 to 6824.
const tval_stats_desc_t desc[] = {
    C(frame_64, "Frames 64 bytes", 6801),
    C(frame_65_127, "Frames 65-127 bytes", 6802),
    C(frame_128_255, "Frames 128-255 bytes", 6803),
    C(frame_256_511, "Frames 256-511 bytes", 6804),
    C(frame_512_1023, "Frames 512-1023 bytes", 6805),
    C(frame_1024_1518, "Frames 1024-1518 bytes", 6806),
    C(frame_1519_1522, "Frames 1519-1522 bytes", 6807),
    C(rx_bytes, "Rx bytes", 6808),
    C(rx_packets, "Rx packets", 6809),
    C(rx_fcs_error, "Rx FCS errors", 6810),
    C(rx_multicast, "Rx multicast", 6811),
    C(rx_broadcast, "Rx broadcast", 6812),
    C(rx_control_frames, "Rx control frames", 6813),
    C(rx_pause, "Rx pause", 6814),
    C(rx_unknown_opcode, "Rx unknown opcodes", 6815),
    C(rx_alignment_error, "Rx alignment errors", 6816),
    C(rx_frame_length_error, "Rx frame length errors", 6817),
    C(rx_code_error, "Rx code errors", 6818),
    C(rx_carrier_sense_error, "Rx carrier sense errors", 6819),
    C(rx_undersize, "Rx undersize", 6820),
    C(rx_oversize, "Rx oversize", 6821),
    C(rx_fragments, "Rx fragments", 6822),
    C(rx_jabber, "Rx jabber", 6823),
    C(rx_drop, "Rx dropped", 6824),
};
} // namespace cna_stats_mac_rx
const tval_stats_t tval_cna_stats_mac_rx = TVAL_TABLE("cna_stats_mac_rx_t", cna_stats_mac_rx::desc);

/* tvn_stats_t */
namespace tvn_stats {
using T = tvn_stats_t;
// 135 entries: 7 nested blocks, then 64 txf slots and 64 rxf slots. One record prints 20 + 24 + 24
// + 24 + 13 + 12 + 9 + 64 × 12 + 64 × 10 = 1534 lines.
const tval_stats_desc_t desc[] = {
    N(mac_tx, "mac_tx", tval_cna_stats_mac_tx),
    N(mac_rx, "mac_rx", tval_cna_stats_mac_rx),
    N(bpc_tx, "bpc_tx", tval_cna_stats_bpc_tx),
    N(bpc_rx, "bpc_rx", tval_cna_stats_bpc_rx),
    N(rad, "rad", tval_cna_stats_rad),
    N(fc_tx, "fc_tx", tval_tvn_stats_fc_tx),
    N(fc_rx, "fc_rx", tval_tvn_stats_fc_rx),
    N(txf_stats[0], "txf_stats[0]", tval_tvn_stats_txf),
    N(txf_stats[1], "txf_stats[1]", tval_tvn_stats_txf),
    N(txf_stats[2], "txf_stats[2]", tval_tvn_stats_txf),
    N(txf_stats[3], "txf_stats[3]", tval_tvn_stats_txf),
    N(txf_stats[4], "txf_stats[4]", tval_tvn_stats_txf),
    N(txf_stats[5], "txf_stats[5]", tval_tvn_stats_txf),
    N(txf_stats[6], "txf_stats[6]", tval_tvn_stats_txf),
    N(txf_stats[7], "txf_stats[7]", tval_tvn_stats_txf),
    N(txf_stats[8], "txf_stats[8]", tval_tvn_stats_txf),
    N(txf_stats[9], "txf_stats[9]", tval_tvn_stats_txf),
    N(txf_stats[10], "txf_stats[10]", tval_tvn_stats_txf),
    N(txf_stats[11], "txf_stats[11]", tval_tvn_stats_txf),
    N(txf_stats[12], "txf_stats[12]", tval_tvn_stats_txf),
    N(txf_stats[13], "txf_stats[13]", tval_tvn_stats_txf),
    N(txf_stats[14], "txf_stats[14]", tval_tvn_stats_txf),
    N(txf_stats[15], "txf_stats[15]", tval_tvn_stats_txf),
    N(txf_stats[16], "txf_stats[16]", tval_tvn_stats_txf),
    N(txf_stats[17], "txf_stats[17]", tval_tvn_stats_txf),
    N(txf_stats[18], "txf_stats[18]", tval_tvn_stats_txf),
    N(txf_stats[19], "txf_stats[19]", tval_tvn_stats_txf),
    N(txf_stats[20], "txf_stats[20]", tval_tvn_stats_txf),
    N(txf_stats[21], "txf_stats[21]", tval_tvn_stats_txf),
    N(txf_stats[22], "txf_stats[22]", tval_tvn_stats_txf),
    N(txf_stats[23], "txf_stats[23]", tval_tvn_stats_txf),
    N(txf_stats[24], "txf_stats[24]", tval_tvn_stats_txf),
    N(txf_stats[25], "txf_stats[25]", tval_tvn_stats_txf),
    N(txf_stats[26], "txf_stats[26]", tval_tvn_stats_txf),
    N(txf_stats[27], "txf_stats[27]", tval_tvn_stats_txf),
    N(txf_stats[28], "txf_stats[28]", tval_tvn_stats_txf),
    N(txf_stats[29], "txf_stats[29]", tval_tvn_stats_txf),
    N(txf_stats[30], "txf_stats[30]", tval_tvn_stats_txf),
    N(txf_stats[31], "txf_stats[31]", tval_tvn_stats_txf),
    N(txf_stats[32], "txf_stats[32]", tval_tvn_stats_txf),
    N(txf_stats[33], "txf_stats[33]", tval_tvn_stats_txf),
    N(txf_stats[34], "txf_stats[34]", tval_tvn_stats_txf),
    N(txf_stats[35], "txf_stats[35]", tval_tvn_stats_txf),
    N(txf_stats[36], "txf_stats[36]", tval_tvn_stats_txf),
    N(txf_stats[37], "txf_stats[37]", tval_tvn_stats_txf),
    N(txf_stats[38], "txf_stats[38]", tval_tvn_stats_txf),
    N(txf_stats[39], "txf_stats[39]", tval_tvn_stats_txf),
    N(txf_stats[40], "txf_stats[40]", tval_tvn_stats_txf),
    N(txf_stats[41], "txf_stats[41]", tval_tvn_stats_txf),
    N(txf_stats[42], "txf_stats[42]", tval_tvn_stats_txf),
    N(txf_stats[43], "txf_stats[43]", tval_tvn_stats_txf),
    N(txf_stats[44], "txf_stats[44]", tval_tvn_stats_txf),
    N(txf_stats[45], "txf_stats[45]", tval_tvn_stats_txf),
    N(txf_stats[46], "txf_stats[46]", tval_tvn_stats_txf),
    N(txf_stats[47], "txf_stats[47]", tval_tvn_stats_txf),
    N(txf_stats[48], "txf_stats[48]", tval_tvn_stats_txf),
    N(txf_stats[49], "txf_stats[49]", tval_tvn_stats_txf),
    N(txf_stats[50], "txf_stats[50]", tval_tvn_stats_txf),
    N(txf_stats[51], "txf_stats[51]", tval_tvn_stats_txf),
    N(txf_stats[52], "txf_stats[52]", tval_tvn_stats_txf),
    N(txf_stats[53], "txf_stats[53]", tval_tvn_stats_txf),
    N(txf_stats[54], "txf_stats[54]", tval_tvn_stats_txf),
    N(txf_stats[55], "txf_stats[55]", tval_tvn_stats_txf),
    N(txf_stats[56], "txf_stats[56]", tval_tvn_stats_txf),
    N(txf_stats[57], "txf_stats[57]", tval_tvn_stats_txf),
    N(txf_stats[58], "txf_stats[58]", tval_tvn_stats_txf),
    N(txf_stats[59], "txf_stats[59]", tval_tvn_stats_txf),
    N(txf_stats[60], "txf_stats[60]", tval_tvn_stats_txf),
    N(txf_stats[61], "txf_stats[61]", tval_tvn_stats_txf),
    N(txf_stats[62], "txf_stats[62]", tval_tvn_stats_txf),
    N(txf_stats[63], "txf_stats[63]", tval_tvn_stats_txf),
    N(rxf_stats[0], "rxf_stats[0]", tval_tvn_stats_rxf),
    N(rxf_stats[1], "rxf_stats[1]", tval_tvn_stats_rxf),
    N(rxf_stats[2], "rxf_stats[2]", tval_tvn_stats_rxf),
    N(rxf_stats[3], "rxf_stats[3]", tval_tvn_stats_rxf),
    N(rxf_stats[4], "rxf_stats[4]", tval_tvn_stats_rxf),
    N(rxf_stats[5], "rxf_stats[5]", tval_tvn_stats_rxf),
    N(rxf_stats[6], "rxf_stats[6]", tval_tvn_stats_rxf),
    N(rxf_stats[7], "rxf_stats[7]", tval_tvn_stats_rxf),
    N(rxf_stats[8], "rxf_stats[8]", tval_tvn_stats_rxf),
    N(rxf_stats[9], "rxf_stats[9]", tval_tvn_stats_rxf),
    N(rxf_stats[10], "rxf_stats[10]", tval_tvn_stats_rxf),
    N(rxf_stats[11], "rxf_stats[11]", tval_tvn_stats_rxf),
    N(rxf_stats[12], "rxf_stats[12]", tval_tvn_stats_rxf),
    N(rxf_stats[13], "rxf_stats[13]", tval_tvn_stats_rxf),
    N(rxf_stats[14], "rxf_stats[14]", tval_tvn_stats_rxf),
    N(rxf_stats[15], "rxf_stats[15]", tval_tvn_stats_rxf),
    N(rxf_stats[16], "rxf_stats[16]", tval_tvn_stats_rxf),
    N(rxf_stats[17], "rxf_stats[17]", tval_tvn_stats_rxf),
    N(rxf_stats[18], "rxf_stats[18]", tval_tvn_stats_rxf),
    N(rxf_stats[19], "rxf_stats[19]", tval_tvn_stats_rxf),
    N(rxf_stats[20], "rxf_stats[20]", tval_tvn_stats_rxf),
    N(rxf_stats[21], "rxf_stats[21]", tval_tvn_stats_rxf),
    N(rxf_stats[22], "rxf_stats[22]", tval_tvn_stats_rxf),
    N(rxf_stats[23], "rxf_stats[23]", tval_tvn_stats_rxf),
    N(rxf_stats[24], "rxf_stats[24]", tval_tvn_stats_rxf),
    N(rxf_stats[25], "rxf_stats[25]", tval_tvn_stats_rxf),
    N(rxf_stats[26], "rxf_stats[26]", tval_tvn_stats_rxf),
    N(rxf_stats[27], "rxf_stats[27]", tval_tvn_stats_rxf),
    N(rxf_stats[28], "rxf_stats[28]", tval_tvn_stats_rxf),
    N(rxf_stats[29], "rxf_stats[29]", tval_tvn_stats_rxf),
    N(rxf_stats[30], "rxf_stats[30]", tval_tvn_stats_rxf),
    N(rxf_stats[31], "rxf_stats[31]", tval_tvn_stats_rxf),
    N(rxf_stats[32], "rxf_stats[32]", tval_tvn_stats_rxf),
    N(rxf_stats[33], "rxf_stats[33]", tval_tvn_stats_rxf),
    N(rxf_stats[34], "rxf_stats[34]", tval_tvn_stats_rxf),
    N(rxf_stats[35], "rxf_stats[35]", tval_tvn_stats_rxf),
    N(rxf_stats[36], "rxf_stats[36]", tval_tvn_stats_rxf),
    N(rxf_stats[37], "rxf_stats[37]", tval_tvn_stats_rxf),
    N(rxf_stats[38], "rxf_stats[38]", tval_tvn_stats_rxf),
    N(rxf_stats[39], "rxf_stats[39]", tval_tvn_stats_rxf),
    N(rxf_stats[40], "rxf_stats[40]", tval_tvn_stats_rxf),
    N(rxf_stats[41], "rxf_stats[41]", tval_tvn_stats_rxf),
    N(rxf_stats[42], "rxf_stats[42]", tval_tvn_stats_rxf),
    N(rxf_stats[43], "rxf_stats[43]", tval_tvn_stats_rxf),
    N(rxf_stats[44], "rxf_stats[44]", tval_tvn_stats_rxf),
    N(rxf_stats[45], "rxf_stats[45]", tval_tvn_stats_rxf),
    N(rxf_stats[46], "rxf_stats[46]", tval_tvn_stats_rxf),
    N(rxf_stats[47], "rxf_stats[47]", tval_tvn_stats_rxf),
    N(rxf_stats[48], "rxf_stats[48]", tval_tvn_stats_rxf),
    N(rxf_stats[49], "rxf_stats[49]", tval_tvn_stats_rxf),
    N(rxf_stats[50], "rxf_stats[50]", tval_tvn_stats_rxf),
    N(rxf_stats[51], "rxf_stats[51]", tval_tvn_stats_rxf),
    N(rxf_stats[52], "rxf_stats[52]", tval_tvn_stats_rxf),
    N(rxf_stats[53], "rxf_stats[53]", tval_tvn_stats_rxf),
    N(rxf_stats[54], "rxf_stats[54]", tval_tvn_stats_rxf),
    N(rxf_stats[55], "rxf_stats[55]", tval_tvn_stats_rxf),
    N(rxf_stats[56], "rxf_stats[56]", tval_tvn_stats_rxf),
    N(rxf_stats[57], "rxf_stats[57]", tval_tvn_stats_rxf),
    N(rxf_stats[58], "rxf_stats[58]", tval_tvn_stats_rxf),
    N(rxf_stats[59], "rxf_stats[59]", tval_tvn_stats_rxf),
    N(rxf_stats[60], "rxf_stats[60]", tval_tvn_stats_rxf),
    N(rxf_stats[61], "rxf_stats[61]", tval_tvn_stats_rxf),
    N(rxf_stats[62], "rxf_stats[62]", tval_tvn_stats_rxf),
    N(rxf_stats[63], "rxf_stats[63]", tval_tvn_stats_rxf),
};
} // namespace tvn_stats
// Count 135, the largest entry count of any table here, although tva_vnic_stats_t prints more
// lines through its deeper nesting.
const tval_stats_t tval_tvn_stats = TVAL_TABLE("tvn_stats_t", tvn_stats::desc);

/* tva_iprp_stats_t */
namespace tva_iprp_stats {
using T = tva_iprp_stats_t;
// Seven counters with ids 6901 to 6907. This is the last table defined before the helper macros
// are removed.
const tval_stats_desc_t desc[] = {
    C(tx_frames, "Tx frames", 6901),
    C(rx_frames, "Rx frames", 6902),
    C(tx_bytes, "Tx bytes", 6903),
    C(rx_bytes, "Rx bytes", 6904),
    C(tx_drops, "Tx drops", 6905),
    C(rx_drops, "Rx drops", 6906),
    C(link_errors, "Link errors", 6907),
};
} // namespace tva_iprp_stats
// Once the last table is defined, the helper macros are undefined, so the one-letter names C and N
// stay confined to the tables above.
const tval_stats_t tval_tva_iprp_stats = TVAL_TABLE("tva_iprp_stats_t", tva_iprp_stats::desc);

#undef TVAL_FIELD_TYPE
#undef C
#undef N
#undef TVAL_TABLE
