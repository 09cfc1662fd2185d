// tvcli mfg commands: burn the manufacturing block.
#include <cstdio>
#include <cstring>

#include "tval_flash.h"
#include "tval_mfg.h"
#include "tval_model.h"

#include "tvcli.h"

// Prints nothing unless extended is set, so the manufacturing command shows up only in the
// extended help.
void tvcli_mfg_usage(int extended)
{
    if (!extended)
        return;
    fputs("\nUsage: tvcli mfg [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--update <ad_id> <sn> <part#> <card_type> <nports> <mode> <pwwn> [<mac#>] --cap [capability] --ablk <asic_block> \n", stdout);
    fputs("\t\tBurns the serial number, part number, pwwn, card type and mac number\n", stdout);
    fputs("\t\tmac# has to be in the format aa:bb:cc:dd:aa:bb\n\n", stdout);
    fputs("\t\tcapability can be one or more of the following:\n", stdout);
    fputs("\t\t[In comma separated format] HBA,CNA,NIC,FC16G,SRIOV,MEZZ\n\n", stdout);
    fputs("\t\tmode should be HBA,CNA or NIC\n\n", stdout);
}

// Longest card type word that is accepted and burnt as text; the buffer below adds one byte for
// the terminator.
#define TVCLI_MFG_CARD_TYPE_TEXT 16

/* Words of mfg --update. */
enum {
    // Index of the serial number in argv. It follows the program, command, option and adapter id
    // words that the usage line shows before it, and the later members count up from here.
    MFG_SERIAL = 4,
    MFG_PARTNUM,
    MFG_CARD_TYPE,
    MFG_NPORTS,
    MFG_MODE,
    MFG_PWWN,
    // First word after the WWN: a MAC when it holds a ':', otherwise the start of the --cap/--ablk
    // pairs.
    MFG_OPTIONAL,
};

/* A comma-separated capability list: the mask, or 0 when a word is unknown. */
static uint32_t tvcli_mfg_caps(const char *list)
{
    // Each capability is accepted only in all upper or all lower case, so "Hba" counts as unknown.
    static const struct {
        const char *upper, *lower;
        uint32_t bit;
    } caps[] = {
        {"HBA", "hba", TVAL_CAP_HBA},       {"CNA", "cna", TVAL_CAP_CNA},
        {"NIC", "nic", TVAL_CAP_NIC},       {"FC16G", "fc16g", TVAL_CAP_FC16G},
        {"SRIOV", "sriov", TVAL_CAP_SRIOV}, {"MEZZ", "mezz", TVAL_CAP_MEZZ},
    };
    uint32_t mask = 0;
    // Reads one word at a time: p is moved onto the comma and the loop's p++ steps past it.
    // Worked: "HBA,sriov" gives TVAL_CAP_HBA | TVAL_CAP_SRIOV, while "HBA,,NIC" or a trailing
    // comma yields an empty word and so 0.
    for (const char *p = list;; p++) {
        const char *comma = strchr(p, ',');
        // Comparing lengths first makes "HB" or "HBAX" miss, so only an exact word matches.
        size_t len = comma ? (size_t)(comma - p) : strlen(p);
        uint32_t bit = 0;
        for (const auto &c : caps)
            if ((strlen(c.upper) == len && strncmp(p, c.upper, len) == 0) ||
                (strlen(c.lower) == len && strncmp(p, c.lower, len) == 0))
                bit = c.bit;
        // One unknown word rejects the whole list.
        if (!bit)
            return 0;
        mask |= bit;
        if (!comma)
            return mask;
        p = comma;
    }
}

