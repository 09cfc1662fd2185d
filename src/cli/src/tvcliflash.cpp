// tvcli flash commands: query, read, update and erase flash partitions,
// option ROM enable and disable, ASIC block dump.
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "tval_flash.h"
#include "tvcli.h"

// Default -d value: the number of bytes handed to each partition read unless -d or the partition's
// own length replaces it.
#define TVCLI_FLASH_READ_BLOCK 512
// Byte count for the ASIC dump when the flash attributes report no nonzero length for an ASIC
// partition.
#define TVCLI_FLASH_ASIC_DUMP_SIZE 10240
// Marks the erase table's "-a" row. The walk checks for it to erase every partition instead of one
// type.
#define TVCLI_FLASH_PART_ALL 0

// One row of an option table: the exact command-line word (matched by strcmp) and the partition
// type it selects.
typedef struct tvcli_flash_part_s {
    char name[8];
    int part_type;
} tvcli_flash_part_t;

// Order matters. The walk searches this table forward from just past the last matched row, so
// options must be given in table order. For example, "-o -f" runs -o, then cannot find -f past row
// 3, and stops there.
static const tvcli_flash_part_t erase_part[] = {
    {"-a", TVCLI_FLASH_PART_ALL},         {"-f", TVA_FLASH_PART_FWIMG},
    {"-t", TVA_FLASH_PART_FWCFG},         {"-o", TVA_FLASH_PART_OPTROM},
    {"-o2", TVA_FLASH_PART_OPTROM2},      {"-c", TVA_FLASH_PART_DRV},
    {"-s", TVA_FLASH_PART_ASIC},          {"-b", TVA_FLASH_PART_BOOT},
    {"-m", TVA_FLASH_PART_MFG},           {"-l", TVA_FLASH_PART_BOOTOVL},
    {"-r", TVA_FLASH_PART_LOG},           {"-e", TVA_FLASH_PART_PXECFG},
    {"-l2", TVA_FLASH_PART_PXEOVL},       {"-pt", TVA_FLASH_PART_PORTCFG},
    {"-v", TVA_FLASH_PART_VPD},           {"-p", TVA_FLASH_PART_PBC},
    {"-s1", TVA_FLASH_PART_ASICBK},
};
// Pins the row count, so adding or removing an erase option also means changing this number.
static_assert(sizeof(erase_part) / sizeof(erase_part[0]) == 17);

// Table order again sets the required command-line order, here for update, where each option takes
// a file argument.
static const tvcli_flash_part_t update_part[] = {
    {"-f", TVA_FLASH_PART_FWIMG},   {"-t", TVA_FLASH_PART_FWCFG},   {"-o", TVA_FLASH_PART_OPTROM},
    {"-o2", TVA_FLASH_PART_OPTROM2}, {"-c", TVA_FLASH_PART_DRV},     {"-s", TVA_FLASH_PART_ASIC},
    {"-m", TVA_FLASH_PART_MFG},     {"-p", TVA_FLASH_PART_PBC},     {"-l", TVA_FLASH_PART_BOOTOVL},
    {"-l2", TVA_FLASH_PART_PXEOVL}, {"-v", TVA_FLASH_PART_VPD},
};
static_assert(sizeof(update_part) / sizeof(update_part[0]) == 11);

// Read options in the order the walk accepts them. Each one is followed by an output file name.
static const tvcli_flash_part_t read_part[] = {
    {"-f", TVA_FLASH_PART_FWIMG},    {"-t", TVA_FLASH_PART_FWCFG},    {"-o", TVA_FLASH_PART_OPTROM},
    {"-o2", TVA_FLASH_PART_OPTROM2}, {"-c", TVA_FLASH_PART_DRV},      {"-s", TVA_FLASH_PART_ASIC},
    {"-b", TVA_FLASH_PART_BOOT},     {"-m", TVA_FLASH_PART_MFG},      {"-l", TVA_FLASH_PART_BOOTOVL},
    {"-r", TVA_FLASH_PART_LOG},      {"-e", TVA_FLASH_PART_PXECFG},   {"-l2", TVA_FLASH_PART_PXEOVL},
    {"-pt", TVA_FLASH_PART_PORTCFG}, {"-p", TVA_FLASH_PART_PBC},      {"-v", TVA_FLASH_PART_VPD},
    {"-s1", TVA_FLASH_PART_ASICBK},
};
static_assert(sizeof(read_part) / sizeof(read_part[0]) == 16);

