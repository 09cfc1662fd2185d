// tvcli rport commands: the remote ports a logical port sees, one remote
// port's attributes, statistics and assigned speed, and the list a boot
// setup reads.
#include <cstdio>

#include "tval_lport.h"
#include "tval_rport.h"
#include "tvcli.h"

/* Remote ports one list request has room for. */
#define TVCLI_MAX_RPORTS 1024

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

int tvcli_rport_list_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    return TVA_STATUS_CMD_NOTSUPP;
}

int tvcli_rport_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    return TVA_STATUS_CMD_NOTSUPP;
}

int tvcli_rport_speed_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    return TVA_STATUS_CMD_NOTSUPP;
}

/* The remote port WWN word and the optional "-l" local port WWN after it (0
 * without one). */
static int rport_args(char **argv, int argc, wwn_t *rpwwn, wwn_t *lpwwn)
{
    if (!tvcli_get_port_wwn(argv[4], rpwwn))
        return E_CLI_BAD_WWN;
    *lpwwn = 0;
    return tvcli_fill_vfid_lpwwn(argv, argc, 5, 0, lpwwn);
}

int tvcli_rport_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t rpwwn, lpwwn;
    int rc = rport_args(argv, argc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    const tval_stats_t *desc = nullptr;
    tva_rport_stats_t stats;
    rc = tval_rport_get_stats(ioc, 0, lpwwn, rpwwn, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nRemote port statistics \n");
    tval_print_stats(desc, &stats, 0, nullptr);
    return TVA_STATUS_OK;
}

int tvcli_rport_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    wwn_t rpwwn, lpwwn;
    int rc = rport_args(argv, argc, &rpwwn, &lpwwn);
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
    if (lpwwn == 0)
        lpwwn = tval_ioc_get_pwwn(ioc);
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
