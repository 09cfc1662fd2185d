// tvcli fcdiag commands: ELS ECHO, the fabric's ping and trace route, the
// switch's link beacon, and a SCSI test of a remote port's LUNs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "tval_diag.h"
#include "tval_fcdiag.h"
#include "tvcli.h"

void tvcli_fcdiag_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli fcdiag [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct fcdiagnostic commands using this option\n", stdout);
    fputs("Example: tvcli fcdiag --linkbeacon <port_id> {on | off}\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--fcecho <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tSends an FC Echo Extended Link Services\n", stdout);
    fputs("\t\t(ELS) request to a remote port\n\n", stdout);
    fputs("\t--fcping <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tDetermines the basic connectivity between\n", stdout);
    fputs("\t\ttwo Fibre Channel network points\n\n", stdout);
    fputs("\t--fctraceroute <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tReports on a SAN path, including node hops and\n", stdout);
    fputs("\t\tlatency data\n\n", stdout);
    fputs("\t--linkbeacon <port_id> {on | off}\n", stdout);
    fputs("\t\tBlinks the link\n\n", stdout);
    fputs("\t--scsitest <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tTests the SCSI components\n\n", stdout);
    tvcli_usage_port_ids();
    tvcli_usage_pcifn_ids(0, 0);
    fputs("\n", stdout);
}

/* The remote port WWN and the "-l" pairs after it. Without "-l" the local
 * port WWN is 0, or with use_own the function's port WWN. */
static int tvcli_fcdiag_wwns(char **argv, int argc, tval_t *ioc, int use_own, wwn_t *rpwwn, wwn_t *lpwwn)
{
    // tvcli_get_nexus_wwns reads the remote WWN and any -l option from argv; any non-zero status
    // ends the command here.
    int rc = tvcli_get_nexus_wwns(argv, argc, rpwwn, lpwwn);
    if (rc != 0)
        return rc;
    // An explicit -l WWN always wins. The info query runs only when lpwwn is still 0 and the
    // caller asked for the function's own WWN, and a failed query is returned as is.
    if (*lpwwn == 0 && use_own) {
        tva_ioctl_ioc_info_t info;
        rc = tval_ioc_get_info(ioc, &info);
        if (rc != TVA_STATUS_OK)
            return rc;
        *lpwwn = info.pwwn;
    }
    return 0;
}

/* The reason and explanation of an LS_RJT answer (bytes 5 and 6). */
static void tvcli_print_ls_rjt(const uint8_t *rsp)
{
    // Both texts are filled by the library into fixed buffers of TVAL_RJT_TEXT_LEN, and the raw
    // code is printed beside each text.
    char reason[TVAL_RJT_TEXT_LEN], expl[TVAL_RJT_TEXT_LEN];
    tval_ls_rjt_reason(rsp[5], reason);
    tval_ls_rjt_reason_expl(rsp[6], expl);
    printf("\nLS_RJT reason code: 0x%x (%s)\n", rsp[5], reason);
    printf("LS_RJT reason code expl: 0x%x (%s)\n\n", rsp[6], expl);
}

/* The reason and explanation of a common-transport reject (bytes 13, 14). */
static void tvcli_print_ct_rjt(const uint8_t *rsp)
{
    char reason[TVAL_RJT_TEXT_LEN], expl[TVAL_RJT_TEXT_LEN];
    tval_fcct_rjt_reason(rsp[13], reason);
    tval_fcct_rjt_reason_expl(rsp[14], expl);
    printf("\n Reason Code 0x%x (%s)\n", rsp[13], reason);
    printf(" Reason Code Expl 0x%x (%s)\n\n", rsp[14], expl);
}

int tvcli_fcdiag_echo_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_fcdiag_wwns(argv, argc, ioc, 1, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    // rsp is zeroed, so a reject that fills fewer bytes prints zero codes rather than stack
    // contents; len enters as the room in rsp.
    uint8_t rsp[TVAL_FCECHO_LEN] = {};
    uint32_t len = TVAL_FCECHO_LEN;
    rc = tval_fcdiag_fcecho(ioc, 0, lpwwn, rpwwn, rsp, &len);
    switch (rc) {
    case TVA_STATUS_OK:
        printf("FC ECHO completed successfully\n");
        return 0;
    // A timeout and an LS_RJT are both reported and then counted as success (0), so only other
    // library failures reach the caller as errors.
    case TVA_STATUS_ETIMER:
        printf("RPORT might not support ECHO (which is optional as per FC-LS standard)\n");
        return 0;
    case TVA_STATUS_FCPT_LS_RJT:
        tvcli_print_ls_rjt(rsp);
        return 0;
    default:
        return rc;
    }
}

