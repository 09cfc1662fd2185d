// tvcli lport commands: the logical ports of a function, one port's
// attributes and statistics, and the virtual ports a boot setup names.
#include <cstdio>
#include <cstring>

#include "tval_fabric.h"
#include "tval_itnim.h"
#include "tval_lport.h"
#include "tval_port.h"
#include "tval_vport.h"
#include "tvcli.h"

// Argument passed to tvcli_print_header_line for the rule lines above and below the lport table.
#define TVCLI_LPORT_RULE 75
/* Logical ports one list request has room for. */
#define TVCLI_MAX_LPORTS 256

// Prints whatever extended is.
void tvcli_lport_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli lport [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct RPORT specific commands using this option\n", stdout);
    fputs("Example: tvcli lport --list <pcifn>\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--list <pcifn>\n", stdout);
    fputs("\t\tlists the lports\n\n", stdout);
    fputs("\t--query <pcifn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tQueries attributes of logical port\n\n", stdout);
    fputs("\t--stats <pcifn> [-l <lpwwn>]\n", stdout);
    fputs("\t\t Displays lport level statistics\n\n", stdout);
    fputs("\t--statsclr <pcifn> [-l <lpwwn>]\n", stdout);
    fputs("\t\t clears lport level statistics\n\n", stdout);
    tvcli_usage_pcifn_ids(1, 0);
}

// Reads the IOC info for the header block, then the list of lport WWNs, then each lport's
// attributes to build one table row per port. Every lport call in this file passes 0 as its second
// argument.
int tvcli_lport_list(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ioctl_ioc_info_t info;
    int rc = tval_ioc_get_info(ioc, &info);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Static storage keeps the 256-entry array off the stack. count goes in as the array's
    // capacity and is used afterwards as the number of WWNs to walk.
    static wwn_t wwns[TVCLI_MAX_LPORTS];
    int count = TVCLI_MAX_LPORTS;
    rc = tval_fabric_get_lports(ioc, 0, wwns, &count);
    if (rc != TVA_STATUS_OK)
        return rc;

    printf("%-16s%d/%d/%d\n", "Port ID:", tval_ioc_get_adapter_id(ioc), ioc->port_num, ioc->pcifn_id);
    // Name and path fields may fill their arrays without a terminating zero, so their length is
    // bounded by strnlen.
    printf("%-16s%.*s\n", "Port Name:", static_cast<int>(strnlen(info.port_name, sizeof(info.port_name))),
           info.port_name);
    printf("%-16s", "Port PWWN:");
    tvcli_print_pwwn(info.pwwn);
    printf("\n");
    printf("%-16s", "Port NWWN:");
    tvcli_print_pwwn(info.nwwn);
    printf("\n");
    printf("%-16s%.*s\n", "HW Path:", static_cast<int>(strnlen(info.hwpath, sizeof(info.hwpath))), info.hwpath);
    printf("%-16s%d\n", "Num LPORTs:", count);
    tvcli_print_header_line(TVCLI_LPORT_RULE);
    printf("PT  FC Addr  LPORT PWWN               LPORT NWWN               FC4 Roles\n");
    tvcli_print_header_line(TVCLI_LPORT_RULE);

    int preboot = 0, synthetic = 0;
    for (int i = 0; i < count; i++) {
        tva_lport_attr_t attr;
        // If any attribute read fails, the listing stops with that status, after the header and
        // earlier rows have already been printed.
        rc = tval_lport_get_attr(ioc, 0, wwns[i], &attr);
        if (rc != TVA_STATUS_OK)
            return rc;
        const tva_lport_cfg_t &cfg = attr.port_cfg;
        // The prefix column shows BP for a base port, VP# for a virtual port from pre-boot
        // configuration, VP* for a Synthetic-FC virtual port and VP for any other virtual port.
        // Preboot is checked first, so a port that is both shows #.
        if (attr.port_type != TVA_PORT_TYPE_VPORT) {
            printf("BP  ");
        } else if (cfg.preboot_vp) {
            printf("VP# ");
            preboot = 1;
        } else if (cfg.synth_fc) {
            printf("VP* ");
            synthetic = 1;
        } else {
            printf("VP  ");
        }
        // A zero pid means no FC address. The dashes pad to the same 9 columns as "%06x   ".
        if (attr.pid)
            printf("%06x   ", tval_pid_to_fcaddr(attr.pid));
        else
            printf("--       ");
        tvcli_print_pwwn(cfg.pwwn);
        printf("  ");
        tvcli_print_pwwn(cfg.nwwn);
        printf("  ");
        printf("%s\n", tval_lport_role_to_string(static_cast<int>(cfg.roles)));
    }
    // Each legend is printed only when at least one row used its marker.
    if (preboot)
        printf("\n# indicates operation performed from pre-boot configuration.\n\n");
    if (synthetic)
        printf("\n* indicates Synthetic-FC virtual port.\n\n");
    tvcli_print_header_line(TVCLI_LPORT_RULE);
    return TVA_STATUS_OK;
}

/* The local port WWN of "-l" after the fixed words, 0 without one. */
static int lport_option(char **argv, int argc, int first, wwn_t *lpwwn)
{
    *lpwwn = 0;
    // lpwwn is zeroed first so that it stays 0 when no -l option follows the fixed words starting
    // at index first.
    return tvcli_fill_vfid_lpwwn(argv, argc, first, 0, lpwwn);
}

