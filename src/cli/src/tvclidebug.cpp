// tvcli debug commands: trace, state and core dumps, the driver trace
// switch, the port log, register and memory access, and the register dump.
#include <arpa/inet.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "tval_debug.h"
#include "tval_diag.h"
#include "tval_model.h"
#include "tval_port.h"
#include "tval_vhba.h"
#include "tvcli.h"

/* Most words one register or memory read may ask for. */
#define TVCLI_DEBUG_MAX_WORDS 16384

// extended controls whether the dump, trace, memory and register commands are listed. The three
// port log commands are always shown.
void tvcli_debug_usage(int extended)
{
    fputs("\nUsage: tvcli debug [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Debugging commands using this option\n", stdout);
    fputs("Example: tvcli debug --portlog <pcifn>\n", stdout);
    fputs("Available commands are:\n", stdout);
    if (extended) {
        fputs("\t--dsave <pcifn> <outfile>\n", stdout);
        fputs("\t\tSaves driver data structure states in raw form in <outfile>\n\n", stdout);
        fputs("\t--dstart <pcifn>\n", stdout);
        fputs("\t\tStarts the driver trace accumulation\n\n", stdout);
        fputs("\t--dstop <pcifn>\n", stdout);
        fputs("\t\tStops the driver trace accumulation\n\n", stdout);
        fputs("\t--dtrc <pcifn> <outfile>\n", stdout);
        fputs("\t\tDump driver trace information to <outfile>\n\n", stdout);
        fputs("\t--fcoresave <port_id> <outfile>\n", stdout);
        fputs("\t\tSaves firmware core dump in raw form in <outfile>\n\n", stdout);
        fputs("\t--fsave <pcifn> <outfile>\n", stdout);
        fputs("\t\tDump saved firmware trace information to file <outfile>\n\n", stdout);
        fputs("\t--fsaveclr <pcifn>\n", stdout);
        fputs("\t\tClears the saved firmware trace information\n\n", stdout);
        fputs("\t--ftrc <port_id> <outfile>\n", stdout);
        fputs("\t\tDump firmware trace information to file <outfile>\n\n", stdout);
        fputs("\t--itrc <outfile>\n", stdout);
        fputs("\t\tDump IM driver trace information to <outfile>\n\n", stdout);
        fputs("\t--membase <pcifn>\n", stdout);
        fputs("\t\tRead kva base\n\n", stdout);
        fputs("\t--memread <pcifn> [kva] [nwords]\n", stdout);
        fputs("\t\tRead nwords from kva offset = kva\n\n", stdout);
    }
    fputs("\t--portlog <pcifn>\n", stdout);
    fputs("\t\tDisplay port log contents\n\n", stdout);
    fputs("\t--portlogclear <pcifn>\n", stdout);
    fputs("\t\tClears the port log for <pcifn>\n\n", stdout);
    fputs("\t--portlogctl <pcifn> <enable | disable>\n", stdout);
    fputs("\t\tEnables/disables port logging\n\n", stdout);
    if (extended) {
        fputs("\t--regread <port_id> <addr> [<nwords>] [--force]\n", stdout);
        fputs("\t\tRead register/memory contents\n\n", stdout);
        fputs("\t--regwrite <port_id> <addr> <value> [--force]\n", stdout);
        fputs("\t\tWrite to register/memory\n", stdout);
        fputs("\t\t--force option forces register read/write\n\n", stdout);
    }
    tvcli_usage_port_ids();
    tvcli_usage_pcifn_ids(0, 0);
}

/* ---- dumps and trace switches ------------------------------------------- */

typedef int (*tvcli_dump_fn_t)(tval_t *ioc, const char *file);

// argv[4] is the output file name, and it is read without consulting argc, so the dispatcher must
// supply it. The name is duplicated before the call and freed after. A strdup failure maps to
// E_CLI_SYSTEM_BUSY, and fn's status is returned unchanged.
static int dump_to_file(char **argv, tvcli_id_t *id, tvcli_dump_fn_t fn)
{
    char *file = strdup(argv[4]);
    if (!file)
        return E_CLI_SYSTEM_BUSY;
    int rc = fn(id->tval, file);
    free(file);
    return rc;
}

// Each of the five dump commands below differs only in the tval_debug function handed to
// dump_to_file.
int tvcli_driver_dumptrace(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    return dump_to_file(argv, id, tval_debug_drv_trace);
}

int tvcli_driver_dumpstate(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    return dump_to_file(argv, id, tval_debug_drv_state);
}

int tvcli_fw_dumptrace(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    return dump_to_file(argv, id, tval_debug_fw_trace);
}

int tvcli_fw_dumpstate(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    return dump_to_file(argv, id, tval_debug_fw_state);
}

int tvcli_fw_dumpcore(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    return dump_to_file(argv, id, tval_debug_fw_core);
}

int tvcli_fw_state_clear(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Clears the saved firmware trace and prints nothing, even on success.
    return tval_debug_fw_state_clr(id->tval);
}

// start is passed to fn unchanged: 1 starts tracing and 0 stops it. The confirmation is printed
// only when fn returns TVA_STATUS_OK.
static int control_trace(tvcli_id_t *id, int (*fn)(tval_t *, int), const char *who, int start)
{
    int rc = fn(id->tval, start);
    if (rc == TVA_STATUS_OK)
        printf("%s tracing has been %s\n", who, start ? "started" : "stopped");
    return rc;
}

// The four start/stop commands below pair a driver or firmware control function with the start
// flag and the name printed in the confirmation.
int tvcli_driver_controltrace_start(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return control_trace(id, tval_debug_control_dtrc, "Driver", 1);
}

int tvcli_driver_controltrace_stop(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return control_trace(id, tval_debug_control_dtrc, "Driver", 0);
}