int tvcli_fcdiag_ping_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    wwn_t rpwwn, lpwwn;
    // Unlike ECHO and traceroute, ping passes use_own as 0, so without -l the local WWN handed to
    // the library is 0.
    int rc = tvcli_fcdiag_wwns(argv, argc, ioc, 0, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    uint8_t rsp[TVAL_FCPING_RSP_LEN] = {};
    uint32_t len = TVAL_FCPING_RSP_LEN;
    rc = tval_fcdiag_fcping(ioc, 0, lpwwn, rpwwn, rsp, &len);
    // Bytes 8 and 9 form a big-endian 16-bit response code (0x12, 0x34 read as 0x1234). Only a
    // fabric reject carrying the reject code prints details, and every branch returns rc, so a
    // reject stays an error for the caller and a fabric reject with another code returns silently.
    if (rc == TVA_STATUS_FABRIC_RJT && ((rsp[8] << 8) | rsp[9]) == TVAL_CT_RSP_REJECT) {
        printf("FC Ping Rejected by the Switch:\n");
        // One specific reason and explanation pair in bytes 13 and 14 gets its own text about ECHO
        // timing out between the switch and the remote port; any other pair goes to the generic
        // decoder.
        if (rsp[13] == 0x09 && rsp[14] == 0xf5)
            printf("\n FC-ECHO from Switch to RPORT Timed Out.\n RPORT might not support ECHO (which is optional "
                   "as per FC-LS standard)\n\n");
        else
            tvcli_print_ct_rjt(rsp);
    } else if (rc == TVA_STATUS_EPROTOCOL) {
        printf("FC Ping completed with Errors: Token Mismatch Occurred\n");
    } else if (rc == TVA_STATUS_OK) {
        printf("FC Ping completed successfully\n");
    }
    return rc;
}

int tvcli_fcdiag_trcrt_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_fcdiag_wwns(argv, argc, ioc, 1, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    uint8_t rsp[TVAL_FCTRACE_RSP_LEN] = {};
    uint32_t len = TVAL_FCTRACE_RSP_LEN;
    // len, passed by address, is handed on below to the path parser as the length of the answer.
    rc = tval_fcdiag_fctraceroute(ioc, 0, lpwwn, rpwwn, rsp, &len);
    if (rc == TVA_STATUS_FABRIC_RJT) {
        printf("FC Traceroute Rejected by the Switch:\n");
        tvcli_print_ct_rjt(rsp);
        return rc;
    }
    if (rc == TVA_STATUS_EPROTOCOL) {
        printf("FC Traceroute completed with Errors: Token Mismatch Occurred\n");
        return rc;
    }
    if (rc != TVA_STATUS_OK)
        return rc;

    // The parser fills at most n hops: n enters as TVAL_FCTRACE_MAX_HOPS and leaves as the count
    // found. reason is non-zero when the switch reported a failure instead of a path.
    tval_fctrace_hop_t hops[TVAL_FCTRACE_MAX_HOPS];
    uint32_t reason = 0, n = TVAL_FCTRACE_MAX_HOPS;
    rc = tval_fcdiag_fctrace_path(rsp, len, &reason, hops, &n);
    if (rc != TVA_STATUS_OK)
        return rc;
    // A traceroute the switch could not complete is reported with its explanation text but returns
    // 0, like an empty path.
    if (reason != 0) {
        char text[TVAL_RJT_TEXT_LEN];
        tval_ftrc_strc_rjt_reason_expl(reason, text);
        printf("FC Traceroute Failed. Reason: ");
        printf("%s\n", text);
        return 0;
    }
    if (n == 0) {
        printf("FC Traceroute completed successfully\n");
        printf("0 Path Info Entries returned by the switch\n");
        return 0;
    }
    printf("FC Traceroute completed successfully. Path Info:\n");
    tvcli_print_header_line(76);
    printf("  Switch WWN                   Switch DomainId  Ingress Port#  Egress Port# \n");
    tvcli_print_header_line(76);
    // Each row prints the switch WWN, then 14 blanks and the domain left-aligned in 3 columns,
    // then the ingress and egress ports, each after 12 blanks in 4 columns, so they sit under the
    // header text.
    for (uint32_t i = 0; i < n; i++) {
        tvcli_print_pwwn(hops[i].sw_wwn);
        printf("%14s%-3d%12s%-4d%12s%-4d\n", "", static_cast<int>(hops[i].domain), "",
               static_cast<int>(hops[i].in_port), "", static_cast<int>(hops[i].out_port));
    }
    tvcli_print_header_line(76);
    printf("\n");
    return 0;
}