/* ---- usage -------------------------------------------------------------- */

typedef struct tvcli_flash_opt_text_s {
    // Option word plus its argument placeholder, as shown in the left column.
    const char *option;
    // Description text. A trailing newline on the last row leaves a blank line before the next
    // command.
    const char *text;
} tvcli_flash_opt_text_t;

// Prefixes each option with two tabs into a 64-byte buffer, so longer entries are cut. The result
// goes in as the first argument of fmt, so fmt must take two %s, with the column width set by its
// padding.
static void print_options(const char *fmt, const tvcli_flash_opt_text_t *rows, size_t n)
{
    char col[64];
    for (size_t i = 0; i < n; i++) {
        snprintf(col, sizeof(col), "\t\t%s", rows[i].option);
        printf(fmt, col, rows[i].text);
    }
}

// Prints the full flash help only when extended is nonzero. With zero it returns before any
// output.
void tvcli_flash_usage(int extended)
{
    // Help rows printed in a 19-wide column under --erase. They are separate from erase_part, so a
    // new option must be added to both.
    static const tvcli_flash_opt_text_t erase_rows[] = {
        {"<ad_id>", "adapter id"},
        {"-a", "Erase all partitions"},
        {"-f", "Erase firmware image partition"},
        {"-t", "Erase firmware tunables"},
        {"-o", "Erase option rom partition"},
        {"-o2", "Erase option rom2 partition"},
        {"-c", "Erase driver config"},
        {"-s", "Erase asic image"},
        {"-b", "Erase boot configuration"},
        {"-m", "Erase Manufacturing block partition"},
        {"-l", "Erase boot overlay configuration"},
        {"-r", "Erase firmware logs"},
        {"-e", "Erase pxe boot configuration"},
        {"-l2", "Erase pxe overlay configuration"},
        {"-pt", "Erase port configuration"},
        {"-p", "Erase pre-boot configuration"},
        {"-v", "Erase oem vpd block partition"},
        {"-i <instance>", "Provide instance number if more than one instance exists\n"},
    };
    static const tvcli_flash_opt_text_t read_rows[] = {
        {"<ad_id>", "adapter id"},
        {"-f <fwimage>", "Read firmware image file"},
        {"-t <tuneimage>", "Read firmware tunables"},
        {"-o <optromimage>", "Read option ROM contents"},
        {"-o2 <optromimage for pxe boot>", "Read option ROM2 contents"},
        {"-c <drv-cfg>", "Read driver cfg image"},
        {"-s <asic-cfg>", "Read asic image"},
        {"-b <boot-cfg>", "Read boot cfg"},
        {"-m <mfg-file>", "Read manufacturing block to mfg-file"},
        {"-l <bovl>", "Read boot overlay configuration"},
        {"-r <blog>", "Read firmware logs"},
        {"-e <pxe-cfg>", "Read pxe boot configuration"},
        {"-l2 <pxe-ovl>", "Read pxe overlay configuration"},
        {"-pt <port-cfg>", "Read port configuration"},
        {"-p <pbc>", "Read pre-boot configuration"},
        {"-v <vpd-file>", "Read OEM vpd block using vpd-file"},
        {"-i <instance>", "Provide instance number if more than one instance exists"},
        {"-d <read block size>", "Provide Read Block Size\n"},
    };
    static const tvcli_flash_opt_text_t update_rows[] = {
        {"<ad_id>", "adapter id"},
        {"-f <fwimage>", "Update firmware image file"},
        {"-t <tuneimage>", "Update firmware tunables"},
        {"-o <optromimage>", "Update option ROM contents"},
        {"-o2 <optromimage for pxe boot>", "Update option ROM2 contents"},
        {"-c <drv-cfg>", "Update from driver cfg_file"},
        {"-s <asic-cfg>", "Update from asic_file"},
        {"-m <mfg-file>", "Update manufacturing block using mfg-file"},
        {"-p <pbc>", "Update pre-boot configuration using pbc"},
        {"-l <bovl>", "Update boot overlay configuration using bovl"},
        {"-l2 <pxe-ovl>", "Update pxe overlay configuration using pxe-ovl"},
        {"-v <vpd-file>", "Update OEM vpd block using vpd-file"},
        {"-i <instance>", "Provide instance number if more than one instance exists\n"},
    };

    if (!extended)
        return;
    printf("\nUsage: tvcli flash [OPTIONS] [ARGUMENTS] ...\n");
    printf("Direct flash specific commands using this option\n");
    printf("Example: tvcli flash --query <ad_id>\n\n");
    printf("Available commands are:\n");
    printf("\t--dumpasicblk <ad_id> <bin_file_name>\n");
    printf("\t\tDumps the ASIC block content for Orrim cards to the bin_file_name provided\n\n");
    printf("\t--doptrom <ad_id>\n");
    printf("\t\tDisables the OptRom\n\n");
    printf("\t--eoptrom <ad_id>\n");
    printf("\t\tEnables the OptRom\n\n");
    printf("\t--erase <ad_id> [-a] [-f] [-t] [-o] [-o2] [-c] [-s] [-b]\n");
    printf("\t\t\t[-m] [-l] [-r] [-e] [-l2] [-pt] ");
    printf("[-v] ");
    printf("[-p] [-i instance]\n");
    printf("\t\tErases flash contents\n");
    // Erase rows use a narrower column than read and update because their option words carry no
    // argument placeholders.
    print_options("%-19s%s\n", erase_rows, sizeof(erase_rows) / sizeof(erase_rows[0]));
    printf("\t--query <ad_id>\n");
    printf("\t\tDisplays the flash status of <ad_id>\n\n");
    printf("\t--read <ad_id>  [-f <fwimage>] [-t <tuneimage>] [-o <optrom>] [-o2 <optrom>]\n");
    printf("\t\t\t[-c <drv-cfg>] [-s <asic-cfg>] [-b <boot-cfg>] [-m <mfg-file>]\n");
    printf("\t\t\t[-l <bovl>] [-r <blog>] [-e <pxe-cfg>] [-l2 <pxe-ovl>] [-pt <port-cfg>]\n");
    printf("\t\t\t[-p <pbc>] ");
    printf("[-v <vpd-file>] ");
    printf("[-i instance] [-d <read-block-size>]\n");
    printf("\t\tRead flash contents\n");
    print_options("%-35s%s\n", read_rows, sizeof(read_rows) / sizeof(read_rows[0]));
    printf("\t--update <ad_id> [-f <fwimage>] [-t <tuneimage>] [-o <optionrom>] [-o2 <optionrom>]\n");
    printf("\t\t\t [-c <drv-cfg>] [-s <asic-cfg>] [-m <mfg-file>] [-p <pbc>]\n");
    printf("\t\t\t [-l <bovl>] [-l2 <pxe-ovl>] ");
    printf("[-v <vpd-file>] ");
    printf("[-i instance]\n");
    printf("\t\tUpdate flash contents\n");
    print_options("%-35s%s\n", update_rows, sizeof(update_rows) / sizeof(update_rows[0]));
    printf("\n\t<ad_id> could be specified in one of the following formats:\n");
    printf("\t\t- adapter index\n");
    printf("\t\t- serial number\n");
    printf("\t\t- adapter name\n");
    printf("\t\t- hw path\n\n");
}

