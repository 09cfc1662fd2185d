// tvcli port commands: the port list and query, enable and disable, the
// settings the driver keeps, names, credit recovery, statistics and the
// function lists for scripts, and the throughput monitor.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include "tval_cee.h"
#include "tval_config.h"
#include "tval_diag.h"
#include "tval_ethport.h"
#include "tval_fabric.h"
#include "tval_lport.h"
#include "tval_port.h"
#include "tval_vnic.h"
#include "tvcli.h"

// Width of the rule lines that frame the list and its header.
#define TVCLI_PORT_RULE 75
// Capacity of the logical port array read for the firmware statistics; it is passed in as the most
// entries the fabric call may fill.
#define TVCLI_MAX_LPORTS 256

// Footnote for the "#" mark of a pre-boot disabled state. It is printed at most once after a list,
// and after a query of such a port.
static const char preboot_note[] = "\n# indicates operation performed from pre-boot configuration.\n\n";

// The extended help adds --events and the three credit recovery commands.
void tvcli_port_usage(int extended)
{
    fputs("\nUsage: tvcli port [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Physical Port specific commands using this option\n", stdout);
    fputs("Example: tvcli port --query <port_id>\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--dfsize <port_id> [<dfsize>] \n", stdout);
    fputs("\t\tQuery or set received data field size \n", stdout);
    fputs("\t\tAllowed dfsize values are auto, 512, 1024, 2048 and 2112\n\n", stdout);
    fputs("\t\tIf set to auto uses default value 2112\n\n", stdout);
    fputs("\t--disable <port_id> \n", stdout);
    fputs("\t\tDisable the port\n\n", stdout);
    fputs("\t--enable <port_id> \n", stdout);
    fputs("\t\tEnable the port\n\n", stdout);
    if (extended) {
        fputs("\t--events <port_id>\n", stdout);
        fputs("\t\tprints out the events for the port\n\n", stdout);
    }
    fputs("\t--faa <port_id> <--query>\n", stdout);
    fputs("\t\tQueries the attributes of Fabric Assigned Address\n\n", stdout);
    if (extended) {
        fputs("\t--fccr_enable <port_id>\n", stdout);
        fputs("\t\tEnable Fibre Channel Credit Recovery\n\n", stdout);
        fputs("\t--fccr_disable <port_id>\n", stdout);
        fputs("\t\tDisable Fibre Channel Credit Recovery\n\n", stdout);
        fputs("\t--fccr_query <port_id>\n", stdout);
        fputs("\t\tQuery Fibre Channel Credit Recovery State\n\n", stdout);
    }
    fputs("\t--fwstats <port_id>\n", stdout);
    fputs("\t\tDisplay firmware level statistics\n\n", stdout);
    fputs("\t--fwstatsclr <port_id>\n", stdout);
    fputs("\t\tClears firmware level statistics\n\n", stdout);
    fputs("\t--list [-verbose | -terse]\n", stdout);
    fputs("\t\tList all ports in the system\n", stdout);
    fputs("\t\t\tterse    -  Does not list PCI Functions\n", stdout);
    fputs("\t\t\tverbose  -  Lists all PCI Functions\n", stdout);
    fputs("\t\t\tThe default output is verbose\n", stdout);
    fputs("\t--mode <port_id> {HBA|CNA|NIC} [-f]\n", stdout);
    fputs("\t\tSet the mode for the port\n\t\t-f: Force the command to reset all the settings configured on the port\n", stdout);
    fputs("\t--name <port_id> [<port_name>]\n", stdout);
    fputs("\t\tQuery or set port name\n", stdout);
    fputs("\t\tName should contain a maximum of 15 characters\n", stdout);
    fputs("\t\tThe first letter has to be an alphabet\n", stdout);
    fputs("\t\tName can contain only alphanumeric characters\n", stdout);
    fputs("\t\tOnly possible exceptions being \"-\" and \"_\"\n\n", stdout);
    fputs("\t--perf <port_range|all> [-c count] [-i interval] \n", stdout);
    fputs("\t\tDisplay data throughput in units of:\n", stdout);
    fputs("\t\t\tBytes/sec, KBytes/sec, MBytes/sec & GBytes/sec\n", stdout);
    fputs("\t\t\tAn asterisk implies error reading from driver\n\n", stdout);
    fputs("\t\tport_range, for example, could be 1/0 or 1/0-2/1\n\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery the port details\n\n", stdout);
    fputs("\t--speed <port_id> [1|2|4|8|16|10|auto] \n", stdout);
    fputs("\t\tQuery or set the port speed\n", stdout);
    fputs("\t\t1G speed is not valid for an 8G/16G HBA\n", stdout);
    fputs("\t\t1G speed is valid for an 8G Mezz HBA\n", stdout);
    fputs("\t\t16G/8G speed is not valid for a 4G HBA\n", stdout);
    fputs("\t\t16G speed is not valid for a 8G HBA\n", stdout);
    fputs("\t\t10G is the only valid speed for 10G FCoE CNA\n\n", stdout);
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tDisplay the port statistics\n\n", stdout);
    fputs("\t--statsclr <port_id>\n", stdout);
    fputs("\t\tClear the port statistics\n\n", stdout);
    fputs("\t--topology <port_id> [p2p | loop] \n", stdout);
    fputs("\t\tQuery or set the port topology\n", stdout);
    fputs("\t\tNot applicable to CNA.\n\n", stdout);
    tvcli_usage_port_ids();
    fputs("\n", stdout);
}

/* ---- shared pieces -------------------------------------------------------------- */

/* What a row knows of its port besides the function it prints. */
typedef struct tvcli_port_ctx_s {
    // Set by the mode read. When set, the port row prints the DCB view, and storage rows leave
    // speed and media blank.
    int converged;       /* the port runs in a mode other than HBA */
    // cee holds data only when this flag is set, and every reader checks the flag first.
    int dcb;             /* the DCB attributes below were read */
    tva_cee_attr_t cee;
} tvcli_port_ctx_t;

/* What the list knows of the adapter whose rows it prints. */
typedef struct tvcli_list_ctx_s {
    // 1-based adapter index, printed in the trunk row.
    int ad;
    tval_adapter_t *adapter;
    // Set when the trunk query succeeded and reported any state other than disabled; only then is
    // trunk valid, and rows take their link state and speed from it.
    int trunk_active;
    tva_trunk_attr_t trunk;
    // Gathered across adapters by the list, so the footnote is printed once at the end.
    int preboot; /* a row showed the pre-boot state */
} tvcli_list_ctx_t;

/* The current mode of a function; on a port that is not an HBA also its
 * DCB attributes. */
static int tvcli_port_ctx_read(tval_t *ioc, tvcli_port_ctx_t *pc, int *mode)
{
    // Clearing first means that an HBA port or a failed mode read leaves converged and dcb at 0,
    // so rows treat the port as plain FC.
    memset(pc, 0, sizeof(*pc));
    int rc = tval_port_mode_get(ioc, 1, mode);
    if (rc == TVA_STATUS_OK && *mode != TVA_MODE_HBA) {
        pc->converged = 1;
        // A failed DCB read is not an error: dcb stays 0, and rows print placeholders instead.
        pc->dcb = tval_cee_get_attr(ioc, &pc->cee) == TVA_STATUS_OK;
    }
    // Only the status of the mode read is returned.
    return rc;
}

static int tvcli_dcb_loopback(const tvcli_port_ctx_t *pc)
{
    // Loopback is tested only on DCB attributes that were actually read.
    return pc->dcb && pc->cee.cee_status == CEE_LOOPBACK;
}

static const char *tvcli_class_text(uint32_t cos)
{
    // Only the exact values 4 and 8 get a name; e.g. a mask of 12 prints "--".
    return cos == 4 ? "Class-2" : cos == 8 ? "Class-3" : "--";
}

/* "Setting will be ..." after a setting was accepted. */
static void tvcli_print_enforce(const tva_port_attr_t *attr)
{
    // The port state read before the change decides which step the user must take next.
    if (attr->port_state == TVA_PORT_ST_DISABLED)
        printf("Setting will be enforced on port --enable\n");
    else
        printf("Setting will be enforced after port --disable and --enable\n");
}

/* ---- port --list ------------------------------------------------------------------ */

static void tvcli_print_dash_row(void)
{
    // Printed in place of the rest of a row whose attributes could not be read, so the line still
    // ends and the list goes on.
    printf("%-2s%-s%-11s%-2s%-12s%-3s%-2s%-5s%-3s%-2s%-s%-7s%-2s%-5s%-2s%-3s\n", "--", " ", " ", "--", " ", " ",
           "--", " ", " ", "--", " ", " ", "--", " ", " ", "---");
}

/* The media column: the SFP's kind, "mz" on a mezzanine card. */
static void tvcli_print_media(tval_t *ioc, int mezz)
{
    // A mezzanine card is never asked about its SFP.
    const char *name = "mz";
    if (!mezz) {
        uint32_t media = 0;
        int rc = tval_sfp_media(ioc, &media);
        // A value above 5 is clamped to 5 before the name lookup. An unsupported SFP shows "us",
        // and any other failure shows "--".
        if (rc == TVA_STATUS_OK)
            name = tval_get_sfp_media(media > 5 ? 5 : static_cast<int>(media));
        else
            name = rc == TVA_STATUS_SFP_UNSUPP ? "us" : "--";
    }
    // The media column is seven characters wide.
    printf("%-7s", name);
}