int tvcli_fw_controltrace_start(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return control_trace(id, tval_debug_control_ftrc, "Firmware", 1);
}

int tvcli_fw_controltrace_stop(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    return control_trace(id, tval_debug_control_ftrc, "Firmware", 0);
}

int tvcli_imdriver_dumptrace(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    (void)id;
    // The IM driver trace is never collected; the command always reports not supported without
    // reading its arguments.
    return TVA_STATUS_CMD_NOTSUPP;
}

/* ---- port log ------------------------------------------------------------ */

#define TVCLI_PLOG_MAX_MID 7
// Highest module and event IDs that have name strings. print_plog_rec shows a record with a larger
// ID under the name of ID 0.
#define TVCLI_PLOG_MAX_EID 24

/* "%x %X" of a record's time; blank when the time cannot be converted. */
static void plog_time(uint64_t tv, char *out, size_t size)
{
    // The buffer starts empty so every early return leaves a blank time. Values above LLONG_MAX
    // are rejected before the cast to time_t so they cannot turn negative. strftime returns 0 when
    // the text does not fit, and the buffer is then blanked again.
    out[0] = '\0';
    if (tv > (uint64_t)LLONG_MAX)
        return;
    time_t t = (time_t)tv;
    struct tm tm;
    if (localtime_r(&t, &tm) == nullptr || strftime(out, size, "%x %X", &tm) == 0)
        out[0] = '\0';
}

static void print_plog_rec(const tva_plog_rec_t *rec)
{
    // 20 bytes holds the 19 columns of the time field plus the terminator. Longer strftime output
    // comes back blank, and %-19s pads it.
    char when[20];
    plog_time(rec->tv, when, sizeof(when));
    int mid = rec->mid > TVCLI_PLOG_MAX_MID ? 0 : rec->mid;
    int eid = rec->eid > TVCLI_PLOG_MAX_EID ? 0 : rec->eid;
    printf("%-19s %-8s %-8s %-4d ", when, tva_plog_mid_strings(mid), tva_plog_eid_strings(eid), rec->misc);
    switch (rec->log_type) {
    case TVA_PL_LOG_TYPE_STRING:
        // The precision bounds the read to TVA_PLOG_DATA_LEN, so the string need not be
        // NUL-terminated within the record.
        printf("%.*s\n", TVA_PLOG_DATA_LEN, rec->log_entry.string_log);
        break;
    case TVA_PL_LOG_TYPE_INT: {
        // The record's own count is capped at TVA_PLOG_MAX_INTS. Each int is converted with ntohl
        // from network order and printed as eight hex digits, comma-separated.
        int n = rec->log_num_ints < TVA_PLOG_MAX_INTS ? rec->log_num_ints : TVA_PLOG_MAX_INTS;
        for (int i = 0; i < n; i++)
            printf(i ? ",%08x" : "%08x", ntohl(rec->log_entry.int_log[i]));
        printf("\n");
        break;
    }
    default:
        printf("Invalid plog rec!!!!\n");
        break;
    }
}

int tvcli_portlog(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // The log is zero-filled on the heap and freed on every path out of the function.
    tva_plog_t *plog = static_cast<tva_plog_t *>(calloc(1, sizeof(*plog)));
    if (!plog)
        return E_CLI_SYSTEM_BUSY;
    int rc = tval_debug_portlog(id->tval, plog);
    if (rc != TVA_STATUS_OK) {
        free(plog);
        return rc;
    }
    // A signature mismatch only warns and prints the stored signature. The records are still shown
    // if the log is enabled and its indices are valid.
    if (memcmp(plog->plog_sig, TVA_PLOG_SIG, sizeof(TVA_PLOG_SIG)) != 0) {
        printf("Log signature mismatch.\n");
        printf("sig: %.*s\n", TVA_PLOG_SIG_LEN, plog->plog_sig);
    }
    if (!plog->plog_enabled) {
        printf("Portlog disabled\n");
    } else if (plog->head >= TVA_PLOG_NUM_RECS || plog->tail >= TVA_PLOG_NUM_RECS) {
        /* Neither index names a record: no walk would end, or start, inside the log. */
        rc = TVA_STATUS_FAILED;
    } else if (plog->head == plog->tail) {
        // Equal head and tail mean no records.
        printf("Portlog is empty\n");
    } else {
        int head = plog->head, tail = plog->tail;
        // The count is tail - head when head is below tail, and TVA_PLOG_NUM_RECS otherwise. For
        // example, head 3 and tail 7 report 4 records.
        printf("Total records present = %d\n", head < tail ? tail - head : TVA_PLOG_NUM_RECS);
        printf("-----------------------------------------------------");
        printf("-------------------------\n");
        printf("%-19s %-8s %-8s %-4s %s\n", "Time Stamp", "Module", "Event", "Len", "Log info");
        printf("-----------------------------------------------------");
        printf("-------------------------\n");
        // The walk runs from head up to but not including tail, wrapping with the modulo. For
        // example, with N records, head N-2 and tail 1, it visits N-2, N-1 and 0.
        for (int h = head; h != tail; h = (h + 1) % TVA_PLOG_NUM_RECS)
            print_plog_rec(&plog->plog_recs[h]);
        printf("-----------------------------------------------------");
        printf("----------------------\n");
    }
    free(plog);
    return rc;
}

int tvcli_portlogclr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    int rc = tval_debug_portlog_clr(id->tval);
    if (rc == TVA_STATUS_OK)
        printf("port log is successfully cleared\n");
    return rc;
}

