// tvcli rport commands: the remote ports a logical port sees, one remote
// port's attributes, statistics and assigned speed, and the list a boot
// setup reads.
#include <cstdio>

#include <cstring>

#include "tval_diag.h"
#include "tval_lport.h"
#include "tval_rport.h"
#include "tvcli.h"

/* Remote ports one list request has room for. */
#define TVCLI_MAX_RPORTS 1024

// Implements the tvcli rport subcommands, each reading or changing what a local port knows about
// the remote ports it sees. Handlers that name one remote port resolve the adapter handle and the
// remote and local port WWNs through tvcli_get_nexus. The list handlers and speed instead take the
// handle from id and replace a zero local WWN with the adapter's own port WWN. List fetches
// qualifiers first and then each remote port's attributes, and query adds the symbolic name and a
// SCSI INQUIRY to the attribute dump.
void tvcli_rport_usage(int extended)
{
    fputs("\nUsage: tvcli rport [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct RPORT specific commands using this option\n", stdout);
    fputs("Example: tvcli rport --query <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--list <pcifn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tlist all the rports visible through the local port\n\n", stdout);
    fputs("\t--osname <pcifn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tThis command is obsolete in driver versions 3.0.0", stdout);
    fputs(" and above.\n\t\tIt has been", stdout);
    fputs(" replaced by 'tvcli fcpim --lunlist'.Please see the\n\t\t", stdout);
    fputs("help section of fcpim for more information on its usage.\n\n", stdout);
    fputs("\t--query <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tQueries attributes of remote port\n\n", stdout);
    // The speed command appears only in extended help.
    if (extended) {
        fputs("\t--speed <port_id> <rpwwn> <2|4|8> [-l <lpwwn>]\n", stdout);
        fputs("\t\tSets the remote port speed\n\n", stdout);
    }
    fputs("\t--stats <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tDisplay rport level statistics\n\n", stdout);
    fputs("\t--statsclr <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tClears rport level statistics\n\n", stdout);
    tvcli_usage_pcifn_ids(1, 1);
    fputs("\n", stdout);
}

int tvcli_rport_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus(argv, argc, id, &ioc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    const tval_stats_t *desc = nullptr;
    tva_rport_stats_t stats;
    rc = tval_rport_get_stats(ioc, 0, lpwwn, rpwwn, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nRemote port statistics \n");
    tval_print_stats(desc, &stats, 0, nullptr);
    // The main statistics read decides the result; the remote link statistics are fetched only for
    // FC adapters, and a failure there is skipped silently, so the handler still returns
    // TVA_STATUS_OK.
    if (ioc->ioc_type == TVA_IOC_TYPE_FC) {
        tva_rport_remote_link_stats_t rls;
        if (tval_rport_get_remote_link_error_status(ioc, lpwwn, rpwwn, &desc, &rls) == TVA_STATUS_OK) {
            printf("\nRemote Link Stats:\n");
            tval_print_stats(desc, &rls, 0, nullptr);
        }
    }
    return TVA_STATUS_OK;
}

int tvcli_rport_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus(argv, argc, id, &ioc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    rc = tval_rport_reset_stats(ioc, 0, lpwwn, rpwwn);
    if (rc == TVA_STATUS_OK)
        printf("Successfully reset the rport level stats\n");
    return rc;
}

/* The remote ports' WWNs, one a line, for boot setups; the local port WWN
 * is the word itself (no "-l"). Nothing is printed when the list cannot be
 * read. */
int tvcli_rport_bfs_list_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t lpwwn = 0;
    if (argc > 4 && !tvcli_get_port_wwn(argv[4], &lpwwn))
        return E_CLI_BAD_WWN;
    // A missing word, or one that parses to zero, leaves lpwwn at 0, which selects the adapter's
    // own port WWN.
    if (lpwwn == 0)
        lpwwn = tval_ioc_get_pwwn(ioc);
    // Static storage keeps the 1024-entry array off the stack; count enters as its capacity and
    // the loop prints as many WWNs as the call leaves in count.
    static wwn_t wwns[TVCLI_MAX_RPORTS];
    int count = TVCLI_MAX_RPORTS;
    if (tval_lport_get_rports(ioc, 0, lpwwn, wwns, &count) != TVA_STATUS_OK)
        return 0;
    for (int i = 0; i < count; i++) {
        tvcli_print_pwwn(wwns[i]);
        printf("\n");
    }
    return 0;
}

// Width of the rule lines drawn above and below the rport table.
#define TVCLI_RPORT_RULE 75