/* ---- shared steps ------------------------------------------------------ */

/* The adapter's first IOC, on its operational function. */
static tval_t *tvcli_flash_ioc(tvcli_id_t *id)
{
    // A missing adapter gives nullptr, which every caller turns into TVA_STATUS_FAILED. Otherwise
    // the first IOC is swapped in place for its operational function.
    tval_t *ioc = id->adapter ? tval_adapter_get_first_ioc(id->adapter) : nullptr;
    if (ioc)
        tval_ioc_get_operational_pf(&ioc);
    return ioc;
}

static const char *part_name(int type)
{
    return tval_flash_part_type_name(type);
}

static bool confirmed(void)
{
    // Holds at most three characters plus the terminator. Only the exact answers "yes" or "y"
    // count as consent; anything else, or end of input, declines.
    char answer[4] = "";
    if (scanf("%3s", answer) != 1)
        return false;
    return strcmp(answer, "yes") == 0 || strcmp(answer, "y") == 0;
}

static void print_op_error(int rc)
{
    // Converts a library status code to text for the user.
    printf("Error: %s\n\n", tval_status_to_string(rc));
}

/* ---- option walk ----------------------------------------------------------- */

typedef enum { WALK_ERASE, WALK_UPDATE, WALK_READ } walk_kind_t;