int tvcli_portlogctl(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    int enable;
    // Only the exact words "enable" and "disable" are accepted. Anything else returns
    // E_CLI_INCORRECT_CMD before any device call.
    if (strcmp(argv[4], "enable") == 0)
        enable = 1;
    else if (strcmp(argv[4], "disable") == 0)
        enable = 0;
    else
        return E_CLI_INCORRECT_CMD;
    // The current state is read first so a request for the state already in force returns
    // TVA_STATUS_PORTLOG_ENABLED or TVA_STATUS_PORTLOG_DISABLED instead of calling the control
    // function.
    tva_vhba_attr_t attr;
    int rc = tval_vhba_get_attr(id->tval, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (enable && attr.plog_enabled)
        return TVA_STATUS_PORTLOG_ENABLED;
    if (!enable && !attr.plog_enabled)
        return TVA_STATUS_PORTLOG_DISABLED;
    rc = tval_debug_portlog_ctl(id->tval, enable);
    if (rc == TVA_STATUS_OK)
        printf("port log %s\n", enable ? "enabled" : "disabled");
    return rc;
}

/* ---- memory and registers ------------------------------------------------- */

/* Words as "%08x ", eight to a line; each line starts with the address of
 * its first word ("%llx: ", or "%08llx: " for registers). */
static void print_words(uint64_t addr, const uint32_t *words, uint32_t n, bool reg)
{
    // For example, addr 0x100 with 10 words and reg set prints "00000100: " plus words 0 to 7,
    // then "00000120: " plus words 8 and 9. No newline follows the last word; callers add it.
    for (uint32_t i = 0; i < n; i++) {
        if (i % 8 == 0) {
            if (i)
                printf("\n");
            printf(reg ? "%08llx: " : "%llx: ", (unsigned long long)(addr + 4ull * i));
        }
        printf("%08x ", words[i]);
    }
}

/* The word count of a read: 1 to TVCLI_DEBUG_MAX_WORDS. */
static bool read_count(const char *word, uint32_t *count)
{
    // Parses a decimal count in 1 to 16384 and treats a nonzero result from tvcli_get_u32 as
    // success, so zero and oversized counts are rejected.
    return tvcli_get_u32(word, TVCLI_NUM_DEC, 1, TVCLI_DEBUG_MAX_WORDS, count) != 0;
}

int tvcli_diag_membase(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    uint64_t base = 0;
    // A count of 0 with no buffer asks only for the base, which the call writes into base.
    int rc = tval_diag_memread(id->tval, &base, 0, 0, nullptr);
    if (rc == TVA_STATUS_OK)
        printf("Memory Base = %llx\n", (unsigned long long)base);
    return rc;
}

int tvcli_diag_memread(char **argv, int argc, tvcli_id_t *id)
{
    uint64_t offset = 0;
    uint32_t count = 1;
    // The offset (hex) and word count (decimal) are both optional and default to 0 and 1. The
    // 16384-word cap keeps the buffer at most 64 KiB.
    if (argc > 4 && !tvcli_get_num(argv[4], TVCLI_NUM_HEX, 0, UINT64_MAX, &offset))
        return E_CLI_INCORRECT_ARG;
    if (argc > 5 && !read_count(argv[5], &count))
        return E_CLI_INCORRECT_ARG;
    uint32_t *words = static_cast<uint32_t *>(calloc(count, sizeof(uint32_t)));
    if (!words)
        return E_CLI_SYSTEM_BUSY;
    uint64_t base = 0;
    int rc = tval_diag_memread(id->tval, &base, count, offset, words);
    if (rc == TVA_STATUS_OK) {
        // The printed addresses start at the offset the user gave, not at base plus offset.
        print_words(offset, words, count, false);
        printf("\n");
    }
    free(words);
    return rc;
}

int tvcli_diag_readregister(char **argv, int argc, tvcli_id_t *id)
{
    // argv[4] is a required hex address. The accepted forms after it are: nothing, a count,
    // "--force", "--force" then a count, or a count then "--force". Words after position 6 are
    // ignored.
    uint32_t addr, count = 1;
    int force = 0;
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_HEX, 0, UINT32_MAX, &addr))
        return E_CLI_INCORRECT_ARG;
    const char *count_word = nullptr;
    if (argc > 5) {
        if (strcmp(argv[5], "--force") == 0) {
            force = 1;
            if (argc > 6)
                count_word = argv[6];
        } else {
            count_word = argv[5];
            if (argc > 6) {
                // When the count comes first, the only word allowed after it is "--force".
                if (strcmp(argv[6], "--force") != 0)
                    return E_CLI_INCORRECT_ARG;
                force = 1;
            }
        }
    }
    if (count_word && !read_count(count_word, &count))
        return E_CLI_INCORRECT_ARG;
    uint32_t *words = static_cast<uint32_t *>(calloc(count, sizeof(uint32_t)));
    // An allocation failure here returns TVA_STATUS_FAILED, whereas memread returns
    // E_CLI_SYSTEM_BUSY.
    if (!words)
        return TVA_STATUS_FAILED;
    int rc = tval_diag_regread(id->tval, addr, count, words, force);
    if (rc == TVA_STATUS_OK) {
        printf("data read from address: %x length: %d is:\n", addr, (int)count);
        print_words(addr, words, count, true);
        printf("\n");
    }
    free(words);
    return rc;
}

int tvcli_diag_writeregister(char **argv, int argc, tvcli_id_t *id)
{
    uint32_t addr, value;
    // The address and value are both required 32-bit hex words. An optional seventh word must be
    // exactly "--force".
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_HEX, 0, UINT32_MAX, &addr) ||
        !tvcli_get_u32(argv[5], TVCLI_NUM_HEX, 0, UINT32_MAX, &value))
        return E_CLI_INCORRECT_ARG;
    int force = 0;
    if (argc > 6) {
        if (strcmp(argv[6], "--force") != 0)
            return E_CLI_INCORRECT_ARG;
        force = 1;
    }
    // The echo is printed before the write, so it appears whatever the write returns.
    printf("address is 0x%x\n and value is 0x%x\n", addr, value);
    return tval_diag_regwrite(id->tval, addr, value, force);
}

