// tvcli fcpim commands: a nexus's attributes, I/O profile and statistics,
// and the initiator module's path time-out, profiling and I/O throttle.
#include <cstdio>
#include <cstring>

#include "tval_adapter.h"
#include "tval_fcpim.h"
#include "tval_itnim.h"
#include "tvcli.h"

void tvcli_fcpim_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli fcpim [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct FCPIM specific commands using this option\n", stdout);
    fputs("Example: tvcli fcpim --query <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--ioperf <pcifn> [-l [lpwwn]] [-r [rpwwn]] [-c count] [-i interval]\n", stdout);
    fputs("\t--ioperf <port_range> [-l | -r] [-c count] [-i interval]\n", stdout);
    fputs("\t\tShows IO performance in terms of IOPs and throughput at\n\t\tdifferent levels viz. Physical port, logical port &\n\t\tI-T sessions within a logical port\n\n", stdout);
    fputs("\t\t<port_range> is low to high in the form of\n\t\t\t<adapter_id/port_id>-<adapter_id/port_id>\n", stdout);
    fputs("\t\tCount is number of iterations (default = indefinite)\n", stdout);
    fputs("\t\tInterval is sampling period (default = 1 sec)\n\n", stdout);
    fputs("\t--lunlist <pcifn> [-l <lpwwn>] [-v verbose]\n", stdout);
    fputs("\t\tDisplays info about each LUN connected to <pcifn>\n\n", stdout);
    fputs("\t--lunmaskadd <port_id> <rpwwn> <LUN#> [-l <lpwwn>]\n", stdout);
    fputs("\t\tAdd the lunmask entry <lun#> on the target <rpwwn>\n\t\tfor the initiator <lpwwn>\n\t\t<lun#> is the 64-bit lun number\n\t\tExample of lun# : 0001-0000-0000-0000\n\n", stdout);
    fputs("\t--lunmaskclear <port_id>\n", stdout);
    fputs("\t\tClears all the LUN masks for the given port\n\n", stdout);
    fputs("\t--lunmaskdelete <port_id> <rpwwn> <LUN#> [-l <lpwwn>]\n", stdout);
    fputs("\t\tDeletes the lunmask entry <lun#> on the target <rpwwn>\n\t\tfor the initiator <lpwwn>\n\t\t<lun#> is the 64-bit lun number\n\t\tExample of lun# : 0004-0000-0000-0000\n\n", stdout);
    fputs("\t--lunmaskdisable <port_id>\n", stdout);
    fputs("\t\tDisables lunmasking feature for the given port\n\n", stdout);
    fputs("\t--lunmaskenable <port_id>\n", stdout);
    fputs("\t\tEnables lunmasking feature for the given port\n\n", stdout);
    fputs("\t--lunmaskquery <port_id> [-r <rpwwn>] [-l <lpwwn>]\n", stdout);
    fputs("\t\tDisplays the active LUN masking configuration\n\n", stdout);
    fputs("\t--pathtov <pcifn> <tov>\n", stdout);
    printf("\t\tSets device path timeout value [tov] in seconds (0..%d)\n\n", TVAL_FCPIM_PATHTOV_MAX);
    fputs("\t--profile_off <pcifn>\n", stdout);
    fputs("\t\tDisables IO profiling on fcpim\n\n", stdout);
    fputs("\t--profile_on <pcifn>\n", stdout);
    fputs("\t\tEnables IO profiling on fcpim\n\n", stdout);
    fputs("\t--query <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tQueries fcpim attributes\n\n", stdout);
    fputs("\t--stats <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tDisplays fcpim statistics\n\n", stdout);
    fputs("\t--statsclr <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tClears fcpim statistics\n\n", stdout);
    fputs("\t--throttleclear <pcifn>\n", stdout);
    fputs("\t\tConfigures IO throttle value in given fcpim to default\n\n", stdout);
    fputs("\t--throttlequery <pcifn>\n", stdout);
    fputs("\t\tDisplay current IO throttle values in given fcpim\n\n", stdout);
    fputs("\t--throttleset <pcifn> <throttle_size>\n", stdout);
    fputs("\t\tConfigures IO throttle value (1...2000) in given fcpim\n\n", stdout);
    tvcli_usage_port_ids();
    tvcli_usage_pcifn_ids(0, 0);
    fputs("\n", stdout);
}