/* Row of an FC or FCoE function. */
static int tvcli_print_storage_row(tvcli_list_ctx_t *l, tval_t *ioc, const tvcli_port_ctx_t *pc)
{
    tva_port_attr_t pa;
    tva_ioc_attr_t ia;
    // Both attribute reads must succeed before any part of the row is printed.
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc == TVA_STATUS_OK)
        rc = tval_ioc_get_attr(ioc, &ia);
    if (rc != TVA_STATUS_OK) {
        tvcli_print_dash_row();
        return rc;
    }
    const int mezz = ia.adapter_attr.is_mezz;
    // A storage function on a converged port is shown as FCoE.
    printf("%-6s", pc->converged ? "fcoe" : "fc");
    tvcli_print_pwwn(tval_ioc_get_pwwn(ioc));
    printf("%-2s", " ");

    uint32_t dport = TVA_DPORT_ST_DISABLED;
    // A failed D-port read counts as disabled, so the address column falls through to the usual
    // cases.
    if (tval_diag_dport_get_state(ioc, &dport) != TVA_STATUS_OK)
        dport = TVA_DPORT_ST_DISABLED;
    // Order of the address column: D-port mode, then trunking or no topology ("--"), then the FC
    // address, then loopback. The address prints as six hex digits and four spaces, filling ten
    // columns.
    if (dport == TVA_DPORT_ST_ENABLED || dport == TVA_DPORT_ST_ENABLING)
        printf("%-10s", "dport");
    else if (l->trunk_active || pa.topology == TVA_PORT_TOPOLOGY_NONE)
        printf("%-10s", "--");
    else if (pa.loopback == 0)
        printf("%06x%-4s", tval_pid_to_fcaddr(pa.pid), " ");
    else
        printf("%-10s", "Loopback");

    // A converged port's media appears on its dcb row, so its storage rows leave the column blank.
    if (pc->converged)
        printf("%7s", " ");
    else
        tvcli_print_media(ioc, mezz);

    // On an active trunk, the port's own link record inside the trunk decides its state and speed.
    const tva_trunk_link_attr_t *link = l->trunk_active ? tval_trunk_link(&l->trunk, ioc->port_num) : nullptr;
    const int preboot = pa.port_state == TVA_PORT_ST_PREBOOT_DISABLED;
    const char *state;
    // Order of the state column: trunk link (only while the port is linked up or down), pre-boot
    // disabled on a mezzanine card, authentication failure, DCB loopback, then the port's own
    // state name.
    if (link && (pa.port_state == TVA_PORT_ST_LINKUP || pa.port_state == TVA_PORT_ST_LINKDOWN))
        state = link->link_state == TVA_TRUNK_LINK_STATE_UP ? "Linkup" : "Linkdown";
    else if (mezz && preboot)
        state = tval_port_get_state_name(TVA_PORT_ST_PREBOOT_DISABLED);
    else if (pa.authfail)
        state = "auth failure";
    else if (tvcli_dcb_loopback(pc))
        state = tval_cee_status_to_string(pc->cee.cee_status);
    else
        state = tval_port_get_state_name(static_cast<int>(pa.port_state));
    /* "Disabled#" wants the footnote that explains the mark. */
    if (preboot && strcmp(state, tval_port_get_state_name(TVA_PORT_ST_PREBOOT_DISABLED)) == 0)
        l->preboot = 1;
    printf("%-12s", state);

    // Storage rows of a converged port print no speed.
    if (!pc->converged) {
        if (link) {
            printf("%-3s", tval_port_speed_to_string(static_cast<int>(link->speed)));
        } else {
            printf("%-3s", tval_port_speed_to_string(static_cast<int>(pa.speed)));
            // "*" marks a known speed on a port whose configured speed is fixed rather than auto.
            if (pa.speed != TVA_PORT_SPEED_UNKNOWN && pa.pport_cfg.speed != TVA_PORT_SPEED_AUTO)
                printf("%-3s", "*");
        }
    }
    printf("\n");
    // The row was printed, so OK is returned even when the D-port read failed.
    return TVA_STATUS_OK;
}

/* Row of the first function of a converged port: its DCB side. */
static int tvcli_print_converged_row(tval_t *ioc, const tvcli_port_ctx_t *pc)
{
    tva_ioc_attr_t ia;
    int rc = tval_ioc_get_attr(ioc, &ia);
    if (rc != TVA_STATUS_OK) {
        tvcli_print_dash_row();
        return rc;
    }
    // The port row of a converged port describes its DCB link rather than a function.
    printf("%-6s", "dcb");
    if (pc->dcb) {
        tvcli_print_mac(pc->cee.src_mac);
        printf("%-8s", " ");
    } else {
        // Without DCB attributes, the MAC position shows "--" after blank padding.
        printf("%12s%-13s", " ", "--");
    }
    // The DCB row has no FC address.
    printf("%-10s", "--");
    tvcli_print_media(ioc, ia.adapter_attr.is_mezz);
    // Without DCB attributes, the state and speed names for the value 0 are printed.
    if (pc->dcb)
        printf("%-12s%-3s", tval_cee_status_to_string(pc->cee.cee_status),
               tval_port_speed_to_string(pc->cee.link_speed));
    else
        printf("%-12s%-3s", tval_port_get_state_name(0), tval_port_speed_to_string(0));
    printf("\n");
    return TVA_STATUS_OK;
}

/* The device column: the function's network interface name. */
static void tvcli_print_eth_device(const tval_t *ioc)
{
    // The interface name field need not be terminated, so it is copied only up to its own size and
    // then cut to fit name.
    char name[TVAL_NAME_LEN];
    snprintf(name, sizeof(name), "%.*s", static_cast<int>(strnlen(ioc->eth_name, sizeof(ioc->eth_name))),
             ioc->eth_name);
    // Long Windows connection names are shortened to a tag plus whatever follows "Connection";
    // e.g. "Local Area Connection 12" prints as "LAC# 12" in ten columns.
    static const struct {
        const char *words;
        const char *tag;
    } windows_names[] = {{"Local Area Connection", "LAC#"}, {"Wired Ethernet Connection", "WEC#"}};
    for (const auto &w : windows_names) {
        const char *p = strstr(name, w.words);
        if (!p)
            continue;
        // Both phrases end in "Connection", so this search cannot fail once the first one matched.
        const char *after = strstr(p, "Connection") + strlen("Connection");
        // Either four characters of the suffix plus two spaces, or the suffix padded to six, so
        // both fill ten columns after the four-character tag.
        if (strlen(after) > 4)
            printf("%s%-.4s%-2s", w.tag, after, " ");
        else
            printf("%s%-6s", w.tag, after);
        return;
    }
    // Other names are cut to eight characters plus two spaces, or padded to ten.
    if (strlen(name) > 8)
        printf("%-.8s%-2s", name, " ");
    else
        printf("%-10s", name);
}

/* Row of an Ethernet function. */
static int tvcli_print_eth_row(tval_t *ioc, const tvcli_port_ctx_t *pc)
{
    tva_ethport_attr_t ea;
    int rc = tval_ethport_get_attr(ioc, &ea);
    if (rc != TVA_STATUS_OK) {
        tvcli_print_dash_row();
        return rc;
    }
    printf("%-6s", "eth");
    tvcli_print_mac(ioc->current_mac);
    printf("%-8s", " ");
    tvcli_print_eth_device(ioc);
    // Ethernet rows have no media.
    printf("%-7s", " ");
    // A DCB loopback on the port overrides the function's own state.
    printf("%-12s\n", tvcli_dcb_loopback(pc) ? tval_cee_status_to_string(pc->cee.cee_status)
                                            : tval_port_get_state_name(static_cast<int>(ea.port_state)));
    return TVA_STATUS_OK;
}

/* The trunk's row before the ports of a trunked adapter; nothing when its
 * first port's storage function cannot be had. */
static void tvcli_print_trunk_row(const tvcli_list_ctx_t *l)
{
    // Port 0 is preferred; when it is absent, port 1 supplies the trunk's PWWN and media.
    tval_port_t *port = tval_adapter_get_port(l->adapter, 0);
    if (!port)
        port = tval_adapter_get_port(l->adapter, 1);
    tval_t *ioc = tval_port_get_first_fcioc(port);
    tva_ioc_attr_t ia;
    if (!ioc || tval_ioc_get_attr(ioc, &ia) != TVA_STATUS_OK)
        return;
    // The FC address is shown only while the trunk is online.
    const int online = l->trunk.state == TVA_TRUNK_ONLINE;
    // The trunk row carries the adapter number alone, with no port.
    printf("%1s%-6d%-4s", " ", l->ad, " ");
    printf("%-6s", "fc-T");
    tvcli_print_pwwn(tval_ioc_get_pwwn(ioc));
    printf("%2s", " ");
    if (online)
        printf("%06x%-4s", tval_pid_to_fcaddr(l->trunk.port_id), " ");
    else
        printf("%-10s", "--");
    tvcli_print_media(ioc, ia.adapter_attr.is_mezz);
    printf("%-12s", online ? "Linkup" : "Linkdown");
    printf("%-3s\n", tval_port_speed_to_string(static_cast<int>(l->trunk.speed)));
}

/* The rows of one adapter; E_CLI_LIST_ERR when one of them failed. */
static int tvcli_list_adapter(tvcli_list_ctx_t *l, int verbose)
{
    int result = 0;
    // The trunk row, when there is one, comes before the adapter's port rows.
    if (tval_trunk_query(l->ad, &l->trunk) == TVA_STATUS_OK && l->trunk.state != TVA_TRUNK_DISABLED) {
        l->trunk_active = 1;
        tvcli_print_trunk_row(l);
    }
    for (int pn = 0; pn < l->adapter->port_count; pn++) {
        tval_port_t *port = tval_adapter_get_port(l->adapter, pn);
        tval_t *first = tval_port_get_first_ioc(port);
        // A port with no function prints no row at all.
        if (!first)
            continue;
        tvcli_port_ctx_t pc;
        int mode;
        // The mode read's status is ignored: on failure pc is cleared, and the port is listed as
        // FC.
        tvcli_port_ctx_read(first, &pc, &mode);
        printf("%2d/%-2d%-2s", l->ad, pn, " ");
        printf("%-4s", "-");
        // The port row shows the first function, or the DCB side on a converged port.
        int rc = pc.converged ? tvcli_print_converged_row(first, &pc) : tvcli_print_storage_row(l, first, &pc);
        if (rc != TVA_STATUS_OK)
            result = E_CLI_LIST_ERR;
        // Terse output stops at the port rows.
        if (!verbose)
            continue;
        int left = tval_port_get_ioc_count(port);
        // Function numbers 0 to 256 are probed until as many functions as the port reports have
        // been found, so gaps in the numbering add no rows.
        for (int fn = 0; fn <= 256 && left > 0; fn++) {
            tval_t *ioc = tval_port_get_ioc_by_pcifn(port, fn);
            if (!ioc)
                continue;
            left--;
            printf("%-7s%-4d", " ", fn);
            // Ethernet functions get the Ethernet row and every other type gets the storage row;
            // pc comes from the port's first function and is shared by all its rows.
            rc = ioc->ioc_type == TVA_IOC_TYPE_LL ? tvcli_print_eth_row(ioc, &pc) : tvcli_print_storage_row(l, ioc, &pc);
            if (rc != TVA_STATUS_OK)
                result = E_CLI_LIST_ERR;
        }
    }
    return result;
}

