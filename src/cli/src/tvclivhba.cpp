// tvcli vhba commands.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "tval_fcpim.h"
#include "tval_itnim.h"
#include "tval_port.h"
#include "tval_vhba.h"
#include "tvcli.h"

// The extended flag is ignored, so short and long help print the same text.
void tvcli_vhba_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli vhba [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--disable <pcifn>\n", stdout);
    fputs("\t\t Disables the vHBA\n\n", stdout);
    fputs("\t--enable <pcifn>\n", stdout);
    fputs("\t\t Enables the vHBA\n\n", stdout);
    fputs("\t--intr <pcifn> <-c> {on | off} [<latency> <delay>]\n", stdout);
    fputs("\t\t Configures interrupt attributes for the vHBA\n", stdout);
    fputs("\t\tLatency can be between 0-225 micro seconds\n", stdout);
    fputs("\t\tLatency value of 0 means the minimum latency\n", stdout);
    fputs("\t\tvalue supported by the hardware and not literal 0\n", stdout);
    fputs("\t\tLatency value 0 disables latency monitor timeout interrupt\n\n", stdout);
    fputs("\t\tDelay can be between 0-1125 micro seconds\n", stdout);
    fputs("\t\tDelay value of 0 disables the delay timeout interrupt\n", stdout);
    fputs("\t--query <pcifn>\n", stdout);
    fputs("\t\tQueries vHBA status\n\n", stdout);
    fputs("\t--stats <pcifn>\n", stdout);
    fputs("\t\t Displays statistics of the vHBA\n\n", stdout);
    fputs("\t--statsclr <pcifn>\n", stdout);
    fputs("\t\t Clears statistics of the vHBA\n\n", stdout);
    tvcli_usage_port_ids();
    tvcli_usage_pcifn_ids(0, 0);
    fputs("\n", stdout);
}

/* Creating, deleting and sizing storage functions is not offered. */
int tvcli_vhba_bw_hdlr(char **, int, tvcli_id_t *)
{
    // This returns the CLI's not-supported code without reading its arguments or id. The same
    // holds for the create and delete handlers below.
    return E_CLI_CMD_NOT_SUPPORTED;
}

int tvcli_vhba_create_hdlr(char **, int, tvcli_id_t *)
{
    return E_CLI_CMD_NOT_SUPPORTED;
}

int tvcli_vhba_delete_hdlr(char **, int, tvcli_id_t *)
{
    return E_CLI_CMD_NOT_SUPPORTED;
}