int tvcli_fcdiag_bcn_swport_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    // argv[4], the word after the port, must be "on" or "off" in any letter case; anything else
    // fails before the adapter is touched.
    int on;
    if (strcasecmp(argv[4], "on") == 0)
        on = 1;
    else if (strcasecmp(argv[4], "off") == 0)
        on = 0;
    else
        return E_CLI_INCORRECT_CMD;
    tval_t *ioc = id->tval;
    int mezz;
    // When tvcli_mezz_refused gives a status other than OK, or sets mezz, that status is the
    // command's result and no beacon is sent.
    int rc = tvcli_mezz_refused(ioc, "This command is not applicable to Mezz cards\n", &mezz);
    if (rc != TVA_STATUS_OK || mezz)
        return rc;
    uint8_t rsp[TVAL_BEACON_RSP_LEN] = {};
    uint32_t len = TVAL_BEACON_RSP_LEN;
    rc = tval_fcdiag_beacon_swport(ioc, on, 0, rsp, &len);
    // A reject prints both codes and is turned into 0; other failures return the library status
    // unprinted.
    if (rc == TVA_STATUS_OK) {
        printf(on ? "Link beacon turned on\n" : "Link beacon turned off\n");
    } else if (rc == TVA_STATUS_FCPT_LS_RJT) {
        printf("\nFailed due to a reject\n");
        tvcli_print_ls_rjt(rsp);
        rc = 0;
    }
    return rc;
}

/* ---- SCSI test ------------------------------------------------------------------- */

/* One SCSI command's outcome on a LUN. */
typedef struct tvcli_scsi_mark_s {
    int failed;
    uint8_t status, asc, ascq;
} tvcli_scsi_mark_t;

// State shared by every command of one scsitest run: the nexus and handle, plus one sense buffer
// and status that each command overwrites. For that reason sense_len must be reset to the buffer
// size before every call.
typedef struct tvcli_scsitest_s {
    tval_t *ioc;
    wwn_t lpwwn, rpwwn;
    uint8_t sense[TVAL_SCSI_SENSE_LEN];
    uint32_t sense_len;
    uint8_t status;
} tvcli_scsitest_t;

/* Whether a command reached the LUN: the pass-through worked, or failed
 * only because the LUN answered with a status (a CHECK CONDITION comes with
 * sense data, which the pass-through counts as its own failure). */
static int tvcli_scsi_reached(int rc, uint8_t status)
{
    return rc == TVA_STATUS_OK || (rc == TVA_STATUS_FAILED && status != 0);
}

/* Marks m failed when the LUN answered with a non-zero status. */
static int tvcli_scsi_mark(const tvcli_scsitest_t *t, tvcli_scsi_mark_t *m)
{
    // A zero status leaves m untouched, so a zeroed mark stays "not failed" until a command
    // answers badly.
    if (t->status == 0)
        return 0;
    m->failed = 1;
    m->status = t->status;
    // asc and ascq are cleared first, so a status other than CHECK CONDITION prints as
    // status/00/00.
    m->asc = m->ascq = 0;
    if (t->status == 0x02) /* CHECK CONDITION */
        tval_scsi_sense_code(t->sense, t->sense_len, &m->asc, &m->ascq);
    return 1;
}

