// tvcli pcifn commands: the adapter's active and configured PCI functions.
#include <cstdio>

#include "tvcli.h"

// Prints the same text whether or not extended is set.
void tvcli_pcifn_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli pcifn [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct PCI Function specific commands using this option\n", stdout);
    fputs("Example: tvcli pcifn --list 1\n\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--list <adapter_id>\n", stdout);
    fputs("\t\tLists all PCI functions configured or visible on an adapter\n\n", stdout);
    fputs("\n\tadapter id could be any of:\n", stdout);
    fputs("\t\t<adapter_id>\n", stdout);
    fputs("\t\t<adapter-sn>\n", stdout);
    fputs("\t\t<adapter-name>\n", stdout);
    fputs("\t\t<adapter-hwpath>\n\n", stdout);
}

/* One row per valid entry; a configured function that is not enabled shows
 * its number with a "*". */
static void tvcli_print_pcifn_info(const tva_ablk_cfg_inst_t *inst, int active)
{
    // Walks every slot up to TVA_ABLK_MAX_PFS; a slot not marked valid prints no row.
    for (int fn = 0; fn < TVA_ABLK_MAX_PFS; fn++) {
        const tva_ablk_cfg_pf_t &e = inst->pf_cfg[fn];
        if (!e.valid)
            continue;
        // Only the configured list marks disabled functions; e.g. a disabled function 3 prints
        // "3*" padded to six columns.
        if (!active && e.enabled == 0) {
            char num[16];
            snprintf(num, sizeof(num), "%d%s", fn, "*");
            printf("%-6s", num);
        } else {
            printf("%-6d", fn);
        }
        printf("%-6d", e.port_id);
        printf("%-6s", e.pers == TVA_PCI_CLASS_FC ? "FC" : "ETH");
        printf("%-10d%-10d", e.num_qpairs, e.num_vectors);
        printf("%-10s", e.optrom ? "Enabled" : "Disabled");
        printf("%-8s", e.sriov ? "Y" : "N");
        printf("%-8d", e.max_vfs);
        // The Active VFs column prints "-" on every row.
        printf("%-8s\n", "-");
    }
}

int tvcli_pcifn_list(char **, int, tvcli_id_t *id)
{
    if (!id->adapter)
        return E_CLI_INCORRECT_ADAPTER_ID;
    // The configuration of the whole adapter is read through the first function of port 0, so the
    // command fails when port 0 has none.
    tval_t *ioc = tval_port_get_first_ioc(tval_adapter_get_port(id->adapter, 0));
    if (!ioc)
        return E_CLI_PORT0_ABSENT;
    tva_ablk_cfg_t cfg;
    int rc = tval_pcifn_cfg_get(ioc, &cfg);
    if (rc != TVA_STATUS_OK)
        return rc;
    tvcli_print_header_line(75);
    printf("%-6s%-6s%-6s%-10s%-10s%-10s%-8s%-8s%-8s\n", "Fn", "Port", "Type", "QPairs", "MSI-X", "Option",
           "SR-IOV", "Max", "Active");
    // The second header line starts 28 columns in, under MSI-X, so the headings read "MSI-X
    // Resources", "Option Rom", "SR-IOV capable", "Max VFs" and "Active VFs".
    printf("%28s%-10s%-10s%-8s%-8s%-8s\n", "", "Resources", "Rom", "capable", "VFs", "VFs");
    tvcli_print_header_line(75);
    printf("Active:\n");
    // inst[0] is printed under "Active" and inst[1] under "Configured"; only the configured list
    // marks disabled functions.
    tvcli_print_pcifn_info(&cfg.inst[0], 1);
    printf("Configured:\n");
    tvcli_print_pcifn_info(&cfg.inst[1], 0);
    tvcli_print_header_line(75);
    return 0;
}
