// tvcli auth commands.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "tval_auth.h"
#include "tval_port.h"
#include "tvcli.h"

// Implements the auth subcommands of tvcli, each acting on the single PCI function resolved into
// id->tval and returning a driver or CLI status. Each setter checks its argument at argv[4] before
// calling the library: the algorithm word maps to a code, the encrypt string becomes at most
// TVA_AUTH_SECRET_MAX 32-bit numbers, and the secret is copied into a bounded buffer. Show joins
// the port attributes and the auth attributes into one table row. Stats prints the overall counts
// and then the receive and transmit protocol counters, and statsclr goes through the shared
// tvcli_stats_reset helper.
void tvcli_auth_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli auth [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Authentication commands using this option\n", stdout);
    fputs("Example: tvcli auth --show <pcifn>\n", stdout);
    fputs("Available commands are:\n\n", stdout);
    fputs("\t--algo <pcifn> <md5|sha1|ms|sm>\n", stdout);
    fputs("\t\tsets the authentication algorithm\n\n", stdout);
    fputs("\t--policy <pcifn> <on|off>\n", stdout);
    fputs("\t\tturns the authentication on or off\n\n", stdout);
    fputs("\t--secret <pcifn> <secret string>\n", stdout);
    fputs("\t\tsets the shared secret\n", stdout);
    fputs("\t\tsecret string should be 8-40 alphanumeric characters\n\n", stdout);
    fputs("\t--show <pcifn>\n", stdout);
    fputs("\t\tprints the attributes\n\n", stdout);
    fputs("\t--stats <pcifn>\n", stdout);
    fputs("\t\tdisplays the authentication stats\n\n", stdout);
    fputs("\t--statsclr <pcifn>\n", stdout);
    fputs("\t\tClear the auth statistics\n\n", stdout);
    tvcli_usage_pcifn_ids(1, 1);
}

static const char auth_applied[] = "Setting will be applied after port --disable and port --enable\n";

int tvcli_auth_setalgo(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The table order must follow the algorithm codes, because a match at index i yields
    // TVA_AUTH_ALGO_MD5 + i. For example, "SM" matches case-insensitively at index 3. A missing or
    // unmatched word leaves algo at 0 and rejects the command.
    static const char *const names[] = {"md5", "sha1", "ms", "sm"};
    uint32_t algo = 0;
    for (uint32_t i = 0; argc > 4 && i < sizeof(names) / sizeof(names[0]); i++)
        if (strcasecmp(argv[4], names[i]) == 0)
            algo = TVA_AUTH_ALGO_MD5 + i;
    if (algo == 0)
        return E_CLI_INCORRECT_CMD;
    int rc = tval_auth_set_algo(ioc, algo);
    if (rc == TVA_STATUS_OK)
        printf("Authentication algorithm set\n");
    return rc;
}

/* A piece's number is its trailing run of digits (after a final newline);
 * a piece without one is 0. */
static int tvcli_auth_piece_value(const char *piece, uint32_t *out)
{
    // Example: "key12\n" drops the newline, the backward scan stops before "12", and the piece
    // yields 12. "abc" has no digits and yields 0, which is still accepted.
    size_t end = strlen(piece);
    if (end > 0 && piece[end - 1] == '\n')
        end--;
    size_t start = end;
    while (start > 0 && isdigit(static_cast<unsigned char>(piece[start - 1])))
        start--;
    if (start == end) {
        *out = 0;
        return 1;
    }
    /* zeros in front do not count; more than ten digits left cannot fit */
    while (start < end - 1 && piece[start] == '0')
        start++;
    char digits[11];
    if (end - start >= sizeof(digits))
        return 0;
    memcpy(digits, piece + start, end - start);
    digits[end - start] = '\0';
    return tvcli_get_u32(digits, TVCLI_NUM_DEC, 0, UINT32_MAX, out);
}

int tvcli_auth_setencryptstring(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    if (argc <= 4)
        return E_CLI_INCORRECT_CMD;
    // The argument is copied because strtok_r writes NULs into the string it splits, which leaves
    // argv untouched.
    char *copy = strdup(argv[4]);
    if (!copy)
        return E_CLI_SYSTEM_BUSY;
    /* The driver takes TVA_AUTH_SECRET_MAX numbers of 32 bits: anything more
     * would be cut off or cut down to another secret. */
    uint32_t numbers[TVA_AUTH_SECRET_MAX];
    int count = 0, rc = TVA_STATUS_OK;
    char *save = nullptr;
    // Pieces are split on commas, and strtok_r skips empty ones, so "1,,x2" yields 1 and 2. A
    // piece past the TVA_AUTH_SECRET_MAX limit, or one with a bad number, rejects the whole
    // command.
    for (char *piece = strtok_r(copy, ",", &save); piece; piece = strtok_r(nullptr, ",", &save)) {
        if (count == TVA_AUTH_SECRET_MAX || !tvcli_auth_piece_value(piece, &numbers[count])) {
            rc = E_CLI_INCORRECT_CMD;
            break;
        }
        count++;
    }
    free(copy);
    // The numbers are sent only when every piece parsed. An empty argument has no pieces and sends
    // a count of 0.
    return rc != TVA_STATUS_OK ? rc : tval_auth_set_encryptstring(ioc, numbers, count);
}

