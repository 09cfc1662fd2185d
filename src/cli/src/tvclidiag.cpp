// tvcli diag commands: self tests of a port or adapter, temperatures, the
// SFP transceiver, LEDs, beacons and the diagnostic port.
#include <cstdio>
#include <cstring>

#include "tval_diag.h"
#include "tval_port.h"
#include "tvcli.h"

// Prints the diag help text to stdout; a nonzero extended adds the --ledtest entry, which is
// otherwise left out, and the lists of port and PCI function ids come last.
void tvcli_diag_usage(int extended)
{
    fputs("\nUsage: tvcli diag [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct diagnostic commands using this option\n", stdout);
    fputs("Example: tvcli diag --sfpshow <port_id>\n\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--beacon <port_id> <on | off> [<duration>]\n", stdout);
    fputs("\t\tduration = 0 means infinite beaconing\n", stdout);
    fputs("\t\tdefault duration is 0\n", stdout);
    fputs("\t\tblinks the local port for <duration> seconds\n\n", stdout);
    fputs("\t--dportdisable <port_id>\n", stdout);
    fputs("\t\tDisable D-port mode on the port.\n\n", stdout);
    fputs("\t--dportenable <port_id>\n", stdout);
    fputs("\t\tEnable D-port mode on the port.\n\t\tDisable the port before executing this command.\n\n", stdout);
    fputs("\t--ethloopback <port_id> [-t <loopback-type>] \n", stdout);
    fputs("\t\t\t[-c <frame_count>] [-p <pattern>]\n", stdout);
    fputs("\t\tRun port loopback test using the LL data path. Disable\n", stdout);
    fputs("\t\tthe port before executing the command.\n", stdout);
    fputs("\t\t\tloopback type = {serdes | ext}\n", stdout);
    fputs("\t\t\tframe_count range: 1 to 131072, default value is 65536\n", stdout);
    fputs("\t\t\tpattern should be one hex word upto 4 bytes in size\n\n", stdout);
    if (extended) {
        fputs("\t--ledtest <port_id> <led_bitmap> <cmd> [<color>] [<freq>]\n", stdout);
        fputs("\t\tTest LED:\n", stdout);
        fputs("\t\t<led_bitmap> - bit map of LEDs to be tested\n", stdout);
        fputs("\t\t\t(Example: 1 for LED0, 2 for LED1, 3 for LED0 and LED1)\n", stdout);
        fputs("\t\t<cmd> - on, off or blink\n", stdout);
        fputs("\t\t<color> - green or amber must be specified for on/blink\n", stdout);
        fputs("\t\t<freq> - number of blinks per 10 secs must be specified for blink\n\n", stdout);
    }
    fputs("\t--loopback <port_id> [-t <loopback-type>] [-s <speed>]\n", stdout);
    fputs("\t\t\t\t[-c <frame_count>] [-p <pattern>]\n", stdout);
    fputs("\t\tRun port loopback test\n", stdout);
    fputs("\t\t\tloopback type = {int | serdes | ext}\n", stdout);
    fputs("\t\t\tspeed = {10 | 16 | 8 | 4 | 2 |1}\n", stdout);
    fputs("\t\t\tDefault speed for 16G/8G/4G FC HBAs is 4G\n", stdout);
    fputs("\t\t\tDefault speed for 10G FCoE CNAs is 10G\n", stdout);
    fputs("\t\t\tpattern should be one hex word upto 4 bytes in size\n\n", stdout);
    fputs("\t--memtest <ad_id>\n", stdout);
    fputs("\t\tTest memory blocks of the adapter\n\n", stdout);
    fputs("\t--pciloopback <pcifn> <pattern> [-c <frame_count>]\n", stdout);
    fputs("\t\tCheck communication path between host and IOC\n", stdout);
    fputs("\t\tpattern should be one hex word upto 4 bytes in size\n\n", stdout);
    fputs("\t--queuetest <port_id> [-q <queue num>]\n", stdout);
    fputs("\t\tTest CPE/RME queue\n", stdout);
    fputs("\t\t\t<queue number>: CPE queue no. from 0 to 3\n", stdout);
    fputs("\t\t\tdefault: test all queues\n\n", stdout);
    fputs("\t--sfpshow <port_id>\n", stdout);
    fputs("\t\tDisplay SFP information\n\n", stdout);
    fputs("\t--tempshow <ad_id>\n", stdout);
    fputs("\t\tDisplay adapter temperature\n\n", stdout);
    tvcli_usage_port_ids();
    tvcli_usage_pcifn_ids(0, 0);
}