int tvcli_lport_query(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t lpwwn;
    int rc = lport_option(argv, argc, 4, &lpwwn);
    if (rc != 0)
        return rc;
    // Without -l, the query falls back to the function's own PWWN. The stats and statsclr commands
    // instead pass the 0 straight to the library.
    if (lpwwn == 0)
        lpwwn = tval_ioc_get_pwwn(ioc);
    tva_lport_attr_t attr;
    rc = tval_lport_get_attr(ioc, 0, lpwwn, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;

    printf("Port FC Addr:\t");
    if (attr.pid)
        printf("%06x\n", tval_pid_to_fcaddr(attr.pid));
    else
        printf("--\n");
    printf("Port Type:\t");
    tva_port_attr_t port;
    // The state of a virtual port comes from its vport attributes, and a base port's state comes
    // from the physical port attributes.
    if (attr.port_type == TVA_PORT_TYPE_VPORT) {
        tva_vport_attr_t vattr;
        rc = tval_vport_get_attr(ioc, 0, lpwwn, &vattr);
        if (rc != TVA_STATUS_OK)
            return rc;
        printf("Virtual Port ");
        printf("(State: %s)\n", tval_vport_get_state_name(static_cast<int>(vattr.vport_state)));
    } else {
        rc = tval_port_get_attr(ioc, &port);
        if (rc != TVA_STATUS_OK)
            return rc;
        printf("Base Port ");
        printf("(State: %s)\n", tval_port_get_state_name(static_cast<int>(port.port_state)));
    }
    const tva_lport_cfg_t &cfg = attr.port_cfg;
    printf("Port PWWN:\t");
    tvcli_print_pwwn(cfg.pwwn);
    printf("\n");
    printf("Port NWWN:\t");
    tvcli_print_pwwn(cfg.nwwn);
    printf("\n");
    printf("Symbolic name:\t%.*s\n", static_cast<int>(strnlen(cfg.sym_name, sizeof(cfg.sym_name))), cfg.sym_name);
    printf("Role:\t\t%s\n", tval_lport_role_to_string(static_cast<int>(cfg.roles)));

    // The port attributes are read here for every port type to learn the topology. On a loop
    // topology the fabric lines are skipped and success is returned.
    rc = tval_port_get_attr(ioc, &port);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (port.pport_cfg.topology == TVA_PORT_TOPOLOGY_LOOP)
        return TVA_STATUS_OK;
    printf("Fabric Name:\t");
    if (attr.fabric_name) {
        tvcli_print_pwwn(attr.fabric_name);
        printf("\n");
    } else {
        printf("--\n");
    }
    printf("Switch IP Addr:\t");
    // An empty first byte means there is no switch IP address to show.
    if (attr.fabric_ip_addr[0])
        printf("%.*s\t\n", static_cast<int>(strnlen(attr.fabric_ip_addr, sizeof(attr.fabric_ip_addr))),
               attr.fabric_ip_addr);
    else
        printf("--\n");
    // The FPMA MAC line is shown only for FCoE functions.
    if (ioc->ioc_type == TVA_IOC_TYPE_FCoE) {
        printf("FPMA MAC Addr:\t");
        tvcli_print_mac(attr.fpma_mac);
        printf("\n");
    }
    return TVA_STATUS_OK;
}

int tvcli_lport_statistics(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t lpwwn;
    int rc = lport_option(argv, argc, 4, &lpwwn);
    if (rc != 0)
        return rc;
    // desc is reused for both the lport stats and the IO stats. Each get call fills it with the
    // layout of its own structure.
    const tval_stats_t *desc = nullptr;
    tva_lport_stats_t stats;
    rc = tval_lport_get_stats(ioc, 0, lpwwn, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nFCS Logical Port Statistics\n");
    tval_print_stats(desc, &stats, 0, nullptr);

    tva_itnim_iostats_t iostats;
    // If the IO stats read fails, that status is returned, even though the lport stats were
    // already printed.
    rc = tval_lport_get_iostats(ioc, 0, lpwwn, &desc, &iostats);
    if (rc == TVA_STATUS_OK) {
        printf("\nITNIM IO Statistics\n");
        tval_print_stats(desc, &iostats, 0, nullptr);
        // The total is computed by the library from the IO stats, using the layout in desc.
        printf("\nTotal data transferred in bytes  : %u\n", tval_itnim_get_iothroughput(desc, &iostats));
    }
    return rc;
}

int tvcli_lport_statsclr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t lpwwn;
    int rc = lport_option(argv, argc, 4, &lpwwn);
    if (rc != 0)
        return rc;
    // A zero lpwwn, meaning no -l was given, is passed on unchanged.
    rc = tval_lport_reset_stats(ioc, 0, lpwwn);
    if (rc == TVA_STATUS_OK)
        printf("Successfully reset the lport level stats\n");
    return rc;
}

/* The virtual ports' WWNs, one a line, for boot setups; a failed read ends
 * the list quietly. */
int tvcli_lport_bfs_list(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // This array is separate from the one in tvcli_lport_list and has the same capacity, so count
    // starts at TVCLI_MAX_LPORTS.
    static wwn_t wwns[TVCLI_MAX_LPORTS];
    int count = TVCLI_MAX_LPORTS;
    // Every exit from this function returns 0, so the caller sees success even when nothing could
    // be read.
    if (tval_fabric_get_lports(ioc, 0, wwns, &count) != TVA_STATUS_OK)
        return 0;
    for (int i = 0; i < count; i++) {
        tva_lport_attr_t attr;
        if (tval_lport_get_attr(ioc, 0, wwns[i], &attr) != TVA_STATUS_OK)
            return 0;
        // Base ports are left out, and every virtual port is printed, whatever its preboot or
        // synthetic flags.
        if (attr.port_type == TVA_PORT_TYPE_VPORT) {
            tvcli_print_pwwn(wwns[i]);
            printf("\n");
        }
    }
    return 0;
}