int tvcli_port_list(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    int verbose = 1;
    // argv[3] is optional; any word other than -terse or -verbose rejects the command.
    if (argc > 3) {
        if (strcmp(argv[3], "-terse") == 0)
            verbose = 0;
        else if (strcmp(argv[3], "-verbose") != 0)
            return E_CLI_INCORRECT_CMD;
    }
    // With no adapter, the command returns before any header is printed.
    const int count = tval_adapter_get_count();
    if (count < 1)
        return TVA_STATUS_NO_ADAPTER;

    tvcli_print_header_line(TVCLI_PORT_RULE);
    printf("%-7s%-4s%-6s%-25s%-10s%-7s%-12s%-3s\n", "Port#", "FN", "Type", "PWWN/MAC", "FC Addr/", "Media", "State",
           "Spd");
    // "Eth dev" is right aligned to end at column 49, which puts it in columns 42 to 48, under "FC
    // Addr/", as that column's second heading.
    printf("%49s\n", "Eth dev");
    tvcli_print_header_line(TVCLI_PORT_RULE);

    int result = 0, preboot = 0;
    // Adapters are indexed from 1; a missing index is skipped without a message.
    for (int ad = 1; ad <= count; ad++) {
        tvcli_list_ctx_t l;
        memset(&l, 0, sizeof(l));
        l.ad = ad;
        l.adapter = tval_adapter_get_by_idx(ad);
        if (!l.adapter)
            continue;
        // A failed row does not stop the list; it only changes the final status.
        if (tvcli_list_adapter(&l, verbose) != 0)
            result = E_CLI_LIST_ERR;
        preboot = preboot || l.preboot;
    }
    // The footnote appears once, however many rows used the mark.
    if (preboot)
        fputs(preboot_note, stdout);
    tvcli_print_header_line(TVCLI_PORT_RULE);
    return result;
}

/* ---- port --query -------------------------------------------------------------------- */

/* A query label in its 28 columns, after the section's indent. */
static void tvcli_print_label(const char *indent, const char *label)
{
    // An indent and label longer than 63 characters together are cut to fit col.
    char col[64];
    snprintf(col, sizeof(col), "%s%s", indent, label);
    printf("%-28s", col);
}

/* The port's names; the factory ones too on a mezzanine card. The first
 * label starts a line of its own when lead is set; the last name ends
 * without a newline. */
static void tvcli_print_port_wwns(const tva_port_attr_t *pa, int mezz, const char *indent, int lead)
{
    static const char *const label[] = {"PWWN:", "NWWN:", "Factory PWWN:", "Factory NWWN:"};
    const wwn_t wwn[] = {pa->pwwn, pa->nwwn, pa->factorypwwn, pa->factorynwwn};
    // Mezzanine cards add the two factory names; other cards print only the PWWN and NWWN.
    for (int i = 0; i < (mezz ? 4 : 2); i++) {
        // lead lets a caller whose previous line is still open start the first label on a new
        // line; every label after the first starts with its own newline.
        if (i > 0 || lead)
            printf("\n");
        tvcli_print_label(indent, label[i]);
        tvcli_print_pwwn(wwn[i]);
    }
}

/* Classes, symbolic name, frame size and credits, as both parts show them. */
static void tvcli_print_port_common(const tva_port_attr_t *pa, const char *indent)
{
    const tva_port_cfg_t *c = &pa->pport_cfg;
    tvcli_print_label(indent, "supported classes:");
    printf("%s\n", tvcli_class_text(pa->cos_supported));
    tvcli_print_label(indent, "symbolic name:");
    // The symbolic name is printed only up to its field size, since it need not be terminated.
    printf("%.*s\n", static_cast<int>(strnlen(pa->port_symname, sizeof(pa->port_symname))), pa->port_symname);
    tvcli_print_label(indent, "maximum frame size:");
    printf("%d\n", c->maxfrsize);
    tvcli_print_label(indent, "receive bb credits:");
    printf("%d\n", c->rx_bbcredit);
    tvcli_print_label(indent, "transmit bb credits:");
    printf("%d\n", c->tx_bbcredit);
}

/* Storage side of a converged port. */
static int tvcli_print_fcoe_section(tval_t *ioc, const tva_port_attr_t *pa, const tvcli_port_ctx_t *pc)
{
    tva_ioc_attr_t ia;
    // The mezzanine flag from these attributes decides whether the factory MAC and factory names
    // are shown.
    int rc = tval_ioc_get_attr(ioc, &ia);
    if (rc != TVA_STATUS_OK)
        return rc;
    const int mezz = ia.adapter_attr.is_mezz;
    const tva_port_cfg_t *c = &pa->pport_cfg;
    printf("FCoE:\n");
    printf("%-28s", "        MAC:");
    tvcli_print_mac(ioc->mac);
    if (mezz) {
        printf("\n%-28s", "        Factory MAC:");
        tvcli_print_mac(ioc->factory_mac);
    }
    // The MAC line is still open at this point, so lead is 1.
    tvcli_print_port_wwns(pa, mezz, "        ", 1);
    printf("\n%-28s", "        state:");
    // A DCB loopback is shown as the state in place of the port's state name.
    if (tvcli_dcb_loopback(pc))
        printf("Loopback\n");
    else
        printf("%-8s\n", tval_port_get_state_name(static_cast<int>(pa->port_state)));
    tvcli_print_port_common(pa, "        ");
    // Only the exact value 1 shows Enabled.
    printf("%-28s%s\n", "        QOS:", c->qos_enabled == 1 ? "Enabled" : "Disabled");
    printf("%-28s%s\n", "        TRL:", c->ratelimit == 1 ? "Enabled" : "Disabled");
    printf("%-28s%s\n", "        TRL default speed:", tval_port_speed_to_string(c->trl_def_speed));
    printf("%-28s%d\n", "        SCSI queue Depth:", c->q_depth);
    printf("%-28s%d\n", "        Vlan:", pa->fcoe_vlan);
    return TVA_STATUS_OK;
}

/* Ethernet side of a converged port. */
static int tvcli_print_eth_section(tval_t *ioc, const tvcli_port_ctx_t *pc)
{
    // The heading is printed before the read, so a failed read leaves "Eth:" with nothing under
    // it.
    printf("Eth:\n");
    tva_ethport_attr_t ea;
    int rc = tval_ethport_get_attr(ioc, &ea);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("%-28s", "        MAC:");
    tvcli_print_mac(ioc->current_mac);
    printf("\n%-28s", "        Factory MAC:");
    tvcli_print_mac(ioc->factory_mac);
    printf("\n%-28s", "        state:");
    if (tvcli_dcb_loopback(pc))
        printf("Loopback\n");
    else
        printf("%-8s\n", tval_port_get_state_name(static_cast<int>(ea.port_state)));
    // The interface name is printed only up to its field size.
    printf("%-28s%.*s\n", "        OS Eth Device:", static_cast<int>(strnlen(ioc->eth_name, sizeof(ioc->eth_name))),
           ioc->eth_name);
    return TVA_STATUS_OK;
}

/* The FC part of a port in HBA mode. */
static void tvcli_print_fc_part(const tva_port_attr_t *pa, int mezz)
{
    const tva_port_cfg_t *c = &pa->pport_cfg;
    // lead 0: the first WWN label is printed where the output already stands, at the start of a
    // line.
    tvcli_print_port_wwns(pa, mezz, "", 0);
    printf("\n%-28s", "state:");
    printf("%-8s\n", tval_port_get_state_name(static_cast<int>(pa->port_state)));
    printf("Speed:\n");
    printf("%-28s%s\n", "        current:", tval_port_speed_to_string(static_cast<int>(pa->speed)));
    printf("%-28s%s\n", "        configured:", tval_port_speed_to_string(c->speed));
    printf("Topology:\n");
    printf("%-28s", "        current:");
    printf("%s\n", tval_port_topology_to_string(static_cast<int>(pa->topology)));
    printf("%-28s", "        configured:");
    printf("%s\n", tval_port_topology_to_string(c->topology));
    printf("%-28s", "SNIA port type:");
    printf("%s\n", tval_port_type_to_string(static_cast<int>(pa->port_type)));
    tvcli_print_port_common(pa, "");
    // The QOS and TRL lines are left out on a loop configuration, and each is also left out when
    // its value is above 1.
    if (c->topology != TVA_PORT_TOPOLOGY_LOOP) {
        if (c->qos_enabled <= 1)
            printf("%-28s%s\n", "QOS:", c->qos_enabled ? "Enabled" : "Disabled");
        if (c->ratelimit <= 1)
            printf("%-28s%s\n", "TRL:", c->ratelimit ? "Enabled" : "Disabled");
        printf("%-28s%s\n", "TRL default speed:", tval_port_speed_to_string(c->trl_def_speed));
    }
    // A pre-boot disabled FC port ends with the footnote that explains the mark.
    if (pa->port_state == TVA_PORT_ST_PREBOOT_DISABLED)
        fputs(preboot_note, stdout);
}