// The refusal message that sfpshow, beacon and ledtest all pass to tvcli_mezz_refused.
static const char mezz_text[] = "This command is not applicable to Mezz cards.\n";

// Asks the library whether the IOC is a Mezz card and prints text when it is; returns the library
// status, so a refused command returns TVA_STATUS_OK to its caller. *mezz is cleared first so that
// callers read 0, not garbage, when the query fails before setting it.
int tvcli_mezz_refused(tval_t *ioc, const char *text, int *mezz)
{
    *mezz = 0;
    int rc = tval_ioc_is_mezz(ioc, mezz);
    if (rc == TVA_STATUS_OK && *mezz)
        fputs(text, stdout);
    return rc;
}

// 0x20000 is 131072 frames: this is the default count for both loopback commands and also the
// upper bound accepted for -c by ethloopback.
static const uint32_t lb_default_count = 0x20000;
// The data pattern sent when -p is not given.
static const uint32_t lb_default_pattern = 0xB5B5B5B5;

// The parsed loopback options, which the caller fills with defaults before tvcli_diag_lb_args
// overwrites only the ones given.
typedef struct tvcli_lb_args_s {
    uint32_t opmode;  /* enum tva_port_opmode */
    int speed;        /* enum tva_port_speed; -1 when not given */
    uint32_t count;
    uint32_t pattern;
} tvcli_lb_args_t;

/* The options after the port: -t type, -s speed (FC only), -c count and -p
 * pattern, each at most once. */
