// tvcli dcb commands.
#include <cstdio>

#include <cstring>

#include "tval_cee.h"
#include "tvcli.h"

// Prints the dcb command help to stdout. The extended flag is ignored, so the same text appears
// either way, and the output ends with the shared port-id help.
void tvcli_dcb_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli dcb [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct DCB port specific commands using this option\n", stdout);
    fputs("Example: tvcli dcb --query <port_id>\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery the dcb port information\n\n", stdout);
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tDisplay the dcb port statistics\n\n", stdout);
    fputs("\t--statsclr <port_id>\n", stdout);
    fputs("\t\tClear the dcb port statistics\n\n", stdout);
    tvcli_usage_port_ids();
}

// Width handed to tvcli_print_header_line for the rules drawn above and below the remote LLDP
// block.
#define TVCLI_DCB_RULE 40

/* IEEE 802.1AB system capability bits, from bit 0 up. */
static const char *lldp_cap_string(int bit)
{
    // The index is the capability bit number. The only caller passes bits 0 to 15, and the table
    // holds 11 names, so bits 11 to 15 print as "UNKNOWN".
    static const char *const names[] = {"OTHER", "REPEATER", "BRIDGE",  "WAP",    "ROUTER", "PHONE",
                                        "DOCSIS", "END STATION", "C-VLAN", "S-VLAN", "TPMR"};
    return bit < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[bit] : "UNKNOWN";
}

static void tvcli_print_dcb_error_reason(int reason)
{
    // Lookup is a linear scan of this table. Codes not listed, such as 39 or 40, fall through to
    // "Unknown. Error Code: n". Each text carries its own newline, and some span two lines.
    static const struct {
        int reason;
        const char *text;
    } reasons[] = {
        {20, "Timeout waiting to receive from peer\n"},
        {21, "Received LLDP shutdown TLV from peer\n"},
        {22, "Peer not advertising DCBX\n"},
        {23, "Peer not advertising PG TLV\n"},
        {24, "Peer not advertising PFC TLV\n"},
        {25, "Peer not advertising FCOE TLV\n"},
        {26, "Protocol Error - PG values not compatible\n"},
        {27, "Protocol Error - PFC values not compatible\n"},
        {28, "Protocol Error - FCOE values not compatible\n"},
        {29, "Invalid PGID values received\n[Valid values 0-7]\n"},
        {30, "Invalid BW values received\n[Sum of all BW should equal to 100]\n"},
        {31, "Invalid PFC values received\n[PFCs should be consistent within a priority group]\n"},
        {32, "Invalid App values received\n[At least one App priority(s) must be set]\n"},
        {33, "PFC disabled for FCoE priority(s)\n"},
        {34, "Protocol Error - Duplicate Control TLVs received\n"},
        {35, "Protocol Error - Duplicate Feature TLVs received\n"},
        {36, "Applying new configuration in progress. Please retry\n"},
        {37, "Protocol Initialization in progress Or Waiting to receive from Peer\n"},
        {38, "Physical link down\n"},
        {41, "Protocol Error - iSCSI values not compatible\n"},
        {42, "PFC disabled for iSCSI priority(s)\n"},
        {43, "iSCSI priority(s) overlap FCoE priority(s)\n"},
    };
    printf("Error Reason: ");
    for (const auto &r : reasons) {
        if (r.reason == reason) {
            fputs(r.text, stdout);
            return;
        }
    }
    printf("Unknown. Error Code: %d\n", reason);
}

/* A group's PFC state: on for all of its priorities, for none, or for some
 * only (an error). */
static const char *tvcli_get_pfc_string(const tva_cee_dcbx_cfg_t *d, int group)
{
    // Collects a bitmask of the priorities whose PGID equals the group. For example, with pgid
    // {0,0,1,...} and group 0, members is 0x03. A pfc_primap of 0x01 then gives on 0x01, which is
    // not members, so the result is "Error". A map of 0x03 gives "Enabled" and 0x00 gives
    // "Disabled". A group with no priorities always gets "Disabled".
    unsigned members = 0;
    for (int p = 0; p < 8; p++)
        if (d->pgid[p] == group)
            members |= 1u << p;
    const unsigned on = d->pfc_primap & members;
    if (on != 0 && on != members)
        return "Error";
    return on ? "Enabled" : "Disabled";
}