/* ---- LUN masking --------------------------------------------------------- */

namespace {

/* The 8 LUN bytes as the LUN texts take them (memory order). */
uint64_t lun_value(const uint8_t lun[8])
{
    uint64_t v;
    memcpy(&v, lun, sizeof(v));
    return v;
}

typedef int (*lunmask_op_t)(tval_t *, uint16_t, wwn_t *, wwn_t, const uint8_t *);

/* --lunmaskadd and --lunmaskdelete: <port> <rpwwn> <lun> [-l <lpwwn>]...
 * (argv holds the whole command line: the port is word 3) */
int lunmask_change(char **argv, int argc, tvcli_id_t *id, lunmask_op_t op, const char *done)
{
    wwn_t rpwwn, lpwwn = 0;
    if (!tvcli_get_port_wwn(argv[4], &rpwwn))
        return E_CLI_BAD_WWN;
    if (!tvcli_verify_lun(argv[5]))
        return E_CLI_INCORRECT_CMD;
    uint64_t lun = 0;
    tvcli_convert_string_to_lun(argv[5], strlen(argv[5]), &lun);
    int rc = tvcli_fill_vfid_lpwwn(argv, argc, 6, 0, &lpwwn);
    if (rc != 0)
        return rc;
    uint8_t bytes[8];
    memcpy(bytes, &lun, sizeof(bytes));
    rc = op(id->tval, 0, &lpwwn, rpwwn, bytes);
    if (rc != TVA_STATUS_OK)
        return rc;
    char text[20];
    tvcli_convert_lun_to_string(lun, text, sizeof(text));
    fputs(done, stdout);
    printf("LUN           : %s\n", text);
    printf("Target        : ");
    tvcli_print_pwwn(rpwwn);
    printf("\nInitiator     : ");
    tvcli_print_pwwn(lpwwn);
    printf("\n");
    return 0;
}

} // namespace

int tvcli_fcpim_ioperf_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    return TVA_STATUS_CMD_NOTSUPP;
}

int tvcli_fcpim_lunlist_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    return TVA_STATUS_CMD_NOTSUPP;
}

int tvcli_fcpim_lm_add_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return lunmask_change(argv, argc, id, tval_fcpim_lunmask_add, "LUN Mask added:\n");
}

int tvcli_fcpim_lm_clear_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    int rc = tval_fcpim_lunmask_clear(id->tval);
    if (rc == TVA_STATUS_OK)
        printf("Lun Mask List cleared\n");
    return rc;
}

int tvcli_fcpim_lm_del_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return lunmask_change(argv, argc, id, tval_fcpim_lunmask_delete, "LUN Mask deleted:\n");
}

int tvcli_fcpim_lm_dis_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    int rc = tval_fcpim_lunmask_disable(id->tval);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Lun masking disabled on %2d/%-2d\n", tval_ioc_get_adapter_id(id->tval), tval_ioc_get_port_id(id->tval));
    return 0;
}

int tvcli_fcpim_lm_en_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tva_ioctl_fcpim_lunmask_query_t q;
    int rc = tval_fcpim_lunmask_query(id->tval, &q);
    if (rc != TVA_STATUS_OK)
        return rc;
    int used = 0;
    for (const tva_lun_mask_t &e : q.lun_mask.lun_list)
        used += e.state == TVA_LUNMASK_ENTRY_ACTIVE;
    rc = tval_fcpim_lunmask_enable(id->tval);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Lun masking enabled on %2d/%-2d\n", tval_ioc_get_adapter_id(id->tval), tval_ioc_get_port_id(id->tval));
    if (used == 0)
        printf("Warning: LUN Masking enabled without any LUNs configured in LUN Mask\n");
    return 0;
}