// This is shared by the vHBA and vNIC enable and disable handlers. It reads the IOC state first,
// so a request that matches the current state prints an "already" note and succeeds without
// calling on or off. Only TVA_IOC_OPERATIONAL counts as enabled and only TVA_IOC_DISABLED as
// disabled. For any other state, the requested callback runs.
int tvcli_switch_function(tval_t *ioc, int enable, const char *what, int (*on)(tval_t *),
                          int (*off)(tval_t *))
{
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (enable && attr.state == TVA_IOC_OPERATIONAL) {
        printf("%s is already enabled\n", what);
        return TVA_STATUS_OK;
    }
    if (!enable && attr.state == TVA_IOC_DISABLED) {
        printf("%s is already disabled\n", what);
        return TVA_STATUS_OK;
    }
    // enable chooses which of the two callbacks runs. If it fails, its status is returned with no
    // message printed.
    rc = enable ? on(ioc) : off(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf(enable ? "%s enabled\n" : "%s disabled\n", what);
    return TVA_STATUS_OK;
}

// This turns an IOC into the adapter, port and PCI function numbers that the query handlers print
// as a/p/f. The adapter is found from the adapter hardware path that tval_ioc_get_path fills in.
int tvcli_function_index(tval_t *ioc, tval_adapter_t **ad, int *port, int *pcifn)
{
    char devpath[TVAL_DEVPATH_LEN], ioc_hwpath[TVAL_HWPATH_LEN], ad_hwpath[TVAL_HWPATH_LEN];
    if (!ioc || tval_ioc_get_path(ioc, devpath, ioc_hwpath, ad_hwpath) != TVA_STATUS_OK)
        return TVA_STATUS_FAILED;
    *ad = tval_adapter_get_by_str(ad_hwpath);
    *port = tval_ioc_get_port_id(ioc);
    *pcifn = tval_ioc_get_pcifn(ioc);
    // A missing adapter or a negative port or pcifn fails the whole lookup, even though the
    // out-parameters may already be written.
    if (!*ad || *port < 0 || *pcifn < 0)
        return TVA_STATUS_FAILED;
    return TVA_STATUS_OK;
}

int tvcli_vhba_disable_hdlr(char **, int, tvcli_id_t *id)
{
    // Both callbacks are always passed, and the 0 or 1 flag decides which one
    // tvcli_switch_function calls.
    return tvcli_switch_function(id->tval, 0, "vHBA", tval_vhba_enable, tval_vhba_disable);
}

int tvcli_vhba_enable_hdlr(char **, int, tvcli_id_t *id)
{
    return tvcli_switch_function(id->tval, 1, "vHBA", tval_vhba_enable, tval_vhba_disable);
}

int tvcli_vhba_intr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The arguments are read from argv[4] on: -c, then on or off (in any case), then an optional
    // latency and delay. For example, argv[4..7] = -c on 100 500. Fewer than six entries or a flag
    // other than -c is an argument error.
    if (argc < 6 || strcmp(argv[4], "-c") != 0)
        return E_CLI_INCORRECT_ARG;
    int coalesce;
    if (strcasecmp(argv[5], "on") == 0)
        coalesce = 1;
    else if (strcasecmp(argv[5], "off") == 0)
        coalesce = 0;
    else
        return E_CLI_INCORRECT_ARG;
    // Latency and delay must be given together or not at all, so seven entries, or more than
    // eight, are rejected. Both must pass tvcli_verify_num before their ranges are checked.
    const bool given = argc > 6;
    if (given) {
        if (argc != 8)
            return E_CLI_INCORRECT_ARG;
        if (!tvcli_verify_num(argv[6]) || !tvcli_verify_num(argv[7]))
            return E_CLI_INCORRECT_CMD;
    }
    int mode;
    int rc = tval_port_mode_get(ioc, 1, &mode);
    if (rc != TVA_STATUS_OK)
        return rc;
    // When no values are given, the defaults depend on port mode: HBA mode uses 225 and 1125,
    // which are the range maxima, and any other mode uses 5 and 25.
    uint32_t latency = mode == TVA_MODE_HBA ? 225 : 5;
    uint32_t delay = mode == TVA_MODE_HBA ? 1125 : 25;
    /* Read without wrapping: 4294967296 is out of range, not 0. */
    if (given && (!tvcli_get_u32(argv[6], TVCLI_NUM_DEC, 0, 225, &latency) ||
                  !tvcli_get_u32(argv[7], TVCLI_NUM_DEC, 0, 1125, &delay)))
        return TVA_STATUS_EINVAL;
    // Both values are at most 1125 here, so the casts to uint16_t lose nothing. The library call
    // takes delay before latency.
    rc = tval_iocfc_intr_set(ioc, coalesce, static_cast<uint16_t>(delay), static_cast<uint16_t>(latency));
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nThe intr settings have been configured with value(s):\n\n");
    printf("coalesce\t: %s", coalesce ? "on\n" : "off\n");
    // A value of zero is left out of the summary, so "-c off 0 0" prints only the coalesce line.
    if (latency != 0)
        printf("latency\t\t: %u (micro-seconds)\n", latency);
    if (delay != 0)
        printf("delay\t\t: %u (micro-seconds)\n", delay);
    return TVA_STATUS_OK;
}

