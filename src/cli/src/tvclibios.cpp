// tvcli bios commands.
#include <cstdio>

#include <cstring>
#include <strings.h>

#include "tval_bios.h"
#include "tval_port.h"
#include "tvcli.h"

// Prints the help text for the bios commands to standard output. extended is accepted for the
// common usage signature but never read, so every caller sees the same text. The text ends with
// the port id forms from tvcli_usage_port_ids.
void tvcli_bios_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli bios [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn adapter specific commands using this option\n", stdout);
    fputs("Example: tvcli bios --query 1/0\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--disable <port_id>\n", stdout);
    fputs("\t\tDisable boot over SAN for Port if currently enabled\n\n", stdout);
    fputs("\t--enable <port_id> [-s <speed>] [-t <topo>] [-o <auto | flash | firstlun>] [-d <bdelay>] [-p pos] {-b pwwn,lun}*\n", stdout);
    fputs("\t\tEnables boot over SAN with the configuration given\n", stdout);
    fputs("\t\tEg. tvcli bios --enable 1/0 -p 0 -o flash -d 5 -b 10:20:30:40:50:60:70:80,1\n\n", stdout);
    fputs("\t\tFor -s option:\n", stdout);
    fputs("\t\tValid port speeds for 4G Fibre Channel cards are 1,2,4gbps\n", stdout);
    fputs("\t\tValid port speeds for 8G Fibre Channel cards are 2,4,8gbps\n", stdout);
    fputs("\t\tValid port speeds for 16G Fibre Channel cards are 2,4,8,16gbps\n", stdout);
    fputs("\t\tSpecifying a speed setting for 10G CNA cards is not allowed\n", stdout);
    fputs("\t\tDefault port speed is auto\n\n", stdout);
    fputs("\t\tFor -t option:\n", stdout);
    fputs("\t\tValid values for Topology are p2p, loop.\n\t\tDefault value is p2p\n\n", stdout);
    fputs("\t\tFor -o option:\n", stdout);
    fputs("\t\tauto:\t Boot LUN: \t\tDiscovered from the fabric.\n", stdout);
    fputs("\t\tflash:\t Boot LUN:\t\tObtained from the flash.\n", stdout);
    fputs("\t\tfirstlun:Boot LUN:\t    \tUse first visible LUN.\n", stdout);
    fputs("\t\tDefault value is auto\n\n", stdout);
    fputs("\t\tFor -d option:\n", stdout);
    fputs("\t\tValid values for bootup delay are 0, 1, 2, 5, 10.\n\t\tDefault value is 0\n\n", stdout);
    fputs("\t\tFor -p option:\n", stdout);
    fputs("\t\tif a pwwn, lun pair is given the pos argument\n", stdout);
    fputs("\t\tspecifies the start position in the flash array of\n", stdout);
    fputs("\t\tboot luns the input pwwn,lun pair should be written at\n", stdout);
    fputs("\t\tvalue range of pos is 0-3\n", stdout);
    fputs("\t\tDefault value of pos is 0, which means\n", stdout);
    fputs("\t\tthe existing pwwn,lun information in the flash would be erased\n\n", stdout);
    fputs("\t\tFor -b option:\n", stdout);
    fputs("\t\tLUN id has to be supplied as a decimal number and not hex.\n\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tqueries boot over SAN configuration\n\n", stdout);
    tvcli_usage_port_ids();
}

/* A boot LUN entry names a target unless its WWN is blank (0 or all ones). */
static int tvcli_bios_lun_used(const tva_boot_bootlun_t *b)
{
    return b->pwwn != 0 && b->pwwn != ~static_cast<wwn_t>(0);
}

// Shows an 8-byte LUN array through tvcli_print_lun, which takes a single 64-bit value.
static void tvcli_bios_print_lun(const uint8_t lun[8])
{
    uint64_t v;
    // memcpy moves the bytes in their stored order into the integer, with no alignment needed on
    // the array. The value printed therefore follows the host's byte order.
    memcpy(&v, lun, sizeof(v));
    tvcli_print_lun(v);
}

// Prints the pre-boot configuration that the adapter reports, which is separate from the flash
// boot configuration. A failed query returns its status with nothing printed. When the BIOS is
// disabled, only the speed and state are shown.
static int tvcli_bios_print_pbc(tval_t *ioc)
{
    tva_boot_pbc_t pbc;
    int rc = tval_bios_pbc_query(ioc, &pbc);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nPre-Boot Configuration  : \n");
    printf("\tSpeed\t\t\t:");
    printf("%s\n", tval_port_speed_to_string(pbc.speed));
    printf("\tBIOS\t\t\t:");
    if (!pbc.enable) {
        printf("disabled\n");
        return rc;
    }
    printf("enabled\n");
    printf("\tNumber of boot luns\t:");
    printf("%d\n", static_cast<int>(pbc.nbluns));
    // The adapter's count is printed as given. The loop, however, is capped at TVA_PBC_BLUNS, so a
    // larger count never indexes past the pblun array.
    const uint32_t n = pbc.nbluns < TVA_PBC_BLUNS ? pbc.nbluns : TVA_PBC_BLUNS;
    for (uint32_t i = 0; i < n; i++) {
        printf("\tBoot LUN %d\t\t:", static_cast<int>(i));
        tvcli_print_pwwn(pbc.pblun[i].pwwn);
        printf(", ");
        tvcli_bios_print_lun(pbc.pblun[i].lun);
        printf("\n");
    }
    return rc;
}

