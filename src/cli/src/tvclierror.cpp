// Messages of the command-line result codes and the shared printers of
// WWNs, MACs and LUNs.
#include <cstdio>
#include <cstring>

#include "tvcli.h"

/* argv[i], or "" when the command line is shorter. */
static const char *tvcli_word(int argc, char **argv, int i)
{
    if (argv == nullptr || i >= argc || argv[i] == nullptr)
        return "";
    return argv[i];
}

// Prints the basic usage of the class in tvcli_class, or of the first table entry if no class was
// resolved, provided that class has a usage printer.
static void tvcli_class_usage(void)
{
    const tvcli_cmd_class_desc_t *c = &tvcli_class_desc[tvcli_class];
    if (c->usage != nullptr)
        c->usage(0);
}

// These are the codes for an id that matched nothing or a function the port lacks. When no adapter
// was found, they all give one message.
static bool tvcli_no_adapter_rule(int code)
{
    switch (code) {
    case E_CLI_INCORRECT_PORT_ID:
    case E_CLI_INCORRECT_ADAPTER_ID:
    case E_CLI_INCORRECT_PCIFN_ID:
    case E_CLI_NO_FC_INFO:
    case E_CLI_NO_ETH_INFO:
    case E_CLI_PORT0_ABSENT:
        return true;
    default:
        return false;
    }
}

// Words are read at fixed positions: w1 is the class, w2 the command, w3 the id and w4 the word
// after it. Words beyond argc print as empty strings.
void print_error_string(int code, int argc, char **argv)
{
    if (bNoAd && tvcli_no_adapter_rule(code)) {
        fprintf(stderr, "ERROR: No Telvarn adapter Found\n");
        return;
    }
    const char *w1 = tvcli_word(argc, argv, 1);
    const char *w2 = tvcli_word(argc, argv, 2);
    const char *w3 = tvcli_word(argc, argv, 3);
    const char *w4 = tvcli_word(argc, argv, 4);

    switch (code) {
    case E_CLI_TOO_FEW_ARGS:
        fprintf(stderr, "ERROR: Too few arguments/options provided for the command \"%s\"\n\n", w1);
        tvcli_class_usage();
        break;
    case E_CLI_CMD_NOT_SUPPORTED:
        fprintf(stderr, "ERROR: \"%s\" Command not supported\n\n", w2);
        break;
    case E_CLI_SYSTEM_BUSY:
        fprintf(stderr, "ERROR: System can not provide the required resources\n");
        break;
    case E_CLI_BAD_ARG:
        fprintf(stderr, "ERROR: Please check the argument \"%s\" for command \"%s\"\n", w3, w2);
        break;
    case E_CLI_OPEN_ADAPTER_FAILED:
        fprintf(stderr, "ERROR: Unable to open the adapter handle\n");
        break;
    case E_CLI_INCORRECT_ARG:
        fprintf(stderr, "ERROR: Incorrect argument count for command \"%s\"\n", w2);
        tvcli_class_usage();
        break;
    case E_CLI_INCORRECT_CMD:
        fprintf(stderr,
                "ERROR: command \"%s\" syntax is incorrect or one of the parameters is incorrect\n", w2);
        break;
    case E_CLI_BAD_WWN:
        fprintf(stderr, "ERROR: Incorrectly formatted WWN\n");
        break;
    case E_CLI_BAD_MAC:
        fprintf(stderr, "ERROR: Incorrectly formatted MAC\n");
        break;
    case E_CLI_BAD_LUN:
        fprintf(stderr, "ERROR: Incorrectly formatted LUN\n");
        break;
    case E_CLI_INCORRECT_PORT_ID:
        fprintf(stderr, "ERROR: port id \"%s\" in command is incorrect\n", w3);
        break;
    case E_CLI_INCORRECT_ADAPTER_ID:
        fprintf(stderr, "ERROR: adapter id \"%s\" in command is incorrect\n", w3);
        break;
    case E_CLI_INCORRECT_PCIFN_ID:
        fprintf(stderr, "ERROR: pcifn id \"%s\" in command is incorrect\n", w3);
        break;
    // These codes print nothing here.
    case E_CLI_HELP:
    case E_CLI_LIST_ERR:
        break;
    case E_CLI_INCORRECT_STRING:
        fprintf(stderr, "ERROR: Please check the string \"%s\"\n", w4);
        break;
    case E_CLI_NO_FC_INFO:
        fprintf(stderr, "ERROR: Could not find Storage functionality on the port (or adapter) \"%s\"\n", w3);
        break;
    case E_CLI_NO_ETH_INFO:
        fprintf(stderr, "ERROR: Could not find Ethernet functionality on the port (or adapter) \"%s\"\n", w3);
        break;
    case E_CLI_INVALID_INTERVAL:
        fprintf(stderr, "ERROR: Invalid interval value\n");
        break;
    case E_CLI_BAD_CARD_TYPE:
        fprintf(stderr, "ERROR: Card model is incorrect\n");
        break;
    case E_CLI_INCORRECT_CAPABILITY:
        fprintf(stderr, "ERROR: Card capabilities mask is");
        fprintf(stderr, " incorrect\n");
        break;
    case E_CLI_BAD_NPORTS:
        fprintf(stderr, "ERROR: Port count is incorrect\n");
        break;
    case E_CLI_INVALID_LUN:
        fprintf(stderr, "ERROR: LUN Number out of range\n");
        break;
    case E_CLI_PORT0_ABSENT:
        fprintf(stderr, "ERROR: Please load driver on first pci function of port 0 of the adapter.\n");
        break;
    case E_CLI_CLASS_NOT_SUPPORTED:
        fprintf(stderr, "ERROR: \"%s\" Command class not supported\n\n", w1);
        break;
    case E_CLI_INCORRECT_MAC_OPTION:
        fprintf(stderr, "ERROR: MAC option is not valid for HBA mode\n");
        break;
    default: /* 4016 and anything unknown */
        fprintf(stderr, "ERROR: %s\n", tval_status_to_string(TVA_STATUS_MAX_VAL));
        break;
    }
}