// Values shared by every partition in one walk.
typedef struct walk_opts_s {
    // Instance applied to every partition the walk touches, 0 unless -i is given.
    uint8_t instance;
    // Bytes per read for ordinary partitions, in the range 1 to TVAL_FLASH_MAX_DATA.
    uint32_t block_size;
} walk_opts_t;

/* Takes -i (an instance 0-255) and, for read, -d (a block size of at least
 * one byte that a request can carry). A value that is not such a number is
 * refused here, before any request: a wrapped instance would act on another
 * partition, and a block size of 0 or past the request's limit reads
 * nothing useful. */
static int walk_prepass(char **argv, int argc, walk_kind_t kind, walk_opts_t *o)
{
    // Defaults hold when neither -i nor -d appears.
    o->instance = 0;
    o->block_size = TVCLI_FLASH_READ_BLOCK;
    // Scans the words after the adapter id, that is from argv[4], before any partition work, so a
    // bad value stops the command with nothing erased, written or read.
    for (int w = 4; w < argc; w++) {
        bool is_i = strcmp(argv[w], "-i") == 0;
        bool is_d = kind == WALK_READ && strcmp(argv[w], "-d") == 0;
        if (!is_i && !is_d)
            continue;
        // An -i or -d with no word after it is a malformed command.
        if (w + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        if (is_i) {
            uint32_t inst;
            if (!tvcli_get_u32(argv[w + 1], TVCLI_NUM_DEC, 0, UINT8_MAX, &inst))
                return E_CLI_INCORRECT_CMD;
            o->instance = (uint8_t)inst;
        } else if (!tvcli_get_u32(argv[w + 1], TVCLI_NUM_DEC, 1, TVAL_FLASH_MAX_DATA, &o->block_size)) {
            return E_CLI_INCORRECT_CMD;
        }
        // Erase and update take only the first -i and stop scanning. Read keeps scanning, so a
        // later -i or -d overrides an earlier one.
        if (kind != WALK_READ && is_i)
            break;
        // Skips the value so it is not itself taken as an option.
        w++;
    }
    return 0;
}

/* The adapter's flash lock, taken by a walk's first write and held until
 * the walk ends, so that no other writer slips in between its partitions.
 * Not getting it ends the walk with nothing written. */
typedef struct walk_lock_s {
    // Lock handle. A negative fd means it is not held yet.
    tval_flash_lock_t held;
    int rc; /* why it could not be taken; 0 while nothing failed */
} walk_lock_t;

static int walk_lock(walk_lock_t *wl, tval_t *ioc)
{
    // Only tries to lock while nothing is held, so after the first success every later partition
    // reuses the held lock and gets 0 back.
    if (wl->held.fd < 0)
        wl->rc = tval_flash_lock(ioc, TVAL_FLASH_LOCK_WAIT_MS, &wl->held);
    return wl->rc;
}

static int tvcli_flash_erase_all(tvcli_id_t *id, uint8_t instance, walk_lock_t *lock);
static int tvcli_flash_erase_one(tvcli_id_t *id, int type, uint8_t instance, walk_lock_t *lock);
static int tvcli_flash_update_one(tvcli_id_t *id, int type, const char *file, uint8_t instance,
                                  walk_lock_t *lock);
static int tvcli_flash_read_one(tvcli_id_t *id, int type, const char *file, const walk_opts_t *o);

// Runs one erase, update or read command. It validates -i/-d, then matches argv words against the
// chosen table in order, performing each partition operation. Erase and update share one flash
// lock across partitions, and it is released on every exit path.
static int tvcli_flash_walk(char **argv, int argc, tvcli_id_t *id, walk_kind_t kind)
{
    const tvcli_flash_part_t *rows;
    size_t nrows;
    switch (kind) {
    case WALK_ERASE: rows = erase_part; nrows = sizeof(erase_part) / sizeof(erase_part[0]); break;
    case WALK_UPDATE: rows = update_part; nrows = sizeof(update_part) / sizeof(update_part[0]); break;
    default: rows = read_part; nrows = sizeof(read_part) / sizeof(read_part[0]); break;
    }

    walk_opts_t o;
    int rc = walk_prepass(argv, argc, kind, &o);
    if (rc != 0)
        return rc;

    // Starts with no lock held and no lock failure recorded.
    walk_lock_t lock = {TVAL_FLASH_LOCK_INIT, 0};
    bool recognised = false;
    size_t cursor = 0;
    int w = 4;
    // The walk ends on a lock failure, once the table has been passed, or at the end of the
    // arguments.
    while (lock.rc == 0 && cursor < nrows && w < argc) {
        const char *word = argv[w];
        // Values of -i/-d were already taken by the prepass, so here they are skipped together
        // with their value. For erase, -d is not an option and ends the walk like any unknown
        // word.
        if (strcmp(word, "-i") == 0 || (kind == WALK_READ && strcmp(word, "-d") == 0)) {
            recognised = true;
            w += 2;
            continue;
        }
        // Searches only rows at or after the cursor, so each option runs at most once and
        // out-of-order options are not found.
        size_t r = cursor;
        while (r < nrows && strcmp(word, rows[r].name) != 0)
            r++;
        // An unknown or out-of-order word quietly ends the walk. Whatever already ran stands, and
        // the return still reflects whether anything was recognised.
        if (r == nrows)
            break;
        recognised = true;
        cursor = r + 1;
        if (kind == WALK_ERASE) {
            // -a erases everything and returns at once, ignoring any options after it. Options
            // before it have already run.
            if (rows[r].part_type == TVCLI_FLASH_PART_ALL) {
                rc = tvcli_flash_erase_all(id, o.instance, &lock);
                tval_flash_unlock(&lock.held);
                return rc;
            }
            rc = tvcli_flash_erase_one(id, rows[r].part_type, o.instance, &lock);
            w += 1;
        } else {
            // Update and read need a file after the option word, so a trailing option without one
            // ends the command.
            if (w + 1 >= argc) {
                tval_flash_unlock(&lock.held);
                return E_CLI_INCORRECT_CMD;
            }
            // Private copy of the file name for this one operation, freed just below whatever the
            // result.
            char *file = strdup(argv[w + 1]);
            if (!file) {
                tval_flash_unlock(&lock.held);
                return E_CLI_SYSTEM_BUSY;
            }
            if (kind == WALK_UPDATE)
                rc = tvcli_flash_update_one(id, rows[r].part_type, file, o.instance, &lock);
            else
                rc = tvcli_flash_read_one(id, rows[r].part_type, file, &o);
            free(file);
            w += 2;
        }
        // A lock failure is not printed here. It is returned after the loop instead. Other
        // per-partition errors are printed and the walk goes on to the next option.
        if (rc != TVA_STATUS_OK && lock.rc == 0)
            print_op_error(rc);
    }
    tval_flash_unlock(&lock.held);
    if (lock.rc != 0)
        return lock.rc;
    // Individual partition failures only print. The result is OK whenever at least one option word
    // was recognised.
    return recognised ? (int)TVA_STATUS_OK : (int)E_CLI_INCORRECT_CMD;
}

/* ---- erase ------------------------------------------------------------------ */

static int tvcli_flash_erase_one(tvcli_id_t *id, int type, uint8_t instance, walk_lock_t *lock)
{
    // Asks before each partition. Declining returns OK, touching nothing and taking no lock.
    printf("This operation will erase \"%s\" part of flash, Do you wish to continue?[yes/no]\n",
           part_name(type));
    fflush(stdout);
    if (!confirmed())
        return TVA_STATUS_OK;
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The lock is taken only after a yes, so the first prompt waits without it. Prompts for later
    // partitions wait while it is held.
    int rc = walk_lock(lock, ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_flash_erase_part(ioc, type, instance);
    if (rc == TVA_STATUS_OK)
        printf("Successfully erased \"%s\" part of the flash\n", part_name(type));
    return rc;
}

// Erases every partition the flash reports, after one confirmation, under the walk's lock.
static int tvcli_flash_erase_all(tvcli_id_t *id, uint8_t instance, walk_lock_t *lock)
{
    printf("This operation will erase all parts of flash, Do you wish to continue?[yes/no]\n");
    fflush(stdout);
    if (!confirmed())
        return TVA_STATUS_OK;
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_flash_attr_t attr;
    tva_ioc_attr_t ioc_attr;
    int rc = walk_lock(lock, ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Any failed attribute query returns before anything is erased.
    rc = tval_flash_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_ioc_get_attr(ioc, &ioc_attr);
    if (rc != TVA_STATUS_OK)
        return rc;

    // Clamps the reported count to the array size so the loop cannot index past attr.part.
    uint32_t n = attr.npart < TVA_FLASH_PART_MAX ? attr.npart : TVA_FLASH_PART_MAX;
    int asic = -1;
    // Erases in reported order, except that an ASIC entry is skipped here and erased after all
    // others. The first failure stops the run and leaves earlier partitions erased.
    for (uint32_t i = 0; i < n; i++) {
        int type = (int)attr.part[i].part_type;
        if (type == TVA_FLASH_PART_ASIC) {
            asic = (int)i;
            continue;
        }
        rc = tval_flash_erase_part(ioc, type, instance);
        if (rc != TVA_STATUS_OK) {
            printf("Error: Can not erase %s\n", part_name(type));
            return rc;
        }
    }
    // Runs only if an ASIC partition was listed, making it the last one erased.
    if (asic >= 0) {
        rc = tval_flash_erase_part(ioc, TVA_FLASH_PART_ASIC, instance);
        if (rc != TVA_STATUS_OK) {
            printf("Error: Can not erase %s\n", part_name(TVA_FLASH_PART_ASIC));
            return rc;
        }
    }
    printf("Flash Erase successful\n");
    return TVA_STATUS_OK;
}

int tvcli_flash_erase_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return tvcli_flash_walk(argv, argc, id, WALK_ERASE);
}

/* ---- update ----------------------------------------------------------------- */

static int tvcli_flash_update_one(tvcli_id_t *id, int type, const char *file, uint8_t instance,
                                  walk_lock_t *lock)
{
    // A file that cannot be stat'ed prints its own message and returns OK, so the walk adds no
    // second error, takes no lock and moves on.
    struct stat st;
    if (stat(file, &st) != 0) {
        printf("Error: Unable to open file \"%s\"\n", file);
        return TVA_STATUS_OK;
    }
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The lock is taken only once the file exists, right before the first write.
    int rc = walk_lock(lock, ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_flash_update_part(ioc, type, instance, file, 1, 0);
    if (rc == TVA_STATUS_OK)
        printf("\"%s\" updated successfully\n", part_name(type));
    return rc;
}

int tvcli_flash_update_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return tvcli_flash_walk(argv, argc, id, WALK_UPDATE);
}

/* ---- read -------------------------------------------------------------------- */

/* The file as 16-bit little-endian words, eight to a line, in file.hex. */
void tvcli_flash_write_hex_dump(const char *file)
{
    // Output goes next to the input with ".hex" appended. A name that does not fit in the buffer
    // skips the dump silently.
    char hexname[4096];
    if ((size_t)snprintf(hexname, sizeof(hexname), "%s.hex", file) >= sizeof(hexname))
        return;
    FILE *in = fopen(file, "rb");
    if (!in)
        return;
    FILE *out = fopen(hexname, "w");
    if (!out) {
        fclose(in);
        return;
    }
    uint8_t pair[2];
    size_t got;
    long offset = 0;
    int col = 0;
    // Reads two bytes at a time, the low byte first. For example, bytes 34 12 print as "1234". An
    // odd final byte is paired with 0.
    while ((got = fread(pair, 1, 2, in)) > 0) {
        if (got == 1)
            pair[1] = 0;
        // Starts a new line every eight words, labelled with its byte offset, so lines begin
        // 00000000, 00000010 and so on. No newline precedes the first line or follows the last.
        if (col == 0)
            fprintf(out, "%s%08lx\t", offset ? "\n" : "", offset);
        fprintf(out, "%04x\t", (unsigned)(pair[0] | pair[1] << 8));
        offset += 2;
        col = (col + 1) % 8;
    }
    fclose(out);
    fclose(in);
}

// Reads one partition into file without taking the flash lock, using the walk's instance and block
// size.
static int tvcli_flash_read_one(tvcli_id_t *id, int type, const char *file, const walk_opts_t *o)
{
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    // Most partitions are read using the -d block size. For PBC and log, the partition's reported
    // length is used when the attribute query succeeds and lists that type; otherwise the block
    // size stays.
    uint32_t size = o->block_size;
    if (type == TVA_FLASH_PART_PBC || type == TVA_FLASH_PART_LOG) {
        tva_flash_attr_t attr;
        if (tval_flash_get_attr(ioc, &attr) == TVA_STATUS_OK) {
            uint32_t n = attr.npart < TVA_FLASH_PART_MAX ? attr.npart : TVA_FLASH_PART_MAX;
            for (uint32_t i = 0; i < n; i++)
                if ((int)attr.part[i].part_type == type) {
                    size = attr.part[i].part_len;
                    break;
                }
        }
    }
    // The library takes a non-const name, so the const is cast away here.
    int rc = tval_flash_read_part(ioc, type, o->instance, const_cast<char *>(file), size, 1);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\"%s\" read successfully to \"%s\"\n", part_name(type), file);
    // A pre-boot configuration read also gets a 16-bit hex listing beside the binary file.
    if (type == TVA_FLASH_PART_PBC)
        tvcli_flash_write_hex_dump(file);
    return TVA_STATUS_OK;
}

int tvcli_flash_read_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return tvcli_flash_walk(argv, argc, id, WALK_READ);
}