int tvcli_fcpim_lm_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    wwn_t rpwwn = 0, lpwwn = 0;
    bool by_rport = false, by_lport = false;
    for (int i = 4; i < argc; i += 2) {
        const bool r = strcmp(argv[i], "-r") == 0;
        if (!r && strcmp(argv[i], "-l") != 0)
            return E_CLI_INCORRECT_CMD;
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        if (!tvcli_get_port_wwn(argv[i + 1], r ? &rpwwn : &lpwwn))
            return E_CLI_BAD_WWN;
        (r ? by_rport : by_lport) = true;
    }
    tva_ioctl_fcpim_lunmask_query_t q = {};
    int rc = tval_fcpim_lunmask_query(id->tval, &q);
    if (rc != TVA_STATUS_OK)
        return rc;
    const char *state = q.lun_mask.status == TVA_LUNMASK_ENABLED    ? "Enabled"
                        : q.lun_mask.status == TVA_LUNMASK_DISABLED ? "Disabled"
                        : q.lun_mask.status == TVA_LUNMASK_UNINIT   ? "Uninitialized"
                                                                    : "Unknown";
    printf("LUN Mask status is : %s\n", state);
    static const char rule[] = "--------------------------------------------------------"
                               "-------------------------------\n";
    fputs(rule, stdout);
    printf(" Lport-WWN\t\t Rport-WWN \t\t\t Lun#\n");
    fputs(rule, stdout);
    for (const tva_lun_mask_t &e : q.lun_mask.lun_list) {
        if (e.state != TVA_LUNMASK_ENTRY_ACTIVE || (by_rport && e.rp_wwn != rpwwn) || (by_lport && e.lp_wwn != lpwwn))
            continue;
        tvcli_print_pwwn(e.lp_wwn);
        printf("\t ");
        tvcli_print_pwwn(e.rp_wwn);
        printf("\t ");
        char text[20];
        tvcli_convert_lun_to_string(lun_value(e.lun), text, sizeof(text));
        printf("%s\n", text);
    }
    return 0;
}

/* ---- one nexus -------------------------------------------------------------- */

/* Size buckets of the I/O profile, each padded to 21 characters. */
static const char *const io_bucket_label[TVA_IOBUCKET_MAX] = {
    "< 512B               ", "512B to < 1K         ", "1K   to < 2K         ", "2K   to < 4K         ",
    "4K   to < 8K         ", "8K   to < 16K        ", "16K  to < 32K        ", "32K  to < 64K        ",
    "64K  to < 128K       ", "128K to < 256K       ", "256K to < 512K       ", "512K to < 1M         ",
    "1M   to < 2M         ", "> 2M                 ",
};

static void fcpim_print_support(const char *what, int flag)
{
    printf("%s : %s\n", what, flag ? "Supported" : "Not Supported");
}