// Prints count dashes and a newline. count is clamped to 0..255, so a negative count prints only
// the newline.
void tvcli_print_header_line(int count)
{
    if (count < 0)
        count = 0;
    if (count > 255)
        count = 255;
    for (int i = 0; i < count; i++)
        putchar('-');
    putchar('\n');
}

// Returns TVA_STATUS_FAILED without calling reset when the id has no adapter handle. The done text
// is printed only when reset returns TVA_STATUS_OK.
int tvcli_stats_reset(tvcli_id_t *id, int (*reset)(tval_t *), const char *done)
{
    if (!id->tval)
        return TVA_STATUS_FAILED;
    int rc = reset(id->tval);
    if (rc == TVA_STATUS_OK)
        fputs(done, stdout);
    return rc;
}

// Bytes are printed in the order wwn_t holds them in memory. buf must hold 24 bytes: 23 characters
// plus the terminator.
char *tvcli_wwn2str(char *buf, wwn_t wwn)
{
    uint8_t b[8];
    memcpy(b, &wwn, sizeof(b));
    snprintf(buf, 24, "%02x:%02x:%02x:%02x:%02x:%02x:%02x:%02x", b[0], b[1], b[2], b[3], b[4], b[5],
             b[6], b[7]);
    return buf;
}

void tvcli_print_pwwn(wwn_t wwn)
{
    char buf[24];
    printf("%s", tvcli_wwn2str(buf, wwn));
}

void tvcli_print_mac(mac_t mac)
{
    const uint8_t *m = mac.mac;
    printf("%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Uses the same memory-order bytes as tvcli_wwn2str, shown as four dash-joined groups of two
// bytes. The full text needs 20 bytes, and a smaller len truncates it.
void tvcli_convert_lun_to_string(uint64_t lun, char *buf, size_t len)
{
    if (buf == nullptr || len == 0)
        return;
    uint8_t b[8];
    memcpy(b, &lun, sizeof(b));
    snprintf(buf, len, "%02x%02x-%02x%02x-%02x%02x-%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5], b[6],
             b[7]);
}

void tvcli_print_lun(uint64_t lun)
{
    char buf[20];
    tvcli_convert_lun_to_string(lun, buf, sizeof(buf));
    printf("%s", buf);
}

// Prints exactly n characters, with each byte outside printable ASCII shown as a space so
// fixed-width fields keep their width.
void tvcli_print_field(const uint8_t *text, size_t n)
{
    for (size_t i = 0; i < n; i++)
        putchar(text[i] >= 0x20 && text[i] < 0x7f ? text[i] : ' ');
}

// A negative size prints "-----" and a size below 1 MiB prints as a plain byte count. Larger sizes
// get two decimals: 1572864 prints "1.50MB" and 3758096384 prints "3.50GB".
void tvcli_format_sizef(char *buf, size_t len, long long size)
{
    if (buf == nullptr || len == 0)
        return;
    const long long mib = 1LL << 20, gib = 1LL << 30, tib = 1LL << 40;
    if (size < 0)
        snprintf(buf, len, "-----");
    else if (size < mib)
        snprintf(buf, len, "%llu", static_cast<unsigned long long>(size));
    else if (size >= tib)
        snprintf(buf, len, "%4.2fTB", static_cast<double>(static_cast<float>(size / tib)));
    else if (size < gib)
        snprintf(buf, len, "%4.2fMB", static_cast<double>(static_cast<float>(size) / 1048576.0f));
    else
        snprintf(buf, len, "%4.2fGB", static_cast<double>(static_cast<float>(size) / 1073741824.0f));
}

void tvcli_print_sizef(long long size)
{
    char buf[32];
    tvcli_format_sizef(buf, sizeof(buf), size);
    fputs(buf, stdout);
}

// Reads up to eight two-digit hex bytes with no separators between them. Parsing stops at the
// first character that doesn't fit, and the unparsed bytes stay zero. The bytes are stored in
// memory order.
void tvcli_convert_string_to_lun(const char *text, size_t len, uint64_t *lun)
{
    (void)len;
    if (text == nullptr || lun == nullptr)
        return;
    unsigned int f[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    sscanf(text, "%02x%02x%02x%02x%02x%02x%02x%02x", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
           &f[7]);
    uint8_t b[8];
    for (int i = 0; i < 8; i++)
        b[i] = static_cast<uint8_t>(f[i]);
    memcpy(lun, b, sizeof(b));
}

void tvcli_usage_port_ids(void)
{
    fputs("\n\tport id could be any of:\n", stdout);
    fputs("\t\t<adapter_id/port_id>\n", stdout);
    fputs("\t\t<port-pwwn>\n", stdout);
    fputs("\t\t<port-name>\n", stdout);
    fputs("\t\t<port-hwpath>\n", stdout);
}

// A nonzero names adds the pwwn, name and hwpath forms. A nonzero example adds a sample three-part
// id.
void tvcli_usage_pcifn_ids(int names, int example)
{
    fputs("\n\tpcifn id could be any of:\n", stdout);
    fputs("\t\t<adapter_id/port_id>\n", stdout);
    fputs("\t\t<adapter_id/port_id/pcifn_id>\n", stdout);
    if (example)
        fputs("\t\t\te.g.1/0/2\n", stdout);
    if (names) {
        fputs("\t\t<port-pwwn>\n", stdout);
        fputs("\t\t<port-name>\n", stdout);
        fputs("\t\t<port-hwpath>\n", stdout);
    }
}