static void tvcli_scsitest_footer(void)
{
    tvcli_print_header_line(79);
    printf("*Size:  Expressed in bytes from Read capacity response");
    printf(" (Max LBA*Block size)\n");
    printf("** Status: All commands successful expressed by Online.\n");
    printf("\nOne or more command failed expressed by <SCSIcommand> ");
    printf("<SCSI status>/<ASC value>/<ASCQ value>. ");
    printf("ASC & ASCQ valid for Check Condition");
    printf("\nRL: Report LUN");
    printf("\nSI: SCSI Inquiry");
    printf("\nRC: Read Capacity command");
    printf("\nRD: Read (10) command\n");
}

/* Prints the row of one LUN; the result is the status of a command whose
 * transport failed, else 0. rl is the REPORT LUNS mark. */
static int tvcli_scsitest_lun(tvcli_scsitest_t *t, const uint8_t entry[8], const tvcli_scsi_mark_t *rl)
{
    char text[24];
    uint64_t lun64;
    // memcpy takes the 8 entry bytes in memory order, as the LUN text conversion expects.
    memcpy(&lun64, entry, sizeof(lun64));
    tvcli_convert_lun_to_string(lun64, text, sizeof(text));
    // The LUN addressed next keeps only bytes 0 and 1, with the top two bits of byte 0 cleared: an
    // entry starting 0x40 0x05 is sent as 0x00 0x05 followed by zeros.
    printf("%s", text);
    /* the commands address the LUN by its first two bytes, without the
     * address method */
    const uint8_t lun[8] = {static_cast<uint8_t>(entry[0] & 0x3f), entry[1]};
    // One mark per command. A command that is never sent keeps its zeroed mark and counts as
    // passed.
    tvcli_scsi_mark_t si = {}, rc = {}, rd = {};

    uint8_t inq[TVAL_SCSI_INQUIRY_LEN] = {};
    t->sense_len = sizeof(t->sense);
    int r = tval_scsi_inquiry(t->ioc, 0, t->lpwwn, t->rpwwn, lun, inq, sizeof(inq), &t->status, t->sense,
                              &t->sense_len);
    // Only a transport failure ends the row early, returning the library status so the caller
    // stops the whole listing. A LUN that answered with a status is marked and the row goes on.
    if (!tvcli_scsi_reached(r, t->status))
        return r;
    if (tvcli_scsi_mark(t, &si)) {
        // After a failed INQUIRY inq is zeroed, so the type test below reads type 0, and READ
        // CAPACITY and READ(10) are still sent.
        memset(inq, 0, sizeof(inq));
        printf("\t-----\t\t-----\t    -----\t    -----");
    } else {
        // The low five bits of byte 0 print as the device type and the top three bits as the
        // qualifier, unshifted, so a byte of 0x7f shows as 1F/060. Vendor (8 bytes at offset 8),
        // product (16 at 16) and revision (4 at 32) follow the INQUIRY layout.
        printf("   %02X/%03X ", inq[0] & 0x1f, inq[0] & 0xe0);
        printf("  ");
        tvcli_print_field(&inq[8], 8);
        printf("  ");
        tvcli_print_field(&inq[16], 16);
        printf("  ");
        tvcli_print_field(&inq[32], 4);
    }
    const uint8_t type = inq[0] & 0x1f;
    // Types 0x1f and 0x0c only pad the size column, and type 0 gets the capacity and a read. Any
    // other type prints nothing there and sends no further commands.
    if (type == 0x1f) {
        printf("\t\t\t    ");
    } else if (type == 0x0c) {
        printf("     %7s", "");
    } else if (type == 0x00) {
        uint8_t cap[TVAL_SCSI_RC10_LEN] = {};
        t->sense_len = sizeof(t->sense);
        r = tval_scsi_readcapacity(t->ioc, 0, t->lpwwn, t->rpwwn, lun, cap, sizeof(cap), &t->status, t->sense,
                                   &t->sense_len);
        if (!tvcli_scsi_reached(r, t->status))
            return r;
        uint32_t block_len = 0;
        if (!tvcli_scsi_mark(t, &rc)) {
            // Both fields are big-endian. A last_lba of 0x001FFFFF (2097151) with a block_len of
            // 512 prints as 1073741312 bytes, the product the footer calls Max LBA*Block size.
            const uint32_t last_lba = (uint32_t(cap[0]) << 24) | (cap[1] << 16) | (cap[2] << 8) | cap[3];
            block_len = (uint32_t(cap[4]) << 24) | (cap[5] << 16) | (cap[6] << 8) | cap[7];
            printf("  ");
            tvcli_print_sizef(static_cast<long long>(uint64_t(last_lba) * block_len));
        }
        /* as many blocks as fill the buffer, never more */
        uint8_t data[4096];
        // With 512-byte blocks, 4096/512 gives 8 blocks. When READ CAPACITY answered badly,
        // block_len stays 0 and a single block is asked for.
        const uint32_t blocks = block_len && block_len < sizeof(data) ? sizeof(data) / block_len : 1;
        t->sense_len = sizeof(t->sense);
        // The read always starts at LBA 0.
        r = tval_scsi_read10(t->ioc, 0, t->lpwwn, t->rpwwn, lun, 0, static_cast<uint16_t>(blocks), data,
                             sizeof(data), &t->status, t->sense, &t->sense_len);
        if (!tvcli_scsi_reached(r, t->status))
            return r;
        // The READ(10) outcome only feeds the mark; the data itself is never looked at.
        tvcli_scsi_mark(t, &rd);
    }

    const struct {
        const char *name;
        const tvcli_scsi_mark_t *m;
    } marks[] = {{"RL", rl}, {"SI", &si}, {"RC", &rc}, {"RD", &rd}};
    // Online only when none of the four marks failed, REPORT LUNS included, so on a target that
    // could not list its LUNs the LUN 0 row never shows Online.
    if (!rl->failed && !si.failed && !rc.failed && !rd.failed) {
        printf("  Online");
    } else {
        // When both capacity and read failed, the size column is filled with dashes before the
        // failure list.
        if (rc.failed && rd.failed)
            printf("     -----");
        printf("    ");
        // Failed commands are listed in RL, SI, RC, RD order, each as status/ASC/ASCQ in hex.
        for (const auto &k : marks)
            if (k.m->failed)
                printf(" %s %x/%02x/%02x", k.name, k.m->status, k.m->asc, k.m->ascq);
    }
    printf("\n");
    return 0;
}

