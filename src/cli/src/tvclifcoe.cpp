// tvcli fcoe commands.
#include <cstdio>

#include "tval_port.h"
#include "tvcli.h"

void tvcli_fcoe_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli fcoe [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct FCoE Port specific commands using this option\n", stdout);
    fputs("Example: tvcli fcoe --enable <port_id>\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--disable <port_id> \n", stdout);
    fputs("\t\tDisable the FCoE port\n\n", stdout);
    fputs("\t--enable <port_id> \n", stdout);
    fputs("\t\tEnable the FCoE Port\n\n", stdout);
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tDisplay the FCoE port statistics\n\n", stdout);
    fputs("\t--statsclr <port_id>\n", stdout);
    fputs("\t\tClear the FCoE port statistics\n\n", stdout);
    tvcli_usage_port_ids();
    fputs("\n", stdout);
}

/* The FCoE function of the port; anything else is not one. */
static int tvcli_fcoe_ioc(tvcli_id_t *id, tval_t **ioc)
{
    *ioc = id->tval;
    // A missing handle is a plain failure, and a handle of another type gets
    // TVA_STATUS_CMD_NOTSUPP; both stop every FCoE command before any library call.
    if (!*ioc)
        return TVA_STATUS_FAILED;
    return (*ioc)->ioc_type == TVA_IOC_TYPE_FCoE ? TVA_STATUS_OK : TVA_STATUS_CMD_NOTSUPP;
}

/* Switches the FCoE function unless it is so already (a port on its way
 * down counts as down when enabling). */
static int tvcli_fcoe_switch(tvcli_id_t *id, int on)
{
    tval_t *ioc;
    int rc = tvcli_fcoe_ioc(id, &ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_port_attr_t pa;
    rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Read "on != !down" as "the requested state differs from the current one". Traced: enabling a
    // DISABLED or DISABLING port calls the library, and so does disabling any state but DISABLED,
    // DISABLING included. Enabling a port in any other state, or disabling a DISABLED one, only
    // prints "already".
    const int down = pa.port_state == TVA_PORT_ST_DISABLED || (on && pa.port_state == TVA_PORT_ST_DISABLING);
    if (on != !down) {
        rc = on ? tval_fcoe_port_enable(ioc) : tval_fcoe_port_disable(ioc);
        if (rc == TVA_STATUS_OK)
            printf("Port %s\n", on ? "enabled" : "disabled");
        return rc;
    }
    printf("Port is already %s\n", on ? "enabled" : "disabled");
    return TVA_STATUS_OK;
}

int tvcli_fcoe_enable_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_fcoe_switch(id, 1);
}

int tvcli_fcoe_disable_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_fcoe_switch(id, 0);
}

int tvcli_fcoe_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc;
    int rc = tvcli_fcoe_ioc(id, &ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    const tval_stats_t *desc = nullptr;
    tva_fcport_stats_t stats;
    // desc describes the layout of stats for tval_print_stats; nothing is printed on failure.
    rc = tval_fcoe_get_stats(ioc, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nFCoE port statistics:\n");
    tval_print_stats(desc, &stats, 0, "fcoe");
    return rc;
}

int tvcli_fcoe_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // tval_fcoe_reset_stats already has the one-argument shape the callback takes, so it is passed
    // directly.
    return tvcli_stats_reset(id, tval_fcoe_reset_stats, "Successfully reset the FCoE stats\n");
}
