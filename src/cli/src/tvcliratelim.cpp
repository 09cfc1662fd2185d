// tvcli ratelim commands.
#include <cstdio>

#include <cstring>

#include "tval_port.h"
#include "tval_ratelim.h"
#include "tvcli.h"

// Implements the tvcli ratelim subcommands, which turn target rate limiting (TRL) on or off for a
// port and query or set its default speed. Each handler refuses a null tval handle with
// TVA_STATUS_FAILED, calls a tval_ratelim_* or port routine and returns its status. Successful
// switches print through trl_switched and the shared trl_enforced notice; a new default speed
// first passes tvcli_ratelim_check_speed, which compares it with the adapter's maximum speed and
// its FCoE type.
void tvcli_ratelim_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli ratelim [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn adapter specific commands using this option\n", stdout);
    fputs("Example: tvcli ratelim --enable <port_id>\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--defspeed <port_id> [<1|2|4|8>]\n", stdout);
    fputs("\t\tQuery or set the default TRL speed\n", stdout);
    fputs("\t\tdefspeed needs to be a supported speed and less than the max speed\n", stdout);
    fputs("\t\tat which the card can operate.\n\n", stdout);
    fputs("\t--disable <port_id>\n", stdout);
    fputs("\t\tDisable ratelim for Port if currently enabled\n\n", stdout);
    fputs("\t--enable <port_id>\n", stdout);
    fputs("\t\tEnable ratelim for Port if currently disabled\n\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery the TRL details\n\n", stdout);
    tvcli_usage_port_ids();
}

static const char trl_enforced[] = "Setting will be enforced after port --disable and --enable\n";

/* A port's rate limit turned on or off. */
static void trl_switched(const tval_t *ioc, const char *how)
{
    printf("ratelim for port id %d/%d/%d %s\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id, how);
    fputs(trl_enforced, stdout);
}

/* The default speed against what the adapter (or its FCoE side) can carry. */
static int tvcli_ratelim_check_speed(tval_t *ioc, int speed)
{
    tva_ioc_attr_t ia;
    int rc = tval_ioc_get_attr(ioc, &ia);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The comparisons treat the TVA_PORT_SPEED_* values as ordered by rate: an adapter whose
    // maximum is 8 Gbps rejects 8 Gbps and above with TVA_STATUS_8G_SPD, so the default must sit
    // at least one step below the maximum; other maxima get no cap here.
    switch (ia.adapter_attr.max_speed) {
    case TVA_PORT_SPEED_4GBPS:
        if (speed > TVA_PORT_SPEED_2GBPS)
            return TVA_STATUS_4G_SPD;
        break;
    case TVA_PORT_SPEED_8GBPS:
        if (speed > TVA_PORT_SPEED_4GBPS)
            return TVA_STATUS_8G_SPD;
        break;
    case TVA_PORT_SPEED_16GBPS:
        if (speed > TVA_PORT_SPEED_8GBPS)
            return TVA_STATUS_16G_SPD;
        break;
    default:
        break;
    }
    // FCoE adapters also refuse 8, 10 and 16 Gbps with TVA_STATUS_10G_SPD, even when the cap above
    // passed.
    if (ioc->ioc_type == TVA_IOC_TYPE_FCoE &&
        (speed == TVA_PORT_SPEED_8GBPS || speed == TVA_PORT_SPEED_10GBPS || speed == TVA_PORT_SPEED_16GBPS))
        return TVA_STATUS_10G_SPD;
    return TVA_STATUS_OK;
}

int tvcli_ratelim_defspeed(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_port_attr_t pa;
    // The port attributes are read even when a speed is given, so a failed read aborts the set as
    // well as the query.
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (argc <= 4) {
        printf("Default TRL Speed is:\t%s\n", tval_port_speed_to_string(pa.pport_cfg.trl_def_speed));
        return TVA_STATUS_OK;
    }
    int speed;
    // Automatic speed is rejected along with any word tvcli_set_speed cannot parse.
    if (!tvcli_set_speed(argv[4], &speed) || speed == TVA_PORT_SPEED_AUTO)
        return E_CLI_INCORRECT_CMD;
    rc = tvcli_ratelim_check_speed(ioc, speed);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_ratelim_set_speed(ioc, speed);
    // Only the notice is printed here, without the port id line that enable and disable print.
    if (rc == TVA_STATUS_OK)
        fputs(trl_enforced, stdout);
    return rc;
}

int tvcli_ratelim_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tval_trl_attr_t trl;
    int rc = tval_ratelim_get_attr(ioc, &trl);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Unlike qos disable, a failed attribute read aborts here, and a limiter that is already off
    // returns TVA_STATUS_RLIM_DIS without a driver call.
    if (!trl.trlenabled)
        return TVA_STATUS_RLIM_DIS;
    rc = tval_ratelim_disable(ioc);
    if (rc == TVA_STATUS_OK) {
        trl_switched(ioc, "disabled");
    }
    return rc;
}

int tvcli_ratelim_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_ratelim_enable(ioc);
    // Only the QoS and loop-topology conflicts are explained; other failures are returned
    // silently.
    if (rc == TVA_STATUS_OK) {
        trl_switched(ioc, "enabled");
    } else if (rc == TVA_STATUS_ERROR_QOS_ENABLED) {
        printf("Target Rate Limiting and QOS can't be enabled at the same time.\n");
    } else if (rc == TVA_STATUS_TOPOLOGY_LOOP) {
        printf("Target Rate Limiting and Loop topology can't be enabled at the same time.\n");
    }
    return rc;
}

int tvcli_ratelim_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tval_trl_attr_t trl;
    int rc = tval_ratelim_get_attr(ioc, &trl);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Target Rate Limiting:\t%s\n", trl.trlenabled ? "enabled" : "disabled");
    // The default speed comes from the TRL attributes here, while defspeed with no argument reads
    // trl_def_speed from the port attributes.
    printf("Default TRL Speed is:\t%s\n", tval_port_speed_to_string(trl.trldefspeed));
    return rc;
}