// Prints the number of each set bit, lowest first. For example, map 0x28 prints "3    5    ". An
// empty map prints nothing.
static void tvcli_print_priorities(uint8_t map)
{
    for (int p = 0; p < 8; p++)
        if (map & (1u << p))
            printf("%d    ", p);
}

// Prints the weight and PFC state of all eight groups, then the PGID of each of the eight CoS
// values. The FCoE table is always printed, and the iSCSI table only when its map is nonzero.
static void tvcli_print_dcb_map(const tva_cee_dcbx_cfg_t *d, const char *title)
{
    printf("%s DCB Map:\n", title);
    printf("---------------------\n");
    printf("  Priority Group Table\n");
    printf("%s\n", " <PGID: Weight   %, PFC status for the group>");
    for (int g = 0; g < 8; g++)
        printf("    %2d: Weight %3d, PFC %s\n", g, d->pg_percentage[g], tvcli_get_pfc_string(d, g));
    printf("\n  Priority Table\n");
    printf("\t CoS:    0    1    2    3    4    5    6    7\n");
    printf("\t ----------------------------------------------\n");
    printf("\tPGID:   ");
    for (int p = 0; p < 8; p++)
        printf("%2d   ", d->pgid[p]);
    printf("\n\n  FCoE Priority Table\n\t");
    tvcli_print_priorities(d->fcoe_primap);
    if (d->iscsi_primap) {
        printf("\n\n  iSCSI Priority Table\n\t");
        tvcli_print_priorities(d->iscsi_primap);
    }
    printf("\n\n\n");
}

// Only the codes 0, 1 and 2 have texts; any other value prints "Unknown!".
static void tvcli_print_lls(const char *name, int lls)
{
    printf("%s Logical Link Status: ", name);
    printf(lls == 0   ? "Down(TLV not sent by the peer)\n"
           : lls == 1 ? "Down\n"
           : lls == 2 ? "Up\n"
                      : "Unknown!\n");
}

/* A text value of the peer, or "--" when it sent none. */
static void tvcli_print_lldp_text(const char *label, const tva_cee_lldp_str_t *s)
{
    printf("%-22s", label);
    // The length is clamped to the array size so a reported length larger than the buffer cannot
    // read past it. strnlen then stops at an earlier NUL if there is one. For example, a len of 40
    // with a 32-byte value prints at most 32 characters. A len of 0 prints "--".
    const size_t room = s->len < sizeof(s->value) ? s->len : sizeof(s->value);
    const char *v = reinterpret_cast<const char *>(s->value);
    if (room == 0)
        printf("--\n");
    else
        printf("%.*s\n", static_cast<int>(strnlen(v, room)), v);
}

