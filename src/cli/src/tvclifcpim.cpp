// tvcli fcpim commands: a nexus's attributes, I/O profile and statistics,
// and the initiator module's path time-out, profiling and I/O throttle.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "tval_adapter.h"
#include "tval_diag.h"
#include "tval_fabric.h"
#include "tval_fcpim.h"
#include "tval_itnim.h"
#include "tval_lport.h"
#include "tval_osname.h"
#include "tval_rport.h"
#include "tvcli.h"

void tvcli_fcpim_usage(int extended)
{
    (void)extended;
    fputs("\nUsage: tvcli fcpim [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct FCPIM specific commands using this option\n", stdout);
    fputs("Example: tvcli fcpim --query <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--ioperf <pcifn> [-l [lpwwn]] [-r [rpwwn]] [-c count] [-i interval]\n", stdout);
    fputs("\t--ioperf <port_range> [-l | -r] [-c count] [-i interval]\n", stdout);
    fputs("\t\tShows IO performance in terms of IOPs and throughput at\n\t\tdifferent levels viz. Physical port, logical port &\n\t\tI-T sessions within a logical port\n\n", stdout);
    fputs("\t\t<port_range> is low to high in the form of\n\t\t\t<adapter_id/port_id>-<adapter_id/port_id>\n", stdout);
    fputs("\t\tCount is number of iterations (default = indefinite)\n", stdout);
    fputs("\t\tInterval is sampling period (default = 1 sec)\n\n", stdout);
    fputs("\t--lunlist <pcifn> [-l <lpwwn>] [-v verbose]\n", stdout);
    fputs("\t\tDisplays info about each LUN connected to <pcifn>\n\n", stdout);
    fputs("\t--lunmaskadd <port_id> <rpwwn> <LUN#> [-l <lpwwn>]\n", stdout);
    fputs("\t\tAdd the lunmask entry <lun#> on the target <rpwwn>\n\t\tfor the initiator <lpwwn>\n\t\t<lun#> is the 64-bit lun number\n\t\tExample of lun# : 0001-0000-0000-0000\n\n", stdout);
    fputs("\t--lunmaskclear <port_id>\n", stdout);
    fputs("\t\tClears all the LUN masks for the given port\n\n", stdout);
    fputs("\t--lunmaskdelete <port_id> <rpwwn> <LUN#> [-l <lpwwn>]\n", stdout);
    fputs("\t\tDeletes the lunmask entry <lun#> on the target <rpwwn>\n\t\tfor the initiator <lpwwn>\n\t\t<lun#> is the 64-bit lun number\n\t\tExample of lun# : 0004-0000-0000-0000\n\n", stdout);
    fputs("\t--lunmaskdisable <port_id>\n", stdout);
    fputs("\t\tDisables lunmasking feature for the given port\n\n", stdout);
    fputs("\t--lunmaskenable <port_id>\n", stdout);
    fputs("\t\tEnables lunmasking feature for the given port\n\n", stdout);
    fputs("\t--lunmaskquery <port_id> [-r <rpwwn>] [-l <lpwwn>]\n", stdout);
    fputs("\t\tDisplays the active LUN masking configuration\n\n", stdout);
    fputs("\t--pathtov <pcifn> <tov>\n", stdout);
    printf("\t\tSets device path timeout value [tov] in seconds (0..%d)\n\n", TVAL_FCPIM_PATHTOV_MAX);
    fputs("\t--profile_off <pcifn>\n", stdout);
    fputs("\t\tDisables IO profiling on fcpim\n\n", stdout);
    fputs("\t--profile_on <pcifn>\n", stdout);
    fputs("\t\tEnables IO profiling on fcpim\n\n", stdout);
    fputs("\t--query <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tQueries fcpim attributes\n\n", stdout);
    fputs("\t--stats <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tDisplays fcpim statistics\n\n", stdout);
    fputs("\t--statsclr <pcifn> <rpwwn> [-l <lpwwn>]\n", stdout);
    fputs("\t\tClears fcpim statistics\n\n", stdout);
    fputs("\t--throttleclear <pcifn>\n", stdout);
    fputs("\t\tConfigures IO throttle value in given fcpim to default\n\n", stdout);
    fputs("\t--throttlequery <pcifn>\n", stdout);
    fputs("\t\tDisplay current IO throttle values in given fcpim\n\n", stdout);
    fputs("\t--throttleset <pcifn> <throttle_size>\n", stdout);
    fputs("\t\tConfigures IO throttle value (1...2000) in given fcpim\n\n", stdout);
    tvcli_usage_port_ids();
    tvcli_usage_pcifn_ids(0, 0);
    fputs("\n", stdout);
}

/* ---- LUN masking --------------------------------------------------------- */

namespace {

/* The 8 LUN bytes as the LUN texts take them (memory order). */
uint64_t lun_value(const uint8_t lun[8])
{
    // memcpy reads the bytes without needing 8-byte alignment. lunmask_change stores a LUN the
    // same way, so a value read here converts back to the text it was added as.
    uint64_t v;
    memcpy(&v, lun, sizeof(v));
    return v;
}

// The shape shared by tval_fcpim_lunmask_add and tval_fcpim_lunmask_delete: handle, index 0,
// initiator WWN by address, target WWN and the 8 LUN bytes.
typedef int (*lunmask_op_t)(tval_t *, uint16_t, wwn_t *, wwn_t, const uint8_t *);

/* --lunmaskadd and --lunmaskdelete: <port> <rpwwn> <lun> [-l <lpwwn>]...
 * (argv holds the whole command line: the port is word 3) */
int lunmask_change(char **argv, int argc, tvcli_id_t *id, lunmask_op_t op, const char *done)
{
    wwn_t rpwwn, lpwwn = 0;
    // argv[4] is the target WWN and argv[5] the LUN text. A bad WWN, or a LUN that fails
    // tvcli_verify_lun, stops before any conversion.
    if (!tvcli_get_port_wwn(argv[4], &rpwwn))
        return E_CLI_BAD_WWN;
    if (!tvcli_verify_lun(argv[5]))
        return E_CLI_INCORRECT_CMD;
    uint64_t lun = 0;
    tvcli_convert_string_to_lun(argv[5], strlen(argv[5]), &lun);
    // Options from argv[6] on may set the initiator; lpwwn stays 0 when none is given.
    int rc = tvcli_fill_vfid_lpwwn(argv, argc, 6, 0, &lpwwn);
    if (rc != 0)
        return rc;
    uint8_t bytes[8];
    // The 64-bit LUN is passed as its 8 bytes in memory order, the order lun_value reads back in
    // the query.
    memcpy(bytes, &lun, sizeof(bytes));
    // lpwwn goes by address, and the Initiator printed below is whatever value it holds after the
    // call.
    rc = op(id->tval, 0, &lpwwn, rpwwn, bytes);
    if (rc != TVA_STATUS_OK)
        return rc;
    char text[20];
    tvcli_convert_lun_to_string(lun, text, sizeof(text));
    fputs(done, stdout);
    printf("LUN           : %s\n", text);
    printf("Target        : ");
    tvcli_print_pwwn(rpwwn);
    printf("\nInitiator     : ");
    tvcli_print_pwwn(lpwwn);
    printf("\n");
    return 0;
}

} // namespace

