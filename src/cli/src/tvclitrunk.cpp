// tvcli trunk commands: the FC ports of an adapter as one link.
#include <cstdio>

#include "tval_port.h"
#include "tvcli.h"

// The extended flag is ignored, so short and long help print the same text. The handlers below
// read only id->adapter, so the ad_id forms listed here must already be turned into that adapter
// before a handler runs.
void tvcli_trunk_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli trunk [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn adapter specific commands using this option\n", stdout);
    fputs("Example: tvcli trunk --enable <ad_id>\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--disable <ad_id>\n", stdout);
    fputs("\t\tDisable trunk for adapter if currently enabled\n\n", stdout);
    fputs("\t--enable <ad_id>\n", stdout);
    fputs("\t\tEnable trunk for adapter if currently disabled\n\n", stdout);
    fputs("\t--query <ad_id>\n", stdout);
    fputs("\t\tQuery the trunk details\n\n", stdout);
    fputs("\n\t- ad_id could be any of:\n", stdout);
    fputs("\t\t- adapter_index\n", stdout);
    fputs("\t\t- serial number\n", stdout);
    fputs("\t\t- adapter name\n", stdout);
    fputs("\t\t- hw path\n", stdout);
}

/* Trunks or untrunks the adapter and says how it went. */
static int tvcli_trunk_switch(tvcli_id_t *id, int (*change)(int), const char *done, const char *failed)
{
    // A null adapter fails quietly, with no message and nothing sent to the library. Otherwise the
    // adapter's id is passed to change and also used in the printed line.
    if (!id->adapter)
        return TVA_STATUS_FAILED;
    int ad = id->adapter->id;
    int rc = change(ad);
    // done and failed are format strings that each hold one %d, which receives the adapter id. Any
    // status other than TVA_STATUS_OK picks the failed text, and rc goes back unchanged so the
    // caller sees the library's own code.
    printf(rc == TVA_STATUS_OK ? done : failed, ad);
    return rc;
}

int tvcli_trunk_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // argv and argc are unused because the adapter is already chosen in id. Enable and disable
    // differ only in the library call and the two messages handed to tvcli_trunk_switch.
    return tvcli_trunk_switch(id, tval_trunk_enable, "Trunking for adapter id %d enabled\n",
                              "Trunk enable for adapter id %d failed\n");
}

int tvcli_trunk_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // This follows the same path as enable, with tval_trunk_disable as the change callback.
    return tvcli_trunk_switch(id, tval_trunk_disable, "Trunking for adapter id %d Disabled\n",
                              "Trunk disable for adapter id %d failed\n");
}

/* The lines of one trunk link; ports without a link record show none. */
static void tvcli_print_trunk_link(const tva_trunk_attr_t *trunk, int port)
{
    // tval_trunk_link maps a port index to its link record in trunk. A null result prints dashes
    // on all five lines, so every port block has the same shape whether or not the port has a
    // link.
    const tva_trunk_link_attr_t *link = tval_trunk_link(trunk, port);
    if (!link) {
        printf("    Link state:     --\n");
        printf("    Flow CTL mode:  --\n");
        printf("    Remote wwn:     --\n");
        printf("    Speed:          --\n");
        printf("    Deskew value:   --\n");
        return;
    }
    printf("    Link state:     %s\n", tval_trunk_link_state_to_string(static_cast<int>(link->link_state)));
    printf("    Flow CTL mode:  %s\n", tval_trunk_link_fctl_to_string(static_cast<int>(link->fctl)));
    printf("    Remote wwn:     ");
    tvcli_print_pwwn(link->trunk_wwn);
    printf("\n");
    printf("    Speed:          %-3s\n", tval_port_speed_to_string(static_cast<int>(link->speed)));
    printf("    Deskew value:   ");
    // Deskew is printed only while the link is up. Any other state shows -- like the other missing
    // values.
    if (link->link_state == TVA_TRUNK_LINK_STATE_UP)
        printf("%u nsec\n", link->deskew);
    else
        printf("--\n");
}

int tvcli_trunk_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_adapter_t *adapter = id->adapter;
    if (!adapter)
        return TVA_STATUS_FAILED;
    tva_trunk_attr_t trunk;
    int rc = tval_trunk_query(adapter->id, &trunk);
    // On failure nothing has been printed yet, and the library's status is returned as it is.
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Trunk state:        %s\n", tval_trunk_state_to_string(static_cast<int>(trunk.state)));
    // A disabled trunk stops after the state line and still reports success. Ports are listed only
    // for the other trunk states.
    if (trunk.state == TVA_TRUNK_DISABLED)
        return TVA_STATUS_OK;
    // The trunk is shown as port 0 of its adapter; for example, adapter 2 prints 2/0.
    printf("Trunk Port id:      %d/0\n", adapter->id);
    printf("Trunk Speed:        %-3s\n", tval_port_speed_to_string(static_cast<int>(trunk.speed)));
    printf("Port address:       ");
    // Only an online trunk prints its fabric address, as six hex digits through
    // tval_pid_to_fcaddr. Other enabled states print --.
    if (trunk.state == TVA_TRUNK_ONLINE)
        printf("%06x\n", tval_pid_to_fcaddr(trunk.port_id));
    else
        printf("--\n");
    // Each physical port is reported through its first IOC. A port with no IOC, or whose
    // attributes can't be read, is skipped with no message, so fewer than port_count blocks may
    // appear.
    for (int pn = 0; pn < adapter->port_count; pn++) {
        tva_port_attr_t pa;
        tval_t *ioc = tval_port_get_first_ioc(tval_adapter_get_port(adapter, pn));
        if (!ioc || tval_port_get_attr(ioc, &pa) != TVA_STATUS_OK)
            continue;
        printf("Port id:            %d/%d\n", adapter->id, pn);
        // Link up and link down both mean the port is switched on, so both print Enabled. Every
        // other state prints its own name.
        if (pa.port_state == TVA_PORT_ST_LINKUP || pa.port_state == TVA_PORT_ST_LINKDOWN)
            printf("    Port state:     Enabled\n");
        else
            printf("    Port state:     %s\n", tval_port_get_state_name(static_cast<int>(pa.port_state)));
        tvcli_print_trunk_link(&trunk, pn);
    }
    return TVA_STATUS_OK;
}