/* ---- register dump ------------------------------------------------------------ */

/* Which functions a register block is dumped for. */
typedef enum dev_mode_e {
    // MODE_COMM blocks are dumped for both FC and CNA functions; the other two only for a matching
    // mode.
    MODE_COMM = 0, /* any function */
    MODE_FC = 1,
    MODE_CNA = 2,
} dev_mode_t;

// One dump block: a label, a start address, a length in words, the port whose dump includes it,
// and the mode filter. The assert pins the layout at 40 bytes of label plus four 4-byte fields.
typedef struct asic_reg_blk_s {
    char desc[40];
    uint32_t addr;
    uint32_t size; /* words */
    uint32_t port; /* the port the block belongs to */
    dev_mode_t mode;
} asic_reg_blk_t;
static_assert(sizeof(asic_reg_blk_t) == 56);

/* One table per ASIC generation, each ended by an entry with address 0. */
/* 50 blocks */
static const asic_reg_blk_t ts_reg_blk[] = {
    {"FW Header", 0x8000, 32, 0, MODE_COMM},
    {"PCI Registers part1", 0x14000, 8, 0, MODE_COMM},
    {"PCI Registers part1", 0x14100, 8, 1, MODE_COMM},
    {"PCI Registers part2", 0x14200, 12, 0, MODE_COMM},
    {"PCI Registers part3", 0x14240, 13, 0, MODE_COMM},
    {"LPU/ZQM Registers", 0x19000, 74, 0, MODE_COMM},
    {"Host->LPU Mailbox Registers", 0x19200, 8, 0, MODE_COMM},
    {"LPU->Host Mailbox Registers", 0x19280, 8, 0, MODE_COMM},
    {"Host->LPU Mailbox Registers", 0x19260, 8, 1, MODE_COMM},
    {"LPU->Host Mailbox Registers", 0x192E0, 8, 1, MODE_COMM},
    {"CPE Registers", 0x10000, 109, 0, MODE_COMM},
    {"RME Registers", 0x11000, 100, 0, MODE_COMM},
    {"SGM Registers", 0x12000, 41, 0, MODE_COMM},
    {"DMA Registers", 0x13000, 45, 0, MODE_COMM},
    {"IOH Registers", 0x16000, 45, 0, MODE_COMM},
    {"DLQ/IOQ/ULQ/UDQ/UMQ Registers part1", 0x15000, 168, 0, MODE_COMM},
    {"DLQ/IOQ/ULQ/UDQ/UMQ Registers part2", 0x152B0, 4, 0, MODE_COMM},
    {"DLQ/IOQ/ULQ/UDQ/UMQ Registers part3", 0x152C4, 3, 0, MODE_COMM},
    {"LPU Registers", 0x18000, 13, 0, MODE_COMM},
    {"LPU Registers", 0x18400, 12, 1, MODE_COMM},
    {"PSS Registers part1", 0x18800, 8, 0, MODE_COMM},
    {"PSS Registers part2", 0x188A0, 15, 0, MODE_COMM},
    {"PSS Sem_Status Registers", 0x18860, 16, 0, MODE_COMM},
    {"TXQ Common Registers", 0x1A000, 14, 0, MODE_COMM},
    {"TXQ Registers", 0x1A800, 20, 0, MODE_COMM},
    {"TXQ Registers", 0x1AC00, 20, 1, MODE_COMM},
    {"RDS Registers part1", 0x1B000, 7, 0, MODE_COMM},
    {"RDS Registers part2", 0x1B020, 6, 0, MODE_COMM},
    {"TDS Registers part1", 0x1B800, 9, 0, MODE_COMM},
    {"TDS Registers part1", 0x1B830, 6, 0, MODE_COMM},
    {"FPG Common Registers", 0x1E000, 3, 0, MODE_FC},
    {"FPG Common Interrupt Registers", 0x1E010, 5, 0, MODE_COMM},
    {"FPG Common Serdes Registers part1", 0x1E00C, 1, 0, MODE_COMM},
    {"FPG Common Serdes Registers part2", 0x1E028, 3, 0, MODE_COMM},
    {"FPG Registers part1", 0x1F400, 25, 0, MODE_COMM},
    {"FPG Registers part2", 0x1F470, 21, 0, MODE_COMM},
    {"FPG Serdes Registers part1", 0x1F464, 3, 0, MODE_COMM},
    {"FPG Serdes Registers part2", 0x1F4C4, 9, 0, MODE_COMM},
    {"FPG Registers part1", 0x1F600, 25, 1, MODE_COMM},
    {"FPG Registers part2", 0x1F670, 21, 1, MODE_COMM},
    {"FPG Serdes Registers part1", 0x1F664, 3, 1, MODE_COMM},
    {"FPG Serdes Registers part2", 0x1F664, 9, 1, MODE_COMM},
    {"FPS Port Statistics", 0x1FC80, 22, 0, MODE_COMM},
    {"FPS Port Statistics", 0x1FE80, 22, 1, MODE_COMM},
    {"Buffer Common Registers part1", 0x1C000, 7, 0, MODE_COMM},
    {"Buffer Common Registers part2", 0x1C020, 2, 0, MODE_COMM},
    {"RX_BBCredit/Buffer Registers", 0x1C800, 4, 0, MODE_COMM},
    {"RX_BBCredit/Buffer Registers", 0x1CC00, 4, 1, MODE_COMM},
    {"TX_BBCredits Registers", 0x1F800, 112, 0, MODE_COMM},
    {"TX_BBCredits Registers", 0x1FA00, 112, 1, MODE_COMM},
    {"", 0, 0, 0, MODE_COMM},
};