int tvcli_port_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tvcli_port_ctx_t pc;
    int mode;
    // Reads the mode and, on a converged port, its DCB attributes; a failed mode read ends the
    // query.
    int rc = tvcli_port_ctx_read(ioc, &pc, &mode);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioc_attr_t ia;
    tva_port_attr_t pa;
    rc = tval_ioc_get_attr(ioc, &ia);
    // Both attribute reads must succeed before any line is printed.
    if (rc == TVA_STATUS_OK)
        rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    const int mezz = ia.adapter_attr.is_mezz;

    printf("%-28s", "function id:");
    printf("%-d/%-d/%-d\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
    char type[TVAL_PORT_TYPE_LEN];
    // The port type text, or "--" when it cannot be read.
    printf("%-28s%s\n", "port type:", tval_port_get_type(ioc, type, sizeof(type)) == TVA_STATUS_OK ? type : "--");
    printf("%-28s", "port mode:");
    printf("%s\n", tval_mode_to_string(mode));
    printf("%-28s", "port instance:");
    printf("%-d\n", ioc->port_num);
    printf("%-28s", "port name:");
    printf("%.*s", static_cast<int>(strnlen(ioc->port_name, sizeof(ioc->port_name))), ioc->port_name);
    printf("\n%-28s", "Media:");
    // Here the value 5 itself prints "Unsupported SFP", while a larger value is clamped to 5 and
    // looked up by name.
    uint32_t media = 0;
    if (mezz)
        printf("mz");
    else if (tval_sfp_media(ioc, &media) != TVA_STATUS_OK)
        printf("--");
    else
        printf("%s", media == 5 ? "Unsupported SFP" : tval_get_sfp_media(media > 5 ? 5 : static_cast<int>(media)));
    printf("\n");
    // A converged port shows its DCB link speed and state here; the HBA part prints its own speeds
    // further down.
    if (mode != TVA_MODE_HBA) {
        printf("%-28s%s\n", "Speed:", tval_port_speed_to_string(pc.dcb ? pc.cee.link_speed : 0));
        printf("%-28s%s\n", "CNA/DCB state:",
               pc.dcb ? tval_cee_status_to_string(pc.cee.cee_status) : tval_port_get_state_name(0));
    }
    printf("%-28s", "Beacon status:");
    // A mezzanine card shows N/A for the beacon.
    if (mezz)
        printf("N/A\n");
    else if (pa.beacon)
        printf("On%s\n", pa.link_e2e_beacon ? " (Link Beacon)" : "");
    else
        printf("Off\n");

    // An HBA port has only the FC part.
    if (mode == TVA_MODE_HBA) {
        tvcli_print_fc_part(&pa, mezz);
        return TVA_STATUS_OK;
    }
    tval_port_t *port = tval_port_of_ioc(ioc);
    // Whichever side was queried, the other side is looked up among the same port's functions, and
    // a side that is absent is skipped.
    tval_t *fcoe = tval_ioc_is_storage(ioc) ? ioc : tval_port_get_first_fcioc(port);
    tval_t *eth = tval_ioc_is_storage(ioc) ? tval_port_get_first_ethioc(port) : ioc;
    if (fcoe) {
        // The FCoE section uses the port attributes read from the queried function.
        rc = tvcli_print_fcoe_section(fcoe, &pa, &pc);
        if (rc != TVA_STATUS_OK)
            return rc;
    }
    return eth ? tvcli_print_eth_section(eth, &pc) : TVA_STATUS_OK;
}

/* ---- port --enable, --disable -------------------------------------------------- */

/* The states of both sides of the function's port: *fc_state of the port
 * (storage functions), *eth_state of its Ethernet function (-1: none). */
static int tvcli_port_states(tval_t *ioc, uint32_t *fc_state, int64_t *eth_state)
{
    // The port attributes give the state of the storage side.
    tva_port_attr_t pa;
    if (tval_port_get_attr(ioc, &pa) != TVA_STATUS_OK)
        return TVA_STATUS_FAILED;
    *fc_state = pa.port_state;
    *eth_state = -1;
    // eth_state is 64 bits wide so that it can hold any 32-bit state and still use -1 for "no
    // Ethernet function"; only the port's first Ethernet function is read.
    tval_t *eth = tval_port_get_first_ethioc(tval_port_of_ioc(ioc));
    if (eth) {
        tva_ethport_attr_t ea;
        // Any failed read fails the whole lookup.
        if (tval_ethport_get_attr(eth, &ea) != TVA_STATUS_OK)
            return TVA_STATUS_FAILED;
        *eth_state = ea.port_state;
    }
    return TVA_STATUS_OK;
}

/* Whether the port is enabled (or disabled) already, as far as the command
 * goes: a storage function looks at both sides of its port, an Ethernet
 * function at itself (unreadable, it lets the request go ahead). */
static int tvcli_port_is_already(tval_t *ioc, int enable, int *already)
{
    *already = 0;
    if (tval_ioc_is_storage(ioc)) {
        uint32_t fc;
        int64_t eth;
        if (tvcli_port_states(ioc, &fc, &eth) != TVA_STATUS_OK)
            return TVA_STATUS_FAILED;
        // Enable counts as already done only when neither side is in a disabled or disabling
        // state, and an absent Ethernet side (-1) matches none of them. Disable counts as done
        // only when the storage side is fully disabled and the Ethernet side is absent or
        // disabled; e.g. a port that is still disabling is sent the request again.
        if (enable)
            *already = fc != TVA_PORT_ST_DISABLING && fc != TVA_PORT_ST_DISABLED && fc != TVA_PORT_ST_IOCDIS &&
                       fc != TVA_PORT_ST_PREBOOT_DISABLED && fc != TVA_PORT_ST_DPORT &&
                       eth != TVA_PORT_ST_DISABLED && eth != TVA_PORT_ST_DISABLING;
        else
            *already = fc == TVA_PORT_ST_DISABLED && (eth < 0 || eth == TVA_PORT_ST_DISABLED);
        return TVA_STATUS_OK;
    }
    tva_ethport_attr_t ea;
    // An unreadable Ethernet function leaves already at 0 and returns OK, so the request is still
    // sent.
    if (tval_ethport_get_attr(ioc, &ea) != TVA_STATUS_OK)
        return TVA_STATUS_OK;
    if (enable)
        *already = ea.port_state != TVA_PORT_ST_DISABLED && ea.port_state != TVA_PORT_ST_DISABLING &&
                   ea.port_state != TVA_PORT_ST_IOCDIS;
    else
        *already = ea.port_state == TVA_PORT_ST_DISABLED;
    return TVA_STATUS_OK;
}

static int tvcli_port_switch(tvcli_id_t *id, int enable)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    const char *state = enable ? "enabled" : "disabled";
    int already;
    // A failed state read stops the command before any change is made.
    int rc = tvcli_port_is_already(ioc, enable, &already);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (already) {
        printf("port is already %s\n", state);
        return TVA_STATUS_OK;
    }
    // The change goes through the queried function, and the message is printed only on success.
    rc = enable ? tval_port_enable(ioc) : tval_port_disable(ioc);
    if (rc == TVA_STATUS_OK)
        printf("port %s\n", state);
    return rc;
}

int tvcli_port_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_port_switch(id, 1);
}

int tvcli_port_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_port_switch(id, 0);
}

/* ---- settings ------------------------------------------------------------------------ */

int tvcli_port_speed(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_port_attr_t pa;
    // With no value, or "auto" in any case, the speed stays AUTO.
    int speed = TVA_PORT_SPEED_AUTO;
    // The word is parsed before the device is read, so a bad word fails without any device call.
    if (argc > 4 && strcasecmp(argv[4], "auto") != 0 && !tvcli_set_speed(argv[4], &speed))
        return E_CLI_INCORRECT_CMD;
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Without a value, the command only reports the current and configured speeds.
    if (argc <= 4) {
        printf("Current port speed is:\t\t%s\n", tval_port_speed_to_string(static_cast<int>(pa.speed)));
        printf("Configured port speed is:\t%s\n", tval_port_speed_to_string(pa.pport_cfg.speed));
        return TVA_STATUS_OK;
    }
    // The speed is passed to tval_sfp_speed first and is stored only when that call returns OK.
    rc = tval_sfp_speed(ioc, static_cast<uint32_t>(speed));
    if (rc == TVA_STATUS_OK)
        rc = tval_port_cfg_speed(ioc, speed);
    // The message is chosen by the port state read before the change.
    if (rc == TVA_STATUS_OK)
        tvcli_print_enforce(&pa);
    return rc;
}

int tvcli_port_topology(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int topology = TVA_PORT_TOPOLOGY_NONE;
    // The mode is checked only when a topology is being set; a plain query works in any mode.
    if (argc > 4) {
        if (strcasecmp(argv[4], "p2p") == 0)
            topology = TVA_PORT_TOPOLOGY_P2P;
        else if (strcasecmp(argv[4], "loop") == 0)
            topology = TVA_PORT_TOPOLOGY_LOOP;
        else
            return E_CLI_INCORRECT_CMD;
        int mode;
        int rc = tval_port_mode_get(ioc, 1, &mode);
        if (rc != TVA_STATUS_OK)
            return rc;
        // Every mode other than HBA is refused, NIC as well as CNA.
        if (mode != TVA_MODE_HBA)
            return TVA_STATUS_NO_TOPOLOGY_FOR_CNA;
    }
    tva_port_attr_t pa;
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (argc <= 4) {
        printf("Current topology is:\t");
        printf("%s\n", tval_port_topology_to_string(static_cast<int>(pa.topology)));
        printf("Configured topology is:\t");
        printf("%s\n", tval_port_topology_to_string(pa.pport_cfg.topology));
        return TVA_STATUS_OK;
    }
    rc = tval_port_cfg_topology(ioc, topology);
    if (rc == TVA_STATUS_OK)
        tvcli_print_enforce(&pa);
    return rc;
}

int tvcli_port_rfsize(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // Both "auto" and no value mean 2112, as the usage text states.
    uint64_t size = 2112;
    if (argc > 4 && strcasecmp(argv[4], "auto") != 0) {
        // A word that is not a number gives E_CLI_INCORRECT_CMD, and a number out of range gives
        // TVA_STATUS_INVLD_DFSZ.
        if (!tvcli_verify_num(argv[4]))
            return E_CLI_INCORRECT_CMD;
        /* The whole number, never a wrapped one, must fit the field. */
        if (!tvcli_get_num(argv[4], TVCLI_NUM_DEC, 0, UINT16_MAX, &size))
            return TVA_STATUS_INVLD_DFSZ;
    }
    tva_port_attr_t pa;
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (argc <= 4) {
        printf("Port maximum receive data field size is: ");
        printf("%d\n", pa.pport_cfg.maxfrsize);
        return TVA_STATUS_OK;
    }
    // This command checks only the 0 to 65535 range, so the cast keeps the whole value; e.g. 4096
    // passes and goes to tval_port_cfg_maxfrsize.
    rc = tval_port_cfg_maxfrsize(ioc, static_cast<uint16_t>(size));
    if (rc == TVA_STATUS_OK)
        tvcli_print_enforce(&pa);
    return rc;
}