/* ---- I/O monitor ------------------------------------------------------------ */

namespace {

// Caps for one --ioperf run: functions in a range, rows per function, and logical ports read per
// function.
#define TVCLI_IOPERF_MAX_FNS 1024
#define TVCLI_IOPERF_MAX_ROWS 1024
#define TVCLI_IOPERF_MAX_LPORTS 256

// Mode bits. The low ones choose a single port or a range, LPORT and RPORT record that -l or -r
// was given, and the ALL_ bits mean no WWN followed, so every logical or remote port is read.
#define IOPERF_SINGLE 0x1
#define IOPERF_RANGE 0x2
#define IOPERF_LPORT 0x100
#define IOPERF_ALL_LPORTS 0x200
#define IOPERF_RPORT 0x10000
#define IOPERF_ALL_RPORTS 0x20000

// One output row: the counter pair from the previous sample (old_) and from the current one
// (new_), for I/Os and for bytes.
typedef struct tvcli_fcpim_perf_s {
    wwn_t lpwwn;
    wwn_t rpwwn;
    uint32_t old_ios, new_ios;
    uint32_t old_perf, new_perf;
} tvcli_fcpim_perf_t;

typedef struct tvcli_fcpim_perf_attr_s {
    int ad_id, port_id, pcifn_id;
    tval_t *tval;   /* null: no record */
    int itn_count;  /* rows in use */
    int perf_type;  /* 1 module, 2 logical port, 3 remote port, 4 nexus rows */
    tvcli_fcpim_perf_t perf[TVCLI_IOPERF_MAX_ROWS];
} tvcli_fcpim_perf_attr_t;

// A rate split for printing as integer.decimal with its unit; only the throughput decimal is ever
// set non-zero.
typedef struct tvcli_fcpim_perf_info_s {
    uint32_t iops_int, iops_exp;
    uint32_t perf_int, perf_exp;
    const char *perf_unit, *iops_unit;
} tvcli_fcpim_perf_info_t;

/* The storage functions from first to last (a/p/f order), at most
 * TVCLI_IOPERF_MAX_FNS; the number collected. */
int tvcli_perf_get_pio_range(tval_t *first, tval_t *last, tval_t **pio)
{
    if (!first) {
        printf("\nInvalid first port_id\n\n");
        return 0;
    }
    // Adapter, port and index of the first function are the starting point of the walk and the
    // reference for the order check.
    const int fa = tval_ioc_get_adapter_id(first), fp = tval_ioc_get_port_id(first), fi = tval_ioc_get_index(first);
    if (last) {
        const int la = tval_ioc_get_adapter_id(last), lp = tval_ioc_get_port_id(last), li = tval_ioc_get_index(last);
        // last must come strictly after first in adapter, then port, then index order. So 1/0/0 to
        // 1/0/0, or 1/1/0 to 1/0/3, falls back to the first function alone after the message.
        if (!(la > fa || (la == fa && lp > fp) || (la == fa && lp == fp && li > fi))) {
            printf("\nIgnoring invalid last port_id\n\n");
            last = nullptr;
        }
    }
    if (!last) {
        pio[0] = first;
        return 1;
    }
    int n = 0;
    // The walk starts at first's port and index only on first's adapter and port, and at 0
    // elsewhere. It ends when last is collected, or at the end of last's adapter if last is never
    // met.
    for (int a = fa; a <= tval_ioc_get_adapter_id(last); a++) {
        tval_adapter_t *ad = tval_adapter_get_by_idx(a);
        // A missing adapter abandons the range and falls back to first alone, discarding what was
        // collected.
        if (!ad) {
            printf("ERROR: Could not get adapter handle!!\n");
            pio[0] = first;
            return 1;
        }
        for (int p = a == fa ? fp : 0; p < tval_adapter_get_port_count(a); p++) {
            tval_port_t *port = tval_adapter_get_port(ad, p);
            if (!port)
                continue;
            for (int i = a == fa && p == fp ? fi : 0; i < tval_port_get_ioc_count(port); i++) {
                // Null handles, where the port has no FC function at that index, are skipped and
                // take no slot.
                tval_t *ioc = tval_port_get_fcioc(port, i);
                if (!ioc)
                    continue;
                // Reaching 1024 functions returns the partial range after a warning, even if last
                // was not reached.
                if (n == TVCLI_IOPERF_MAX_FNS) {
                    printf("\nWarning: Port range too high, reduced based on space available.\n\n");
                    return n;
                }
                pio[n++] = ioc;
                if (ioc == last)
                    return n;
            }
        }
    }
    return n;
}

/* The rows of function rec; 0, or TVA_STATUS_FAILED after a message. */
int tvcli_perf_get_fcpim_attr(tvcli_fcpim_perf_attr_t &rec, tval_t *ioc, int bits, wwn_t lpwwn, wwn_t rpwwn)
{
    rec.tval = ioc;
    rec.ad_id = tval_ioc_get_adapter_id(ioc);
    rec.port_id = tval_ioc_get_port_id(ioc);
    rec.pcifn_id = tval_ioc_get_pcifn(ioc);
    // lports and the rports list below are static scratch lists reused by every call. Rows are
    // copied into rec, so nothing keeps pointers into them between calls.
    static wwn_t lports[TVCLI_IOPERF_MAX_LPORTS];
    int nl = 0;
    // With ALL_LPORTS, nl enters as the room and leaves as the count filled. With only LPORT, the
    // single given WWN is used; with neither, nl stays 0.
    if (bits & IOPERF_ALL_LPORTS) {
        nl = TVCLI_IOPERF_MAX_LPORTS;
        /* the library copies no more than the room, whatever the driver
         * counts */
        if (tval_fabric_get_lports(ioc, 0, lports, &nl) != TVA_STATUS_OK) {
            printf("\nERROR: Could not get port details for %d/%d/%d\n\n", rec.ad_id, rec.port_id, rec.pcifn_id);
            return TVA_STATUS_FAILED;
        }
    } else if (bits & IOPERF_LPORT) {
        lports[0] = lpwwn;
        nl = 1;
    }
    int rows = 0;
    tva_rport_attr_t attr;
    // Four cases pick the rows and perf_type: every remote port of every logical port (4), one
    // given nexus (4), one remote port as seen by each logical port (3), or each logical port
    // alone (2). No logical ports at all falls to the module (1).
    if (bits & IOPERF_ALL_RPORTS) {
        static wwn_t rports[TVCLI_IOPERF_MAX_ROWS];
        for (int l = 0; l < nl; l++) {
            int nr = TVCLI_IOPERF_MAX_ROWS;
            // A logical port whose list fails or comes back empty prints an error and is skipped;
            // the function still counts as read.
            if (tval_lport_get_rports(ioc, 0, lports[l], rports, &nr) != TVA_STATUS_OK || nr == 0) {
                char w[24];
                printf("ERROR: Could not get rport details of %d/%d/%d: %s\n", rec.ad_id, rec.port_id,
                       rec.pcifn_id, tvcli_wwn2str(w, lports[l]));
                continue;
            }
            // Rows are capped at 1024 per function: with 1000 rows in use and nr of 50, only 24
            // are kept after the warning.
            if (rows + nr > TVCLI_IOPERF_MAX_ROWS) {
                uint64_t v;
                memcpy(&v, &lports[l], sizeof(v));
                printf("\nWarning: rport list (%d) reduced for %llx\n\n", nr, static_cast<unsigned long long>(v));
                nr = TVCLI_IOPERF_MAX_ROWS - rows;
            }
            for (int r = 0; r < nr; r++) {
                rec.perf[rows].lpwwn = lports[l];
                rec.perf[rows++].rpwwn = rports[r];
            }
        }
        rec.perf_type = 4;
    } else if (lpwwn != 0 && rpwwn != 0) {
        // The given nexus becomes a row only if its attributes can be read. Otherwise the function
        // has 0 rows but still perf_type 4, and so prints nothing.
        if (tval_rport_get_attr(ioc, 0, lpwwn, rpwwn, &attr) == TVA_STATUS_OK) {
            rec.perf[0].lpwwn = lpwwn;
            rec.perf[0].rpwwn = rpwwn;
            rows = 1;
        }
        rec.perf_type = 4;
    } else if (rpwwn != 0) {
        // Only logical ports that can see the remote port become rows.
        for (int l = 0; l < nl && rows < TVCLI_IOPERF_MAX_ROWS; l++) {
            if (tval_rport_get_attr(ioc, 0, lports[l], rpwwn, &attr) != TVA_STATUS_OK)
                continue;
            rec.perf[rows].lpwwn = lports[l];
            rec.perf[rows++].rpwwn = rpwwn;
        }
        rec.perf_type = 3;
    } else {
        for (int l = 0; l < nl && rows < TVCLI_IOPERF_MAX_ROWS; l++) {
            rec.perf[rows].lpwwn = lports[l];
            rec.perf[rows++].rpwwn = 0;
        }
        // With neither -l nor -r, nl is 0, so rows stays 0 and the function is sampled as a whole.
        rec.perf_type = rows ? 2 : 1;
    }
    rec.itn_count = rows;
    return 0;
}

// current picks the new_ pair; otherwise the baseline old_ pair is written.
void ioperf_store(tvcli_fcpim_perf_t &row, bool current, uint32_t ios, uint32_t bytes)
{
    (current ? row.new_ios : row.old_ios) = ios;
    (current ? row.new_perf : row.old_perf) = bytes;
}

/* One sample of a function's rows; the library status of a failed read
 * after its message. */
int tvcli_ioperf_get_fcpim_stats(tvcli_fcpim_perf_attr_t &rec, bool current)
{
    // A record with no handle is a skipped function: its rows are zeroed and it counts as sampled.
    if (!rec.tval) {
        memset(rec.perf, 0, sizeof(rec.perf));
        return 0;
    }
    const tval_stats_t *desc = nullptr;
    tva_itnim_iostats_t s;
    char lw[24], rw[24];
    int rc;
    switch (rec.perf_type) {
    case 1:
        // Module and logical-port samples take total_ios, while nexus samples take io_comps. All
        // take bytes from tval_itnim_get_iothroughput over the same desc and stats.
        rc = tval_fcpim_get_modstats(rec.tval, &desc, &s);
        if (rc != TVA_STATUS_OK) {
            printf("ERROR: Failed to get fcpim stats, error code = %d\n", rc);
            return rc;
        }
        ioperf_store(rec.perf[0], current, s.total_ios, tval_itnim_get_iothroughput(desc, &s));
        rec.itn_count = 1;
        return 0;
    case 2:
        // Only the first row's logical port is read, and itn_count is cut to 1, so a function with
        // several logical ports prints one row, for its first.
        rc = tval_lport_get_iostats(rec.tval, 0, rec.perf[0].lpwwn, &desc, &s);
        if (rc != TVA_STATUS_OK) {
            printf("ERROR: Failed to get lport %s stats, error code = %d\n", tvcli_wwn2str(lw, rec.perf[0].lpwwn), rc);
            return rc;
        }
        ioperf_store(rec.perf[0], current, s.total_ios, tval_itnim_get_iothroughput(desc, &s));
        rec.itn_count = 1;
        return 0;
    case 3:
        /* one remote port seen through several logical ports: read through
         * the first one at every sample, so each rate compares like with
         * like */
        if (rec.itn_count == 0)
            return 0;
        rc = tval_itnim_get_iostats(rec.tval, 0, rec.perf[0].lpwwn, rec.perf[0].rpwwn, &desc, &s);
        if (rc != TVA_STATUS_OK) {
            printf("ERROR: Failed to get rport %s:%s IO stats, error code = %d\n",
                   tvcli_wwn2str(lw, rec.perf[0].lpwwn), tvcli_wwn2str(rw, rec.perf[0].rpwwn), rc);
            return rc;
        }
        ioperf_store(rec.perf[0], current, s.io_comps, tval_itnim_get_iothroughput(desc, &s));
        rec.itn_count = 1;
        return 0;
    default:
        // Every nexus row is read; the first failure ends the sample and, in the caller, the run.
        for (int i = 0; i < rec.itn_count; i++) {
            tvcli_fcpim_perf_t &row = rec.perf[i];
            rc = tval_itnim_get_iostats(rec.tval, 0, row.lpwwn, row.rpwwn, &desc, &s);
            if (rc != TVA_STATUS_OK) {
                printf("ERROR: Failed to get itnim %s:%s stats, error code = %d\n", tvcli_wwn2str(lw, row.lpwwn),
                       tvcli_wwn2str(rw, row.rpwwn), rc);
                return rc;
            }
            ioperf_store(row, current, s.io_comps, tval_itnim_get_iothroughput(desc, &s));
        }
        return 0;
    }
}

/* Rates of one row; unsigned 32-bit as the counters are. */
void tvcli_perf_fcpim_process_data(tvcli_fcpim_perf_t &row, uint32_t interval, tvcli_fcpim_perf_info_t &info)
{
    info.iops_exp = info.perf_exp = 0;
    uint32_t n = row.new_ios + (row.old_ios > row.new_ios ? 4u : 0u);
    // Both rates are per second over the sleep: 5000 new I/Os over a 2-second interval give 2500.
    // After each rate, the new value becomes the baseline and new is cleared for the next sample.
    info.iops_int = (n - row.old_ios) / interval;
    row.old_ios = row.new_ios;
    row.new_ios = 0;
    info.iops_unit = " ";
    n = row.new_perf + (row.old_perf > row.new_perf ? 4u : 0u);
    const uint32_t rate = (n - row.old_perf) / interval;
    row.old_perf = row.new_perf;
    row.new_perf = 0;
    // Units step by 1024, with one decimal counted in tenths of the unit. 3670016 B/s is 3 MB/s
    // with decimal 3670016/104857 % 10 = 5, printed 3.5 MB/s; 2560 B/s is 2 KB/s with 2560/102 %
    // 10 = 5, printed 2.5 KB/s.
    if (rate >> 20) {
        info.perf_int = rate >> 20;
        info.perf_unit = " MB/s";
        info.perf_exp = (rate / 104857) % 10;
    } else if (rate >> 10) {
        info.perf_int = rate >> 10;
        info.perf_unit = " KB/s";
        info.perf_exp = (rate / 102) % 10;
    } else {
        info.perf_int = rate;
        // Below 1 KB/s the decimal stays 0, and a zero rate gets a blank unit of the same width.
        info.perf_unit = rate ? " B/s " : "     ";
    }
}

/* "-l" or "-r" with the WWN that may follow. */
int ioperf_wwn_option(char **argv, int argc, int *i, wwn_t *wwn)
{
    // The next word is taken as the WWN only when it contains no '-'. So "-l -r" leaves lpwwn 0
    // (all logical ports) and "-r" is read as the next option; i moves past a consumed WWN.
    if (*i + 1 < argc && !strchr(argv[*i + 1], '-')) {
        if (!tvcli_get_port_wwn(argv[++*i], wwn))
            return E_CLI_BAD_WWN;
    }
    return 0;
}

} // namespace