/* ---- single-operation commands ---------------------------------------------- */

int tvcli_flash_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Ignores all arguments and prints the adapter's flash status and a table with one row per
    // reported partition.
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_flash_attr_t attr;
    int rc = tval_flash_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Flash status: %s\n", tval_flash_status_name((int)attr.status));
    // Prints the count as reported, while the table below shows at most TVA_FLASH_PART_MAX rows.
    printf("Total number of partitions are: %d\n", (int)attr.npart);
    printf("Part attributes:\n");
    printf("type\tinst\toffset\t\tsize\t\tlength\t\tstatus\n");
    uint32_t n = attr.npart < TVA_FLASH_PART_MAX ? attr.npart : TVA_FLASH_PART_MAX;
    for (uint32_t i = 0; i < n; i++) {
        const tva_flash_part_attr_t &p = attr.part[i];
        printf("%s\t", part_name((int)p.part_type));
        printf("%d\t", (int)p.part_instance);
        // Offset, size and length print as left-aligned hex padded to 8 digits to keep the
        // tab-separated columns lined up.
        printf("0x%-8x\t", p.part_off);
        printf("0x%-8x\t", p.part_size);
        printf("0x%-8x\t", p.part_len);
        printf("%s\n", tval_flash_status_name((int)p.part_status));
    }
    return TVA_STATUS_OK;
}