int tvcli_rport_list_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t lpwwn = 0;
    // lpwwn stays 0 unless the words from index 4 on supply one; a nonzero rc from parsing is
    // returned as is.
    int rc = tvcli_fill_vfid_lpwwn(argv, argc, 4, 0, &lpwwn);
    if (rc != 0)
        return rc;
    if (lpwwn == 0)
        lpwwn = tval_ioc_get_pwwn(ioc);
    static tva_rport_qualifier_t quals[TVCLI_MAX_RPORTS];
    int count = TVCLI_MAX_RPORTS;
    // Only qualifiers come back here; each row below needs its own attribute request keyed by its
    // qualifier.
    rc = tval_lport_get_rport_qualifiers(ioc, 0, lpwwn, quals, &count);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (count == 0) {
        printf("No Remote Ports found...\n");
        return TVA_STATUS_OK;
    }
    printf("Num RPORTs = %d\n\n", count);
    tvcli_print_header_line(TVCLI_RPORT_RULE);
    printf("FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz\n");
    tvcli_print_header_line(TVCLI_RPORT_RULE);
    for (int i = 0; i < count; i++) {
        tva_rport_attr_t attr;
        rc = tval_rport_get_attr_by_qualifier(ioc, 0, lpwwn, &quals[i], &attr);
        // If one remote port's attributes cannot be read, its WWN is printed and the error ends
        // the listing at once, leaving the table without its closing rule.
        if (rc != TVA_STATUS_OK) {
            tvcli_print_pwwn(quals[i].pwwn);
            return rc;
        }
        printf("%06x   ", tval_pid_to_fcaddr(attr.pid));
        tvcli_print_pwwn(attr.pwwn);
        printf("   ");
        const uint8_t prio = attr.qos_attr.qos_priority;
        // The QOS-P/F column shows the priority as H, M or L (U for any other value), a slash,
        // then the flow id, e.g. H/3.
        printf("  %s", prio == TVA_QOS_HIGH ? "H" : prio == TVA_QOS_MED ? "M" : prio == TVA_QOS_LOW ? "L" : "U");
        printf("/");
        printf("%d", static_cast<int>(attr.qos_attr.qos_flow_id));
        printf("     ");
        printf("%-1s", tval_port_speed_to_string(static_cast<int>(attr.curr_speed)));
        // An asterisk after the speed marks a remote port whose TRL is enforced.
        printf(attr.trl_enforced ? "*    " : "     ");
        printf("%-9s  ", tval_rport_state_to_string(static_cast<int>(attr.state)));
        printf(attr.scsi_function == TVA_RPORT_INITIATOR ? "I" : attr.scsi_function == TVA_RPORT_TARGET ? "T" : "-");
        printf("  ");
        printf("%-4d", static_cast<int>(attr.df_sz));
        printf("\n");
    }
    tvcli_print_header_line(TVCLI_RPORT_RULE);
    return TVA_STATUS_OK;
}

/* Bytes from..to of an INQUIRY answer as a text. */
static void rport_print_inquiry_text(const char *label, const uint8_t *inq, size_t from, size_t to)
{
    // Copies to-from+1 bytes into a zeroed 32-byte buffer so the inclusive range stays terminated:
    // 8..15 copies 8 bytes and text[8] stays 0, while 16..31 copies 16.
    char text[32] = {};
    memcpy(text, inq + from, to - from + 1);
    printf("%s%s\n", label, text);
}