int tvcli_fcpim_ioperf_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    tvcli_id_t r;
    // r is zeroed, so range.last stays null unless argv[3] named a range; the id the caller
    // resolved is not used.
    memset(&r, 0, sizeof(r));
    int rc = tvcli_get_port_id(argv[3], TVCLI_WANT_FC, &r);
    if (rc != 0)
        return rc;
    int bits = r.range.last ? IOPERF_RANGE : IOPERF_SINGLE;
    // count -1 means no limit; only positive counts are decremented below.
    int count = -1;
    uint32_t interval = 1;
    wwn_t lpwwn = 0, rpwwn = 0;
    for (int i = 4; i < argc; i++) {
        const bool c = strcmp(argv[i], "-c") == 0, iv = strcmp(argv[i], "-i") == 0;
        if (c || iv) {
            if (i + 1 >= argc)
                return E_CLI_TOO_FEW_ARGS;
            uint32_t v;
            // Values of -c and -i run 0..INT32_MAX, and a flag with no value after it is
            // E_CLI_TOO_FEW_ARGS.
            if (!tvcli_get_u32(argv[++i], TVCLI_NUM_DEC, 0, INT32_MAX, &v))
                return E_CLI_INCORRECT_CMD;
            if (c)
                count = static_cast<int>(v);
            else
                interval = v;
        } else if (strcmp(argv[i], "-l") == 0) {
            bits |= IOPERF_LPORT;
            if ((rc = ioperf_wwn_option(argv, argc, &i, &lpwwn)) != 0)
                return rc;
        } else if (strcmp(argv[i], "-r") == 0) {
            bits |= IOPERF_RPORT;
            if ((rc = ioperf_wwn_option(argv, argc, &i, &rpwwn)) != 0)
                return rc;
        } else {
            return E_CLI_INCORRECT_CMD;
        }
    }
    // An interval of 0 is refused before anything is divided by it. -c 0 ends at once with
    // success, before any adapter is touched.
    if (interval == 0)
        return E_CLI_INVALID_INTERVAL;
    if (count == 0)
        return 0;
    // A bare -l selects every logical port, and so does -r given without -l. A named logical WWN
    // is refused together with a port range.
    if (bits & IOPERF_LPORT) {
        if (lpwwn == 0) {
            bits |= IOPERF_ALL_LPORTS;
        } else if (bits & IOPERF_RANGE) {
            printf("\nERROR: lport WWN is invalid for port range option.\n\n");
            return TVA_STATUS_FAILED;
        }
    } else if (bits & IOPERF_RPORT) {
        bits |= IOPERF_ALL_LPORTS;
    }
    // Likewise, a bare -r selects every remote port of those logical ports, and a named remote WWN
    // with a range is refused.
    if (bits & IOPERF_RPORT) {
        if (rpwwn == 0) {
            bits |= IOPERF_ALL_RPORTS;
        } else if (bits & IOPERF_RANGE) {
            printf("\nERROR: rport WWN is invalid for port range option.\n\n");
            return TVA_STATUS_FAILED;
        }
    }

    // pio is static, so the 1024 handles are kept off the stack; table stays indexed like pio.
    static tval_t *pio[TVCLI_IOPERF_MAX_FNS];
    const int nfns = tvcli_perf_get_pio_range(r.range.tval, r.range.last, pio);
    /* one allocation for the run: 1024 functions of 1024 rows */
    auto *table = static_cast<tvcli_fcpim_perf_attr_t *>(calloc(TVCLI_IOPERF_MAX_FNS, sizeof(tvcli_fcpim_perf_attr_t)));
    // calloc zeroes every record, so tval is null in slots never filled and later loops skip them;
    // a failed allocation returns TVA_STATUS_ENOMEM.
    if (!table)
        return TVA_STATUS_ENOMEM;
    int used = 0;
    for (int i = 0; i < nfns; i++) {
        // Non-storage functions keep a null record and are skipped in every sample, while a record
        // that fails to build ends the run.
        if (!tval_ioc_is_storage(pio[i])) {
            printf("\nInfo: ioc %d skipped\n\n", i);
            continue;
        }
        rc = tvcli_perf_get_fcpim_attr(table[i], pio[i], bits, lpwwn, rpwwn);
        if (rc != 0) {
            free(table);
            return rc;
        }
        used++;
    }
    // A range without a single storage function is a failure.
    if (used == 0) {
        free(table);
        return TVA_STATUS_FAILED;
    }
    for (int i = 0; i < nfns; i++) {
        // This first sample only sets the baselines (old_), before the header is printed.
        if (table[i].tval && (rc = tvcli_ioperf_get_fcpim_stats(table[i], false)) != 0) {
            free(table);
            return rc;
        }
    }
    printf(" Port ");
    // 7 columns for the port and 23 for the rates, plus 25 per WWN column: -l and -r together give
    // an 80-character rule.
    int width = 7 + 23;
    if (bits & IOPERF_LPORT) {
        printf("       lport WWN         ");
        width += 25;
    }
    if (bits & IOPERF_RPORT) {
        printf("       rport WWN         ");
        width += 25;
    }
    printf("   IOPs     Throughput\n");
    for (int i = 0; i < width; i++)
        putchar('=');
    printf("\n");
    for (;;) {
        // Each pass sleeps the interval, takes the current sample, then prints the rates, which
        // move current into baseline for the next pass.
        sleep(interval);
        for (int i = 0; i < nfns; i++) {
            if (table[i].tval && (rc = tvcli_ioperf_get_fcpim_stats(table[i], true)) != 0) {
                free(table);
                return rc;
            }
        }
        for (int i = 0; i < nfns; i++) {
            tvcli_fcpim_perf_attr_t &rec = table[i];
            if (!rec.tval)
                continue;
            for (int k = 0; k < rec.itn_count; k++) {
                tvcli_fcpim_perf_t &row = rec.perf[k];
                // One line per row: the function as adapter/port/pcifn, the requested WWN columns,
                // then IOPs and throughput.
                printf("%2d/%d/%d  ", rec.ad_id, rec.port_id, rec.pcifn_id);
                if (bits & IOPERF_LPORT) {
                    tvcli_print_pwwn(row.lpwwn);
                    printf("  ");
                }
                if (bits & IOPERF_RPORT) {
                    tvcli_print_pwwn(row.rpwwn);
                    printf("  ");
                }
                tvcli_fcpim_perf_info_t info;
                tvcli_perf_fcpim_process_data(row, interval, info);
                printf("%6u%s   ", info.iops_int, info.iops_unit);
                printf("%4u.%u%s ", info.perf_int, info.perf_exp, info.perf_unit);
                printf("\n");
            }
        }
        // With -c 3, count goes 3, 2, 1, 0 and the loop ends after three printed samples. -1 never
        // reaches 0, so the run goes on until a sample fails or the process is stopped.
        if (count > 0)
            count--;
        printf("\n");
        fflush(stdout);
        if (count == 0)
            break;
    }
    free(table);
    return 0;
}