// Shared body of the two option ROM commands: enable or disable, with a success message only on
// TVA_STATUS_OK.
static int tvcli_flash_optrom_switch(tvcli_id_t *id, bool enable)
{
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = enable ? tval_flash_enable_optrom(ioc) : tval_flash_disable_optrom(ioc);
    if (rc == TVA_STATUS_OK)
        printf("Successfully %s the optrom\n", enable ? "enabled" : "disabled");
    return rc;
}

int tvcli_flash_enable_optrom_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_flash_optrom_switch(id, true);
}

int tvcli_flash_disable_optrom_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return tvcli_flash_optrom_switch(id, false);
}

int tvcli_flash_dumpasicblk_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = tvcli_flash_ioc(id);
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ioc_attr_t ioc_attr;
    int rc = tval_ioc_get_attr(ioc, &ioc_attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The dump is supported only on devices whose PCI device id is TVA_PCI_DEVICE_GEN2_REV2.
    // Others get TVA_STATUS_FEATURE_NOT_SUPPORTED before flash is touched.
    if (ioc_attr.pci_attr.device_id != TVA_PCI_DEVICE_GEN2_REV2)
        return TVA_STATUS_FEATURE_NOT_SUPPORTED;
    tva_flash_attr_t attr;
    rc = tval_flash_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Zero means no ASIC length has been found yet.
    uint32_t size = 0;
    uint32_t n = attr.npart < TVA_FLASH_PART_MAX ? attr.npart : TVA_FLASH_PART_MAX;
    if (n == 0)
        n = 1; /* the first entry is looked at even when none is reported */
    // Takes the length of the first ASIC entry among the entries checked.
    for (uint32_t i = 0; i < n; i++)
        if (attr.part[i].part_type == TVA_FLASH_PART_ASIC) {
            size = attr.part[i].part_len;
            break;
        }
    // A missing ASIC entry, or a reported length of 0, falls back to the fixed dump size.
    if (size == 0)
        size = TVCLI_FLASH_ASIC_DUMP_SIZE;
    // The output file name is the word after the adapter id.
    char *file = strdup(argv[4]);
    if (!file)
        return E_CLI_SYSTEM_BUSY;
    // Always reads instance 0 as a single request of size bytes, with no lock taken.
    rc = tval_flash_read_part(ioc, TVA_FLASH_PART_ASIC, 0, file, size, 1);
    if (rc == TVA_STATUS_OK)
        printf("Asic block read successfully to \"%s\"\n", file);
    free(file);
    return rc;
}