/* 66 blocks */
static const asic_reg_blk_t vk_reg_blk[] = {
    {"FW Header", 0x8000, 32, 0, MODE_COMM},
    {"PCI Registers part1", 0x14200, 12, 0, MODE_COMM},
    {"PCI Registers part2", 0x14240, 21, 0, MODE_COMM},
    {"PCI Registers part3", 0x14650, 3, 0, MODE_COMM},
    {"PCI Fn/Personality Registers", 0x14600, 4, 0, MODE_COMM},
    {"PCI Host Sem_Info/Status Registers", 0x14620, 12, 0, MODE_COMM},
    {"Host CmdSts0  Register", 0x14508, 1, 0, MODE_COMM},
    {"Host CmdSts1  Register", 0x14518, 1, 0, MODE_COMM},
    {"Host CmdSts2  Register", 0x14528, 1, 0, MODE_COMM},
    {"Host CmdSts3  Register", 0x14538, 1, 0, MODE_COMM},
    {"Host CmdSts4  Register", 0x14548, 1, 0, MODE_COMM},
    {"Host CmdSts5  Register", 0x14558, 1, 0, MODE_COMM},
    {"Host CmdSts6  Register", 0x14568, 1, 0, MODE_COMM},
    {"Host CmdSts7  Register", 0x14578, 1, 0, MODE_COMM},
    {"Host CmdSts8  Register", 0x14588, 1, 0, MODE_COMM},
    {"Host CmdSts9  Register", 0x14598, 1, 0, MODE_COMM},
    {"Host CmdSts10 Register", 0x145A8, 1, 0, MODE_COMM},
    {"Host CmdSts11 Register", 0x145B8, 1, 0, MODE_COMM},
    {"Host CmdSts12 Register", 0x145C8, 1, 0, MODE_COMM},
    {"Host CmdSts13 Register", 0x145D8, 1, 0, MODE_COMM},
    {"Host CmdSts14 Register", 0x145E8, 1, 0, MODE_COMM},
    {"Host CmdSts15 Register", 0x145F8, 1, 0, MODE_COMM},
    {"PCI Registers FN0 part1", 0x14000, 4, 0, MODE_COMM},
    {"PCI Registers FN0 part2", 0x14014, 6, 0, MODE_COMM},
    {"PCI Registers FN1 part1", 0x14100, 4, 0, MODE_COMM},
    {"PCI Registers FN1 part2", 0x14114, 6, 0, MODE_COMM},
    {"PCI Registers FN2 part1", 0x14300, 4, 0, MODE_COMM},
    {"PCI Registers FN2 part2", 0x14314, 6, 0, MODE_COMM},
    {"PCI Registers FN3 part1", 0x14400, 4, 0, MODE_COMM},
    {"PCI Registers FN3 part2", 0x14414, 6, 0, MODE_COMM},
    {"SGM Registers", 0x12000, 41, 0, MODE_COMM},
    {"DMA Registers", 0x13000, 45, 0, MODE_COMM},
    {"IOH Registers", 0x16000, 52, 0, MODE_COMM},
    {"DLQ/IOQ/ULQ/UDQ/UMQ Registers part1", 0x15000, 168, 0, MODE_COMM},
    {"DLQ/IOQ/ULQ/UDQ/UMQ Registers part2", 0x152B0, 4, 0, MODE_COMM},
    {"DLQ/IOQ/ULQ/UDQ/UMQ Registers part3", 0x152C4, 3, 0, MODE_COMM},
    {"LPU Registers", 0x18000, 15, 0, MODE_COMM},
    {"LPU Registers", 0x18400, 15, 1, MODE_COMM},
    {"PSS Registers part1", 0x18800, 8, 0, MODE_COMM},
    {"PSS Registers part2", 0x188A0, 15, 0, MODE_COMM},
    {"PSS Sem_Status Registers", 0x18860, 16, 0, MODE_COMM},
    {"TXQ Common Registers", 0x1A000, 14, 0, MODE_COMM},
    {"TXQ Registers", 0x1A800, 20, 0, MODE_COMM},
    {"TXQ Registers", 0x1AC00, 20, 1, MODE_COMM},
    {"RDS Registers part1", 0x1B000, 7, 0, MODE_COMM},
    {"RDS Registers part2", 0x1B020, 27, 0, MODE_COMM},
    {"RDQ Q count Registers", 0x1B040, 8, 0, MODE_CNA},
    {"RDQ Q count Registers", 0x1B060, 8, 1, MODE_CNA},
    {"TDS Registers part1", 0x1B800, 9, 0, MODE_COMM},
    {"TDS Registers part1", 0x1B830, 6, 0, MODE_COMM},
    {"FPG Common Registers: ", 0x1E000, 3, 0, MODE_COMM},
    {"FPG Common Interrupt Registers", 0x1E010, 5, 0, MODE_COMM},
    {"FPG Registers part1", 0x1F400, 25, 0, MODE_COMM},
    {"FPG Registers part2", 0x1F470, 21, 0, MODE_COMM},
    {"FPG Serdes Registers", 0x1F5B0, 13, 0, MODE_COMM},
    {"FPG Registers part1", 0x1F600, 25, 1, MODE_COMM},
    {"FPG Registers part2", 0x1F670, 21, 1, MODE_COMM},
    {"FPG Serdes Registers", 0x1F7B0, 13, 1, MODE_COMM},
    {"FPS Port Statistics", 0x1FC80, 22, 0, MODE_COMM},
    {"FPS Port Statistics", 0x1FE80, 22, 1, MODE_COMM},
    {"Buffer Common Registers part1", 0x1C000, 7, 0, MODE_COMM},
    {"Buffer Common Registers part2", 0x1C020, 2, 0, MODE_COMM},
    {"RX_BBCredit/Buffer Registers", 0x1C800, 4, 0, MODE_COMM},
    {"RX_BBCredit/Buffer Registers", 0x1CC00, 4, 1, MODE_COMM},
    {"TX_BBCredits Registers", 0x1F800, 112, 0, MODE_COMM},
    {"TX_BBCredits Registers", 0x1FA00, 112, 1, MODE_COMM},
    {"", 0, 0, 0, MODE_COMM},
};