int tvcli_auth_setpolicy(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    uint32_t on;
    if (argc > 4 && strcasecmp(argv[4], "on") == 0)
        on = 1;
    else if (argc > 4 && strcasecmp(argv[4], "off") == 0)
        on = 0;
    else
        return E_CLI_INCORRECT_CMD;
    tva_auth_attr_t attr;
    // If the current attributes cannot be read, the repeat check is skipped and the policy is set
    // anyway.
    if (tval_auth_get_attr(ioc, &attr) == TVA_STATUS_OK) {
        if (on && attr.status != TVA_AUTH_STATUS_NONE)
            return TVA_STATUS_AUTH_ENABLED;
        if (!on && attr.status == TVA_AUTH_STATUS_NONE)
            return TVA_STATUS_AUTH_DISABLED;
    }
    int rc = tval_auth_set_policy(ioc, on);
    if (rc == TVA_STATUS_OK) {
        printf(on ? "Authentication turned on\n" : "Authentication turned off\n");
        fputs(auth_applied, stdout);
    }
    return rc;
}

int tvcli_auth_setsecretstring(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    if (argc <= 4)
        return E_CLI_INCORRECT_CMD;
    // strnlen stops at 41, so any overlong argument measures above 40 and is rejected. The copy
    // into secret[41] always has room for the terminator.
    size_t len = strnlen(argv[4], 41);
    if (len < 8 || len > 40)
        return E_CLI_INCORRECT_CMD;
    for (size_t i = 1; i < len; i++)
        if (!isalnum(static_cast<unsigned char>(argv[4][i])))
            return E_CLI_INCORRECT_CMD;
    char secret[41];
    memcpy(secret, argv[4], len);
    secret[len] = '\0';
    int rc = tval_auth_set_secretstring(ioc, secret);
    if (rc == TVA_STATUS_OK)
        printf("Successfully set the auth secret\n");
    return rc;
}

int tvcli_auth_show(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_port_attr_t pa;
    int rc = tval_port_get_attr(ioc, &pa);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_auth_attr_t attr;
    rc = tval_auth_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    tvcli_print_header_line(74);
    printf("Port\tPort Status   Hash Type\t Group Type  Auth Status\n");
    tvcli_print_header_line(74);
    printf("%d/%d/%d\t", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
    // Loopback takes precedence over an auth failure, and the port state is shown only when
    // neither applies.
    const char *state = pa.loopback ? "Loopback"
                        : pa.authfail ? "auth failure"
                                      : tval_port_states_to_string(static_cast<int>(pa.port_state));
    printf("%-12s  ", state);
    const bool active = attr.status != TVA_AUTH_STATUS_NONE;
    // An algorithm or group code outside its known range prints nothing for that column. When auth
    // is off, 23 spaces keep the status column aligned.
    if (active) {
        if (attr.algo >= TVA_AUTH_ALGO_MD5 && attr.algo <= TVA_AUTH_ALGO_SM)
            printf("%s\t ", tval_auth_algo_to_string(static_cast<int>(attr.algo)));
        if (attr.dh_grp <= TVA_AUTH_GROUP_ALL)
            printf("%-12s", tval_auth_group_to_string(static_cast<int>(attr.dh_grp)));
    } else {
        printf("%23s", "");
    }
    printf("%-s", tval_auth_status_to_string(static_cast<int>(attr.status)));
    // The reject code and its explanation are added only while auth is active and the code lies
    // between 1 and 254.
    if (active && attr.rjt_code >= 1 && attr.rjt_code <= 254) {
        printf("(%s-", tval_auth_rej_code_to_string(static_cast<int>(attr.rjt_code)));
        printf("%s)", tval_auth_rej_code_exp_to_string(static_cast<int>(attr.rjt_code_exp)));
    }
    printf("\n");
    tvcli_print_header_line(74);
    return TVA_STATUS_OK;
}

static void tvcli_auth_print_proto(const tva_auth_proto_stats_t *s)
{
    printf("auth_rjts:\t\t%d\n", s->auth_rjts);
    printf("auth_negs:\t\t%d\n", s->auth_negs);
    printf("auth_dones:\t\t%d\n", s->auth_dones);
    printf("dhchap_challenges:\t%d\n", s->dhchap_challenges);
    printf("dhchap_replies:\t\t%d\n", s->dhchap_replies);
    printf("dhchap_successes:\t%d\n", s->dhchap_successes);
}

int tvcli_auth_stats(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    const tval_stats_t *desc = nullptr;
    tva_auth_stats_t stats;
    int rc = tval_auth_get_stats(ioc, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("successes:\t\t%d\n", stats.auth_successes);
    printf("failures:\t\t%d\n", stats.auth_failures);
    printf("\nauth_rx_stats:\n");
    tvcli_auth_print_proto(&stats.auth_rx_stats);
    printf("\nauth_tx_stats:\n");
    tvcli_auth_print_proto(&stats.auth_tx_stats);
    return rc;
}

int tvcli_auth_statsclr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Resets through the shared helper, which prints the given message.
    return tvcli_stats_reset(id, tval_auth_reset_stats, "Successfully reset the auth level stats\n");
}