int tvcli_fcdiag_scsitest_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tvcli_scsitest_t t = {};
    t.ioc = id->tval;
    // The remote WWN and an optional -l come from argv, with the function's own port WWN as the
    // default initiator.
    int rc = tvcli_fcdiag_wwns(argv, argc, t.ioc, 1, &t.rpwwn, &t.lpwwn);
    if (rc != 0)
        return rc;
    static const uint8_t lun0[8] = {};
    uint8_t *list = nullptr;
    uint32_t alloc = 0;
    t.sense_len = sizeof(t.sense);
    // REPORT LUNS goes to LUN 0. The library allocates list and sets alloc, and list is freed on
    // every return past this call.
    rc = tval_scsi_reportluns(t.ioc, 0, t.lpwwn, t.rpwwn, lun0, &list, &alloc, &t.status, t.sense, &t.sense_len);
    if (!tvcli_scsi_reached(rc, t.status)) {
        free(list);
        return rc;
    }
    /* a target that cannot list its LUNs is tested at LUN 0, and says so */
    tvcli_scsi_mark_t rl = {};
    // When REPORT LUNS answered with a bad status, the run tests LUN 0 alone and its row carries
    // the RL failure. Otherwise the count comes from the list as returned.
    uint32_t count = tvcli_scsi_mark(&t, &rl) ? 1 : tval_scsi_lun_count(list, alloc);

    tvcli_print_header_line(79);
    printf("     LUN#           Type/Qual   Vendor  ");
    printf("  Product       Rev   Size*  LUN status**\n");
    tvcli_print_header_line(79);
    rc = 0;
    // The loop stops at the first LUN whose command could not be delivered. Its status becomes the
    // command's result, and the footer is replaced by a bare newline.
    for (uint32_t i = 0; i < count && rc == 0; i++) {
        // Entries follow an 8-byte header, 8 bytes each: the third LUN (i = 2) starts at list +
        // 24.
        const uint8_t *entry = rl.failed ? lun0 : list + 8 + size_t(i) * 8;
        rc = tvcli_scsitest_lun(&t, entry, &rl);
    }
    if (rc == 0)
        tvcli_scsitest_footer();
    else
        printf("\n");
    free(list);
    return rc;
}
