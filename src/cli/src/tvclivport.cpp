// tvcli vport commands.
#include <cstdio>
#include <cstring>

#include "tval_vport.h"
#include "tvcli.h"

// Prints the vport help to stdout; the extended flag is ignored, so callers get the same text
// either way, closed by what tvcli_usage_pcifn_ids(1, 0) prints.
void tvcli_vport_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli vport [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct VPORT specific commands using this option\n", stdout);
    fputs("Example: tvcli vport --delete <pcifn> <vpwwn> \n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--create <pcifn> <vpwwn> ", stdout);
    fputs("[-n <vnwwn>] [-s <sname>]\n", stdout);
    fputs("\t\tCreates additional vports\n\n", stdout);
    fputs("\t--delete <pcifn> <vpwwn>\n", stdout);
    fputs("\t\tDeletes vport\n\n", stdout);
    fputs("\t--query <pcifn> <vpwwn>\n", stdout);
    fputs("\t\tQueries vport status\n\n", stdout);
    fputs("\t--stats <pcifn> <vpwwn>\n", stdout);
    fputs("\t\tPrint vport statistics\n\n", stdout);
    fputs("\t--statsclr <pcifn> <vpwwn>\n", stdout);
    fputs("\t\t resets vport statistics\n\n", stdout);
    tvcli_usage_pcifn_ids(1, 0);
    fputs("\n", stdout);
}

// Expects id->tval to be set and the new port's WWN in argv[4]; argv[4] is read without checking
// argc, so the caller must pass at least five words.
int tvcli_vport_create_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_lport_cfg_t cfg;
    memset(&cfg, 0, sizeof(cfg));
    if (!tvcli_get_port_wwn(argv[4], &cfg.pwwn))
        return E_CLI_BAD_WWN;
    bool seen_n = false, seen_s = false;
    // Options follow in flag/value pairs from argv[5]: "-n <wwn> -s name" gives i = 5 then i = 7.
    // Any other flag, a flag with no value, or a repeated flag fails before anything is created.
    for (int i = 5; i < argc; i += 2) {
        bool is_n = strcmp(argv[i], "-n") == 0;
        if ((!is_n && strcmp(argv[i], "-s") != 0) || i + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        // seen binds to the marker of whichever flag this is, so one test rejects a second -n or a
        // second -s.
        bool &seen = is_n ? seen_n : seen_s;
        if (seen)
            return E_CLI_INCORRECT_ARG;
        seen = true;
        const char *value = argv[i + 1];
        if (is_n) {
            if (!tvcli_get_port_wwn(value, &cfg.nwwn))
                return E_CLI_BAD_WWN;
            continue;
        }
        /* The name needs its terminator, and /etc/tva.conf must give it
         * back as it was: no separators, quotes, control characters, nor
         * the word that marks an adapter line. */
        if (!tvcli_verify_conf_text(value, sizeof(cfg.sym_name) - 1))
            return E_CLI_INCORRECT_ARG;
        // The check above already limited the value to one less than the array, so this copy never
        // truncates and always leaves a terminator.
        snprintf(cfg.sym_name, sizeof(cfg.sym_name), "%s", value);
    }
    // Every vport made here takes TVA_LPORT_ROLE_FCP_IM, since no option sets another; an absent
    // -n leaves the node WWN zero from the memset.
    cfg.roles = TVA_LPORT_ROLE_FCP_IM;
    int rc = tval_vport_create(ioc, 0, &cfg);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Vport addition successful\n");
    return TVA_STATUS_OK;
}

/* The function and the virtual port's WWN every command but create names. */
static int vport_target(char **argv, tvcli_id_t *id, wwn_t *vpwwn)
{
    // The function is checked before the WWN, so a missing function reports TVA_STATUS_FAILED even
    // when argv[4] is also malformed.
    if (!id->tval)
        return TVA_STATUS_FAILED;
    if (!tvcli_get_port_wwn(argv[4], vpwwn))
        return E_CLI_BAD_WWN;
    return TVA_STATUS_OK;
}