/* 20 blocks */
static const asic_reg_blk_t vk2_reg_blk[] = {
    {"FW header", 0x8000, 32, 0, MODE_COMM},
    {"basic stats", 0x1FC80, 22, 0, MODE_COMM},
    {"basic stats", 0x1FE80, 22, 1, MODE_COMM},
    {"PCI Info: error registers", 0x14014, 2, 0, MODE_COMM},
    {"PCI Info: application interface", 0x14884, 1, 0, MODE_COMM},
    {"PCI Info: application interface", 0x14998, 1, 1, MODE_COMM},
    {"SGM register dump", 0x12010, 37, 0, MODE_COMM},
    {"RXFDS registers", 0x1C800, 4, 0, MODE_COMM},
    {"RXFDS registers", 0x1CC00, 4, 1, MODE_COMM},
    {"FPG Common registers: ", 0x1E000, 3, 0, MODE_COMM},
    {"FPG Common registers: intr/error", 0x1E010, 5, 0, MODE_COMM},
    {"FPG Common registers: statistics", 0x1EC00, 1, 0, MODE_COMM},
    {"FPG Port registers", 0x1F400, 25, 0, MODE_COMM},
    {"FPL registers: error status", 0x1F470, 21, 0, MODE_COMM},
    {"FPG Port registers", 0x1F600, 25, 1, MODE_COMM},
    {"FPL registers: error status", 0x1F670, 21, 1, MODE_COMM},
    {"BBCredits registers", 0x1F800, 112, 0, MODE_COMM},
    {"BBCredits registers", 0x1FA00, 112, 1, MODE_COMM},
    {"RDQ Q count", 0x1B040, 8, 0, MODE_CNA},
    {"RDQ Q count", 0x1B060, 8, 1, MODE_CNA},
    {"", 0, 0, 0, MODE_COMM},
};

// Page register written with 0x40 or 0x180 before gen1 and gen2 dumps. It also serves as the
// descriptor page register for those ASICs and as the CAM page register for PCI function 0.
#define TVCLI_PAGE_REG 0x14008
#define TVCLI_PAGE_REG_REV2 0x30118
#define TVCLI_AHB_REG 0x14208
#define TVCLI_SERDES_DATA_P0 0x26800
#define TVCLI_SERDES_DATA_P1 0x26C00

/* Second-generation serdes selectors, in the order they are dumped. */
static const uint32_t serdes_gen2[] = {
    0x808,  0x80C,  0x814,  0x818,  0x82C,  0x830,  0x850,  0x864,  0x920,
    0x938,  0xB20,  0xB38,  0xC20,  0xC38,  0x2000, 0x2024, 0x2098, 0x20A8,
    0x20AC, 0x20B0, 0x20B4, 0x20B8, 0x20C4, 0x20D8, 0x20DC, 0x20E0, 0x20E4,
};

// Shared by every dump step. adapter and port appear in headings, and port selects the table rows,
// serdes registers and port-0-only sections.
typedef struct dump_ctx_s {
    tval_t *ioc;
    int adapter;
    int port;
} dump_ctx_t;

static int read_and_print_registers(const dump_ctx_t *c, uint32_t addr, uint32_t n)
{
    // Reads n consecutive words from addr and prints them with register-style addresses. A failed
    // read prints nothing; only an allocation failure prints a message.
    uint32_t *words = static_cast<uint32_t *>(calloc(n, sizeof(uint32_t)));
    if (!words) {
        printf("Resource Error No Dump....\n");
        return TVA_STATUS_FAILED;
    }
    int rc = tval_diag_regread(c->ioc, addr, n, words, 0);
    if (rc == TVA_STATUS_OK) {
        printf("data read from address: %x length: %d is:\n", addr, (int)n);
        print_words(addr, words, n, true);
        printf("\n\n");
    }
    free(words);
    return rc;
}

// Indirect access: the selector is written to addr_reg, then one word is read from data_reg. The
// write's status is not checked, and the read result is printed only when it succeeds.
static void read_and_print_indirect_register(const dump_ctx_t *c, uint32_t addr_reg, uint32_t data_reg,
                                             uint32_t selector)
{
    printf("address is 0x%x\n", addr_reg);
    printf(" and value is 0x%x\n", selector);
    tval_diag_regwrite(c->ioc, addr_reg, selector, 0);
    uint32_t value;
    if (tval_diag_regread(c->ioc, data_reg, 1, &value, 0) == TVA_STATUS_OK) {
        printf("data read from address: %x length: 1 is:\n", data_reg);
        printf("%08x: %08x\n\n", data_reg, value);
    }
}

// The heading says FC_1 only for MODE_FC. The walk stops at the address-0 entry. It skips rows for
// another port and rows whose mode is neither MODE_COMM nor the mode given, so CNA-only rows
// appear only when mode is MODE_CNA.
static void tvcli_driver_dump_asic_registers(const dump_ctx_t *c, const asic_reg_blk_t *tbl, dev_mode_t mode)
{
    printf("----------------------------------");
    printf("%s", mode == MODE_FC ? "Card Type is FC_1" : "Card Type is CNA_1");
    printf("----------------------------------\n");
    for (const asic_reg_blk_t *b = tbl; b->addr != 0; b++) {
        if ((int)b->port != c->port || (b->mode != MODE_COMM && b->mode != mode))
            continue;
        printf("----------------------------------");
        printf("Port %2d/%-2d %s ", c->adapter, c->port, b->desc);
        printf("----------------------------------\n");
        read_and_print_registers(c, b->addr, b->size);
    }
}