// Prints the flash boot-over-SAN configuration, then the pre-boot configuration, through the
// handle in id. Once the handle is known to be non-null, it is closed on every path. The result is
// the first query's error, or else the status of the pre-boot query.
int tvcli_bios_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_boot_cfg_t cfg;
    int rc = tval_bios_query(ioc, &cfg);
    if (rc != TVA_STATUS_OK) {
        tval_ioc_close(ioc);
        return rc;
    }
    // A version of 255 or more is treated as a configuration that was never written, so none of
    // its other fields are shown.
    if (cfg.version < 255) {
        printf("Boot Over SAN:\t\t\t");
        printf(cfg.enable ? "enabled\n" : "disabled\n");
        if (cfg.enable) {
            printf("Port Speed:\t\t\t");
            printf("%s\n", tval_port_speed_to_string(cfg.speed));
            // bootopt follows the same mapping as the -o parser: 0 is auto, 1 is flash and 2 is
            // firstlun. Any other value prints no Boot Lun line.
            if (cfg.bootopt == 0)
                printf("Boot Lun:\t\t\tDiscovered from the fabric\n");
            else if (cfg.bootopt == 1)
                printf("Boot Lun:\t\t\tObtained from the flash\n");
            else if (cfg.bootopt == 2)
                printf("Boot Lun:\t\t\tUse first visible lun\n");
            printf("Bootup Delay:\t\t\t%d\n", cfg.bootup_delay);
            printf("Port Topology:\t\t\t");
            printf(cfg.topology == TVA_PORT_TOPOLOGY_P2P    ? "p2p\n"
                   : cfg.topology == TVA_PORT_TOPOLOGY_LOOP ? "loop\n"
                                                            : "none\n");
            // Every slot is scanned, not only nbluns of them, because enable writes entries by
            // position and leaves nbluns at zero. Blank slots are skipped but keep their index, so
            // the numbers printed match the -p positions.
            for (int i = 0; i < TVA_BOOT_BLUNS; i++) {
                if (!tvcli_bios_lun_used(&cfg.blun[i]))
                    continue;
                printf("Boot Lun %d:\n", i);
                printf("\ttarget pwwn:\t\t");
                tvcli_print_pwwn(cfg.blun[i].pwwn);
                printf("\n\tlun:\t\t\t");
                tvcli_bios_print_lun(cfg.blun[i].lun);
                printf("\n");
            }
        }
    } else {
        printf("Boot config not initialized\n");
    }
    // Runs even when the flash configuration was not initialized, and its status becomes the
    // command's result.
    rc = tvcli_bios_print_pbc(ioc);
    tval_ioc_close(ioc);
    return rc;
}

/* What bios --enable was given; the flags say which were given at all. */
typedef struct tvcli_bios_args_s {
    // Set by tvcli_bios_parse to auto speed and p2p topology, with zero for the rest, before any
    // option is read.
    int speed, topology, bootopt, delay, pos;
    // One flag per single-valued option. A second -s, -t, -o, -d or -p is refused because its flag
    // is already set.
    int speed_set, topo_set, bootopt_set, delay_set, pos_set;
    // Number of filled entries in luns, from 0 to TVA_BOOT_BLUNS. -b may repeat until the array is
    // full.
    int nluns;
    tva_boot_bootlun_t luns[TVA_BOOT_BLUNS];
} tvcli_bios_args_t;

/* "pwwn,lun": the LUN's low 16 bits lead, most significant byte first. A
 * larger LUN would spill into bytes no target reads that way: refused. */