/* ---- LUN list ---------------------------------------------------------------- */

namespace {

// Room for the remote ports read per --lunlist.
#define TVCLI_LUNLIST_RPORTS 1024

bool scsi_request_failed(int rc, uint8_t status)
{
    // True when the command failed without the LUN giving a status, so it never reached the LUN; a
    // failure that carries a status counts as an answer.
    return rc != TVA_STATUS_OK && status == 0;
}

/* The identity and size columns of a LUN (number: the list's LUN number). */
void tvcli_fcpim_scsitest_commands(tval_t *ioc, wwn_t lpwwn, wwn_t rpwwn, unsigned number)
{
    // LUN address from the list number: number 261 gives bytes 0x01 0x05, with the rest 0.
    const uint8_t lun[8] = {static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)};
    uint8_t sense[TVAL_SCSI_SENSE_LEN];
    uint32_t sense_len = sizeof(sense);
    uint8_t status = 0;
    uint8_t inq[TVAL_SCSI_INQUIRY_LEN] = {};
    int rc = tval_scsi_inquiry(ioc, 0, lpwwn, rpwwn, lun, inq, sizeof(inq), &status, sense, &sense_len);
    // A command that never reached the LUN prints only a dash column and no size.
    if (scsi_request_failed(rc, status)) {
        printf("  --------------------");
        return;
    }
    uint8_t type = 0;
    // A bad INQUIRY status prints dashes but leaves type at 0, so the capacity commands are still
    // sent.
    if (status != 0) {
        printf("  --------------------");
    } else {
        tvcli_print_field(&inq[8], 8);
        printf(" ");
        /* the product up to its first blank, which is printed */
        for (int i = 16; i < 32; i++) {
            tvcli_print_field(&inq[i], 1);
            if (inq[i] == ' ')
                break;
        }
        printf(" ");
        tvcli_print_field(&inq[32], 4);
        type = inq[0] & 0x1f;
    }
    // Only type 0 gets a size; any other type prints a dash column.
    if (type != 0) {
        printf("  ------");
        return;
    }
    uint8_t cap[TVAL_SCSI_RC16_LEN] = {};
    sense_len = sizeof(sense);
    status = 0;
    // The buffer has room for the 16-byte answer, but the 10-byte READ CAPACITY asks only for its
    // own length. A transport failure here ends the row with no size column.
    rc = tval_scsi_readcapacity(ioc, 0, lpwwn, rpwwn, lun, cap, TVAL_SCSI_RC10_LEN, &status, sense, &sense_len);
    if (scsi_request_failed(rc, status))
        return;
    if (status != 0) {
        printf("  ------");
        return;
    }
    // Big-endian fields, as in the 10-byte answer; last_lba is 64 bits wide so the 16-byte path
    // below can widen it.
    uint64_t last_lba = (uint32_t(cap[0]) << 24) | (cap[1] << 16) | (cap[2] << 8) | cap[3];
    uint32_t block_len = (uint32_t(cap[4]) << 24) | (cap[5] << 16) | (cap[6] << 8) | cap[7];
    if (last_lba == 0xffffffffu) {
        /* past 2 TiB the 10-byte answer saturates: the 16-byte one counts */
        sense_len = sizeof(sense);
        status = 0;
        rc = tval_scsi_readcapacity16(ioc, 0, lpwwn, rpwwn, lun, cap, sizeof(cap), &status, sense, &sense_len);
        if (scsi_request_failed(rc, status))
            return;
        if (status != 0) {
            printf("  ------");
            return;
        }
        last_lba = 0;
        // In the 16-byte answer the LBA is bytes 0-7 big-endian and the block length bytes 8-11.
        for (int i = 0; i < 8; i++)
            last_lba = (last_lba << 8) | cap[i];
        block_len = (uint32_t(cap[8]) << 24) | (cap[9] << 16) | (cap[10] << 8) | cap[11];
    }
    printf("  ");
    // The product is taken in 64 bits: a last LBA of 0x100000000 with 512-byte blocks prints
    // 2199023255552.
    tvcli_print_sizef(static_cast<long long>(last_lba * block_len));
}