int tvcli_mfg_update(char **argv, int argc, tvcli_id_t *id)
{
    const char *serial = argv[MFG_SERIAL];
    // strnlen reads at most one byte past the limit, which is enough to tell that a serial is too
    // long.
    if (strnlen(serial, TVAL_MFG_SERIAL_MAX + 1) > TVAL_MFG_SERIAL_MAX)
        return E_CLI_INCORRECT_CMD;

    const char *ct_word = argv[MFG_CARD_TYPE];
    uint32_t card_type = 0;
    // The card type must be a decimal number from 1 to UINT32_MAX of at most 16 characters; both
    // its value and its text go to the burn.
    if (strnlen(ct_word, TVCLI_MFG_CARD_TYPE_TEXT + 1) > TVCLI_MFG_CARD_TYPE_TEXT ||
        !tvcli_get_u32(ct_word, TVCLI_NUM_DEC, 1, UINT32_MAX, &card_type))
        return E_CLI_BAD_CARD_TYPE;
    char card_type_text[TVCLI_MFG_CARD_TYPE_TEXT + 1];
    snprintf(card_type_text, sizeof(card_type_text), "%s", ct_word);

    /* One byte holds the port count. */
    uint32_t nports = 0;
    if (!tvcli_get_u32(argv[MFG_NPORTS], TVCLI_NUM_DEC, 1, TVAL_MFG_NPORTS_MAX, &nports))
        return E_CLI_BAD_NPORTS;

    const char *mode = argv[MFG_MODE];
    // Only CNA or NIC, in either case, select those modes; any other word, a misspelt one
    // included, is passed as "hba".
    if (strcmp(mode, "CNA") == 0 || strcmp(mode, "cna") == 0)
        mode = "cna";
    else if (strcmp(mode, "NIC") == 0 || strcmp(mode, "nic") == 0)
        mode = "nic";
    else
        mode = "hba";

    wwn_t pwwn = 0;
    if (!tvcli_get_port_wwn(argv[MFG_PWWN], &pwwn))
        return E_CLI_BAD_WWN;

    // The model found for the card type decides the MAC rule; a card type with no model leaves the
    // MAC optional.
    const tval_model_t *model = tval_model_by_card_type(card_type);
    const bool mac_refused = model && model->mfg == TVAL_MODEL_MFG_NO_MAC;
    const bool mac_required = model && model->mfg == TVAL_MODEL_MFG_MAC;
    mac_t mac = {};
    bool have_mac = false;
    uint32_t caps = 0;
    const char *ablk = nullptr;
    int opt = MFG_OPTIONAL;
    // A word holding ':' is taken as the MAC; when argc equals MFG_OPTIONAL, nothing follows the
    // WWN.
    if (argc > MFG_OPTIONAL && strchr(argv[MFG_OPTIONAL], ':')) {
        if (mac_refused)
            return E_CLI_INCORRECT_MAC_OPTION;
        if (!tvcli_get_mac_number(argv[MFG_OPTIONAL], &mac))
            return E_CLI_BAD_MAC;
        have_mac = true;
        opt++;
    } else if (mac_required) {
        /* Also with no word after the WWN: such a card is never burnt
         * without its MAC. */
        return E_CLI_BAD_MAC;
    }

    bool have_cap = false;
    // Options come as flag and value pairs; a flag with no value, an unknown flag or a repeated
    // flag fails the command.
    for (int i = opt; i < argc; i += 2) {
        bool is_cap = strcmp(argv[i], "--cap") == 0, is_ablk = strcmp(argv[i], "--ablk") == 0;
        if ((!is_cap && !is_ablk) || i + 1 >= argc || (is_cap && have_cap) || (is_ablk && ablk))
            return E_CLI_INCORRECT_ARG;
        if (is_ablk) {
            ablk = argv[i + 1];
            continue;
        }
        have_cap = true;
        caps = tvcli_mfg_caps(argv[i + 1]);
        if (!caps)
            return E_CLI_INCORRECT_CAPABILITY;
        // A MAC may be burnt only together with a CNA or NIC capability in the parsed list.
        if (have_mac && !(caps & (TVAL_CAP_CNA | TVAL_CAP_NIC)))
            return E_CLI_INCORRECT_MAC_OPTION;
    }

    // The burn goes through the adapter's first function, which is closed after the call whatever
    // the result.
    tval_t *ioc = tval_adapter_get_first_ioc(id->adapter);
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_mfg_update(ioc, serial, argv[MFG_PARTNUM], pwwn, have_mac ? &mac : nullptr, card_type, nports,
                             card_type_text, caps, mode, ablk, 0);
    if (rc == TVA_STATUS_OK)
        printf("Successfully updated the mfg block\nA host reboot is needed for the changes to be effective\n\n");
    tval_ioc_close(ioc);
    return rc;
}
