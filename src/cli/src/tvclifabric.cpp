// tvcli fabric commands.
#include <cstdio>

#include "tval_vf.h"
#include "tvcli.h"

void tvcli_vf_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli fabric [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Fabric specific commands using this option\n", stdout);
    fputs("Example: tvcli fabric --stats <port_id>\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tPrints the stats of the fabric\n\n", stdout);
    fputs("\t--statsclr <port_id>\n", stdout);
    fputs("\t\tClears the stats of the fabric\n", stdout);
    tvcli_usage_port_ids();
    fputs("\n", stdout);
}

int tvcli_vf_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Only the handle is checked. The stats are read for index 0, and desc comes back from the
    // library describing the layout of stats, so tval_print_stats can name and print each counter.
    if (!id->tval)
        return TVA_STATUS_FAILED;
    const tval_stats_t *desc = nullptr;
    tva_vf_stats_t stats;
    int rc = tval_vf_get_stats(id->tval, 0, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nFabric Stats:\n");
    tval_print_stats(desc, &stats, 0, nullptr);
    return rc;
}

int tvcli_vf_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // The lambda fixes the index to 0, giving the reset the one-argument shape tvcli_stats_reset
    // takes, the same shape tval_fcoe_reset_stats has in the FCoE commands.
    return tvcli_stats_reset(id, [](tval_t *t) { return tval_vf_reset_stats(t, 0); }, "Successfully reset the fabric level stats\n");
}