/* The LUNs of one target: a line each. */
void tvcli_fcpim_lunlist_target(tval_t *ioc, wwn_t lpwwn, wwn_t rpwwn, const uint32_t hbt[3], bool verbose)
{
    static const uint8_t lun0[8] = {};
    uint8_t sense[TVAL_SCSI_SENSE_LEN];
    uint32_t sense_len = sizeof(sense), alloc = 0;
    uint8_t status = 0;
    uint8_t *list = nullptr;
    // REPORT LUNS goes to LUN 0; list is allocated by the library and freed on every path.
    int rc = tval_scsi_reportluns(ioc, 0, lpwwn, rpwwn, lun0, &list, &alloc, &status, sense, &sense_len);
    // A failure, a status or a null list prints one line for the target and skips it.
    if (rc != TVA_STATUS_OK || status != 0 || !list) {
        printf("Report Luns failed\n");
        free(list);
        return;
    }
    /* the entries the answer holds, whatever length it claims */
    const uint32_t count = tval_scsi_lun_count(list, alloc);
    char wwn[24];
    tvcli_wwn2str(wwn, rpwwn);
    bool lun0_seen = false;
    // Entries start after an 8-byte header: i = 1 reads list + 8, and i = count reads the last
    // entry.
    for (uint32_t i = 1; i <= count; i++) {
        const uint8_t *e = list + 8 * size_t(i);
        uint64_t lun64;
        memcpy(&lun64, e, sizeof(lun64));
        /* a target lists LUN 0 once: more zero entries are the part of a
         * longer claimed list that never came */
        if (lun64 == 0 && lun0_seen)
            continue;
        lun0_seen |= lun64 == 0;
        char text[24];
        tvcli_convert_lun_to_string(lun64, text, sizeof(text));
        // The number drops the top two bits of byte 0: an entry 0x40 0x05 gives 5, and 0x01 0x02
        // gives 258.
        const unsigned number = (e[0] & 0x3fu) * 256 + e[1];
        /* device names run to 127 characters */
        char name[256] = "";
        int names = 0;
        // The OS device name is looked up by host, bus, target and LUN number; a failed lookup
        // leaves "------" in the name column.
        if (tval_get_osname(static_cast<int>(hbt[0]), static_cast<int>(hbt[1]), static_cast<int>(hbt[2]),
                            static_cast<int>(number), name, sizeof(name), &names) != TVA_STATUS_OK)
            name[0] = '\0';
        // Verbose rows show host:bus:target:LUN, short rows target:LUN.
        if (verbose)
            printf(" %u:%u:%u:%s  ", hbt[0], hbt[1], hbt[2], text);
        else
            printf(" %u:%s  ", hbt[2], text);
        printf("%s", wwn);
        if (verbose) {
            printf(" ");
            tvcli_fcpim_scsitest_commands(ioc, lpwwn, rpwwn, number);
        }
        printf(" ");
        if (name[0])
            printf("%s ", name);
        else
            printf("------");
        printf("\n");
    }
    free(list);
}

} // namespace