int tvcli_vport_delete_hdlr(char **argv, int, tvcli_id_t *id)
{
    wwn_t vpwwn;
    int rc = vport_target(argv, id, &vpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_vport_attr_t attr;
    // The attributes serve twice: they reveal a pre-boot port, and they supply the node WWN that
    // tval_vport_delete takes next to the port WWN.
    if ((rc = tval_vport_get_attr(id->tval, 0, vpwwn, &attr)) != TVA_STATUS_OK)
        return rc;
    /* The boot code recreates such a port at every start: deleting it
     * here would not last. */
    if (attr.port_attr.port_cfg.preboot_vp) {
        printf("A delete of a vport created via the Pre-Boot configuration is not allowed\n");
        return TVA_STATUS_CMD_NOTSUPP;
    }
    rc = tval_vport_delete(id->tval, 0, vpwwn, attr.port_attr.port_cfg.nwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Vport deletion successful\n");
    return TVA_STATUS_OK;
}

// Only the single values 1, 2 and 4 have names; 0 or a combination such as 3 prints an empty Role
// field.
static const char *vport_role_name(uint32_t roles)
{
    switch (roles) {
    case 1:
        return "FCP initiator";
    case 2:
        return "FCP target";
    case 4:
        return "IP over FC";
    default:
        return "";
    }
}

int tvcli_vport_query_hdlr(char **argv, int, tvcli_id_t *id)
{
    wwn_t vpwwn;
    int rc = vport_target(argv, id, &vpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_vport_attr_t attr;
    if ((rc = tval_vport_get_attr(id->tval, 0, vpwwn, &attr)) != TVA_STATUS_OK)
        return rc;
    const tva_lport_cfg_t &cfg = attr.port_attr.port_cfg;
    printf("Port wwn:\t");
    tvcli_print_pwwn(cfg.pwwn);
    printf("\nNode wwn:\t");
    tvcli_print_pwwn(cfg.nwwn);
    printf("\nFC Addr:\t");
    // A zero pid prints as -- in place of a six-digit hexadecimal address.
    if (attr.port_attr.pid)
        printf("%06x\n", tval_pid_to_fcaddr(attr.port_attr.pid));
    else
        printf("--\n");
    printf("State:\t\t%s\n", tval_vport_get_state_name(static_cast<int>(attr.vport_state)));
    printf("Role:\t\t%s", vport_role_name(cfg.roles));
    // The precision bounds the print to the array, so a name that fills it with no terminator is
    // printed without reading past it.
    printf("\nSymbolic-Name:\t%.*s\n", static_cast<int>(strnlen(cfg.sym_name, sizeof(cfg.sym_name))),
           cfg.sym_name);
    if (cfg.preboot_vp)
        printf("\nThis VP was created from pre-boot configuration\n\n");
    return TVA_STATUS_OK;
}

int tvcli_vport_stats_hdlr(char **argv, int, tvcli_id_t *id)
{
    wwn_t vpwwn;
    int rc = vport_target(argv, id, &vpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    // tval_vport_get_stats sets desc alongside the counters, and tval_print_stats needs both to
    // print them.
    const tval_stats_t *desc = nullptr;
    tva_vport_stats_t stats;
    rc = tval_vport_get_stats(id->tval, 0, vpwwn, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nVport Statistics\n");
    tval_print_stats(desc, &stats, 0, nullptr);
    return TVA_STATUS_OK;
}

int tvcli_vport_statsclr_hdlr(char **argv, int, tvcli_id_t *id)
{
    wwn_t vpwwn;
    int rc = vport_target(argv, id, &vpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_vport_reset_stats(id->tval, 0, vpwwn);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Successfully reset the vport level stats\n");
    return TVA_STATUS_OK;
}
