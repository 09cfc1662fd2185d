// tvcli qos commands.
#include <cstdio>

#include <cstring>

#include "tval_port.h"
#include "tval_qos.h"
#include "tvcli.h"

// Implements the tvcli qos subcommands: a usage text plus handlers that each take the argument
// words and a tvcli_id_t whose tval handle selects the port. Every handler refuses a null handle
// with TVA_STATUS_FAILED, then calls one tval_qos_* or port routine, prints the outcome and
// returns the tval status (or a CLI error code) to the caller. Enable, disable and setbw share the
// qos_applied notice. Query can add virtual-channel detail, and statsclr hands the reset to the
// shared tvcli_stats_reset helper.
void tvcli_qos_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli qos [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn adapter specific commands using this option\n", stdout);
    fputs("Example: tvcli qos --enable <port_id>\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--disable <port_id>\n", stdout);
    fputs("\t\tDisable qos for Port if currently enabled\n\n", stdout);
    fputs("\t--enable <port_id>\n", stdout);
    fputs("\t\tEnable qos for Port if currently disabled\n\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery the QOS details\n\n", stdout);
    fputs("\t--setbw <port_id> -h <high> -m <med> -l <low>\n", stdout);
    fputs("\t\tSet the bandwidth for QOS high/medium/low priorities\n\n", stdout);
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tDisplay the QOS statistics\n\n", stdout);
    fputs("\t--statsclr <port_id>\n", stdout);
    fputs("\t\tClear the QOS statistics\n\n", stdout);
    tvcli_usage_port_ids();
}

// Printed only after a successful enable, disable or setbw, so a failed call never announces a
// pending change.
static const char qos_applied[] = "Setting will be applied after port --disable and port --enable\n";

int tvcli_qos_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_qos_enable(ioc);
    // Only the two conflict statuses get an explanation; any other failure goes back to the caller
    // with no output.
    if (rc == TVA_STATUS_OK) {
        printf("qos for port id %d/%d/%d enabled\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
        fputs(qos_applied, stdout);
    } else if (rc == TVA_STATUS_ERROR_TRL_ENABLED) {
        printf("QoS and Target Rate Limiting can't be enabled at the same time.\n");
    } else if (rc == TVA_STATUS_TOPOLOGY_LOOP) {
        printf("QoS and Loop topology can't be enabled at the same time.\n");
    }
    return rc;
}

int tvcli_qos_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_port_attr_t pa;
    // When the attribute read succeeds and reports QoS already off, TVA_STATUS_QOS_DISABLED is
    // returned without a driver call; if the read itself fails, the check is skipped and the
    // disable is still attempted.
    if (tval_port_get_attr(ioc, &pa) == TVA_STATUS_OK && pa.pport_cfg.qos_enabled == 0)
        return TVA_STATUS_QOS_DISABLED;
    int rc = tval_qos_disable(ioc);
    if (rc == TVA_STATUS_OK) {
        printf("qos for port id %d/%d/%d disabled\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
        fputs(qos_applied, stdout);
    }
    return rc;
}

static void tvcli_qos_print_bw(const tva_qos_bw_t *bw)
{
    printf("\tHigh priority:\t\t%d\n", bw->high);
    printf("\tMedium priority:\t%d\n", bw->med);
    printf("\tLow priority:\t\t%d\n", bw->low);
}

int tvcli_qos_query(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // Any word after the port id turns on detail mode, but only the exact word -d is accepted;
    // anything else yields E_CLI_INCORRECT_ARG before any driver call.
    const int detail = argc > 4;
    if (detail && strcmp(argv[4], "-d") != 0)
        return E_CLI_INCORRECT_ARG;
    tva_qos_attr_t qa;
    int rc = tval_qos_get_attr(ioc, &qa);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("QOS State:\t\t%s\n", tval_qos_state_to_string(qa.state));
    printf("Total bb_credits:\t%d\n", static_cast<int>(qa.total_bb_cr));
    printf("QOS bandwidth (Current):\n");
    tvcli_qos_print_bw(&qa.qos_bw_op);
    printf("QOS bandwidth (Configured):\n");
    tvcli_qos_print_bw(&qa.qos_bw);
    // Virtual-channel detail is read only when -d was given and the state is TVA_QOS_ONLINE;
    // otherwise the summary above is the whole answer and rc is still TVA_STATUS_OK.
    if (!detail || qa.state != TVA_QOS_ONLINE)
        return rc;
    tva_qos_vc_attr_t vc;
    rc = tval_qos_get_vc_attr(ioc, &vc);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Total vc_count:\t\t%d\n", vc.total_vc_count);
    printf("Shared Credits:\t\t%d\n", vc.shared_credit);
    printf("elp_opmode_flags:\t%d\n", static_cast<int>(vc.elp_opmode_flags));
    // Caps the loop at TVA_QOS_VC_MAX so no more vc_info entries are read than the array declares;
    // a reported count of 0 prints no per-channel blocks.
    const int n = vc.total_vc_count < TVA_QOS_VC_MAX ? vc.total_vc_count : TVA_QOS_VC_MAX;
    for (int i = 0; i < n; i++) {
        printf("\nvc_credit:\t\t%d\n", vc.vc_info[i].vc_credit);
        printf("borrow_credit:\t\t%d\n", vc.vc_info[i].borrow_credit);
        printf("priority:\t\t%d\n", vc.vc_info[i].priority);
    }
    return rc;
}

int tvcli_qos_setbw(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    /* high, medium, low; a value not given is 0 */
    int bw[3] = {0, 0, 0};
    static const char *const opts[3] = {"-h", "-m", "-l"};
    // Walks option/value pairs from the fifth word on: e.g. -h 50 -l 20 gives 50/0/20, and a
    // repeated option such as -h 10 -h 20 keeps the last value, 20.
    for (int i = 4; i < argc; i += 2) {
        int which = -1;
        for (int k = 0; k < 3; k++)
            if (strcmp(argv[i], opts[k]) == 0)
                which = k;
        /* The driver takes a byte per priority: a larger value would be
         * cut down to another one. */
        if (which < 0 || i + 1 >= argc || !tvcli_verify_num(argv[i + 1]) ||
            !tvcli_get_int(argv[i + 1], 0, UINT8_MAX, &bw[which]))
            return E_CLI_INCORRECT_CMD;
    }
    // Every value was range-checked above, so these casts leave the numbers unchanged and the
    // message below shows what was sent.
    int rc = tval_qos_set_bw(ioc, static_cast<uint8_t>(bw[0]), static_cast<uint8_t>(bw[1]),
                             static_cast<uint8_t>(bw[2]));
    if (rc == TVA_STATUS_OK) {
        printf("qos bandwidth for port id %d/%d/%d set to %d/%d/%d\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id,
               bw[0], bw[1], bw[2]);
        fputs(qos_applied, stdout);
    }
    return rc;
}

int tvcli_qos_stats(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    const tval_stats_t *desc = nullptr;
    tva_fcport_stats_t stats;
    // The call fills desc with the layout of the counters in stats; tval_print_stats needs both to
    // label and print them.
    int rc = tval_qos_get_stats(ioc, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nQoS Stats:\n");
    tval_print_stats(desc, &stats, 0, "qos");
    return rc;
}

int tvcli_qos_statsclr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Clearing is delegated to tvcli_stats_reset with the QoS reset routine and the message it
    // prints on success.
    return tvcli_stats_reset(id, tval_qos_reset_stats, "Successfully reset the QOS stats\n");
}