/* The receive (RDS) or transmit (TDS) descriptors of each FID, through
 * the paged window at 0x8000; port 0 only. */
static void dump_ds(const dump_ctx_t *c, bool tds, uint32_t fids, uint32_t page_reg)
{
    // Descriptors are dumped only in the port 0 dump.
    if (c->port != 0)
        return;
    printf("-----------------------------");
    printf("%s", tds ? "TDS info" : "RDS info");
    printf("-----------------------------\n");
    for (uint32_t fid = 0; fid < fids; fid++) {
        printf("-----------------------------");
        printf("FID 0x%x", fid);
        printf("-----------------------------\n");
        // For each FID, a fixed sequence is written: 0xAE07 to the control register, the FID to
        // the next register, then 0x10 (RDS) or 0x14 (TDS) to the page register. The 16 words at
        // 0x8000 are read only after that page is selected.
        tval_diag_regwrite(c->ioc, tds ? 0x1B810 : 0x1B008, 0xAE07, 0);
        tval_diag_regwrite(c->ioc, tds ? 0x1B814 : 0x1B00C, fid, 0);
        tval_diag_regwrite(c->ioc, page_reg, tds ? 0x14 : 0x10, 0);
        read_and_print_registers(c, 0x8000, 16);
    }
}

static void tvcli_driver_dump_rds(const dump_ctx_t *c, uint32_t fids, uint32_t page_reg)
{
    dump_ds(c, false, fids, page_reg);
}

static void tvcli_driver_dump_tds(const dump_ctx_t *c, uint32_t fids, uint32_t page_reg)
{
    dump_ds(c, true, fids, page_reg);
}

static void print_serdes_heading(const dump_ctx_t *c)
{
    printf("------------------------");
    printf("Port %2d/%-2d Serdes registers", c->adapter, c->port);
    printf("------------------------\n");
}

static void dump_serdes_gen2(const dump_ctx_t *c, uint32_t addr_reg)
{
    uint32_t ahb;
    bool enabled = false;
    // A failed AHB read counts as not enabled. Port 0 tests bits 22 to 29 and other ports bits 23
    // to 30. For example, 1<<22 enables port 0 but not port 1.
    if (tval_diag_regread(c->ioc, TVCLI_AHB_REG, 1, &ahb, 0) == TVA_STATUS_OK)
        enabled = ((ahb >> (c->port == 0 ? 22 : 23)) & 0xff) != 0;
    if (!enabled) {
        printf("AHB is not enabled!\n");
        return;
    }
    // Port 0 uses the P0 data register; every other port number uses P1.
    uint32_t data_reg = c->port == 0 ? TVCLI_SERDES_DATA_P0 : TVCLI_SERDES_DATA_P1;
    for (uint32_t sel : serdes_gen2)
        read_and_print_indirect_register(c, addr_reg, data_reg, sel);
}

static void dump_serdes_gen3(const dump_ctx_t *c, bool cna)
{
    // Each selector is base | offset, where base is 0x1000 for CNA and 0x9000 for FC. For example,
    // CNA PLL-A entry 2 is 0x1000 | 0x408 = 0x1408. The loops cover 16 PLL pairs, 109 subsystem
    // registers, 76 rows of four channel registers and 21 DFE taps.
    uint32_t base = cna ? 0x1000 : 0x9000;
    uint32_t addr_reg = cna ? (c->port == 0 ? 0x220D0 : 0x224D0) : (c->port == 0 ? 0x1E034 : 0x1E038);
    uint32_t data_reg = c->port == 0 ? TVCLI_SERDES_DATA_P0 : TVCLI_SERDES_DATA_P1;
    for (uint32_t i = 0; i < 16; i++) {
        printf("opus plla register [%d]:\n", (int)i);
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (0x400 + 4 * i));
        printf("opus pllb register [%d]:\n", (int)i);
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (0xC00 + 4 * i));
    }
    for (uint32_t i = 0; i <= 108; i++) {
        printf("opus subsystem register [%d]:\n", (int)i);
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (0xA00 + 4 * i));
    }
    for (uint32_t i = 0; i <= 75; i++) {
        printf("opus ch0-3 registers [%d]: \n", (int)i);
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (4 * i));
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (0x200 + 4 * i));
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (0x600 + 4 * i));
        read_and_print_indirect_register(c, addr_reg, data_reg, base | (0x800 + 4 * i));
    }
    /* DFE taps: select tap i in the control register, read the tap's value. */
    for (uint32_t i = 0; i <= 20; i++) {
        printf("opus dfe params [%d]:\n", (int)i);
        printf("address is 0x%x\n", addr_reg);
        printf(" and value is 0x%x\n", base | 0xD0);
        uint32_t v, w;
        // Reads the base|0xD0 register, reselects it, and writes it back with its low five bits
        // replaced by tap i. It then selects base|0xE0 and prints bits 9 to 14. For example, v
        // 0x123 with i 5 writes 0x105, and w 0x0A00 prints 5. If the first read fails, that tap is
        // skipped.
        tval_diag_regwrite(c->ioc, addr_reg, base | 0xD0, 0);
        if (tval_diag_regread(c->ioc, data_reg, 1, &v, 0) != TVA_STATUS_OK)
            continue;
        tval_diag_regwrite(c->ioc, addr_reg, base | 0xD0, 0);
        tval_diag_regwrite(c->ioc, data_reg, (v & ~0x1Fu) | i, 0);
        tval_diag_regwrite(c->ioc, addr_reg, base | 0xE0, 0);
        if (tval_diag_regread(c->ioc, data_reg, 1, &w, 0) == TVA_STATUS_OK) {
            printf("data read from address: %x length: 1 is:\n", data_reg);
            printf("%08x: %08x\n\n", data_reg, (w & 0x7E00) >> 9);
        }
    }
}