static void fcpim_print_profile(const tva_itnim_ioprofile_t &prof)
{
    const uint32_t n = prof.index < TVA_IOBUCKET_MAX ? prof.index : TVA_IOBUCKET_MAX;
    printf("IO profile start time             : %d\n", static_cast<int>(prof.io_profile_start_time));
    printf("IO completions:\n");
    for (uint32_t i = 0; i < n; i++)
        printf("      %s       : %u\n", io_bucket_label[i], prof.iocomps[i]);
    printf("IO latency based in IO size in Millisecond:\n");
    const tva_itnim_latency_t &l = prof.io_latency;
    for (uint32_t i = 0; i < n; i++) {
        printf("      %s\n", io_bucket_label[i]);
        printf("              min                 : %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(l.min[i])));
        printf("              max                 : %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(l.max[i])));
        printf("              average             : %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(l.avg[i])));
    }
}

int tvcli_fcpim_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus_wwns(argv, argc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    tva_itnim_attr_t attr;
    rc = tval_itnim_get_attr(ioc, 0, lpwwn, rpwwn, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("FCP IM state                      : %s\n", tval_itnim_state_to_string(static_cast<int>(attr.state)));
    fcpim_print_support("Data retransmission support      ", attr.retry);
    fcpim_print_support("REC support                      ", attr.rec_support);
    fcpim_print_support("Task retry identification support", attr.task_retry_id);
    fcpim_print_support("Confirmed completions support    ", attr.conf_comp);

    tva_itnim_ioprofile_t prof;
    rc = tval_itnim_get_ioprofile(ioc, 0, lpwwn, rpwwn, &prof);
    if (rc == TVA_STATUS_IOPROFILE_OFF) {
        printf("IO profile support:                OFF\n");
        return TVA_STATUS_OK;
    }
    if (rc != TVA_STATUS_OK)
        return rc;
    fcpim_print_profile(prof);
    return TVA_STATUS_OK;
}

int tvcli_fcpim_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus_wwns(argv, argc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    const tval_stats_t *desc = nullptr;
    tva_itnim_stats_t stats;
    rc = tval_itnim_get_itnstats(ioc, 0, lpwwn, rpwwn, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nITNIM Stats:\n");
    tval_print_stats(desc, &stats, 0, nullptr);
    tva_itnim_iostats_t iostats;
    rc = tval_itnim_get_iostats(ioc, 0, lpwwn, rpwwn, &desc, &iostats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nHAL fcpim statistics\n");
    tval_print_stats(desc, &iostats, 0, nullptr);
    printf("\nTotal data transferred in bytes  : %u\n", tval_itnim_get_iothroughput(desc, &iostats));
    return TVA_STATUS_OK;
}

int tvcli_fcpim_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus_wwns(argv, argc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    rc = tval_itnim_reset_stats(ioc, 0, lpwwn, rpwwn);
    if (rc == TVA_STATUS_OK)
        printf("Successfully reset the fcpim level stats\n");
    return rc;
}

/* ---- the initiator module ------------------------------------------------------ */

int tvcli_fcpim_pathtov_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    uint32_t tov;
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_DEC, 0, TVAL_FCPIM_PATHTOV_MAX, &tov))
        return E_CLI_INCORRECT_CMD;
    /* Also the file's write: a setting the file lost is not "set". */
    int rc = tval_fcpim_fast_failover(ioc, tov);
    if (rc == TVA_STATUS_OK)
        printf("path timeout is set to %u\n", tov);
    return rc;
}

int tvcli_fcpim_prof_on_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_fcpim_profile_on(ioc);
    if (rc == TVA_STATUS_OK) {
        printf("fcpim profile is ON\n");
        printf("Warning: fcpim profile ON will affect IO Performance\n");
    } else {
        printf("fcpim profile can not be turned ON\n");
    }
    return rc;
}

int tvcli_fcpim_prof_off_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_fcpim_profile_off(ioc);
    if (rc == TVA_STATUS_OK)
        printf("fcpim profile is OFF\n");
    else
        printf("fcpim profile can not be turned OFF\n");
    return rc;
}

int tvcli_fcpim_throttle_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_defs_fcpim_throttle_t t;
    int rc = tval_fcpim_throttle_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("IO Throttle:\n");
    printf("Max allowed\t: %u\n", t.max_value);
    printf("Current value\t: %u\n", t.cur_value);
    if (t.cfg_value != t.cur_value)
        printf("Configured\t: %u\n", t.cfg_value);
    return TVA_STATUS_OK;
}

int tvcli_fcpim_throttle_set_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    if (!tvcli_verify_num(argv[4]))
        return E_CLI_INCORRECT_CMD;
    /* The value is 16 bits wide: a larger one is refused, not cut down. */
    uint32_t value;
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_DEC, 1, UINT16_MAX, &value))
        return E_CLI_BAD_ARG;
    tva_defs_fcpim_throttle_t t;
    int rc = tval_fcpim_throttle_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (value > t.max_value) {
        printf("Error: IO Throttle value can not exceed %u\n", t.max_value);
        return E_CLI_BAD_ARG;
    }
    rc = tval_fcpim_throttle_set(ioc, static_cast<uint16_t>(value));
    if (rc == TVA_STATUS_OK) {
        printf("\nIO Throttle value will be effective on next reboot ");
        printf("\nand will be subject to number of PFs created.\n");
    }
    return rc;
}

int tvcli_fcpim_throttle_clear_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_defs_fcpim_throttle_t t;
    int rc = tval_fcpim_throttle_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_fcpim_throttle_set(ioc, t.max_value);
    if (rc == TVA_STATUS_OK)
        printf("Default IO Throttle value will be effective on next reboot.\n");
    return rc;
}