static void tvcli_print_lldp(const tva_cee_lldp_cfg_t *l)
{
    // Sized TVAL_LLDP_ID_LEN plus one and passed with its size to both ID formatters. The same
    // buffer is reused for the chassis and the port ID.
    char id[TVAL_LLDP_ID_LEN + 1];
    tvcli_print_header_line(TVCLI_DCB_RULE);
    printf("Remote LLDP-Attributes\n");
    tvcli_print_header_line(TVCLI_DCB_RULE);
    printf("%-22s", "Time to Live");
    printf("%d\n", l->time_to_live);
    // When the peer sent no chassis ID, every field but Time to Live is skipped, and only the TTL
    // appears between the rules.
    if (l->chassis_id.len != 0) {
        tval_dcb_get_chassis_id(&l->chassis_id, id, sizeof(id));
        printf("%-22s", "Chassis ID");
        printf("%s\n", id);
        printf("%-22s", "Port ID");
        if (l->port_id.len == 0) {
            printf("--\n");
        } else {
            tval_dcb_get_port_id(&l->port_id, id, sizeof(id));
            printf("%s\n", id);
        }
        tvcli_print_lldp_text("Port Desc", &l->port_desc);
        tvcli_print_lldp_text("System Name", &l->sys_name);
        tvcli_print_lldp_text("System Desc", &l->sys_desc);
        printf("%-22s", "System Cap");
        if (l->enabled_system_cap == 0) {
            printf("--\n");
        } else {
            int first = 1;
            // Walks the 16 capability bits; first picks the separator so that only later names get
            // a leading comma. For example, a value of 0x14 prints "BRIDGE, ROUTER".
            for (int bit = 0; bit < 16; bit++) {
                if (!(l->enabled_system_cap & (1u << bit)))
                    continue;
                printf(first ? "%s" : ", %s", lldp_cap_string(bit));
                first = 0;
            }
            printf("\n");
        }
    }
    tvcli_print_header_line(TVCLI_DCB_RULE);
    printf("\n\n");
}

// Reads the CEE attributes once, then prints status, LLDP data, the DCB map and link details. It
// stops early for error reasons after which nothing more about the peer is shown. argv and argc
// are not read.
int tvcli_dcb_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    // Without a tval handle the command fails before printing anything.
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_cee_attr_t a;
    int rc = tval_cee_get_attr(ioc, &a);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\n");
    printf("DCB status: ");
    if (a.cee_status == CEE_UP) {
        printf("Active\n");
    } else {
        printf("Inactive\n");
        tvcli_print_dcb_error_reason(a.error_reason);
        // For reasons 20, 21, 37 and 38 (timeout, shutdown TLV, initialisation in progress, link
        // down) only the reason is shown. The return is OK because the attributes themselves were
        // read.
        if (a.error_reason == 20 || a.error_reason == 21 || a.error_reason == 37 || a.error_reason == 38) {
            printf("\n");
            return TVA_STATUS_OK;
        }
    }
    tvcli_print_lldp(&a.lldp_remote);
    // Reason 22 (peer not advertising DCBX): the LLDP attributes are shown but the DCB map and
    // everything after it are skipped.
    if (a.error_reason == 22)
        return TVA_STATUS_OK;
    // The same remote map is printed either way; only its title changes, "Operational" when CEE is
    // up and "Remote" otherwise.
    tvcli_print_dcb_map(&a.dcbx_remote, a.cee_status == CEE_UP ? "Operational" : "Remote");
    // Loopback skips both the link status and the version line. The FCoE logical link status and
    // network priority appear only when CEE is up.
    if (a.cee_status != CEE_LOOPBACK) {
        if (a.cee_status == CEE_UP) {
            tvcli_print_lls("FCoE", a.dcbx_remote.lls_fcoe);
            printf("Network Priority: %d\n", a.nw_priority);
        }
        // dcbx_version 2 prints "DCB"; any other value prints "PreDCB".
        printf(a.dcbx_remote.dcbx_version == 2 ? "DCBCXP version: DCB\n" : "DCBCXP version: PreDCB\n");
        printf("\n");
    }
    return TVA_STATUS_OK;
}

int tvcli_dcb_get_stats(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    if (!id->tval)
        return TVA_STATUS_FAILED;
    const tval_stats_t *desc = nullptr;
    tva_cee_stats_t stats;
    // The call fills desc with the stats layout, which tval_print_stats needs together with the
    // raw counters to print them.
    int rc = tval_cee_get_stats(id->tval, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nDCB Statistics:\n");
    tval_print_stats(desc, &stats, 0, nullptr);
    return rc;
}

int tvcli_dcb_clear_stats(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Delegates to the shared reset helper, passing the CEE reset function and the message printed
    // on success.
    return tvcli_stats_reset(id, tval_cee_reset_stats, "Successfully reset the port dcb statistics\n");
}
