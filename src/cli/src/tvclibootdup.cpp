// tvcli bootdup commands: firmware and driver inventory, boot-code update
// and firmware read for a server vendor's update-package framework, which
// reads the answers as XML inventory and execution documents. Every command
// also keeps a plain-text log.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tval_boot.h"
#include "tval_flash.h"
#include "tvcli.h"

// Log used when no -l is given, opened relative to the current directory.
#define TVCLI_BOOTDUP_DEFAULT_LOG "bootdup_log.txt"

// Row indexes of the tag table below. The order must match the table rows, and XML_TAG_COUNT sizes
// the table.
enum dell_xml_tag {
    XML_DECL,
    XML_INVENTORY,
    XML_EXECUTION,
    XML_LANG,
    XML_LANG_EMPTY,
    XML_DEVICE_VENDOR,
    XML_DEVICE_ID,
    XML_SUBDEVICE_ID,
    XML_SUBVENDOR_ID,
    XML_BUS,
    XML_DEVICE,
    XML_FUNCTION,
    XML_DISPLAY,
    XML_APPLICATION,
    XML_FRMW,
    XML_VERSION,
    XML_DEVICE_END,
    XML_INVENTORY_END,
    XML_PACKAGE,
    XML_SPSTATUS,
    XML_MESSAGE,
    XML_MESSAGE_END,
    XML_SPSTATUS_END,
    XML_APPLICATION_END,
    XML_REBOOT,
    XML_REBOOT_END,
    XML_EXECUTION_END,
    XML_DEVICE_COMPONENT,
    XML_ENUM,
    XML_DRVR,
    XML_TAG_COUNT,
};

// Fragments the documents are assembled from. Most end in "=" so that attr can append the quoted
// value. Rows are 40 bytes, enough for the 38-character declaration and its terminator.
static const char dell_xml_tags_table[XML_TAG_COUNT][40] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<SVMInventory lang=",
    "<SVMExecution lang=",
    "\"en\">",
    "\"en\"/>",
    "<Device vendorID=",
    "deviceID=",
    "subDeviceID=",
    "subVendorID=",
    "bus=",
    "device=",
    "function=",
    "display=",
    "<Application componentType=",
    "FRMW",
    "version=",
    "</Device>",
    "</SVMInventory>",
    "<Package version=",
    "<SPStatus result=",
    "<Message id=",
    "</Message>",
    "</SPStatus>",
    "</Application>",
    "<RebootRequired>",
    "</RebootRequired>",
    "</SVMExecution>",
    "<Device componentID=",
    "enum=",
    "DRVR",
};

// Prints only for extended help; plain help shows nothing for bootdup.
void tvcli_bootdup_usage(int extended)
{
    if (!extended)
        return;
    fputs("\nUsage: tvcli bootdup [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn bootdup specific commands using this option\n\n", stdout);
    fputs("Example1: tvcli bootdup --query 1 -o out_file.xml -l log_file.txt\n\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--query <adapter_id | -a> [-o <out_file.xml>] [-l <log_file.txt>]\n\n", stdout);
    fputs("\t\tQueries all the adapter attributes\n\n", stdout);
    fputs("\t--read <adapter_id> <-f <fwimg file>>\n\n", stdout);
    fputs("\t\tDumps the running firmware to the given file\n\n", stdout);
    fputs("\t--swquery <adapter_id | -a> [-o <out_file.xml>] [-l <log_file.txt>]\n\n", stdout);
    fputs("\t\tQueries the Driver versions of all the Telvarn adapter(s)\n\n", stdout);
    fputs("\t\"-a\" indicates the operation is to be executed on all the Telvarn adapters.\n", stdout);
    fputs("\t--update <adapter_id | -a> <-s <src_fwimg file>> [-o <out_file.xml>] \n\t\t\t[-l <log_file.txt>]\n\n", stdout);
    fputs("\t\tUpdates the boot code in flash\n\n", stdout);
    fputs("\n\t<adapter_id> could be any of:\n", stdout);
    fputs("\n\t\t- adapter index\n", stdout);
    fputs("\t\t- adapter serial number\n", stdout);
    fputs("\t\t- adapter name\n", stdout);
    fputs("\t\t- adapter hw path\n", stdout);
}

/* ---- log and files ------------------------------------------------------------ */