int tvcli_fcpim_lunlist_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc = id->tval;
    wwn_t lpwwn = 0;
    bool verbose = false;
    // Options start at argv[4]: -v, and -l with its WWN. A trailing -l with no WWN is
    // E_CLI_INCORRECT_CMD.
    for (int i = 4; i < argc; i++) {
        if (strcmp(argv[i], "-v") == 0) {
            verbose = true;
        } else if (strcmp(argv[i], "-l") == 0 && i + 1 < argc) {
            if (!tvcli_get_port_wwn(argv[++i], &lpwwn))
                return E_CLI_BAD_WWN;
        } else {
            return E_CLI_INCORRECT_CMD;
        }
    }
    // Without -l, the function's own port WWN is the initiator.
    if (lpwwn == 0) {
        tva_ioctl_ioc_info_t info;
        int rc = tval_ioc_get_info(ioc, &info);
        if (rc != TVA_STATUS_OK)
            return rc;
        lpwwn = info.pwwn;
    }
    static wwn_t rports[TVCLI_LUNLIST_RPORTS];
    int nr = TVCLI_LUNLIST_RPORTS;
    // nr enters as the room in rports and leaves as the count found.
    int rc = tval_lport_get_rports(ioc, 0, lpwwn, rports, &nr);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (nr == 0) {
        printf("No Remote Ports found...\n");
        return 0;
    }
    const int width = verbose ? 99 : 79;
    tvcli_print_header_line(width);
    if (verbose)
        printf(" H:B:T:L                    Remote Port PWWN        "
               "Vendor   Product   Rev    Size   Dev Name\n");
    else
        printf(" T:L                    Remote Port PWWN       "
               " Dev Name\n");
    tvcli_print_header_line(width);
    /* host, bus and target stay from the last port that had them */
    uint32_t hbt[3] = {0, 0, 0};
    for (int i = 0; i < nr; i++) {
        const wwn_t rp = rports[i];
        tva_rport_attr_t attr;
        rc = tval_rport_get_attr(ioc, 0, lpwwn, rp, &attr);
        // A remote port whose attributes cannot be read ends the listing with its WWN printed,
        // except a zero WWN, which is skipped.
        if (rc != TVA_STATUS_OK) {
            if (rp == 0)
                continue;
            tvcli_print_pwwn(rp);
            printf("\n");
            return rc;
        }
        // Only remote ports acting as SCSI targets are listed.
        if (attr.scsi_function != TVA_RPORT_TARGET)
            continue;
        uint32_t h, b, t;
        rc = tval_rport_get_scsi_address(ioc, 0, lpwwn, rp, &h, &b, &t);
        // Failures other than TVA_STATUS_CMD_NOTSUPP print the WWN (when non-zero) and skip the
        // target. With TVA_STATUS_CMD_NOTSUPP the target is still listed, under the kept address,
        // which is 0:0:0 before any port gave one.
        if (rc == TVA_STATUS_OK) {
            hbt[0] = h;
            hbt[1] = b;
            hbt[2] = t;
        } else if (rc != TVA_STATUS_CMD_NOTSUPP) {
            if (rp != 0) {
                tvcli_print_pwwn(rp);
                printf("\n");
            }
            continue;
        }
        tvcli_fcpim_lunlist_target(ioc, lpwwn, rp, hbt, verbose);
    }
    tvcli_print_header_line(width);
    return 0;
}