static int tvcli_bios_parse_lun(const char *word, tva_boot_bootlun_t *out)
{
    const char *comma = strchr(word, ',');
    // A word without a comma is a bad WWN. A WWN part longer than TVCLI_MAX_WORD is refused before
    // copying, so it always fits wwn_text with its terminator.
    if (!comma || comma - word > TVCLI_MAX_WORD)
        return E_CLI_BAD_WWN;
    char wwn_text[TVCLI_MAX_WORD + 1];
    const size_t wlen = static_cast<size_t>(comma - word);
    memcpy(wwn_text, word, wlen);
    wwn_text[wlen] = '\0';
    wwn_t wwn;
    if (!tvcli_get_port_wwn(wwn_text, &wwn))
        return E_CLI_BAD_WWN;
    uint32_t lun;
    // The LUN must be all decimal digits and at most 65535. For example, "300" gives lun[0] 0x01
    // and lun[1] 0x2C, and the other six bytes stay zero from the memset.
    if (!tvcli_verify_num(comma + 1) || !tvcli_get_u32(comma + 1, TVCLI_NUM_DEC, 0, UINT16_MAX, &lun))
        return E_CLI_INCORRECT_CMD;
    memset(out, 0, sizeof(*out));
    out->pwwn = wwn;
    out->lun[0] = static_cast<uint8_t>(lun >> 8);
    out->lun[1] = static_cast<uint8_t>(lun);
    return 0;
}

