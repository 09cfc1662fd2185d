// tvcli ethboot commands.
#include <cstdio>

#include "tval_bios.h"
#include "tvcli.h"

void tvcli_ethboot_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli ethboot [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn adapter specific commands using this option\n", stdout);
    fputs("Example: tvcli ethboot --query 1/0\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--disable <port_id>\n", stdout);
    fputs("\t\tDisable ethernet boot configuration on the port\n\n", stdout);
    fputs("\t--enable <port_id>\n", stdout);
    fputs("\t\tEnable ethernet boot configuration on the port\n\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery ethernet boot configuration\n\n", stdout);
    fputs("\t--vlan <port_id> <vlan_id>\n", stdout);
    fputs("\t\tSet VLAN Id to be used during ethernet booting\n\n", stdout);
    fputs("\n\tSupported range for the vlan-id is 0-4094\n\n", stdout);
    fputs("\n\tport id could be any of:\n", stdout);
    fputs("\t\t<adapter_id/port_id>\n", stdout);
    fputs("\t\t<port-name>\n", stdout);
    fputs("\t\t<port-hwpath>\n", stdout);
}

// Shared body of --enable and --disable. The handle comes from the parsed port id, the chosen
// library call runs, and the handle is closed before the result is checked, so it is closed on
// every path past the null check. Only TVA_STATUS_OK prints the confirmation; any other status
// goes back unprinted.
static int tvcli_ethboot_switch(tvcli_id_t *id, int on)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = on ? tval_ethboot_enable(ioc) : tval_ethboot_disable(ioc);
    tval_ioc_close(ioc);
    if (rc == TVA_STATUS_OK)
        printf("Ethboot configuration %s\n", on ? "enabled" : "disabled");
    return rc;
}

int tvcli_ethboot_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_ethboot_switch(id, 1);
}

int tvcli_ethboot_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_ethboot_switch(id, 0);
}

int tvcli_ethboot_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ethboot_cfg_t cfg;
    // The handle is closed before rc is checked, so a failed query still releases it; on failure
    // nothing is printed and the library status goes back to the caller.
    int rc = tval_ethboot_query(ioc, &cfg);
    tval_ioc_close(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Ethernet boot Configuration :\n");
    // The newline sits inside the chosen string, not in the format.
    printf("\tBoot Enable:\t%s", cfg.enable ? "Enabled\n" : "Disabled\n");
    printf("\tVLAN ID:\t%d\n", cfg.vlan);
    return rc;
}

int tvcli_ethboot_vlan(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    uint32_t vlan;
    int rc = E_CLI_INCORRECT_CMD;
    // argv[4], the word after the port in argv[3], must pass the digit check and lie in 0..4094.
    // So "4095" or "12a" leaves rc as E_CLI_INCORRECT_CMD and the library is never called, though
    // the handle is still closed below.
    if (tvcli_verify_num(argv[4]) && tvcli_get_u32(argv[4], TVCLI_NUM_DEC, 0, 4094, &vlan))
        rc = tval_ethboot_vlan(ioc, static_cast<uint16_t>(vlan));
    tval_ioc_close(ioc);
    if (rc == TVA_STATUS_OK)
        printf("Ethboot vlan configuration successful\n");
    return rc;
}