int tvcli_port_alpaset(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    uint64_t alpa = 0;
    // The address is read as hex from 0 to 0xff; e.g. "e8" is 232.
    if (argc > 4 && !tvcli_get_num(argv[4], TVCLI_NUM_HEX, 0, 0xff, &alpa))
        return E_CLI_INCORRECT_CMD;
    tva_port_attr_t pa;
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (argc <= 4) {
        // The configured address is printed as two hex digits.
        printf("Configured port hardalpa is:\t%02x\n", pa.pport_cfg.hardalpa);
        return TVA_STATUS_OK;
    }
    rc = tval_port_cfg_hardalpa(ioc, static_cast<uint8_t>(alpa));
    if (rc != TVA_STATUS_OK)
        return rc;
    // The state read before the change decides the message, as in tvcli_print_enforce.
    if (pa.port_state == TVA_PORT_ST_DISABLED)
        printf("Setting will be enforce on port --enable\n");
    else
        printf("Setting will be enforced after port --disable and --enable\n");
    return TVA_STATUS_OK;
}

int tvcli_port_alpaclr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    if (!id->tval)
        return TVA_STATUS_FAILED;
    // Needs a selected function; no other argument is used.
    int rc = tval_port_clr_hardalpa(id->tval);
    if (rc == TVA_STATUS_OK)
        printf("Port hard assigned alpa cleared\n");
    return rc;
}

/* ---- port --name ------------------------------------------------------------------------ */

static int tvcli_text_is(const char *field, size_t size, const char *text)
{
    // Comparing lengths first stops a prefix from matching; e.g. a field holding "port1" does not
    // match "port". The field need not be terminated.
    return strnlen(field, size) == strlen(text) && strncmp(field, text, size) == 0;
}

/* TVA_STATUS_SAME_NAME when a function of the adapter has the name already,
 * or /etc/tva.conf holds it for a port of another adapter. */
static int tvcli_port_name_taken(tval_t *ioc, const char *name)
{
    tval_adapter_t *own = tval_adapter_get_by_idx(ioc->ad_id);
    // Every function of the own adapter is checked, including the one being named, so setting a
    // port's current name again reports SAME_NAME.
    for (int pn = 0; own && pn < own->port_count; pn++) {
        tval_port_t *port = tval_adapter_get_port(own, pn);
        for (int slot = 0; slot < tval_port_get_ioc_count(port); slot++) {
            tval_t *f = tval_port_get_ioc(port, slot);
            if (f && tvcli_text_is(f->port_name, sizeof(f->port_name), name))
                return TVA_STATUS_SAME_NAME;
        }
    }
    // Other adapters are checked against the saved configuration, not their live names; a failed
    // load returns its status.
    int rc = tval_config_load(tval_get_cfg_path());
    if (rc != TVA_STATUS_OK)
        return rc;
    const size_t sn = sizeof(ioc->serialnum);
    // The loop stops after the adapter that set SAME_NAME.
    for (int ad = 1; ad <= tval_adapter_get_count() && rc == TVA_STATUS_OK; ad++) {
        tval_adapter_t *other = tval_adapter_get_by_idx(ad);
        // Adapters with no serial are skipped, and so is every adapter when the function itself
        // has none; an adapter with the same serial is the own one, already checked live.
        if (!other || strnlen(other->serial_num, sizeof(other->serial_num)) == 0 || strnlen(ioc->serialnum, sn) == 0 ||
            strncmp(other->serial_num, ioc->serialnum, sn) == 0)
            continue;
        for (int pn = 0; pn < other->port_count; pn++)
            if (tval_config_get_port_name_exists(ad, name, pn) == 1)
                rc = TVA_STATUS_SAME_NAME;
    }
    // The configuration is unloaded on every path after a successful load, a match included.
    tval_config_unload();
    return rc;
}

int tvcli_port_name(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // Without a name argument, the command reports the current name, or "--" when there is none.
    if (argc <= 4) {
        int len = static_cast<int>(strnlen(ioc->port_name, sizeof(ioc->port_name)));
        if (len == 0)
            printf("Port name is: --\n");
        else
            printf("Port name is: %.*s\n", len, ioc->port_name);
        return TVA_STATUS_OK;
    }
    // The checks run only on a non-empty name, with 15 passed as the length limit, the same as the
    // usage text.
    const char *name = argv[4];
    /* The name is kept in /etc/tva.conf, which must give it back unchanged. */
    if (name[0] != '\0' && (!tvcli_verify_name(name) || !tvcli_verify_conf_text(name, 15)))
        return E_CLI_INCORRECT_STRING;
    tval_port_t *port = tval_port_of_ioc(ioc);
    if (!port)
        return TVA_STATUS_FAILED;
    // The name is checked for uniqueness before any function is changed.
    if (name[0] != '\0') {
        int rc = tvcli_port_name_taken(ioc, name);
        if (rc != TVA_STATUS_OK)
            return rc;
    }
    // Every function of the port gets the name. The first failure stops the loop, and functions
    // already set keep the new name.
    for (int slot = 0; slot < tval_port_get_ioc_count(port); slot++) {
        tval_t *f = tval_port_get_ioc(port, slot);
        if (!f)
            continue;
        int rc = tval_ioc_set_name(f, name);
        if (rc != TVA_STATUS_OK) {
            printf("FAILED TO SET THE NAME\n");
            return rc;
        }
    }
    printf("successfully named the port: %s\n", name);
    return TVA_STATUS_OK;
}

/* ---- operating mode ------------------------------------------------------------------------ */

int tvcli_port_cfg_mode(char **argv, int argc, tvcli_id_t *id)
{
    int mode, force;
    // The arguments are parsed before the device is touched.
    if (!tvcli_get_mode_args(argv, argc, &mode, &force))
        return E_CLI_INCORRECT_CMD;
    // The function and port come from the port_ioc part of the id, and both are passed to the mode
    // call.
    tval_t *ioc = id->port_ioc.tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    if (force) {
        printf("Warning: This command will reset all the settings configured on the port.\n\n");
        printf("Mode change command can take a lot of time to complete.\n"
               "Please don't terminate the command as it could result in undesirable port state.\n\n");
    } else {
        printf("Warning: This command will not reset the settings configured on the port.\n\n");
    }
    tva_port_cfg_mode_t cfg = {};
    cfg.mode = static_cast<uint32_t>(mode);
    int rc = tval_port_cfg_mode(ioc, &cfg, id->port_ioc.port, force);
    if (rc == TVA_STATUS_OK)
        printf("Port mode is configured successfully.\n"
               "A host reboot is needed for the changes to be effective. "
               "You may also have to change the SFP to match the new mode.\n\n");
    return rc;
}

/* ---- fabric assigned address, credit recovery ----------------------------------------- */

int tvcli_port_faa_query(char **argv, int argc, tvcli_id_t *id)
{
    // The only subcommand is the literal "--query" at argv[4].
    if (argc < 5 || strcmp(argv[4], "--query") != 0)
        return E_CLI_INCORRECT_CMD;
    if (!id->tval)
        return TVA_STATUS_FAILED;
    tva_faa_attr_t faa;
    int rc = tval_faa_query(id->tval, &faa);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("    FAA state: \t\t%s ", tval_faa_state_to_string(faa.faa_state));
    printf("\n    PWWN: \t\t");
    tvcli_print_pwwn(faa.faa);
    printf("\n    PWWN source: \t%s \n", tval_faa_source_to_string(faa.pwwn_source));
    return TVA_STATUS_OK;
}

/* The port attributes of an FC function, for the credit recovery commands. */
static int tvcli_bbsc_attr(tval_t *ioc, tva_port_attr_t *pa)
{
    if (!ioc)
        return TVA_STATUS_FAILED;
    // Credit recovery applies only to native FC functions; FCoE and Ethernet functions get
    // TVA_STATUS_BBSC_FC_ONLY.
    if (ioc->ioc_type != TVA_IOC_TYPE_FC)
        return TVA_STATUS_BBSC_FC_ONLY;
    return tval_port_get_attr(ioc, pa);
}

/* Credit recovery on (on = 1) or off, unless it is so already. */
static int tvcli_bbsc_switch(tvcli_id_t *id, int on)
{
    tva_port_attr_t pa;
    int rc = tvcli_bbsc_attr(id->tval, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    const char *state = on ? "enabled" : "disabled";
    // When the port is already in the wanted state, nothing is sent and OK is returned.
    if (pa.pport_cfg.bb_scn_state == (on ? 1 : 0)) {
        printf("Fibre channel credit recovery already %s\n", state);
        return TVA_STATUS_OK;
    }
    rc = on ? tval_port_bbsc_enable(id->tval) : tval_port_bbsc_disable(id->tval);
    if (rc == TVA_STATUS_OK) {
        printf("Fibre channel credit recovery %s\n", state);
        printf("Setting will be applied after port --disable and port --enable\n");
    }
    return rc;
}

int tvcli_port_bbsc_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_bbsc_switch(id, 1);
}

int tvcli_port_bbsc_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_bbsc_switch(id, 0);
}

int tvcli_port_bbsc_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tva_port_attr_t pa;
    int rc = tvcli_bbsc_attr(id->tval, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The configured state comes from the port configuration and the operating state from the live
    // status; only the value 1 counts as on in either.
    printf("%-22s%s\n", "Configured State :", pa.pport_cfg.bb_scn_state == 1 ? "Enabled" : "Disabled");
    printf("%-22s%s\n", "Operating State  :", pa.bbsc_op_status == 1 ? "On" : "Off");
    return TVA_STATUS_OK;
}

/* ---- statistics ----------------------------------------------------------------------------- */

int tvcli_port_statistics(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    if (!id->tval)
        return TVA_STATUS_FAILED;
    // One record serves both kinds of function: FC functions print its FC view, and any other type
    // prints its Ethernet view.
    tva_port_stats_t stats;
    const tval_stats_t *desc = nullptr;
    int rc = tval_port_get_stats(id->tval, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* The record is FC or Ethernet counters over the same bytes. */
    if (id->tval->ioc_type == TVA_IOC_TYPE_FC) {
        printf("\nFC port statistics: \n");
        tval_print_stats(desc, &stats, 0, "fc_stats");
    } else {
        printf("\nPhysical port statistics: \n");
        tval_print_stats(desc, &stats, 0, "eth_stats");
    }
    return TVA_STATUS_OK;
}

int tvcli_port_statsclr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // The shared reset helper takes the reset call and the success message.
    return tvcli_stats_reset(id, tval_port_reset_stats, "Successfully reset the port level stats\n");
}