static void print_block_heading(const char *title)
{
    printf("--------------------------");
    printf("%s", title);
    printf("--------------------------\n");
}

static int dump_gen2_rev2(const dump_ctx_t *c)
{
    // Order: select page 0x180, dump the rev2 table as CNA (so its CNA-only rows always appear),
    // then 200 FIDs of RDS and TDS descriptors through the rev2 page register.
    tval_diag_regwrite(c->ioc, TVCLI_PAGE_REG_REV2, 0x180, 0);
    tvcli_driver_dump_asic_registers(c, vk2_reg_blk, MODE_CNA);
    tvcli_driver_dump_rds(c, 200, TVCLI_PAGE_REG_REV2);
    tvcli_driver_dump_tds(c, 200, TVCLI_PAGE_REG_REV2);
    if (c->port == 0) {
        print_block_heading("PCIE register dump");
        static const uint32_t pcie_regs[] = {0x14850, 0x1485C, 0x14884, 0x14998};
        for (uint32_t addr : pcie_regs)
            read_and_print_registers(c, addr, 1);
    }
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(c->ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Serdes registers are dumped only for M14 cards. An attribute or CNA-query failure returns
    // that status after the earlier blocks have already printed.
    if (attr.adapter_attr.card_type == TVA_CARD_TYPE_M14) {
        print_serdes_heading(c);
        int cna = 0;
        rc = tval_port_is_cna(c->ioc, 1, &cna);
        if (rc != TVA_STATUS_OK)
            return rc;
        dump_serdes_gen3(c, cna != 0);
    }
    if (c->port == 0) {
        printf("------------------------");
        printf("ASIC block version");
        printf("------------------------\n");
        read_and_print_registers(c, 0x2765C, 1);
    }
    return TVA_STATUS_OK;
}

/* The CAM page register of the function's PCI function number. */
static uint32_t cam_page_reg(const tval_t *ioc)
{
    // PCI functions 1 to 3 have their own page registers; 0 and any other value use
    // TVCLI_PAGE_REG.
    switch (tval_ioc_get_pcifn(ioc)) {
    case 1:
        return 0x14108;
    case 2:
        return 0x14308;
    case 3:
        return 0x14408;
    default:
        return TVCLI_PAGE_REG;
    }
}

static void dump_gen2(const dump_ctx_t *c, bool cna)
{
    // Writes 0x180 to the page register before the table dump. CNA functions also get both CAM
    // dumps. Every gen2 dump ends with 120 FIDs of RDS and TDS descriptors.
    tval_diag_regwrite(c->ioc, TVCLI_PAGE_REG, 0x180, 0);
    tvcli_driver_dump_asic_registers(c, vk_reg_blk, cna ? MODE_CNA : MODE_FC);
    print_serdes_heading(c);
    uint32_t addr_reg = cna ? (c->port == 0 ? 0x220D0 : 0x224D0) : (c->port == 0 ? 0x1E034 : 0x1E038);
    dump_serdes_gen2(c, addr_reg);
    if (cna) {
        uint32_t page = cam_page_reg(c->ioc);
        print_block_heading("Multicast CAM Dump");
        // 0xA1 is written to the function's page register again before each 512-word CAM read:
        // multicast at 0xA000, unicast at 0xA800.
        tval_diag_regwrite(c->ioc, page, 0xA1, 0);
        read_and_print_registers(c, 0xA000, 512);
        print_block_heading("Unicast CAM Dump");
        tval_diag_regwrite(c->ioc, page, 0xA1, 0);
        read_and_print_registers(c, 0xA800, 512);
    }
    tvcli_driver_dump_rds(c, 120, TVCLI_PAGE_REG);
    tvcli_driver_dump_tds(c, 120, TVCLI_PAGE_REG);
}

int tvcli_driver_dump_registers(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Adapter and port IDs come from the handle once and are reused by every dump step.
    dump_ctx_t c = {id->tval, tval_ioc_get_adapter_id(id->tval), tval_ioc_get_port_id(id->tval)};
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(c.ioc, &attr);
    if (rc != TVA_STATUS_OK) {
        printf("IO Error No Dump....\n");
        return rc;
    }
    // The PCI device ID picks the dump. Both gen1 IDs use the gen1 table with MODE_FC after
    // writing 0x40 to the page register. The gen1 and gen2 paths return OK whatever their reads
    // returned; only rev2 passes an error back. An unknown device returns TVA_STATUS_FAILED.
    switch (attr.pci_attr.device_id) {
    case TVA_PCI_DEVICE_GEN1_FC:
    case TVA_PCI_DEVICE_GEN1_CNA:
        tval_diag_regwrite(c.ioc, TVCLI_PAGE_REG, 0x40, 0);
        tvcli_driver_dump_asic_registers(&c, ts_reg_blk, MODE_FC);
        tvcli_driver_dump_rds(&c, 120, TVCLI_PAGE_REG);
        tvcli_driver_dump_tds(&c, 120, TVCLI_PAGE_REG);
        return TVA_STATUS_OK;
    case TVA_PCI_DEVICE_GEN2_FC:
        dump_gen2(&c, false);
        return TVA_STATUS_OK;
    case TVA_PCI_DEVICE_GEN2_CNA:
        dump_gen2(&c, true);
        return TVA_STATUS_OK;
    case TVA_PCI_DEVICE_GEN2_REV2:
        return dump_gen2_rev2(&c);
    default:
        printf("Card type unknown skipping reg dump...\n");
        return TVA_STATUS_FAILED;
    }
}