// Fills a from the flag/value pairs that start at argv[4]. An unknown flag, a missing value, a
// repeated single option or a bad value ends the parse with an error code, before the adapter is
// touched.
static int tvcli_bios_parse(char **argv, int argc, tvcli_bios_args_t *a)
{
    memset(a, 0, sizeof(*a));
    a->speed = TVA_PORT_SPEED_AUTO;
    a->topology = TVA_PORT_TOPOLOGY_P2P;
    // i steps by two because every option takes exactly one value word.
    for (int i = 4; i < argc; i += 2) {
        const char *opt = argv[i];
        if (strcmp(opt, "-s") && strcmp(opt, "-t") && strcmp(opt, "-o") && strcmp(opt, "-d") && strcmp(opt, "-p") &&
            strcmp(opt, "-b"))
            return E_CLI_INCORRECT_CMD;
        if (i + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        const char *val = argv[i + 1];
        if (strcmp(opt, "-b") == 0) {
            // -b is the only repeatable option. Once TVA_BOOT_BLUNS entries are held, the next one
            // is refused with a message.
            if (a->nluns == TVA_BOOT_BLUNS) {
                printf("Max lun supported is %d\n", TVA_BOOT_BLUNS);
                return E_CLI_INCORRECT_ARG;
            }
            int rc = tvcli_bios_parse_lun(val, &a->luns[a->nluns]);
            if (rc != 0)
                return rc;
            a->nluns++;
            continue;
        }
        // Only the six flags checked above can reach this point, and -b has already been handled,
        // so the last branch means -p.
        int *set = opt[1] == 's' ? &a->speed_set
                   : opt[1] == 't' ? &a->topo_set
                   : opt[1] == 'o' ? &a->bootopt_set
                   : opt[1] == 'd' ? &a->delay_set
                                   : &a->pos_set;
        if (*set)
            return E_CLI_INCORRECT_ARG;
        *set = 1;
        int ok;
        switch (opt[1]) {
        case 's':
            ok = tvcli_set_speed(val, &a->speed);
            break;
        case 't':
            ok = tvcli_set_topology(val, &a->topology);
            break;
        case 'o':
            ok = 1;
            if (strcasecmp(val, "auto") == 0)
                a->bootopt = 0;
            else if (strcasecmp(val, "flash") == 0)
                a->bootopt = 1;
            else if (strcasecmp(val, "firstlun") == 0)
                a->bootopt = 2;
            else
                ok = 0;
            break;
        case 'd':
            // tvcli_get_int bounds the delay to 0..10, and the list then keeps only 0, 1, 2, 5 and
            // 10. For example, 3 passes the range check but is refused.
            ok = tvcli_verify_num(val) && tvcli_get_int(val, 0, 10, &a->delay) &&
                 (a->delay == 0 || a->delay == 1 || a->delay == 2 || a->delay == 5 || a->delay == 10);
            break;
        default:
            // pos is a slot index from 0 to TVA_BOOT_BLUNS - 1.
            ok = tvcli_verify_num(val) && tvcli_get_int(val, 0, TVA_BOOT_BLUNS - 1, &a->pos);
            break;
        }
        if (!ok)
            return E_CLI_INCORRECT_CMD;
    }
    return 0;
}

/* The speed and topology checks, in their order; nothing is written when
 * one fails. */
static int tvcli_bios_check(tvcli_bios_args_t *a, int cna, int max_speed)
{
    // A CNA port takes no speed: an explicit -s is an error, and the default is forced to auto. On
    // other ports, 10 Gbps is refused.
    if (cna) {
        if (a->speed_set)
            return TVA_STATUS_KESTRO_SPD_NOT_ALLOWED;
        a->speed = TVA_PORT_SPEED_AUTO;
    } else if (a->speed == TVA_PORT_SPEED_10GBPS) {
        return TVA_STATUS_UNSUPP_SPEED;
    }
    // Each speed check is keyed to the adapter's maximum speed. For example, -s 8 on an adapter
    // whose maximum is 4 Gbps returns TVA_STATUS_4G_SPD, while auto passes all three checks.
    if (max_speed == TVA_PORT_SPEED_4GBPS && (a->speed == TVA_PORT_SPEED_8GBPS || a->speed == TVA_PORT_SPEED_16GBPS))
        return TVA_STATUS_4G_SPD;
    if (max_speed == TVA_PORT_SPEED_8GBPS && (a->speed == TVA_PORT_SPEED_1GBPS || a->speed == TVA_PORT_SPEED_16GBPS))
        return TVA_STATUS_8G_SPD;
    if (max_speed == TVA_PORT_SPEED_16GBPS && a->speed == TVA_PORT_SPEED_1GBPS)
        return TVA_STATUS_16G_SPD;
    // As with speed, a CNA port refuses an explicit topology and otherwise gets p2p. This happens
    // before the loop check below sees the topology.
    if (cna) {
        if (a->topo_set)
            return TVA_STATUS_NO_TOPOLOGY_FOR_CNA;
        a->topology = TVA_PORT_TOPOLOGY_P2P;
    }
    // bootopt 0 is auto and is also the default, so -t loop without -o flash or -o firstlun is
    // refused.
    if (a->topology == TVA_PORT_TOPOLOGY_LOOP && a->bootopt == 0)
        return TVA_STATUS_INVALID_BOOTOPTION;
    return 0;
}

// Writes a new, enabled boot configuration through the handle in id. The options are parsed first.
// Then the adapter attributes, the current configuration and the CNA state are read and checked.
// The configuration is written back only if every step succeeds.
int tvcli_bios_enable(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tvcli_bios_args_t a;
    int rc = tvcli_bios_parse(argv, argc, &a);
    if (rc != 0)
        return rc;
    tva_ioc_attr_t ia;
    tva_boot_cfg_t cfg;
    int cna = 0;
    rc = tval_ioc_get_attr(ioc, &ia);
    if (rc == TVA_STATUS_OK)
        rc = tval_bios_query(ioc, &cfg);
    if (rc == TVA_STATUS_OK)
        rc = tval_port_is_cna(ioc, 0, &cna);
    if (rc == TVA_STATUS_OK)
        rc = tvcli_bios_check(&a, cna, ia.adapter_attr.max_speed);
    if (rc != TVA_STATUS_OK) {
        tval_ioc_close(ioc);
        return rc;
    }
    // Speed, topology, boot option and delay are always replaced, using the parser's defaults
    // where no option was given. nbluns is zeroed, and the blun slots are the only fields kept
    // from the query.
    cfg.version = TVAL_BOOT_CFG_VERSION;
    cfg.enable = 1;
    cfg.speed = static_cast<uint8_t>(a.speed);
    cfg.topology = static_cast<uint8_t>(a.topology);
    cfg.bootopt = static_cast<uint8_t>(a.bootopt);
    cfg.nbluns = 0;
    cfg.bootup_delay = static_cast<uint8_t>(a.delay);
    // Entries go into consecutive slots starting at pos, and slots outside that range keep their
    // queried contents. Entries that would run past the last slot are dropped without error. For
    // example, with four slots, pos 2 and three -b pairs fill slots 2 and 3 and drop the third
    // pair.
    for (int i = 0; i < a.nluns && a.pos + i < TVA_BOOT_BLUNS; i++)
        cfg.blun[a.pos + i] = a.luns[i];
    rc = tval_bios_cfg(ioc, &cfg);
    tval_ioc_close(ioc);
    if (rc == TVA_STATUS_OK)
        printf("boot cfg updated.\n");
    return rc;
}

// Turns boot over SAN off while keeping the stored boot LUN entries and the delay. A port that is
// already disabled returns TVA_STATUS_BIOS_DISABLED without any write.
int tvcli_bios_disable(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_boot_cfg_t cfg;
    int rc = tval_bios_query(ioc, &cfg);
    if (rc == TVA_STATUS_OK && cfg.enable == 0)
        rc = TVA_STATUS_BIOS_DISABLED;
    if (rc != TVA_STATUS_OK) {
        tval_ioc_close(ioc);
        return rc;
    }
    cfg.version = TVAL_BOOT_CFG_VERSION;
    cfg.enable = 0;
    // Speed, topology and boot option go back to the same defaults that enable uses when no option
    // is given.
    cfg.speed = TVA_PORT_SPEED_AUTO;
    cfg.topology = TVA_PORT_TOPOLOGY_P2P;
    cfg.bootopt = 0;
    rc = tval_bios_cfg(ioc, &cfg);
    tval_ioc_close(ioc);
    if (rc == TVA_STATUS_OK)
        printf("boot over san disabled\n");
    return rc;
}