/* The roles common to every logical port of a storage function (255 when
 * it has none). */
static int tvcli_lport_roles(tval_t *ioc, uint32_t *roles)
{
    wwn_t lports[TVCLI_MAX_LPORTS];
    // count goes in as the array's capacity and comes back as the number of logical ports read.
    int count = TVCLI_MAX_LPORTS;
    int rc = tval_fabric_get_lports(ioc, 0, lports, &count);
    if (rc != TVA_STATUS_OK)
        return rc;
    *roles = 255;
    // Starting from all eight bits set, the AND keeps only the roles every logical port has; e.g.
    // one port with IM|TM and one with IM give IM. With no logical ports the value stays 255.
    for (int i = 0; i < count; i++) {
        tva_lport_attr_t la;
        rc = tval_lport_get_attr(ioc, 0, lports[i], &la);
        // One failed attribute read fails the whole command.
        if (rc != TVA_STATUS_OK)
            return rc;
        *roles &= la.port_cfg.roles;
    }
    return TVA_STATUS_OK;
}

int tvcli_port_fw_statistics(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_fw_stats_t stats;
    const tval_stats_t *desc = nullptr;
    rc = tval_ioc_get_fwstats(ioc, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* Each member of the record under its own heading. */
    using S = tva_fw_stats_t;
    // Each table is printed against the part of stats at byte offset off, with filter selecting
    // entries where one is given.
    auto show = [&stats](const char *heading, const tval_stats_t &table, size_t off, const char *filter = nullptr) {
        fputs(heading, stdout);
        tval_print_stats(&table, &stats, off, filter);
    };
    show("\nFirmware IOC statistics:\n", tval_tva_fw_ioc_stats, offsetof(S, ioc_stats));
    // Ethernet functions have only the IOC block.
    if (ioc->ioc_type != TVA_IOC_TYPE_LL) {
        show("\nFirmware IOCFC statistics:\n", tval_tva_fw_iocfc_stats, offsetof(S, iocfc_stats));
        uint32_t roles;
        rc = tvcli_lport_roles(ioc, &roles);
        if (rc != TVA_STATUS_OK)
            return rc;
        const size_t ioim = offsetof(S, io_stats.ioim_stats), tio = offsetof(S, io_stats.tio_stats);
        // Only an exact single role picks one table; mixed roles, or none (255), print both.
        if (roles == TVA_LPORT_ROLE_FCP_IM) {
            show("\nFirmware IO statistics (Initiator Mode):\n", tval_tva_fw_ioim_stats, ioim);
        } else if (roles == TVA_LPORT_ROLE_FCP_TM) {
            show("\nFirmware IO statistics (Target Mode):\n", tval_tva_fw_tio_stats, tio);
        } else {
            show("\nFirmware IO statistics:\n", tval_tva_fw_ioim_stats, ioim);
            show("", tval_tva_fw_tio_stats, tio);
        }
        // Native FC and FCoE print the same port block with different filters.
        if (ioc->ioc_type == TVA_IOC_TYPE_FC)
            show("\nFirmware port FC statistics:\n", tval_tva_fw_port_stats, offsetof(S, port_stats), "fc_uport");
        else
            show("\nFirmware port FCoE statistics:\n", tval_tva_fw_port_stats, offsetof(S, port_stats), "fcoe_port");
        tva_port_attr_t pa;
        // A failed attribute read just leaves out the trunk blocks.
        if (tval_port_get_attr(ioc, &pa) == TVA_STATUS_OK && pa.pport_cfg.trunked) {
            show("\nFirmware port ADVSM statistics:\n", tval_tva_fw_advsm_stats, offsetof(S, advsm_stats));
            show("\nFirmware port trunk statistics:\n", tval_tva_fw_trunk_stats, offsetof(S, trunk_stats));
        }
    }
    // The three module blocks are printed only for this device id.
    if (attr.pci_attr.device_id == TVA_PCI_DEVICE_GEN2_CNA) {
        show("\nFirmware VK MOD statistics:\n", tval_tva_fw_ctmod_stats, offsetof(S, ctmod_stats));
        show("\nFirmware VK MAC statistics:\n", tval_tva_fw_macmod_stats, offsetof(S, macmod_stats));
        show("\nFirmware ETH sndrcv MOD statistics:\n", tval_tva_fw_ethsndrcv_stats, offsetof(S, ethsndrcv_stats));
    }
    return TVA_STATUS_OK;
}

int tvcli_port_fw_statsclr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_stats_reset(id, tval_ioc_reset_fwstats, "Successfully reset the fw level stats\n");
}

/* ---- events and the lists for scripts ----------------------------------------------------- */

int tvcli_port_get_events(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    /* Counts per category of the driver's event records; this platform has
     * no way to fetch them, so every count is 0. */
    static const char *const category[] = {"Adapter\t\t", "Port\t\t", "Lport\t\t", "Rport\t\t", "Itnim\t\t",
                                           "Itntm\t\t",   "Ipfc\t\t", "Audit\t\t", "Ioc\t\t"};
    // Sized from the category table so that the two stay the same length.
    int count[sizeof(category) / sizeof(category[0])] = {};
    printf("Category\t\tCount\n");
    printf("--------\t\t-----\n");
    for (size_t i = 0; i < sizeof(category) / sizeof(category[0]); i++)
        printf("%s\t%2d\n", category[i], count[i]);
    return TVA_STATUS_OK;
}

/* The PCI function numbers of a port's functions, one a line; lookup picks
 * which (all, storage, Ethernet). */
static int tvcli_pcifn_print(char **argv, int argc, tvcli_id_t *id, tval_t *(*lookup)(tval_port_t *, int))
{
    int pn;
    // argv[4] must be a non-negative port number.
    if (argc < 5 || !tvcli_get_int(argv[4], 0, INT32_MAX, &pn))
        return E_CLI_INCORRECT_CMD;
    if (!id->adapter)
        return TVA_STATUS_FAILED;
    tval_port_t *port = tval_adapter_get_port(id->adapter, pn);
    // lookup is asked for each slot up to the port's function count, and slots it returns nothing
    // for are skipped.
    for (int n = 0; n < tval_port_get_ioc_count(port); n++) {
        tval_t *ioc = lookup(port, n);
        if (ioc)
            printf("%d\n", ioc->pcifn_id);
    }
    return TVA_STATUS_OK;
}

int tvcli_port_pcifn_list(char **argv, int argc, tvcli_id_t *id)
{
    return tvcli_pcifn_print(argv, argc, id, tval_port_get_ioc);
}

int tvcli_port_pcifn_fclist(char **argv, int argc, tvcli_id_t *id)
{
    return tvcli_pcifn_print(argv, argc, id, tval_port_get_fcioc);
}

int tvcli_port_pcifn_ethlist(char **argv, int argc, tvcli_id_t *id)
{
    return tvcli_pcifn_print(argv, argc, id, tval_port_get_ethioc);
}

int tvcli_port_bfs_list(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    if (!id->adapter)
        return TVA_STATUS_FAILED;
    // Lists at most ports 0 and 1, fewer when the adapter has fewer ports.
    for (int pn = 0; pn < 2 && pn < id->adapter->port_count; pn++)
        printf("%d\n", pn);
    return TVA_STATUS_OK;
}

/* ---- port --perf: the throughput monitor ---------------------------------- */