int tvcli_fcpim_lm_add_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return lunmask_change(argv, argc, id, tval_fcpim_lunmask_add, "LUN Mask added:\n");
}

int tvcli_fcpim_lm_clear_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    int rc = tval_fcpim_lunmask_clear(id->tval);
    if (rc == TVA_STATUS_OK)
        printf("Lun Mask List cleared\n");
    return rc;
}

int tvcli_fcpim_lm_del_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    return lunmask_change(argv, argc, id, tval_fcpim_lunmask_delete, "LUN Mask deleted:\n");
}

int tvcli_fcpim_lm_dis_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    int rc = tval_fcpim_lunmask_disable(id->tval);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Lun masking disabled on %2d/%-2d\n", tval_ioc_get_adapter_id(id->tval), tval_ioc_get_port_id(id->tval));
    return 0;
}

int tvcli_fcpim_lm_en_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tva_ioctl_fcpim_lunmask_query_t q;
    // The list is read before enabling, so the warning below counts active entries as they stood.
    // A failed query means masking is not enabled.
    int rc = tval_fcpim_lunmask_query(id->tval, &q);
    if (rc != TVA_STATUS_OK)
        return rc;
    int used = 0;
    for (const tva_lun_mask_t &e : q.lun_mask.lun_list)
        used += e.state == TVA_LUNMASK_ENTRY_ACTIVE;
    rc = tval_fcpim_lunmask_enable(id->tval);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("Lun masking enabled on %2d/%-2d\n", tval_ioc_get_adapter_id(id->tval), tval_ioc_get_port_id(id->tval));
    if (used == 0)
        printf("Warning: LUN Masking enabled without any LUNs configured in LUN Mask\n");
    return 0;
}

int tvcli_fcpim_lm_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    wwn_t rpwwn = 0, lpwwn = 0;
    bool by_rport = false, by_lport = false;
    // Options come in pairs from argv[4]: -r or -l followed by a WWN. A repeated option keeps the
    // last WWN, and a flag left without its WWN is E_CLI_TOO_FEW_ARGS.
    for (int i = 4; i < argc; i += 2) {
        const bool r = strcmp(argv[i], "-r") == 0;
        if (!r && strcmp(argv[i], "-l") != 0)
            return E_CLI_INCORRECT_CMD;
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        if (!tvcli_get_port_wwn(argv[i + 1], r ? &rpwwn : &lpwwn))
            return E_CLI_BAD_WWN;
        (r ? by_rport : by_lport) = true;
    }
    tva_ioctl_fcpim_lunmask_query_t q = {};
    int rc = tval_fcpim_lunmask_query(id->tval, &q);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Any status outside the three known values prints Unknown.
    const char *state = q.lun_mask.status == TVA_LUNMASK_ENABLED    ? "Enabled"
                        : q.lun_mask.status == TVA_LUNMASK_DISABLED ? "Disabled"
                        : q.lun_mask.status == TVA_LUNMASK_UNINIT   ? "Uninitialized"
                                                                    : "Unknown";
    printf("LUN Mask status is : %s\n", state);
    static const char rule[] = "--------------------------------------------------------"
                               "-------------------------------\n";
    fputs(rule, stdout);
    printf(" Lport-WWN\t\t Rport-WWN \t\t\t Lun#\n");
    fputs(rule, stdout);
    for (const tva_lun_mask_t &e : q.lun_mask.lun_list) {
        // Only active entries are listed, narrowed by each filter that was given; with no options
        // every active entry shows.
        if (e.state != TVA_LUNMASK_ENTRY_ACTIVE || (by_rport && e.rp_wwn != rpwwn) || (by_lport && e.lp_wwn != lpwwn))
            continue;
        tvcli_print_pwwn(e.lp_wwn);
        printf("\t ");
        tvcli_print_pwwn(e.rp_wwn);
        printf("\t ");
        char text[20];
        tvcli_convert_lun_to_string(lun_value(e.lun), text, sizeof(text));
        printf("%s\n", text);
    }
    return 0;
}

/* ---- one nexus -------------------------------------------------------------- */

/* Size buckets of the I/O profile, each padded to 21 characters. */
static const char *const io_bucket_label[TVA_IOBUCKET_MAX] = {
    "< 512B               ", "512B to < 1K         ", "1K   to < 2K         ", "2K   to < 4K         ",
    "4K   to < 8K         ", "8K   to < 16K        ", "16K  to < 32K        ", "32K  to < 64K        ",
    "64K  to < 128K       ", "128K to < 256K       ", "256K to < 512K       ", "512K to < 1M         ",
    "1M   to < 2M         ", "> 2M                 ",
};

static void fcpim_print_support(const char *what, int flag)
{
    printf("%s : %s\n", what, flag ? "Supported" : "Not Supported");
}