int tvcli_vhba_query_hdlr(char **, int, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    // Only storage IOCs are accepted. Any other function fails here before anything is printed.
    if (!ioc || !tval_ioc_is_storage(ioc))
        return TVA_STATUS_FAILED;
    tval_adapter_t *ad;
    int port, pcifn;
    // The function index line is printed first. If a later read fails, that line stays on screen
    // and the failing status is returned.
    if (tvcli_function_index(ioc, &ad, &port, &pcifn) != TVA_STATUS_OK)
        return TVA_STATUS_FAILED;
    printf("PCI Function Index\t\t: ");
    printf("%d/%d/%d\n", ad->id, port, pcifn);

    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_iocfc_attr_t iocfc;
    if ((rc = tval_iocfc_get_attr(ioc, &iocfc)) != TVA_STATUS_OK)
        return rc;
    int mode;
    if ((rc = tval_port_mode_get(ioc, 1, &mode)) != TVA_STATUS_OK)
        return rc;
    const char *fw = attr.adapter_attr.fw_ver;
    // fw_ver may fill its whole field with no terminator, so strnlen limits the print to the field
    // size.
    printf("Firmware Ver\t\t\t: %.*s\n", (int)strnlen(fw, sizeof(attr.adapter_attr.fw_ver)), fw);
    printf("Port type\t\t\t: ");
    // CNA mode is reported as FCoE, and every other mode as FC.
    printf(mode == TVA_MODE_CNA ? "FCoE\n" : "FC\n");

    tva_port_attr_t pattr;
    if ((rc = tval_port_get_attr(ioc, &pattr)) != TVA_STATUS_OK)
        return rc;
    tva_vhba_attr_t vhba;
    if ((rc = tval_vhba_get_attr(ioc, &vhba)) != TVA_STATUS_OK)
        return rc;

    printf("IOC state\t\t\t: ");
    printf("%-8s\n", tval_ioc_state_to_string(static_cast<int>(attr.state)));
    // The MAC line is printed only in CNA mode.
    if (mode == TVA_MODE_CNA) {
        mac_t mac;
        tval_ioc_get_mac(ioc, &mac);
        printf("MAC\t\t\t\t: ");
        tvcli_print_mac(mac);
        printf("\n");
    }
    printf("PWWN\t\t\t\t: ");
    tvcli_print_pwwn(tval_ioc_get_pwwn(ioc));
    printf("\n");
    printf("NWWN\t\t\t\t: ");
    tvcli_print_pwwn(tval_ioc_get_nwwn(ioc));
    printf("\n");
    printf("Path TOV\t\t\t: %d seconds\n", vhba.path_tov);
    printf("Portlog\t\t\t\t: %s\n", vhba.plog_enabled ? "Enabled" : "Disabled");
    printf("IO Profile\t\t\t: %s\n", vhba.io_profile ? "On" : "Off");
    const tva_iocfc_intr_attr_t &intr = iocfc.intr_attr;
    printf("Interrupt coalescing\t\t: %s\n", intr.coalesce ? "on" : "off");
    // Delay and latency are shown only when coalescing is on.
    if (intr.coalesce) {
        printf("Interrupt delay\t\t\t: %d us\n", intr.delay);
        printf("Interrupt latency\t\t: %d us\n", intr.latency);
    }
    return TVA_STATUS_OK;
}

int tvcli_vhba_stats_hdlr(char **, int, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    printf("\nvHBA IOC statistics\n");
    printf("==================\n");
    const tval_stats_t *desc = nullptr;
    tva_ioc_drv_stats_t ioc_stats;
    // The same desc pointer is filled by each get call and then passed with the matching buffer to
    // tval_print_stats. Each print uses the desc from the call just before it.
    int rc = tval_ioc_get_stats(ioc, &desc, &ioc_stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nIOC driver statistics:\n");
    tval_print_stats(desc, &ioc_stats, 0, nullptr);

    tva_itnim_iostats_t iostats;
    if ((rc = tval_fcpim_get_modstats(ioc, &desc, &iostats)) != TVA_STATUS_OK)
        return rc;
    printf("\nvHBA active ITN stats\n");
    printf("=====================\n");
    tval_print_stats(desc, &iostats, 0, nullptr);
    // The throughput line is worked out from the same iostats and desc as the block printed above
    // it.
    printf("Total data transferred in bytes  : %u\n", tval_itnim_get_iothroughput(desc, &iostats));

    /* Deleted nexuses are a bonus: their absence is no failure. */
    tva_fcpim_del_itn_stats_t del;
    if (tval_fcpim_get_del_itn_stats(ioc, &desc, &del) == TVA_STATUS_OK) {
        printf("\nvHBA deleted ITN Stats\n");
        printf("======================\n");
        tval_print_stats(desc, &del, 0, nullptr);
    }
    return TVA_STATUS_OK;
}

int tvcli_vhba_statsclr_hdlr(char **, int, tvcli_id_t *id)
{
    // The lambda clears IOC statistics first and clears the FCP module statistics only if that
    // worked, so a failure in the first step leaves the module counts in place. The success
    // message goes to tvcli_stats_reset together with the lambda.
    return tvcli_stats_reset(
        id,
        [](tval_t *ioc) {
            int rc = tval_ioc_reset_stats(ioc);
            return rc != TVA_STATUS_OK ? rc : tval_fcpim_clr_modstats(ioc);
        },
        "Successfully reset vHBA stats\nWarning: All active TVA ITN stats are cleared\n");
}