namespace {

// Most ports a range may hold.
#define TVCLI_PERF_MAX_PORTS 32
// Most columns on screen; a converged port takes two.
#define TVCLI_PERF_MAX_COLS 64

/* One displayed column: a port, or one side of a converged port. */
typedef struct tvcli_port_perf_attr_s {
    int ad_id;
    int port_id;
    int ad_type;   /* tva_ioc_type_t of the port's selected function (both sides of a converged port: FCoE) */
    int op_type;   /* counters read: TVA_IOC_TYPE_FC (FC side) or TVA_IOC_TYPE_LL (Ethernet side) */
    tval_t *tval;  /* the function read; null when the side is absent */
    int was_halted;
    int speed;     /* Gbit/s, the plausibility cap; 0 when the port reports none */
} tvcli_port_perf_attr_t;

/* All state in fixed tables: nothing is allocated while sampling. Index 0
 * of the second dimension is transmit, 1 receive. */
tvcli_port_perf_attr_t port_attr[TVCLI_PERF_MAX_COLS];
// Suffix shown after each rate: "M", "K" or "B", " " for zero, and "*" for a column whose read
// failed.
const char *unit[TVCLI_PERF_MAX_COLS][2];
// Counter values of the previous sample.
uint64_t old_perf_int[TVCLI_PERF_MAX_COLS][2];
// Counter values of the current sample.
uint64_t new_perf_int[TVCLI_PERF_MAX_COLS][2];
// The old value at which a standstill was last kept; see tvcli_perf_port_check_sample.
uint64_t preold_perf_int[TVCLI_PERF_MAX_COLS][2];
// Whole part of the rate in its unit.
uint64_t perf_int[TVCLI_PERF_MAX_COLS][2];
// Tenths digit of the rate; it is cleared before every round because byte rates never set it.
uint64_t perf_exp[TVCLI_PERF_MAX_COLS][2];
/* The virtual NIC record is 78 KB: one for the whole run. */
tva_vnic_stats_t vnic_stats;

/* The function of port p that counts for a range end: for each function
 * number, the FC one, else the Ethernet one. */
tval_t *tvcli_perf_port_ioc(tval_port_t *p)
{
    const int n = tval_port_get_ioc_count(p);
    // Slots are tried in order, and within a slot an FC function wins over an Ethernet one.
    for (int i = 0; i < n; i++) {
        if (tval_t *ioc = tval_port_get_fcioc(p, i))
            return ioc;
        if (tval_t *ioc = tval_port_get_ethioc(p, i))
            return ioc;
    }
    return nullptr;
}

/* "all": the first port of the system and the last one. */
int tvcli_port_get_port_range(tval_t **first, tval_t **last)
{
    const int count = tval_adapter_get_count();
    if (count <= 0)
        return E_CLI_INCORRECT_ADAPTER_ID;
    *first = *last = nullptr;
    // The first port is found by scanning forward from adapter 1 and the last by scanning backward
    // from the last adapter; ports without functions are passed over.
    for (int a = 1; a <= count && !*first; a++)
        for (int p = 0; p < tval_adapter_get_port_count(a) && !*first; p++)
            if (tval_port_t *port = tval_adapter_get_port(tval_adapter_get_by_idx(a), p))
                *first = tvcli_perf_port_ioc(port);
    for (int a = count; a >= 1 && !*last; a--)
        for (int p = tval_adapter_get_port_count(a) - 1; p >= 0 && !*last; p--)
            if (tval_port_t *port = tval_adapter_get_port(tval_adapter_get_by_idx(a), p))
                *last = tvcli_perf_port_ioc(port);
    // Fails when either end could not be found.
    return *first && *last ? 0 : E_CLI_OPEN_ADAPTER_FAILED;
}

/* The first functions of the ports from first to last, at most
 * TVCLI_PERF_MAX_PORTS; the number collected (0 after a message). */
int tvcli_perf_get_pio_range(tval_t *first, tval_t *last, tval_t **pio)
{
    if (!first) {
        printf("\nInvalid first port_id\n\n");
        return 0;
    }
    const int fa = tval_ioc_get_adapter_id(first), fp = tval_ioc_get_port_id(first);
    int la = fa, lp = fp;
    if (last) {
        la = tval_ioc_get_adapter_id(last);
        lp = tval_ioc_get_port_id(last);
        // A last port at or before the first is ignored, leaving the first port alone; e.g.
        // 1/1-1/0 gives only 1/1.
        if (la < fa || (la == fa && lp <= fp)) {
            printf("\nIgnoring invalid last port_id\n\n");
            la = fa;
            lp = fp;
        }
    }
    int n = 0;
    for (int a = fa; a <= la; a++) {
        tval_adapter_t *ad = tval_adapter_get_by_idx(a);
        if (!ad) {
            printf("ERROR: Could not get adapter handle!!\n");
            return 0;
        }
        // The first adapter starts at the first port, the last adapter stops at the last port, and
        // adapters in between give all their ports; e.g. 1/1-2/0 on two-port adapters gives 1/1
        // and 2/0.
        for (int p = a == fa ? fp : 0; p < tval_adapter_get_port_count(a) && (a < la || p <= lp); p++) {
            // A port with no function ends the collection and returns 0.
            tval_t *ioc = tval_port_get_first_ioc(tval_adapter_get_port(ad, p));
            if (!ioc) {
                printf("\nNull TVAL handle, exiting\n\n");
                return 0;
            }
            // The limit is checked before storing, so pio never holds more than
            // TVCLI_PERF_MAX_PORTS entries.
            if (n == TVCLI_PERF_MAX_PORTS) {
                printf("\nWarning: Port range too high, reduced based on space available.\n\n");
                return n;
            }
            pio[n++] = ioc;
        }
    }
    return n;
}

/* Line speed in Gbit/s: the port attributes' in HBA mode, else the DCB
 * link's; 0 for auto, none or a failed read. */
int tvcli_port_get_speed(tval_t *ioc)
{
    const int ad = tval_ioc_get_adapter_id(ioc), port = tval_ioc_get_port_id(ioc), fn = tval_ioc_get_pcifn(ioc);
    int mode = 0, speed = 0;
    // Any failed read yields 0 after a message.
    if (tval_port_mode_get(ioc, 1, &mode) != TVA_STATUS_OK) {
        printf("Error: Could not retrieve port mode for %d/%d/%d\n", ad, port, fn);
        return 0;
    }
    if (mode == TVA_MODE_HBA) {
        tva_port_attr_t pa;
        if (tval_port_get_attr(ioc, &pa) == TVA_STATUS_OK)
            speed = static_cast<int>(pa.speed);
        else
            printf("Error: Could not retrieve port speed for %d/%d/%d\n", ad, port, fn);
    } else {
        tva_cee_attr_t ca;
        if (tval_cee_get_attr(ioc, &ca) == TVA_STATUS_OK)
            speed = ca.link_speed;
        else
            printf("Error: Could not retrieve port speed for %d/%d/%d\n", ad, port, fn);
    }
    // Auto maps to 0, like a failed read.
    return speed == TVA_PORT_SPEED_AUTO ? 0 : speed;
}

/* The columns of the ports; 0 or TVA_STATUS_FAILED after a message. */
int tvcli_perf_get_port_attr(tval_t **pio, int nports, int *ncols)
{
    int n = 0;
    for (int i = 0; i < nports; i++) {
        const int type = pio[i]->ioc_type;
        // An FCoE function gets two columns, the FC side first and then the Ethernet side.
        const int width = type == TVA_IOC_TYPE_FCoE ? 2 : 1;
        // A port that does not fit in full is dropped with a warning, and the columns built so far
        // are kept.
        if (n + width > TVCLI_PERF_MAX_COLS) {
            printf("\nPort range truncated to fit the screen!\n\n");
            break;
        }
        const int ad_id = tval_ioc_get_adapter_id(pio[i]), port_id = tval_ioc_get_port_id(pio[i]);
        tval_adapter_t *ad = tval_adapter_get_by_idx(ad_id);
        if (!ad) {
            printf("ERROR: Could not get adapter handle!!\n");
            return TVA_STATUS_FAILED;
        }
        tval_port_t *port = tval_adapter_get_port(ad, port_id);
        if (!port) {
            printf("ERROR: Could not get port handle!!\n");
            return TVA_STATUS_FAILED;
        }
        for (int side = 0; side < width; side++) {
            tvcli_port_perf_attr_t &c = port_attr[n++];
            c.ad_id = ad_id;
            c.port_id = port_id;
            c.ad_type = type;
            c.was_halted = 0;
            if (width == 1) {
                c.op_type = type;
                c.tval = pio[i];
            } else {
                // Each side reads its own function of the port; a missing one is null, and its
                // column reads 0.
                c.op_type = side == 0 ? TVA_IOC_TYPE_FC : TVA_IOC_TYPE_LL;
                c.tval = side == 0 ? tval_port_get_first_fcioc(port) : tval_port_get_first_ethioc(port);
            }
            // The speed is read once per column, when the monitor starts.
            c.speed = c.tval ? tvcli_port_get_speed(c.tval) : 0;
        }
    }
    *ncols = n;
    if (n == 0) {
        printf("Invalid port range\n");
        return TVA_STATUS_FAILED;
    }
    return 0;
}

/* The Ethernet side of a converged port: the octets of every virtual NIC
 * of the port, over the transmit and receive functions the driver reports,
 * never more than the record holds. */
int tvcli_perf_get_ethport_stats(const tvcli_port_perf_attr_t &c, uint64_t *tx, uint64_t *rx)
{
    tval_port_t *port = tval_adapter_get_port(tval_adapter_get_by_idx(c.ad_id), c.port_id);
    // With no port there are no functions, so both totals stay as passed in.
    const int n = port ? tval_port_get_ioc_count(port) : 0;
    // Room in the record's arrays, used as the upper bound on the counts the driver reports.
    const size_t txf_room = sizeof(vnic_stats.txf_stats) / sizeof(vnic_stats.txf_stats[0]);
    const size_t rxf_room = sizeof(vnic_stats.rxf_stats) / sizeof(vnic_stats.rxf_stats[0]);
    // Octets of every Ethernet function of the port are added to the totals, which the caller has
    // zeroed.
    for (int i = 0; i < n; i++) {
        tval_t *ioc = tval_port_get_ethioc(port, i);
        if (!ioc)
            continue;
        const tval_stats_t *desc = nullptr;
        int rc = tval_vnic_get_stats(ioc, &desc, &vnic_stats);
        if (rc != TVA_STATUS_OK) {
            // The error is reported only while the column is not yet marked halted, so it appears
            // once until the column recovers.
            if (!c.was_halted)
                printf("\nCould not get vNIC port(%d/%d/%d[%d]) statistics, error code = %d\n", c.ad_id, c.port_id,
                       tval_ioc_get_pcifn(ioc), i, rc);
            return rc;
        }
        const size_t ntx = vnic_stats.num_txf < txf_room ? vnic_stats.num_txf : txf_room;
        const size_t nrx = vnic_stats.num_rxf < rxf_room ? vnic_stats.num_rxf : rxf_room;
        for (size_t f = 0; f < ntx; f++) {
            const tva_vnic_stats_txf_t &t = vnic_stats.txf_stats[f];
            *tx += t.ucast_octets + t.mcast_octets + t.bcast_octets;
        }
        for (size_t f = 0; f < nrx; f++) {
            const tva_vnic_stats_rxf_t &r = vnic_stats.rxf_stats[f];
            *rx += r.ucast_octets + r.mcast_octets + r.bcast_octets;
        }
    }
    return 0;
}

/* Bytes moved so far by column c, into sample[0] (transmit) and sample[1]
 * (receive); 0 and 0 on a failure. */
int tvcli_perf_get_port_stats(const tvcli_port_perf_attr_t &c, uint64_t sample[2])
{
    uint64_t tx = 0, rx = 0;
    int rc = 0;
    const tval_stats_t *desc = nullptr;
    // Plain FC and Ethernet columns use the port statistics. FCoE columns read FCoE counters on
    // the FC side and vNIC octets on the Ethernet side.
    if (!c.tval) {
        /* an absent side reads 0 */
    } else if (c.ad_type == TVA_IOC_TYPE_FC || c.ad_type == TVA_IOC_TYPE_LL) {
        tva_port_stats_t s;
        rc = tval_port_get_stats(c.tval, &desc, &s);
        if (rc == TVA_STATUS_OK && c.ad_type == TVA_IOC_TYPE_FC) {
            // FC counters count 4-byte words; e.g. 1000 words are 4000 bytes.
            tx = s.fc.tx_words * 4;
            rx = s.fc.rx_words * 4;
        } else if (rc == TVA_STATUS_OK) {
            tx = s.eth.tx_bytes;
            rx = s.eth.rx_bytes;
        } else if (!c.was_halted) {
            printf(c.ad_type == TVA_IOC_TYPE_FC ? "\nCould not get FC port(%d/%d) statistics, error code = %d\n"
                                                : "\nCould not get ETH port(%d/%d) statistics, error code = %d\n",
                   c.ad_id, c.port_id, rc);
        }
    } else if (c.op_type == TVA_IOC_TYPE_FC) {
        tva_fcport_stats_t s;
        rc = tval_fcoe_get_stats(c.tval, &desc, &s);
        if (rc == TVA_STATUS_OK) {
            tx = s.fcoe.txf_ucast_octets + s.fcoe.txf_mcast_octets + s.fcoe.txf_bcast_octets;
            rx = s.fcoe.rxf_ucast_octets + s.fcoe.rxf_mcast_octets + s.fcoe.rxf_bcast_octets;
        } else if (!c.was_halted) {
            printf("\nCould not get FCOE port(%d/%d) statistics, error code = %d\n", c.ad_id, c.port_id, rc);
        }
    } else {
        rc = tvcli_perf_get_ethport_stats(c, &tx, &rx);
    }
    // Any failure zeroes both values, so the caller sees no movement.
    if (rc != 0)
        tx = rx = 0;
    sample[0] = tx;
    sample[1] = rx;
    return rc;
}

/* A counter that stood still right after moving shows its last value
 * again: true when this value is to be kept. */
bool tvcli_perf_port_check_sample(int i, int d)
{
    // Worked: preold 100, old 200, new 200. The counter moved last round but not this one, so the
    // previous rate stays on screen and preold becomes 200; a second round at 200 then computes 0.
    if (old_perf_int[i][d] != preold_perf_int[i][d] && new_perf_int[i][d] == old_perf_int[i][d]) {
        preold_perf_int[i][d] = old_perf_int[i][d];
        return true;
    }
    return false;
}

void tvcli_perf_port_process_data(int i, int d, uint64_t interval)
{
    // A kept value reprints its last whole part and unit; its tenths digit reads 0 because
    // perf_exp was cleared for the round.
    if (tvcli_perf_port_check_sample(i, d))
        return;
    unit[i][d] = " ";
    // A column whose read failed shows "*" and no new rate.
    if (port_attr[i].was_halted) {
        unit[i][d] = "*";
        return;
    }
    /* a counter that fell (a reset) and a rate above the line speed both
     * show 0: compared with itself */
    const uint64_t cap = static_cast<uint64_t>(port_attr[i].speed) * 128;
    uint64_t rate, mb;
    for (;;) {
        // When the counter fell, new - 1 - old wraps to a huge value, which exceeds the cap; the
        // second pass, with old set to new, gives 0.
        const uint64_t n = old_perf_int[i][d] > new_perf_int[i][d] ? new_perf_int[i][d] - 1 : new_perf_int[i][d];
        // The interval is never 0 here, because tvcli_port_perf refuses 0 before sampling.
        rate = (n - old_perf_int[i][d]) / interval;
        mb = rate >> 20;
        if (mb <= cap)
            break;
        old_perf_int[i][d] = new_perf_int[i][d];
    }
    if (mb != 0) {
        perf_int[i][d] = mb;
        // 104857 is a tenth of 2^20, so this yields the tenths digit; e.g. 1572864 bytes/s shows
        // 1.5M.
        perf_exp[i][d] = (rate / 104857) % 10;
        unit[i][d] = "M";
    } else if ((rate >> 10) == 0) {
        // Below 1 KiB/s the rate is shown in bytes with tenths 0, and a zero rate keeps the blank
        // unit.
        perf_int[i][d] = rate;
        if (rate != 0)
            unit[i][d] = "B";
    } else {
        perf_int[i][d] = rate >> 10;
        // 102 is about a tenth of 1024; e.g. 1536 bytes/s gives 1536 / 102 = 15, so it shows 1.5K.
        perf_exp[i][d] = (rate / 102) % 10;
        unit[i][d] = "K";
    }
}

void tvcli_perf_port_header(int ncols)
{
    printf("Port");
    for (int i = 0; i < ncols; i++) {
        // A converged port prints its label once, on its FC side, across the width of both
        // columns.
        if (port_attr[i].ad_type != TVA_IOC_TYPE_FCoE)
            printf("     %2d/%d       ", port_attr[i].ad_id, port_attr[i].port_id);
        else if (port_attr[i].op_type == TVA_IOC_TYPE_FC)
            printf("             %2d/%d               ", port_attr[i].ad_id, port_attr[i].port_id);
    }
    printf("\nType");
    for (int i = 0; i < ncols; i++) {
        const tvcli_port_perf_attr_t &c = port_attr[i];
        if (c.ad_type == TVA_IOC_TYPE_FCoE) {
            if (c.op_type == TVA_IOC_TYPE_FC)
                printf("      FC              ETH       ");
        } else {
            printf(c.ad_type == TVA_IOC_TYPE_FC   ? "      FC        "
                   : c.ad_type == TVA_IOC_TYPE_LL ? "      ETH       "
                                                  : "    UNKNOWN     ");
        }
    }
    // Each column is 16 characters wide: two rate fields of at least eight characters each
    // ("%4llu.%llu%s ").
    const int w = 16 * ncols;
    printf("\n    ");
    for (int i = 0; i < w; i++)
        putchar('=');
    printf("\n    ");
    for (int i = 0; i < ncols; i++)
        printf("  TX       RX   ");
    printf("\n    ");
    for (int i = 0; i < w; i++)
        putchar('=');
    printf("\n");
}

/* -c and -i of the monitors: each at most once, all digits, without
 * wrapping. */
int tvcli_perf_options(char **argv, int argc, int first, int *count, unsigned *interval)
{
    bool have_c = false, have_i = false;
    // Options are read as pairs starting at argv[first].
    for (int i = first; i < argc; i += 2) {
        const bool c = strcmp(argv[i], "-c") == 0;
        // An unknown or repeated option gives E_CLI_INCORRECT_CMD; a missing value gives
        // E_CLI_TOO_FEW_ARGS.
        if ((!c && strcmp(argv[i], "-i") != 0) || (c ? have_c : have_i))
            return E_CLI_INCORRECT_CMD;
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        uint32_t v;
        // Values are decimal from 0 to INT32_MAX, so the int count cannot wrap.
        if (!tvcli_get_u32(argv[i + 1], TVCLI_NUM_DEC, 0, INT32_MAX, &v))
            return E_CLI_INCORRECT_CMD;
        if (c) {
            have_c = true;
            *count = static_cast<int>(v);
        } else {
            have_i = true;
            *interval = v;
        }
    }
    return 0;
}

} // namespace

