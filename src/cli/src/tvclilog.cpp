// tvcli log commands: the log level of the driver and firmware modules.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "tval_debug.h"
#include "tvcli.h"

// Unlike the other usage functions in these files, this text prints whatever extended is.
void tvcli_log_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli log [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct LOG specific commands using this option\n", stdout);
    fputs("Example: tvcli log --level <pcifn> <Critical|Error|Warning|Info>\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--level <pcifn> [<Critical|Error|Warning|Info>] [-m <fw|hal|fcs|drv|aen|all>]\n", stdout);
    fputs("\t\t sets the log level of the selected module\n", stdout);
    fputs("\t\t if level not given gets the current level\n", stdout);
    fputs("\t\t -m option is not supported by Eth pcifns\n", stdout);
    tvcli_usage_pcifn_ids(1, 1);
}

// Pairs a command-line word with its library constant, so that log_word can map user input to a
// value.
typedef struct tvcli_log_word_s {
    const char *word;
    int value;
} tvcli_log_word_t;

// Level words, matched without regard to case. Each value must be nonzero, since log_word returns
// 0 for "no match".
static const tvcli_log_word_t log_levels[] = {
    {"critical", TVA_LOG_CRITICAL},
    {"error", TVA_LOG_ERROR},
    {"warning", TVA_LOG_WARNING},
    {"info", TVA_LOG_INFO},
};

// Module words accepted after -m. "all" selects every module in one call.
static const tvcli_log_word_t log_modules[] = {
    {"fw", TVA_LOG_FW_ID},   {"hal", TVA_LOG_HAL_ID}, {"fcs", TVA_LOG_FCS_ID},
    {"drv", TVA_LOG_DRV_ALL}, {"aen", TVA_LOG_AEN_ID}, {"all", TVA_LOG_MODULE_ID_ALL},
};

/* The listing of all modules, in this order. */
static const tvcli_log_word_t module_names[] = {
    {"FW", TVA_LOG_FW_ID},   {"HAL", TVA_LOG_HAL_ID}, {"FCS", TVA_LOG_FCS_ID},
    {"DRV", TVA_LOG_DRV_ALL}, {"AEN", TVA_LOG_AEN_ID},
};

/* The value of word in the table (any case), or 0. */
static int log_word(const tvcli_log_word_t *tbl, size_t n, const char *word)
{
    // Linear scan in which the first matching entry wins.
    for (size_t i = 0; i < n; i++)
        if (strcasecmp(word, tbl[i].word) == 0)
            return tbl[i].value;
    // A 0 result means no match, so a table entry whose value is 0 could not be told apart from a
    // miss.
    return 0;
}

int tvcli_log_level(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    // An Eth (LL) function refuses -m and always ends up with its own module id.
    bool eth = ioc->ioc_type == TVA_IOC_TYPE_LL;
    int level = 0;
    int module = TVA_LOG_MODULE_ID_ALL;
    // Words from argv[4] on are parsed in any order: at most one level word, plus -m followed by a
    // module word. For example, "error -m fw" sets level error for FW. A second level word gives
    // E_CLI_INCORRECT_ARG, and any unknown word gives E_CLI_INCORRECT_CMD.
    for (int w = 4; w < argc; w++) {
        int lv = log_word(log_levels, sizeof(log_levels) / sizeof(log_levels[0]), argv[w]);
        if (lv) {
            if (level)
                return E_CLI_INCORRECT_ARG;
            level = lv;
        } else if (strcmp(argv[w], "-m") == 0) {
            if (eth) {
                printf("Eth pcifn does not allow configuring module logs \n");
                return E_CLI_INCORRECT_CMD;
            }
            // -m as the last word has no module after it and is rejected.
            if (w + 1 >= argc)
                return E_CLI_INCORRECT_CMD;
            // The pre-increment consumes the module word, so the loop does not parse it again as a
            // level.
            module = log_word(log_modules, sizeof(log_modules) / sizeof(log_modules[0]), argv[++w]);
            if (!module)
                return E_CLI_INCORRECT_CMD;
        } else {
            return E_CLI_INCORRECT_CMD;
        }
    }
    // This is applied after parsing, so an Eth function always uses TVA_LOG_ETH_ID in place of the
    // default of all modules.
    if (eth)
        module = TVA_LOG_ETH_ID;

    int rc;
    // When a level was given, it is only set, never read back. The default module is all.
    if (level) {
        rc = tval_log_set_level(ioc, level, module);
        if (rc == TVA_STATUS_OK)
            printf("Log level set to %s\n", tval_log_severity_to_string(level));
        return rc;
    }
    int cur;
    // A single module, including the Eth id, is queried directly. Only the default "all" falls
    // through to the per-module listing.
    if (module != TVA_LOG_MODULE_ID_ALL) {
        rc = tval_log_get_level(ioc, &cur, module);
        if (rc == TVA_STATUS_OK)
            printf("Log level is %s\n", tval_log_severity_to_string(cur));
        return rc;
    }
    rc = TVA_STATUS_OK;
    // Each module in module_names is read in turn. A module that fails is left out of the output,
    // and only the last module's status is returned. For example, if FW fails but AEN succeeds,
    // the result is OK.
    for (const tvcli_log_word_t &m : module_names) {
        rc = tval_log_get_level(ioc, &cur, m.value);
        if (rc == TVA_STATUS_OK)
            printf("%s log level is %s\n", m.word, tval_log_severity_to_string(cur));
    }
    return rc;
}