static int tvcli_diag_lb_args(char **argv, int argc, int eth, tvcli_lb_args_t *a)
{
    // The position of a letter in this string picks its bit in seen; Ethernet leaves out 's', so
    // -s is rejected there as an unknown option.
    const char *letters = eth ? "tcp" : "tscp";
    unsigned seen = 0;
    // argv[0..3] hold the program, "diag", the command and the port, so options start at argv[4]
    // and come in option/value pairs, e.g. "-t ext -c 100" is read at i = 4 and i = 6.
    for (int i = 4; i < argc; i += 2) {
        const char *opt = argv[i];
        // The opt[1] test is needed because strchr also finds the terminating '\0', so a bare "-"
        // would otherwise match; opt[2] is only read once opt[1] is known not to end the string.
        const char *l = (opt[0] == '-' && opt[1] != '\0' && opt[2] == '\0') ? strchr(letters, opt[1]) : nullptr;
        if (l == nullptr)
            return E_CLI_INCORRECT_CMD;
        // For "tcp" and "-c", l - letters is 1, so bit is 2; a second -c sees that bit set and
        // returns E_CLI_INCORRECT_ARG, while an unknown option returns E_CLI_INCORRECT_CMD.
        const unsigned bit = 1u << (l - letters);
        if (seen & bit)
            return E_CLI_INCORRECT_ARG;
        seen |= bit;
        // An option without a following value is rejected rather than reading past argv.
        if (i + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        const char *v = argv[i + 1];
        int ok = 0;
        // There is no default: *l is always one of the letters in letters, and each case sets ok.
        switch (*l) {
        case 't':
            ok = 1;
            // "serdes" maps to TVA_PORT_OPMODE_LB_EXT and "ext" to TVA_PORT_OPMODE_LB_CBL; "int"
            // is accepted only for the FC loopback.
            if (strcmp(v, "serdes") == 0)
                a->opmode = TVA_PORT_OPMODE_LB_EXT;
            else if (strcmp(v, "ext") == 0)
                a->opmode = TVA_PORT_OPMODE_LB_CBL;
            else if (!eth && strcmp(v, "int") == 0)
                a->opmode = TVA_PORT_OPMODE_LB_INT;
            else
                ok = 0;
            break;
        case 's':
            ok = tvcli_set_speed(v, &a->speed);
            break;
        case 'c':
            // The count must be at least 1; for Ethernet the maximum is 131072, and for FC it is
            // any 32-bit value.
            ok = tvcli_get_u32(v, TVCLI_NUM_DEC, 1, eth ? lb_default_count : UINT32_MAX, &a->count);
            break;
        case 'p':
            // The pattern is accepted only if tvcli_verify_pattern passes and it also parses as
            // hex within 32 bits.
            ok = tvcli_verify_pattern(v) && tvcli_get_u32(v, TVCLI_NUM_HEX, 0, UINT32_MAX, &a->pattern);
            break;
        }
        if (!ok)
            return E_CLI_INCORRECT_CMD;
    }
    return 0;
}

/* The frame counters of a failed loopback; for a frame that came back
 * wrong also which one and what it carried. */
static void tvcli_lb_counters(const tva_diag_loopback_result_t *res, int rc, const char *sep)
{
    // These counters are printed only after a failed run; rc decides whether the mismatched frame
    // is shown as well.
    printf("Tx frames = %u;", res->numtxmfrm);
    printf("\tRx frames = %u;", res->numrcvfrm);
    printf("\tOSF frames = %u\n", res->numosffrm);
    if (rc == TVA_STATUS_BADFRMHDR || rc == TVA_STATUS_BADFRMSZ) {
        // sep is ";" for Ethernet, which keeps the frame info on the same line, and "\n" for FC,
        // which starts a new line.
        printf("Mis-match frame number = %u%s", res->badfrmnum, sep);
        printf("\tMis-match frame info = %u\n", res->badfrminf);
    }
}

int tvcli_diag_ethloopback(char **argv, int argc, tvcli_id_t *id)
{
    // The defaults are serdes mode, no speed, 131072 frames and the 0xB5B5B5B5 pattern.
    tvcli_lb_args_t a = {TVA_PORT_OPMODE_LB_EXT, -1, lb_default_count, lb_default_pattern};
    int rc = tvcli_diag_lb_args(argv, argc, 1, &a);
    if (rc != 0)
        return rc;
    tval_t *ioc = id->tval;
    printf("Sending %u loopback frames, with 0x%x data pattern...\n", a.count, a.pattern);
    // Zero-initialised so that the counters printed on failure hold defined values.
    tva_diag_loopback_result_t res = {};
    rc = tval_diag_eth_loopback(ioc, a.opmode, a.count, a.pattern, &res);
    if (rc != TVA_STATUS_OK) {
        tvcli_lb_counters(&res, rc, ";");
        return rc;
    }
    // A nonzero result status is printed as an error, but the command still returns 0 because the
    // library call itself succeeded.
    if (res.status != 0)
        printf("ERROR: %s\n", tval_status_to_string(res.status));
    else
        printf("Ethernet loopback test status for port %d/%d is \"%s\"\n", ioc->ad_id, ioc->port_num,
               tval_status_to_string(res.status));
    return 0;
}

int tvcli_diag_pciloopback(char **argv, int argc, tvcli_id_t *id)
{
    // The pattern in argv[4] is required; count defaults to 1 frame.
    uint32_t pattern = 0, count = 1;
    if (!tvcli_verify_pattern(argv[4]) || !tvcli_get_u32(argv[4], TVCLI_NUM_HEX, 0, UINT32_MAX, &pattern))
        return E_CLI_INCORRECT_CMD;
    // Extra arguments are accepted only as exactly "-c <count>" with argc 7; a count of 0, a lone
    // "-c" or any other word fails.
    if (argc > 5 &&
        (argc != 7 || strcmp(argv[5], "-c") != 0 || !tvcli_get_u32(argv[6], TVCLI_NUM_DEC, 1, UINT32_MAX, &count)))
        return E_CLI_INCORRECT_CMD;
    tval_t *ioc = id->tval;
    printf("Sending %u loopback frames, with 0x%x data pattern...\n", count, pattern);
    tva_diag_fwping_result_t res;
    // Only the status is used; res is not printed.
    int rc = tval_diag_fwping(ioc, count, pattern, &res);
    if (rc == TVA_STATUS_OK)
        printf("diag pciloopback for port %d/%d/%d is successful\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
    return rc;
}

int tvcli_diag_queuetest(char **argv, int argc, tvcli_id_t *id)
{
    // 4 lies outside the valid queue numbers 0..3, and the code uses it to mean all queues.
    const uint32_t all_queues = 4;
    uint32_t queue = all_queues;
    // A single option word with no value is rejected.
    if (argc == 5)
        return E_CLI_INCORRECT_CMD;
    // Only a leading "-q" is read, and its value must lie in 0..3; otherwise queue keeps the
    // all-queues value.
    if (argc > 5 && strcmp(argv[4], "-q") == 0 && !tvcli_get_u32(argv[5], TVCLI_NUM_DEC, 0, 3, &queue))
        return E_CLI_INCORRECT_CMD;
    tva_diag_qtest_result_t res;
    int rc = tval_diag_queuetest(id->tval, queue, &res);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Any value above 3, which here can only be the all_queues default, reports the all-queues
    // message.
    if (queue > 3)
        printf("diag queuetest for all queues are successful\n");
    else
        printf("diag queuetest for queue %u is successful\n", queue);
    return 0;
}

int tvcli_diag_memtest(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Memtest and tempshow take an adapter id and run on its first IOC; an adapter with no IOC
    // yields TVA_STATUS_NO_ADAPTER.
    tval_t *ioc = tval_adapter_get_first_ioc(id->adapter);
    if (ioc == nullptr)
        return TVA_STATUS_NO_ADAPTER;
    printf("\n\nMemtest could take minutes to complete. \n");
    printf("Please don't terminate the command as it could result in\n");
    printf("undesirable adapter state.\n\n");
    tva_diag_memtest_result_t res = {};
    // res is zeroed so the dump below prints defined values even if the test leaves them unset.
    int rc = tval_diag_memtest(ioc, 0, &res);
    if (rc == TVA_STATUS_OK) {
        printf("diag memtest successful\n");
        return 0;
    }
    // When the adapter is still enabled the test did not run, so the status is returned without
    // the failure dump.
    if (rc == TVA_STATUS_ADAPTER_ENABLED)
        return rc;
    printf("status:\t0x%x\n", res.status);
    printf("addr:\t0x%x\n", res.addr);
    printf("expected value:\t0x%x\n", res.exp);
    printf("actual value:\t0x%x\n", res.act);
    printf("error state:\t0x%x\n", res.err_status);
    printf("error address:\t0x%x\n", res.err_addr);
    printf("algorithm:\t");
    // res.algo is printed by name for the codes 1, 2, 8 and 16, and any other value is printed as
    // "unknown".
    switch (res.algo) {
    case 1:
        printf("walk01\n");
        break;
    case 2:
        printf("marchy\n");
        break;
    case 8:
        printf("movi\n");
        break;
    case 16:
        printf("tlapnpsf1t\n");
        break;
    default:
        printf("unknown\n");
        break;
    }
    return rc;
}

int tvcli_diag_showtemp(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = tval_adapter_get_first_ioc(id->adapter);
    if (ioc == nullptr)
        return TVA_STATUS_NO_ADAPTER;
    tva_diag_showtemp_t t;
    int rc = tval_diag_tsensor_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* the sensors could not be read: say why rather than nothing */
    if (t.status != 0)
        return static_cast<int>(t.status);
    // Each reading is printed only when its presence flag is set, so with both flags clear nothing
    // is printed and the command returns 0.
    if (t.ts_junc)
        printf("Junction temperature :\t%-f C\n", t.junc_temp);
    if (t.ts_brd)
        printf("Board tempsensor     :\t%-f C\n", t.brd_temp);
    return 0;
}

/* ---- SFP ---------------------------------------------------------------------- */

static const char *const connector_code[] = {"Unknown", "SC", "FC_1_cu", "FC_2_cu", "BNC/TNC", "FC_coax", "FiberJack",
                                             "LC", "MT-RJ", "MU", "SG", "Optical pigtail", "MPO"};
// Names for connector codes 32 to 34; tvcli_sfp_print subtracts 32 to index this table.
static const char *const connector_code2[] = {"HSSDC II", "Cu pigtail", "RJ45"};
// The names below are indexed either by a code value (encoding) or by the bit position within a
// transceiver or option byte.
static const char *const encoding_code[] = {"Unspecified", "8B10B", "4B5B", "NRZ", "Manchester", "SONET", "64B66B"};
static const char *const e10g_code[] = {"10G_BASE-SR", "10G_BASE-LR", "10G_BASE-LRM", ""};
static const char *const so1_code[] = {"OC-48_short", "OC-48_inter", "OC-48_long", "SONET_b1",
                                       "SONET_b2", "OC-192_short", "ESCON-SMF", "ESCON-MMF"};
static const char *const so2_code[] = {"OC-3_short", "OC-3_inter", "OC-3_long", "", "OC-12_short", "OC-12_inter",
                                       "OC-12_long", ""};
static const char *const eth_code[] = {"1000BASE-SX", "1000BASE-LX", "1000BASE-CX", "1000BASE-T",
                                       "100BASE-LX", "100BASE-FX", "BASE-BX10", "BASE-PX"};
static const char *const fc_lnk_len[] = {"M", "L", "I", "S", "V"};
static const char *const fc_xmtr_tech[] = {"Cu_FC", "Cu_P", "Cu_A", "LL", "SL", "SN", "EeL", "EaL", "LC", "SA"};
static const char *const fc_media[] = {"SM", "", "M5", "M6", "TV", "MI", "TP", "TW"};
/* The FC speed bits in MB/s (0 reserved) and where each is shown: 1 first,
 * 0 never. */
static const int fc_speed[] = {100, 0, 200, 0, 400, 1600, 800, 1200};
// The display position for each bit of xcvr[7]: 0 means the bit is skipped. For xcvr[7] = 0xE0,
// bits 5, 6 and 7 give 1600, 800 and 1200 at positions 6, 4 and 5, so the output is
// "800,1200,1600".
static const int speed_map[] = {1, 0, 2, 0, 3, 6, 4, 5};
static const char *const opt1_code[] = {"Linear_Rx_Out", "Power_Level", "Cooled_XCVR", "", "", "", "", ""};
static const char *const opt2_code[] = {"", "Rx_LOS", "LOS", "TX_FAULT", "TX_DISABLE", "RATE_SELECT", "", ""};

// The element count of a real array, not of a pointer, so each bit loop below stops at its table's
// size.
#define TVCLI_COUNT(a) (sizeof(a) / sizeof((a)[0]))

/* "%s" + sep for each bit set in the low n bits of bits, lowest first. */
static void tvcli_sfp_bits(uint32_t bits, const char *const *names, size_t n, const char *sep)
{
    // n bounds both the bits tested and the index into names, so no bit above the table can index
    // past it.
    for (size_t i = 0; i < n; i++)
        if (bits & (1u << i))
            printf("%s%s", names[i], sep);
}

// Prints label, then the fixed-width byte field n bytes long through tvcli_print_field, then a
// newline.
static void tvcli_sfp_text(const char *label, const uint8_t *text, size_t n)
{
    fputs(label, stdout);
    tvcli_print_field(text, n);
    putchar('\n');
}

/* The transceiver codes; returns the FC speed bits it decoded (none for a
 * module with 10G Ethernet codes). */
static uint8_t tvcli_sfp_transceiver(const uint8_t xcvr[8])
{
    printf("Transceiver:    ");
    // Bytes are printed from xcvr[7] down to xcvr[0], so the first hex pair is the FC speed byte.
    for (int i = 7; i >= 0; i--)
        printf("%02x", xcvr[i]);
    printf("\t");
    // Any bit in the high nibble of xcvr[0] marks a 10G Ethernet module: only those names are
    // printed, and returning 0 stops the power-on-hours block in tvcli_sfp_print.
    if (xcvr[0] & 0xf0) {
        tvcli_sfp_bits(xcvr[0] >> 4, e10g_code, TVCLI_COUNT(e10g_code), ",");
        printf("\n");
        return 0;
    }
    int speeds[TVCLI_COUNT(fc_speed)];
    size_t n = 0;
    // Outer loop over display positions 1..6, inner over bits, so speeds come out in position
    // order; bits 1 and 3 have position 0 and fc_speed 0 and never match.
    for (int pos = 1; pos <= 6; pos++)
        for (size_t i = 0; i < TVCLI_COUNT(fc_speed); i++)
            if (speed_map[i] == pos && (xcvr[7] & (1u << i)) && fc_speed[i] != 0)
                speeds[n++] = fc_speed[i];
    for (size_t i = 0; i < n; i++)
        printf(i + 1 < n ? "%d," : "%d", speeds[i]);
    printf("_MB/s ");
    tvcli_sfp_bits(xcvr[6], fc_media, TVCLI_COUNT(fc_media), ",");
    // This builds the ten transmitter-technology bits: bits 1..7 of xcvr[5] become bits 0..6, and
    // bits 0..2 of xcvr[4] become bits 7..9. For example, xcvr[5] = 0x10 gives bit 3, "LL", and
    // xcvr[4] = 0x01 gives bit 7, "EaL".
    const uint32_t tech = (uint32_t(xcvr[5]) >> 1) | ((uint32_t(xcvr[4]) & 0x07) << 7);
    tvcli_sfp_bits(tech, fc_xmtr_tech, TVCLI_COUNT(fc_xmtr_tech), ",");
    // The link-length bits are bits 3..7 of xcvr[4], which gives five names.
    tvcli_sfp_bits(xcvr[4] >> 3, fc_lnk_len, TVCLI_COUNT(fc_lnk_len), ",");
    tvcli_sfp_bits(xcvr[3], eth_code, TVCLI_COUNT(eth_code), ",");
    tvcli_sfp_bits(xcvr[2], so2_code, TVCLI_COUNT(so2_code), ",");
    tvcli_sfp_bits(xcvr[1], so1_code, TVCLI_COUNT(so1_code), ",");
    printf("\n");
    // Returns the raw speed byte so the caller can test single speed bits.
    return xcvr[7];
}

static void tvcli_sfp_print(const sfp_mem_t *sfp)
{
    const sfp_srlid_base_t &b = sfp->srlid_base;
    const sfp_srlid_ext_t &e = sfp->srlid_ext;
    const sfp_diag_ext_t &d = sfp->diag_ext;

    printf("Identifier:     %d \t", b.id);
    // Identifier 1 is shown as GBIC, 3 as SFP, and any other value as Unknown.
    fputs(b.id == 1 ? "GBIC\n" : b.id == 3 ? "SFP\n" : "Unknown\n", stdout);
    printf("Connector:      %d \t", b.connector);
    // Connector codes 0..12 come from connector_code, 32..34 from connector_code2, 128 and above
    // are vendor specific, and the gaps between are unallocated.
    if (b.connector < TVCLI_COUNT(connector_code))
        printf("%s \n", connector_code[b.connector]);
    else if (b.connector >= 32 && b.connector < 32 + TVCLI_COUNT(connector_code2))
        printf("%s \n", connector_code2[b.connector - 32]);
    else if (b.connector >= 128)
        printf("Vendor specific\n");
    else
        printf("Unallocated\n");
    // Prints the transceiver line and keeps the FC speed bits for the power-on-hours test at the
    // end.
    const uint8_t fc_speeds = tvcli_sfp_transceiver(b.xcvr);
    printf("Encoding:       %d \t", b.encoding);
    if (b.encoding < TVCLI_COUNT(encoding_code))
        printf("%s \n", encoding_code[b.encoding]);
    else
        printf("Unallocated\n");
    printf("Baud Rate:      %d (units 100 megabaud)\n", b.br_norm);
    printf("Length 9u:      %d (units km)\n", b.len_km);
    printf("Length 9u:      %d (units 100 meters)\n", b.len_100m);
    printf("Length 50u:     %d (units 10 meters)\n", b.len_om2);
    printf("Length 62.5u:   %d (units 10 meters)\n", b.len_om1);
    printf("Length Cu:      %d (units 1 meter)\n", b.len_cu);
    tvcli_sfp_text("Vendor Name:    ", b.vendor_name, sizeof(b.vendor_name));
    printf("Vendor OUI:     %02x:%02x:%02x \n", b.vendor_oui[0], b.vendor_oui[1], b.vendor_oui[2]);
    tvcli_sfp_text("Vendor PN:      ", b.vendor_pn, sizeof(b.vendor_pn));
    tvcli_sfp_text("Vendor Rev:     ", b.vendor_rev, sizeof(b.vendor_rev));
    // The two bytes are combined high byte first and printed in hex, e.g. {0x03, 0x52} prints
    // "352".
    printf("Wavelength:     %x (units nm)\n", b.wavelen[0] * 256 + b.wavelen[1]);
    printf("Options:        %02x%02x \t", e.options[0], e.options[1]);
    tvcli_sfp_bits(e.options[0], opt1_code, TVCLI_COUNT(opt1_code), " ");
    tvcli_sfp_bits(e.options[1], opt2_code, TVCLI_COUNT(opt2_code), " ");
    printf("\n");
    printf("BR Max:         %d \n", e.br_max);
    printf("BR Min:         %d \n", e.br_min);
    tvcli_sfp_text("Serial No:      ", e.vendor_sn, sizeof(e.vendor_sn));
    tvcli_sfp_text("Date Code:      ", e.date_code, sizeof(e.date_code));

    // Bit 0x40 of diag_mon_type gates the whole monitoring block; when bits 0x20 and 0x10 are both
    // set, the internal readings win.
    if (e.diag_mon_type & 0x40) {
        printf("Status/Ctrl:    %02x\n", d.status_ctl);
        tval_sfp_readings_t r;
        if (e.diag_mon_type & 0x20) {
            tval_sfp_internal_readings(sfp, &r);
            printf("Temperature:\t%-f Centigrade\n", r.temp);
            printf("Current:\t%-f mAmps\n", r.curr);
            printf("Voltage:\t%-f V\n", r.volt);
            printf("RX Power:\t%-f mW\n", r.rx_power);
            printf("Tx Power:\t%-f mW\n", r.tx_power);
        } else if (e.diag_mon_type & 0x10) {
            tval_sfp_external_readings(sfp, &r);
            printf("temperature:    %-f\n", r.temp);
            printf("voltage:        %-f\n", r.volt);
            printf("curr:           %-f\n", r.curr);
            printf("tx_power:       %-f\n", r.tx_power);
            printf("rx_power:       %-f\n", r.rx_power);
        }
        // This packs two alarm bytes into the upper 16 bits and two warning bytes into the lower
        // 16, e.g. alarms {0x01, 0x02} and warnings {0x03, 0x04} print 01020304.
        printf("Alarm/Warning:  %08x\n", (uint32_t(d.alarm_flags[0]) << 24) | (uint32_t(d.alarm_flags[1]) << 16) |
                                              (uint32_t(d.warning_flags[0]) << 8) | d.warning_flags[1]);
    }

    static const uint8_t oui_telvarn_optics[3] = {0x00, 0x05, 0x1e};
    // This block is shown only when bit 5 of the speed byte (1600 MB/s) is set and the vendor OUI
    // equals oui_telvarn_optics; modules with 10G Ethernet codes never reach it because the speed
    // byte is then 0.
    if ((fc_speeds & 0x20) && memcmp(b.vendor_oui, oui_telvarn_optics, sizeof(b.vendor_oui)) == 0) {
        const uint8_t *h = &sfp->user[SFP_USER_POWER_ON_HOURS];
        // Power-on hours are a 24-bit big-endian count read from the user area.
        printf("Power On Hours: %d hours\n", (h[0] << 16) | (h[1] << 8) | h[2]);
        printf("O-Wrap Control: %d \n", sfp->user[SFP_USER_OWRAP_CTL]);
    }
}

int tvcli_diag_sfpshow(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (ioc == nullptr) {
        printf("NULL HANDLE RETURNED BY THE LIBRARY\n");
        return TVA_STATUS_FAILED;
    }
    int mezz;
    // A Mezz card prints the refusal and returns TVA_STATUS_OK; a failed query returns its error.
    int rc = tvcli_mezz_refused(ioc, mezz_text, &mezz);
    if (rc != TVA_STATUS_OK || mezz)
        return rc;
    sfp_mem_t sfp;
    rc = tval_diag_sfp_query(ioc, &sfp);
    // An unsupported module prints a banner and is then still decoded and printed, and the command
    // returns 0.
    if (rc == TVA_STATUS_SFP_UNSUPP) {
        printf("\n**************************************************\n");
        printf("              UNSUPPORTED SFP\n");
        printf("**************************************************\n\n");
        rc = TVA_STATUS_OK;
    }
    if (rc != TVA_STATUS_OK)
        return rc;
    tvcli_sfp_print(&sfp);
    return 0;
}

/* ---- LEDs, beacon, D-port ----------------------------------------------------- */

int tvcli_diag_beacon(char **argv, int argc, tvcli_id_t *id)
{
    int on = 0;
    uint32_t seconds = 0;
    // "off" takes no duration; only "on" sets on, and any other word leaves on at 0 without
    // checking argc.
    if (strcmp(argv[4], "off") == 0) {
        if (argc > 5)
            return E_CLI_INCORRECT_ARG;
    } else if (strcmp(argv[4], "on") == 0) {
        on = 1;
        // The duration is optional and given in seconds; 0, the default, means beaconing with no
        // end, per the usage text.
        if (argc > 5 && !tvcli_get_u32(argv[5], TVCLI_NUM_DEC, 0, UINT32_MAX, &seconds))
            return E_CLI_INCORRECT_CMD;
    }
    tval_t *ioc = id->tval;
    int mezz;
    int rc = tvcli_mezz_refused(ioc, mezz_text, &mezz);
    if (rc != TVA_STATUS_OK || mezz)
        return rc;
    rc = tval_diag_beacon_lport(ioc, on, seconds);
    if (rc == TVA_STATUS_OK)
        fputs(on ? "beacon turned on\n" : "beacon turned off\n", stdout);
    return rc;
}

// Maps "green" or "amber" to a library colour and returns 1; any other word returns 0 and leaves
// *color unchanged.
static int tvcli_led_color(const char *word, uint32_t *color)
{
    if (strcmp(word, "green") == 0)
        *color = TVAL_LED_GREEN;
    else if (strcmp(word, "amber") == 0)
        *color = TVAL_LED_AMBER;
    else
        return 0;
    return 1;
}

int tvcli_diag_led_test(char **argv, int argc, tvcli_id_t *id)
{
    tva_diag_ledtest_t led = {};
    uint32_t leds = 0;
    // The bitmap must be 1..7, so at least one and at most three LEDs can be selected.
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_DEC, 1, 7, &leds))
        return E_CLI_INCORRECT_CMD;
    led.led = static_cast<uint8_t>(leds);
    const char *cmd = argv[5];
    int ok = 0;
    // Each command needs an exact argc: on needs 7 (with a colour), off needs 6, and blink needs
    // 8; any mismatch leaves ok at 0.
    if (strcmp(cmd, "on") == 0) {
        led.cmd = TVAL_LED_ON;
        ok = argc == 7 && tvcli_led_color(argv[6], &led.color);
    } else if (strcmp(cmd, "off") == 0) {
        led.cmd = TVAL_LED_OFF;
        ok = argc == 6;
    } else if (strcmp(cmd, "blink") == 0 && argc == 8) {
        led.cmd = TVAL_LED_BLINK;
        /* color and frequency in either order: the frequency is the word
         * that starts with a digit */
        const bool first_freq = argv[6][0] >= '0' && argv[6][0] <= '9';
        const char *freq = first_freq ? argv[6] : argv[7];
        const char *color = first_freq ? argv[7] : argv[6];
        uint32_t f = 0;
        // The frequency must fit UINT16_MAX, so the cast to led.freq below keeps its value.
        ok = tvcli_get_u32(freq, TVCLI_NUM_DEC, 0, UINT16_MAX, &f) && tvcli_led_color(color, &led.color);
        led.freq = static_cast<uint16_t>(f);
    }
    if (!ok)
        return E_CLI_INCORRECT_CMD;
    tval_t *ioc = id->tval;
    int mezz;
    // The arguments are checked before the Mezz query, so a malformed command fails even on a Mezz
    // card.
    int rc = tvcli_mezz_refused(ioc, mezz_text, &mezz);
    if (rc != TVA_STATUS_OK || mezz)
        return rc;
    rc = tval_diag_led_test(ioc, &led);
    if (rc == TVA_STATUS_OK)
        printf("diag ledtest successful\n");
    return rc;
}