static void fcpim_print_profile(const tva_itnim_ioprofile_t &prof)
{
    // index is clamped, keeping the label table and the per-bucket arrays in range: index 5 prints
    // the first five buckets, and index 20 prints all TVA_IOBUCKET_MAX.
    const uint32_t n = prof.index < TVA_IOBUCKET_MAX ? prof.index : TVA_IOBUCKET_MAX;
    printf("IO profile start time             : %d\n", static_cast<int>(prof.io_profile_start_time));
    printf("IO completions:\n");
    for (uint32_t i = 0; i < n; i++)
        printf("      %s       : %u\n", io_bucket_label[i], prof.iocomps[i]);
    printf("IO latency based in IO size in Millisecond:\n");
    const tva_itnim_latency_t &l = prof.io_latency;
    for (uint32_t i = 0; i < n; i++) {
        printf("      %s\n", io_bucket_label[i]);
        // Each latency is cut to 32 bits before printing.
        printf("              min                 : %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(l.min[i])));
        printf("              max                 : %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(l.max[i])));
        printf("              average             : %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(l.avg[i])));
    }
}

int tvcli_fcpim_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc;
    wwn_t rpwwn, lpwwn;
    // tvcli_get_nexus resolves the handle and both WWNs from argv and id.
    int rc = tvcli_get_nexus(argv, argc, id, &ioc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    tva_itnim_attr_t attr;
    rc = tval_itnim_get_attr(ioc, 0, lpwwn, rpwwn, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("FCP IM state                      : %s\n", tval_itnim_state_to_string(static_cast<int>(attr.state)));
    fcpim_print_support("Data retransmission support      ", attr.retry);
    fcpim_print_support("REC support                      ", attr.rec_support);
    fcpim_print_support("Task retry identification support", attr.task_retry_id);
    fcpim_print_support("Confirmed completions support    ", attr.conf_comp);

    tva_itnim_ioprofile_t prof;
    rc = tval_itnim_get_ioprofile(ioc, 0, lpwwn, rpwwn, &prof);
    // Profiling being off is not an error: the attributes already printed stand and the command
    // succeeds.
    if (rc == TVA_STATUS_IOPROFILE_OFF) {
        printf("IO profile support:                OFF\n");
        return TVA_STATUS_OK;
    }
    if (rc != TVA_STATUS_OK)
        return rc;
    fcpim_print_profile(prof);
    return TVA_STATUS_OK;
}

int tvcli_fcpim_stats_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus(argv, argc, id, &ioc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    const tval_stats_t *desc = nullptr;
    tva_itnim_stats_t stats;
    // desc is reused. The second call replaces it with the layout of iostats, and the throughput
    // line reads with that second layout.
    rc = tval_itnim_get_itnstats(ioc, 0, lpwwn, rpwwn, &desc, &stats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nITNIM Stats:\n");
    tval_print_stats(desc, &stats, 0, nullptr);
    tva_itnim_iostats_t iostats;
    rc = tval_itnim_get_iostats(ioc, 0, lpwwn, rpwwn, &desc, &iostats);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("\nHAL fcpim statistics\n");
    tval_print_stats(desc, &iostats, 0, nullptr);
    printf("\nTotal data transferred in bytes  : %u\n", tval_itnim_get_iothroughput(desc, &iostats));
    return TVA_STATUS_OK;
}

int tvcli_fcpim_statsclr_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    tval_t *ioc;
    wwn_t rpwwn, lpwwn;
    int rc = tvcli_get_nexus(argv, argc, id, &ioc, &rpwwn, &lpwwn);
    if (rc != 0)
        return rc;
    rc = tval_itnim_reset_stats(ioc, 0, lpwwn, rpwwn);
    if (rc == TVA_STATUS_OK)
        printf("Successfully reset the fcpim level stats\n");
    return rc;
}

/* ---- the initiator module ------------------------------------------------------ */

int tvcli_fcpim_pathtov_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    uint32_t tov;
    // The timeout must be decimal in 0..TVAL_FCPIM_PATHTOV_MAX; anything else is refused before
    // the library is called.
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_DEC, 0, TVAL_FCPIM_PATHTOV_MAX, &tov))
        return E_CLI_INCORRECT_CMD;
    /* Also the file's write: a setting the file lost is not "set". */
    int rc = tval_fcpim_fast_failover(ioc, tov);
    if (rc == TVA_STATUS_OK)
        printf("path timeout is set to %u\n", tov);
    return rc;
}

int tvcli_fcpim_prof_on_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_fcpim_profile_on(ioc);
    // A failure prints its own message and still returns the library status.
    if (rc == TVA_STATUS_OK) {
        printf("fcpim profile is ON\n");
        printf("Warning: fcpim profile ON will affect IO Performance\n");
    } else {
        printf("fcpim profile can not be turned ON\n");
    }
    return rc;
}

int tvcli_fcpim_prof_off_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    int rc = tval_fcpim_profile_off(ioc);
    if (rc == TVA_STATUS_OK)
        printf("fcpim profile is OFF\n");
    else
        printf("fcpim profile can not be turned OFF\n");
    return rc;
}

int tvcli_fcpim_throttle_query_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_defs_fcpim_throttle_t t;
    int rc = tval_fcpim_throttle_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("IO Throttle:\n");
    printf("Max allowed\t: %u\n", t.max_value);
    printf("Current value\t: %u\n", t.cur_value);
    // The configured value is shown only when it differs from the current one.
    if (t.cfg_value != t.cur_value)
        printf("Configured\t: %u\n", t.cfg_value);
    return TVA_STATUS_OK;
}

int tvcli_fcpim_throttle_set_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    if (!tvcli_verify_num(argv[4]))
        return E_CLI_INCORRECT_CMD;
    /* The value is 16 bits wide: a larger one is refused, not cut down. */
    uint32_t value;
    if (!tvcli_get_u32(argv[4], TVCLI_NUM_DEC, 1, UINT16_MAX, &value))
        return E_CLI_BAD_ARG;
    tva_defs_fcpim_throttle_t t;
    // The adapter's own maximum is read first: with a max_value of 2000, a value of 2500 passes
    // the 16-bit check but is refused here.
    int rc = tval_fcpim_throttle_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (value > t.max_value) {
        printf("Error: IO Throttle value can not exceed %u\n", t.max_value);
        return E_CLI_BAD_ARG;
    }
    // The cast is exact, as value is at most UINT16_MAX.
    rc = tval_fcpim_throttle_set(ioc, static_cast<uint16_t>(value));
    if (rc == TVA_STATUS_OK) {
        printf("\nIO Throttle value will be effective on next reboot ");
        printf("\nand will be subject to number of PFs created.\n");
    }
    return rc;
}

int tvcli_fcpim_throttle_clear_hdlr(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_defs_fcpim_throttle_t t;
    int rc = tval_fcpim_throttle_query(ioc, &t);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Clearing writes the reported maximum as the new value; like --throttleset, it takes effect
    // only after a reboot.
    rc = tval_fcpim_throttle_set(ioc, t.max_value);
    if (rc == TVA_STATUS_OK)
        printf("Default IO Throttle value will be effective on next reboot.\n");
    return rc;
}
