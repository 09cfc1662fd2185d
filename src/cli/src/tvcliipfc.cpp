// tvcli ipfc commands.
#include <cstdio>
#include <cstring>

#include "tval_ipfc.h"
#include "tvcli.h"

// Nothing is printed unless extended is nonzero.
void tvcli_ipfc_usage(int extended)
{
    if (!extended)
        return;
    fputs("\nUsage: tvcli ipfc [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn adapter specific commands using this option\n", stdout);
    fputs("Example: tvcli ipfc --query <port_id>\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery the IPFC details\n\n", stdout);
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tDisplay the IPFC statistics\n\n", stdout);
    fputs("\t--statsclr <port_id>\n", stdout);
    fputs("\t\tClear the IPFC statistics\n\n", stdout);
    fputs("\n\tport id could be any of:\n", stdout);
    fputs("\t\t<adapter_id/port_id/pcifn>\n", stdout);
    fputs("\t\t<port-pwwn>\n", stdout);
    fputs("\t\t<port-name>\n", stdout);
    fputs("\t\t<port-hwpath>\n\n", stdout);
}

// Shared tail message printed after every successful enable or disable, because the new IPFC
// setting only takes effect once the port is disabled and enabled again.
static const char ipfc_applied[] = "Setting will be applied after port --disable and port --enable\n";

// Common body of both switch handlers. A nonzero on calls tval_ipfc_enable, and zero calls
// tval_ipfc_disable. The adapter/port/pcifn triple and the apply note are printed only on success.
static int tvcli_ipfc_switch(tvcli_id_t *id, int on)
{
    tval_t *ioc = id->tval;
    // A null id->tval means the id did not resolve to a port function. This is reported as a plain
    // failure without calling the library.
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = on ? tval_ipfc_enable(ioc) : tval_ipfc_disable(ioc);
    if (rc == TVA_STATUS_OK) {
        printf("ipfc for port id %d/%d/%d %s\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id,
               on ? "enabled" : "disabled");
        fputs(ipfc_applied, stdout);
    }
    return rc;
}

int tvcli_ipfc_disable_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // argv and argc are ignored here and in the other handlers in this file. The target comes
    // entirely from the parsed id.
    return tvcli_ipfc_switch(id, 0);
}

int tvcli_ipfc_enable_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_ipfc_switch(id, 1);
}

int tvcli_ipfc_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    if (!id->tval)
        return TVA_STATUS_FAILED;
    tva_ipfc_attr_t attr;
    // Nothing is printed unless the attributes were read successfully.
    int rc = tval_ipfc_get_attr(id->tval, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("IPFC State:\t\t%s\n", attr.enabled ? "Enabled" : "Disabled");
    printf("IPFC MTU  :\t\t%d\n", attr.mtu);
    /* the driver's name fills its field, with no zero left at the end */
    printf("Eth  dev  :\t\t%.*s\n", static_cast<int>(strnlen(attr.eth_name, sizeof(attr.eth_name))),
           attr.eth_name);
    return rc;
}

int tvcli_ipfc_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    if (!id->tval)
        return TVA_STATUS_FAILED;
    // The library fills desc with the layout of the stats structure, and tval_print_stats uses it
    // to name and print each field.
    const tval_stats_t *desc = nullptr;
    tva_ipfc_stats_t stats;
    int rc = tval_ipfc_get_stats(id->tval, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nIPFC Stats:\n");
    tval_print_stats(desc, &stats, 0, nullptr);
    return rc;
}

int tvcli_ipfc_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Resetting the stats and printing the message are left to the shared tvcli_stats_reset
    // helper, which is given the IPFC reset function.
    return tvcli_stats_reset(id, tval_ipfc_reset_stats, "Successfully reset the IPFC stats\n");
}