int tvcli_diag_dport_enable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    // The library result is returned as is; the confirmation is printed only on success.
    int rc = tval_diag_dport_enable(ioc);
    if (rc == TVA_STATUS_OK)
        printf("D-port mode for port %d/%d enabled.\n", ioc->ad_id, ioc->port_num);
    return rc;
}

int tvcli_diag_dport_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    // The disable command has the same shape as enable: the library result is returned, and the
    // message is printed only on success.
    int rc = tval_diag_dport_disable(ioc);
    if (rc == TVA_STATUS_OK)
        printf("D-port mode for port %d/%d disabled\n", ioc->ad_id, ioc->port_num);
    return rc;
}

int tvcli_diag_loopback(char **argv, int argc, tvcli_id_t *id)
{
    tvcli_lb_args_t a = {TVA_PORT_OPMODE_LB_EXT, -1, lb_default_count, lb_default_pattern};
    int rc = tvcli_diag_lb_args(argv, argc, 0, &a);
    if (rc != 0)
        return rc;
    tval_t *ioc = id->tval;
    // With no -s given, the speed defaults to 4G, or 10G when the port is a CNA.
    uint32_t speed = TVA_PORT_SPEED_4GBPS;
    if (a.speed >= 0) {
        // A requested speed is checked against the SFP first, and a refusal returns before any
        // test runs.
        rc = tval_sfp_speed(ioc, static_cast<uint32_t>(a.speed));
        if (rc != TVA_STATUS_OK)
            return rc;
        speed = static_cast<uint32_t>(a.speed);
    } else {
        int cna = 0;
        rc = tval_port_is_cna(ioc, 1, &cna);
        if (rc != TVA_STATUS_OK)
            return rc;
        if (cna)
            speed = TVA_PORT_SPEED_10GBPS;
    }
    tva_diag_loopback_result_t res = {};
    rc = tval_diag_loopback(ioc, a.opmode, speed, a.count, a.pattern, &res);
    // For these statuses nothing is printed, not even the "Sending" line.
    switch (rc) {
    case TVA_STATUS_IOC_NON_OP:
    case TVA_STATUS_PBC:
    case TVA_STATUS_PORT_NOT_DISABLED:
    case TVA_STATUS_UNSUPP_SPEED:
    case TVA_STATUS_DEVBUSY:
    case TVA_STATUS_NEED_PORTS_DISABLE:
    case TVA_STATUS_LB_INT_HBA_ONLY:
        /* the test never ran: no frames to report */
        return rc;
    default:
        break;
    }
    // This line is printed only after the call returns, for a run that succeeded or failed while
    // sending.
    printf("Sending %u loopback frames, with 0x%x data pattern...\n", a.count, a.pattern);
    if (rc != TVA_STATUS_OK) {
        tvcli_lb_counters(&res, rc, "\n");
        return rc;
    }
    printf("Loopback test status for port %d/%d is \"%s\"\n", ioc->ad_id, ioc->port_num,
           tval_status_to_string(res.status));
    return 0;
}