typedef struct tvcli_bootdup_s {
    // Closed by bootdup_free. Every log line goes through bootdup_log, which falls back to
    // standard output.
    FILE *log;      /* null: standard output */
    FILE *out;      /* null: standard output */
    // The names are strdup'd by parse_options and freed by bootdup_free.
    char *out_name; /* -o */
    char *log_name; /* -l */
    char *src_name; /* -s */
    // Monotonic time at log start, used for the elapsed time in the closing line.
    struct timespec start;
} tvcli_bootdup_t;

static void bootdup_log(const tvcli_bootdup_t *b, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

/* One message, followed by a newline. */
static void bootdup_log(const tvcli_bootdup_t *b, const char *fmt, ...)
{
    FILE *fp = b->log ? b->log : stdout;
    va_list ap;
    va_start(ap, fmt);
    vfprintf(fp, fmt, ap);
    va_end(ap);
    fputc('\n', fp);
}

/* The local date and time in the 24-character form, with its newline. */
static void now_text(char out[32])
{
    time_t t = time(nullptr);
    // ctime_r writes the 24 characters plus a newline and needs at least 26 bytes. On failure, the
    // text is just a newline.
    if (!ctime_r(&t, out))
        strcpy(out, "\n");
}

// Closes and frees everything, then zeroes b so every pointer in it is null.
static void bootdup_free(tvcli_bootdup_t *b)
{
    if (b->log)
        fclose(b->log);
    if (b->out)
        fclose(b->out);
    free(b->out_name);
    free(b->log_name);
    free(b->src_name);
    memset(b, 0, sizeof(*b));
}

/* Whether two names are one file: the same text, or the same device and
 * inode. */
static bool same_file(const char *a, const char *b)
{
    // A name that was not given never matches. The text is compared first, so a file that does not
    // yet exist still matches itself. Otherwise both files must exist for stat to compare them.
    if (!a || !b)
        return false;
    if (strcmp(a, b) == 0)
        return true;
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

/* A new, empty file opened for appending (a link is replaced, not followed). */
static FILE *open_fresh(const char *name)
{
    unlink(name);
    return fopen(name, "a");
}

static const char *log_name(const tvcli_bootdup_t *b)
{
    return b->log_name ? b->log_name : TVCLI_BOOTDUP_DEFAULT_LOG;
}

// Replaces the log file and falls back to standard output if it cannot be opened. It then writes
// the start banner and records the start time.
static void open_log(tvcli_bootdup_t *b)
{
    b->log = open_fresh(log_name(b));
    if (!b->log_name) {
        if (b->log)
            bootdup_log(b, "Default Log file Name is %s", TVCLI_BOOTDUP_DEFAULT_LOG);
    } else if (!b->log) {
        printf("Log Flle open(%s) fails. So output will be logged to stdout\n", b->log_name);
        bootdup_log(b, "Output File (%s) Open failed", b->log_name);
    }
    char when[32];
    now_text(when);
    clock_gettime(CLOCK_MONOTONIC, &b->start);
    bootdup_log(b, "*****Log started on %s*****\nLog file (%s) is successfully opened for writing.", when, log_name(b));
}

static void close_log(tvcli_bootdup_t *b)
{
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    // Seconds and nanoseconds are subtracted separately, and a negative nanosecond part borrows
    // naturally. For example, a start at 10.9 s and an end at 12.2 s give 2 - 0.7, printed as
    // 1.30.
    double secs = (double)(end.tv_sec - b->start.tv_sec) + (double)(end.tv_nsec - b->start.tv_nsec) / 1e9;
    char when[32];
    now_text(when);
    bootdup_log(b, "Log file (%s) written successfully.\n", log_name(b));
    bootdup_log(b, "(Total Execution took:%.2lf seconds)\n*****Log file closed on %s *****", secs, when);
}

/* The document, whole, to the output file or standard output. */
static void emit(const tvcli_bootdup_t *b, const std::string &doc)
{
    // Writes the whole built document in one call and flushes it, so a reader of the output file
    // sees all of it.
    FILE *fp = b->out ? b->out : stdout;
    fwrite(doc.data(), 1, doc.size(), fp);
    fflush(fp);
}

/* ---- documents ---------------------------------------------------------------- */

static void line(std::string &doc, const char *text)
{
    doc += text;
    doc += '\n';
}

/* name="value", the value escaped for an attribute, then a blank unless last. */
static void attr(std::string &doc, enum dell_xml_tag name, const char *value, size_t max, bool last = false)
{
    doc += dell_xml_tags_table[name];
    doc += '"';
    // At most max bytes are read, stopping early at a NUL, so fixed-size fields without a
    // terminator stay in bounds. The four XML special characters are escaped; for example, a"b is
    // written as a&quot;b.
    for (size_t i = 0; i < max && value[i] != '\0'; i++) {
        switch (value[i]) {
        case '&': doc += "&amp;"; break;
        case '<': doc += "&lt;"; break;
        case '>': doc += "&gt;"; break;
        case '"': doc += "&quot;"; break;
        default: doc += value[i]; break;
        }
    }
    doc += '"';
    if (!last)
        doc += ' ';
}

static void attr_hex(std::string &doc, enum dell_xml_tag name, unsigned value)
{
    char text[16];
    // Lower-case hex without a prefix; for example, 26 is written as 1a.
    snprintf(text, sizeof(text), "%x", value);
    attr(doc, name, text, sizeof(text));
}

// The declaration plus an empty inventory element. It is emitted when nothing can be reported, so
// the reader still gets a well-formed document.
static std::string error_document(void)
{
    std::string doc;
    line(doc, dell_xml_tags_table[XML_DECL]);
    doc += dell_xml_tags_table[XML_INVENTORY];
    line(doc, dell_xml_tags_table[XML_LANG_EMPTY]);
    return doc;
}

// DOC_INVENTORY answers --query, DOC_DRIVERS answers --swquery and DOC_EXECUTION reports an
// --update.
typedef enum { DOC_INVENTORY, DOC_EXECUTION, DOC_DRIVERS } tvcli_bootdup_doc_t;

/* What an update did, for the execution report. */
typedef struct tvcli_bootdup_result_s {
    uint16_t mask; /* bit i: adapter i + 1 updated; 1 for a single adapter */
    bool single;
    bool updated; /* some adapter was */
} tvcli_bootdup_result_t;

static bool adapter_updated(const tvcli_bootdup_result_t *r, int index)
{
    // For a single adapter, the mask is the flag 1 rather than a bit position.
    if (r->single)
        return r->mask == 1;
    // Otherwise, index 1 to TVAL_BOOT_MAX_ADAPTERS selects bit index - 1, so mask 0x6 marks
    // adapters 2 and 3. An index outside that range counts as not updated.
    return index >= 1 && index <= TVAL_BOOT_MAX_ADAPTERS && (r->mask >> (index - 1)) & 1;
}

/* The first three fields of a hardware path split at colons and newlines. */
static void hwpath_fields(const tval_t *ioc, char fields[3][TVAL_HWPATH_LEN])
{
    // The hardware path field may lack a terminator, so at most TVAL_HWPATH_LEN characters are
    // copied into a buffer one byte longer.
    char path[TVAL_HWPATH_LEN + 1];
    snprintf(path, sizeof(path), "%.*s", TVAL_HWPATH_LEN, ioc->ioc_hwpath);
    for (int i = 0; i < 3; i++)
        fields[i][0] = '\0';
    char *save = nullptr;
    // A run of separators counts as one, and fields past the third are ignored. A path with fewer
    // fields leaves the rest empty. For example, "04:00:1" gives 04, 00 and 1.
    char *tok = strtok_r(path, ":\n", &save);
    for (int i = 0; i < 3 && tok; i++, tok = strtok_r(nullptr, ":\n", &save))
        snprintf(fields[i], TVAL_HWPATH_LEN, "%s", tok);
}

/* The Device element of one function, with its Application. */
static void device_element(std::string &doc, tvcli_bootdup_doc_t kind, const tva_ioc_attr_t *first,
                           const tva_ioc_attr_t *fn, const tval_t *ioc, const char *model, size_t model_len,
                           const char *version, const tvcli_bootdup_result_t *res, bool updated)
{
    // The driver inventory names the device by vendor id and model and reports this function's
    // driver version, with no bus location.
    if (kind == DOC_DRIVERS) {
        attr_hex(doc, XML_DEVICE_COMPONENT, first->pci_attr.vendor_id);
        attr(doc, XML_ENUM, model, model_len);
        attr(doc, XML_DISPLAY, model, model_len, true);
        line(doc, ">");
        attr(doc, XML_APPLICATION, dell_xml_tags_table[XML_DRVR], sizeof(dell_xml_tags_table[XML_DRVR]));
        attr(doc, XML_VERSION, fn->driver_attr.driver_ver, sizeof(fn->driver_attr.driver_ver));
        attr(doc, XML_DISPLAY, model, model_len, true);
        line(doc, "/>");
        line(doc, dell_xml_tags_table[XML_DEVICE_END]);
        return;
    }
    char fields[3][TVAL_HWPATH_LEN];
    hwpath_fields(ioc, fields);
    // Vendor, device and subsystem ids come from the adapter's first function, while the subsystem
    // vendor id is this function's own.
    attr_hex(doc, XML_DEVICE_VENDOR, first->pci_attr.vendor_id);
    attr_hex(doc, XML_DEVICE_ID, first->pci_attr.device_id);
    attr_hex(doc, XML_SUBDEVICE_ID, first->pci_attr.ssid);
    attr_hex(doc, XML_SUBVENDOR_ID, fn->pci_attr.ssvid);
    attr(doc, XML_BUS, fields[0], TVAL_HWPATH_LEN);
    attr(doc, XML_DEVICE, fields[1], TVAL_HWPATH_LEN);
    attr(doc, XML_FUNCTION, fields[2], TVAL_HWPATH_LEN);
    attr(doc, XML_DISPLAY, model, model_len, true);
    line(doc, ">");
    attr(doc, XML_APPLICATION, dell_xml_tags_table[XML_FRMW], sizeof(dell_xml_tags_table[XML_FRMW]));
    attr(doc, XML_VERSION, version, TVA_BOOT_CFG_VERSION_LEN);
    attr(doc, XML_DISPLAY, model, model_len, true);
    // The inventory closes the Application element at once. The execution report adds the package
    // version, an SPStatus with the overall result, and a Message whose id is 0 for this adapter's
    // success and 1 for its failure.
    if (kind == DOC_INVENTORY) {
        line(doc, "/>");
    } else {
        line(doc, ">");
        attr(doc, XML_PACKAGE, version, TVA_BOOT_CFG_VERSION_LEN, true);
        line(doc, "/>");
        attr(doc, XML_SPSTATUS, res->updated ? "true" : "false", 8, true);
        line(doc, " >");
        attr(doc, XML_MESSAGE, updated ? "0" : "1", 2, true);
        doc += updated ? "> Update success. " : "> Update failed. ";
        line(doc, dell_xml_tags_table[XML_MESSAGE_END]);
        line(doc, dell_xml_tags_table[XML_SPSTATUS_END]);
        line(doc, dell_xml_tags_table[XML_APPLICATION_END]);
    }
    line(doc, dell_xml_tags_table[XML_DEVICE_END]);
}

/* The inventory, driver inventory or execution report of one adapter or
 * (only null) every adapter, built whole in doc; on a failure doc is the
 * error document. */
static int build_document(const tvcli_bootdup_t *b, tvcli_bootdup_doc_t kind, tval_adapter_t *only,
                          const tvcli_bootdup_result_t *res, std::string &doc)
{
    doc.clear();
    int count = tval_adapter_get_count();
    // With no adapters, a valid empty document is produced and the call still succeeds.
    if (count < 1) {
        bootdup_log(b, "No Supported Device");
        doc = error_document();
        return TVA_STATUS_OK;
    }
    line(doc, dell_xml_tags_table[XML_DECL]);
    doc += dell_xml_tags_table[kind == DOC_EXECUTION ? XML_EXECUTION : XML_INVENTORY];
    line(doc, dell_xml_tags_table[XML_LANG]);

    // A named adapter gives a range holding only its own id. Otherwise ids 1 to count are visited
    // in order.
    int first_id = only ? only->id : 1, last_id = only ? only->id : count;
    for (int i = first_id; i <= last_id; i++) {
        tval_adapter_t *ad = only ? only : tval_adapter_get_by_idx(i);
        if (!ad) {
            bootdup_log(b, "ERROR: Unable to open handle to Adapter id %d", i);
            // Any failure discards what was built so far and returns the error document along with
            // the error code.
            doc = error_document();
            return TVA_STATUS_FAILED;
        }
        // One byte longer than model_descr, leaving room for a terminator.
        char model[sizeof(ad->model_descr) + 1];
        tval_adapter_get_model(ad, model, sizeof(model));
        tval_t *first_ioc = tval_adapter_get_first_ioc(ad);
        if (!first_ioc) {
            bootdup_log(b, "ERROR: Unable to open Ioc handle to Adapter id %d", i);
            doc = error_document();
            return TVA_STATUS_FAILED;
        }
        tva_ioc_attr_t first;
        int rc = tval_ioc_get_attr(first_ioc, &first);
        if (rc != TVA_STATUS_OK) {
            bootdup_log(b, "ERROR:in Adapter (%d) Attribute retrieval", i);
            doc = error_document();
            return rc;
        }
        // "NA" stays unless both the flash attributes and the boot configuration version can be
        // read. The driver inventory never reads them.
        char version[TVA_BOOT_CFG_VERSION_LEN + 1] = "NA";
        if (kind != DOC_DRIVERS) {
            tva_flash_attr_t flash;
            char text[TVA_BOOT_CFG_VERSION_LEN];
            if (tval_flash_get_attr(first_ioc, &flash) == TVA_STATUS_OK &&
                tval_boot_get_cfg_version(first_ioc, text) == TVA_STATUS_OK)
                snprintf(version, sizeof(version), "%.*s", TVA_BOOT_CFG_VERSION_LEN, text);
        }
        bool updated = kind == DOC_EXECUTION && adapter_updated(res, i);
        if (kind == DOC_EXECUTION) {
            char serial[TVAL_SERIALNUM_LEN + 1];
            tval_adapter_get_serial_num(ad, serial, sizeof(serial));
            // Each adapter's outcome is also written to the log, keyed by serial number.
            bootdup_log(b, "Boot update %s on adapter %s.\n", updated ? "success" : "failed", serial);
        }
        // One Device element is written per function, for every IOC of every port, skipping empty
        // slots. All of them share the adapter-level model, version and update result.
        for (int pn = 0; pn < ad->port_count; pn++) {
            tval_port_t *port = tval_adapter_get_port(ad, pn);
            for (int slot = 0; port && slot < tval_port_get_ioc_count(port); slot++) {
                tval_t *ioc = tval_port_get_ioc(port, slot);
                if (!ioc)
                    continue;
                tva_ioc_attr_t fn;
                rc = tval_ioc_get_attr(ioc, &fn);
                if (rc != TVA_STATUS_OK) {
                    doc = error_document();
                    return rc;
                }
                device_element(doc, kind, &first, &fn, ioc, model, sizeof(model), version, res, updated);
            }
        }
    }
    // RebootRequired is 1 when any adapter was updated.
    if (kind == DOC_EXECUTION) {
        doc += dell_xml_tags_table[XML_REBOOT];
        doc += res->updated ? "1" : "0";
        line(doc, dell_xml_tags_table[XML_REBOOT_END]);
        line(doc, dell_xml_tags_table[XML_EXECUTION_END]);
    } else {
        line(doc, dell_xml_tags_table[XML_INVENTORY_END]);
    }
    return TVA_STATUS_OK;
}

/* ---- update --------------------------------------------------------------------- */

static int tvcli_bootdup_update_internal(const tvcli_bootdup_t *b, tval_adapter_t *only, std::string &doc,
                                         bool *have_doc)
{
    *have_doc = false;
    // Stays null when no adapter was named, and that null is passed to the update.
    tval_t *ioc = nullptr;
    if (only) {
        ioc = tval_adapter_get_first_ioc(only);
        if (!ioc)
            return TVA_STATUS_FAILED;
    }
    uint16_t mask = 0;
    tva_status_t statuses[TVAL_BOOT_MAX_ADAPTERS];
    int rc = tval_boot_fwupdate(ioc, b->src_name, 0, &mask, statuses);
    // On failure, no document is built and have_doc stays false, so the caller writes nothing to
    // the output.
    if (rc != TVA_STATUS_OK) {
        printf("ERROR(%d)-Boot update failed\n%s\n", rc, tval_status_to_string(rc));
        bootdup_log(b, "ERROR(%d)-Boot update failed-(%s)", rc, tval_status_to_string(rc));
        return rc;
    }
    tvcli_bootdup_result_t res = {};
    res.single = only != nullptr;
    if (only) {
        // A single adapter counts as updated once the call succeeds. This is recorded as mask 1,
        // which adapter_updated expects.
        res.mask = 1;
        res.updated = true;
        bootdup_log(b, "\nBoot code updated successfully");
    } else {
        int count = tval_adapter_get_count();
        int done = 0;
        // Bits are counted only up to both the adapter count and the mask width.
        for (int i = 1; i <= count && i <= TVAL_BOOT_MAX_ADAPTERS; i++)
            done += (mask >> (i - 1)) & 1;
        res.mask = mask;
        res.updated = done != 0;
        bootdup_log(b, "Boot code successfully updated for %d adapters\n", done);
    }
    rc = build_document(b, DOC_EXECUTION, only, &res, doc);
    *have_doc = true;
    if (res.updated)
        bootdup_log(b, "A reboot of the system is needed for the newly updated image to be effective\n");
    return rc;
}

/* ---- the common frame of --query, --swquery and --update ------------------------ */

typedef enum { OP_QUERY, OP_SWQUERY, OP_UPDATE } tvcli_bootdup_op_t;

/* Options in pairs from word 4 on; nothing is touched before they all
 * check out. */
static int parse_options(char **argv, int argc, tvcli_bootdup_op_t op, tvcli_bootdup_t *b)
{
    // Options come in flag/value pairs after the adapter word. -s is accepted only for an update.
    for (int w = 4; w < argc; w += 2) {
        char **slot;
        if (strcmp(argv[w], "-o") == 0)
            slot = &b->out_name;
        else if (strcmp(argv[w], "-l") == 0)
            slot = &b->log_name;
        else if (op == OP_UPDATE && strcmp(argv[w], "-s") == 0)
            slot = &b->src_name;
        else
            return E_CLI_INCORRECT_CMD;
        if (w + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        // A repeated option replaces the earlier value.
        free(*slot);
        *slot = strdup(argv[w + 1]);
        if (!*slot)
            return E_CLI_SYSTEM_BUSY;
    }
    if (op == OP_UPDATE && !b->src_name)
        return E_CLI_TOO_FEW_ARGS;
    /* Replacing the output or the log must not destroy the image to be
     * installed, nor the two each other. */
    if (same_file(b->out_name, b->src_name) || same_file(log_name(b), b->src_name) ||
        same_file(b->out_name, log_name(b)))
        return E_CLI_INCORRECT_ARG;
    return TVA_STATUS_OK;
}

// Runs the flow shared by the three commands. Options are checked before any file is touched. Then
// the log and output files are replaced, and the target is resolved from argv[3]. Finally the
// document is built and written, and the log is closed with the elapsed time. Files are released
// on every return after parsing.
static int bootdup_frame(char **argv, int argc, tvcli_bootdup_op_t op)
{
    tvcli_bootdup_t b;
    memset(&b, 0, sizeof(b));
    int rc = parse_options(argv, argc, op, &b);
    if (rc != TVA_STATUS_OK) {
        bootdup_free(&b);
        return rc;
    }
    open_log(&b);
    if (b.out_name) {
        b.out = open_fresh(b.out_name);
        if (!b.out)
            bootdup_log(&b, "Output File (%s) failed to open", b.out_name);
    }

    const char *what = op == OP_UPDATE ? "Update" : "Query";
    tval_adapter_t *only = nullptr;
    if (strcmp(argv[3], "-a") == 0) {
        bootdup_log(&b, "\n%s operation is for all the adapter instances.\n", what);
    } else {
        // An unknown adapter still gets the error document in the output before the error is
        // returned.
        only = tvcli_get_adapter_id(argv[3]);
        if (!only) {
            emit(&b, error_document());
            bootdup_free(&b);
            return E_CLI_INCORRECT_ADAPTER_ID;
        }
        char serial[TVAL_SERIALNUM_LEN + 1];
        tval_adapter_get_serial_num(only, serial, sizeof(serial));
        bootdup_log(&b, "\n%s operation is for Adapter %s.\n", what, serial);
    }

    std::string doc;
    // A query always has a document, possibly the error one. An update has one only when it gets
    // past the flash write.
    bool have_doc = true;
    if (op == OP_UPDATE)
        rc = tvcli_bootdup_update_internal(&b, only, doc, &have_doc);
    else
        rc = build_document(&b, op == OP_QUERY ? DOC_INVENTORY : DOC_DRIVERS, only, nullptr, doc);
    if (have_doc)
        emit(&b, doc);

    if (b.out)
        bootdup_log(&b, "Output file (%s) generated successfully.\n", b.out_name);
    close_log(&b);
    bootdup_free(&b);
    return rc;
}

int tvcli_bootdup_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    return bootdup_frame(argv, argc, OP_QUERY);
}

int tvcli_bootdup_swquery(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    return bootdup_frame(argv, argc, OP_SWQUERY);
}

int tvcli_bootdup_update(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    return bootdup_frame(argv, argc, OP_UPDATE);
}

/* ---- --read ------------------------------------------------------------------- */

static int tvcli_bootdup_read_internal(const tvcli_bootdup_t *b, tval_adapter_t *ad, const char *serial,
                                       const char *file)
{
    tval_t *ioc = tval_adapter_get_first_ioc(ad);
    if (!ioc) {
        bootdup_log(b, "Adapter (%s) Read Instance failed\n", serial);
        return TVA_STATUS_FAILED;
    }
    tva_flash_attr_t flash;
    int rc = tval_flash_get_attr(ioc, &flash);
    if (rc != TVA_STATUS_OK)
        return rc;
    bootdup_log(b, "Success in reading the Adapter (%s) Attributes\n", serial);

    /* The firmware partition is found by its type, wherever the adapter lists it. */
    rc = TVA_STATUS_FAILED;
    // npart is capped so the scan never passes the end of the part array.
    uint32_t n = flash.npart < TVA_FLASH_PART_MAX ? flash.npart : TVA_FLASH_PART_MAX;
    for (uint32_t i = 0; i < n; i++) {
        const tva_flash_part_attr_t &p = flash.part[i];
        // Only instance 0 of the firmware image is read, at its listed size. If no such partition
        // is listed, rc stays TVA_STATUS_FAILED.
        if (p.part_type == TVA_FLASH_PART_FWIMG && p.part_instance == 0) {
            // const_cast is used because the call takes a non-const file name.
            rc = tval_flash_read_part(ioc, TVA_FLASH_PART_FWIMG, 0, const_cast<char *>(file), p.part_size, 1);
            break;
        }
    }
    if (rc != TVA_STATUS_OK) {
        bootdup_log(b, "Firmware read failed for the Adapter (%s)\n", serial);
        return rc;
    }
    bootdup_log(b, "Firmware read written successfully for the adapter (%s) to (%s)\n", serial, file);
    tvcli_flash_write_hex_dump(file);
    return TVA_STATUS_OK;
}

// Reads the firmware of the adapter already resolved in id into the file named after -f, logging
// to the default log. The check below runs before open_log replaces that log file.
int tvcli_bootdup_read(char **argv, int argc, tvcli_id_t *id)
{
    // argv[4] must be -f. When -f is present but no file name follows, the error is too few
    // arguments.
    if (argc < 5 || strcmp(argv[4], "-f") != 0)
        return E_CLI_INCORRECT_CMD;
    if (argc < 6)
        return E_CLI_TOO_FEW_ARGS;
    tvcli_bootdup_t b;
    memset(&b, 0, sizeof(b));
    char *file = strdup(argv[5]);
    if (!file)
        return E_CLI_SYSTEM_BUSY;
    /* The log is replaced first: it must not be the file to be written. */
    if (same_file(file, TVCLI_BOOTDUP_DEFAULT_LOG)) {
        free(file);
        return E_CLI_INCORRECT_ARG;
    }
    open_log(&b);
    char serial[TVAL_SERIALNUM_LEN + 1];
    tval_adapter_get_serial_num(id->adapter, serial, sizeof(serial));
    bootdup_log(&b, "\nFirmware read operation is for Adapter %s.\n", serial);
    int rc = tvcli_bootdup_read_internal(&b, id->adapter, serial, file);
    close_log(&b);
    bootdup_free(&b);
    free(file);
    return rc;
}