int tvcli_rport_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus(argv, argc, id, &ioc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    tva_rport_attr_t attr;
    rc = tval_rport_get_attr(ioc, 0, lpwwn, rpwwn, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("RPORT FC Address:\t\t%06x\n", tval_pid_to_fcaddr(attr.pid));
    printf("RPORT port wwn:\t\t\t");
    tvcli_print_pwwn(attr.pwwn);
    printf("\n");
    printf("RPORT node wwn:\t\t\t");
    tvcli_print_pwwn(attr.nwwn);
    printf("\n");
    printf("Status:\t\t\t\t%s\n", tval_rport_state_to_string(static_cast<int>(attr.state)));
    printf("Class of Service:\t\t");
    // Any fc_cos other than 4, 8 or 12 leaves the field blank before the newline.
    if (attr.fc_cos == 4)
        printf("Class-2");
    else if (attr.fc_cos == 8)
        printf("Class-3");
    else if (attr.fc_cos == 12)
        printf("Class-2, Class-3");
    printf("\n");
    printf("Function:\t\t\t");
    printf("%s", attr.scsi_function == TVA_RPORT_INITIATOR ? "Initiator"
                 : attr.scsi_function == TVA_RPORT_TARGET  ? "Target"
                                                           : "--");
    printf("\n");
    printf("Data Field size:\t\t%-4d\n", static_cast<int>(attr.df_sz));
    printf("Cont.Incr.seq_cnt(CISC):\t%s", attr.cisc ? "Supported\n" : "Not Supported\n");
    /* the name server knows the names the remote port's login left out */
    if (attr.symname.symname[0] == '\0' && attr.state == TVA_RPORT_ONLINE)
        tval_get_rport_symname(ioc, 0, attr.pid, lpwwn, rpwwn, &attr.symname);
    // The symbolic-name lookup's status is not checked, so if it fails the name printed below
    // stays empty.
    printf("Current Speed:\t\t\t%s\n", tval_port_speed_to_string(static_cast<int>(attr.curr_speed)));
    // strnlen bounds the printed width by the field size, so a name filling the whole buffer
    // prints without reading beyond it.
    printf("symbolic name:\t\t\t%.*s\n", static_cast<int>(strnlen(attr.symname.symname, sizeof(attr.symname.symname))),
           attr.symname.symname);

    uint8_t inq[128] = {};
    uint8_t sense[256];
    uint32_t sense_len = sizeof(sense);
    // Starts at 0xff so the inquiry text below prints only when the call reports a status of 0.
    uint8_t scsi_status = 0xff;
    const uint8_t lun0[8] = {};
    // Its status becomes the handler's return value, so an inquiry failure is reported even though
    // the attributes were already printed.
    const int inq_rc = tval_scsi_inquiry(ioc, 0, lpwwn, rpwwn, lun0, inq, sizeof(inq), &scsi_status, sense, &sense_len);
    if (inq_rc == TVA_STATUS_OK && scsi_status == 0) {
        rport_print_inquiry_text("Vendor:\t\t\t\t", inq, 8, 15);
        rport_print_inquiry_text("Product ID:\t\t\t", inq, 16, 31);
        rport_print_inquiry_text("Product Rev:\t\t\t", inq, 32, 35);
    }
    printf("QOS priority:\t\t\t%s\n", tval_qos_priority_to_string(attr.qos_attr.qos_priority));
    printf("QOS flow id:\t\t\t%d\n", static_cast<int>(attr.qos_attr.qos_flow_id));
    printf(attr.trl_enforced ? "TRL enforced:\t\t\tYes\n" : "TRL enforced:\t\t\tNo\n");
    // Zero means no speed is assigned, and the line is then omitted.
    if (attr.assigned_speed)
        printf("Rport assigned speed:\t\t%s\n", tval_port_speed_to_string(static_cast<int>(attr.assigned_speed)));
    return inq_rc;
}

int tvcli_rport_speed_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t rpwwn;
    // The remote WWN and the speed come from fixed words 4 and 5; an optional local WWN is parsed
    // from word 6 on.
    if (!tvcli_get_port_wwn(argv[4], &rpwwn))
        return E_CLI_BAD_WWN;
    int speed;
    // 1 Gbps and automatic speed are rejected along with words that cannot be parsed.
    if (!tvcli_set_speed(argv[5], &speed) || speed == TVA_PORT_SPEED_1GBPS || speed == TVA_PORT_SPEED_AUTO)
        return E_CLI_INCORRECT_CMD;
    wwn_t lpwwn = 0;
    int rc = tvcli_fill_vfid_lpwwn(argv, argc, 6, 0, &lpwwn);
    if (rc != 0)
        return rc;
    if (lpwwn == 0)
        lpwwn = tval_ioc_get_pwwn(ioc);
    tva_rport_attr_t attr;
    // Any attribute read failure is reported as plain TVA_STATUS_FAILED.
    if (tval_rport_get_attr(ioc, 0, lpwwn, rpwwn, &attr) != TVA_STATUS_OK)
        return TVA_STATUS_FAILED;
    // A nonzero current speed makes the handler refuse with TVA_STATUS_RPSC_ENABLED; a speed is
    // set only while curr_speed is 0.
    if (attr.curr_speed != 0)
        return TVA_STATUS_RPSC_ENABLED;
    rc = tval_rport_set_speed(ioc, 0, lpwwn, rpwwn, speed);
    if (rc == TVA_STATUS_OK)
        printf("Successfully set the Rport Speed\n");
    return rc;
}