int tvcli_port_perf(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    // -1 means run until stopped; a positive count limits the number of rounds.
    int count = -1;
    unsigned interval = 1;
    int rc = tvcli_perf_options(argv, argc, 4, &count, &interval);
    if (rc != 0)
        return rc;
    // A zero interval is refused because the rate divides by it.
    if (interval == 0)
        return E_CLI_INCORRECT_CMD;
    // -c 0 prints nothing at all.
    if (count == 0)
        return 0;

    tval_t *first = nullptr, *last = nullptr;
    if (strcmp(argv[3], "all") == 0) {
        rc = tvcli_port_get_port_range(&first, &last);
    } else {
        tvcli_id_t r;
        memset(&r, 0, sizeof(r));
        // The range is first parsed as FC ports and, when that fails, as Ethernet ports, each time
        // with a cleared id.
        rc = tvcli_get_port_id(argv[3], TVCLI_WANT_FC, &r);
        if (rc != 0) {
            memset(&r, 0, sizeof(r));
            rc = tvcli_get_port_id(argv[3], TVCLI_WANT_ETH, &r);
        }
        first = r.range.tval;
        last = r.range.last;
    }
    if (rc != 0)
        return rc;

    tval_t *pio[TVCLI_PERF_MAX_PORTS];
    // An empty collection leaves nports at 0, which the column step reports as an invalid range.
    const int nports = tvcli_perf_get_pio_range(first, last, pio);
    int ncols = 0;
    rc = tvcli_perf_get_port_attr(pio, nports, &ncols);
    if (rc != 0)
        return rc;

    tvcli_perf_port_header(ncols);
    // The baseline sample; the first printed rate is measured against it.
    memset(old_perf_int, 0, sizeof(old_perf_int));
    memset(perf_int, 0, sizeof(perf_int));
    for (int i = 0; i < ncols; i++) {
        unit[i][0] = unit[i][1] = " ";
        tvcli_perf_get_port_stats(port_attr[i], old_perf_int[i]);
    }
    // preold starts equal to old, so no standstill is kept in the first round.
    memcpy(preold_perf_int, old_perf_int, sizeof(old_perf_int));
    do {
        sleep(interval);
        memset(new_perf_int, 0, sizeof(new_perf_int));
        for (int i = 0; i < ncols; i++) {
            tvcli_port_perf_attr_t &c = port_attr[i];
            // A failed read zeroes all three samples and marks the column halted, so it shows "*".
            if (tvcli_perf_get_port_stats(c, new_perf_int[i]) != 0) {
                for (int d = 0; d < 2; d++)
                    preold_perf_int[i][d] = old_perf_int[i][d] = new_perf_int[i][d] = 0;
                c.was_halted = 1;
            } else if (c.was_halted) {
                /* back: its first rate is against this sample */
                for (int d = 0; d < 2; d++)
                    preold_perf_int[i][d] = old_perf_int[i][d] = new_perf_int[i][d];
                c.was_halted = 0;
            }
        }
        memset(perf_exp, 0, sizeof(perf_exp));
        for (int i = 0; i < ncols; i++)
            for (int d = 0; d < 2; d++)
                tvcli_perf_port_process_data(i, d, interval);
        printf("    ");
        for (int i = 0; i < ncols; i++)
            for (int d = 0; d < 2; d++)
                printf("%4llu.%llu%s ", static_cast<unsigned long long>(perf_int[i][d]),
                       static_cast<unsigned long long>(perf_exp[i][d]), unit[i][d]);
        // The current sample becomes the base for the next round.
        memcpy(old_perf_int, new_perf_int, sizeof(old_perf_int));
        printf("\n");
        fflush(stdout);
        // A positive count counts down to 0 and ends the loop; -1 never reaches 0.
        if (count > 0)
            count--;
    } while (count != 0);
    printf("\n");
    return 0;
}
