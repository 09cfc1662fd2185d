// tvcli boot commands: boot-code update from a boot image file, and the
// boot-LUN zone command line.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "tval_boot.h"
#include "tvcli.h"

// Limit on one-second spinner waits. k is tested before it is incremented, so the wait gives up
// after the 1202nd expired second, roughly twenty minutes.
#define TVCLI_BOOT_MAX_STEPS 1200

// One-shot completion flag. value stays 0 until the worker sets it to 1 under mutex and signals
// cond.
typedef struct waitCond_s {
    pthread_mutex_t mutex;
    pthread_cond_t cond;
    int value;
} waitCond_t;

/* One boot-code update: what its worker reads and what it publishes. The
 * command thread and the worker each hold a reference; after a time-out
 * the worker goes on alone (in the shell, while the next command runs) and
 * the last one out frees it, so nothing is freed or read under a running
 * worker. */
typedef struct tvcli_boot_job_s {
    waitCond_t wc;
    int refs; /* guarded by wc.mutex */
    char *sImgFile;
    uint16_t devid;
    tval_boot_targets_t targets;
    /* published by the worker under wc.mutex together with wc.value */
    uint16_t update_status;
    tva_status_t boot_status[TVAL_BOOT_MAX_ADAPTERS];
} tvcli_boot_job_t;

// Passed from tvcli_boot_update to tvcli_boot_job_new. That function takes the name and clears
// this pointer, so the caller's later free sees null.
static char *sImgFile;
// Device id for the next job. Every update command resets it to 0 before -d is read.
static uint16_t devid;

void tvcli_boot_usage(int extended)
{
    printf("\nUsage: tvcli boot [OPTIONS] [ARGUMENTS] ...\n");
    printf("Direct Telvarn adapter specific commands using this option\n");
    printf("Example: tvcli boot --update 1 <image file>\n\n");
    printf("Available commands are:\n");
    printf("\t--blunZone -c <cfg> -p <port_wwn> -r <rport_wwn> ");
    printf("-l <lun_id | lun#>\n");
    printf("\t\tCreates the zonecreate command to be run on the switch\n");
    printf("\t\t<cfg> should be \"BLUN\"\n");
    printf("\t\tlun_id should be a hexadecimal Byte, e.g. FF\n");
    printf("\t\tlun# should be a hexadecimal 8 Byte string e.g.09AABBCCDDEEFF00\n");
    printf("\n\t\texample:\n");
    printf("\t\ttvcli boot --blunZone -c BLUN -p 10:00:00:05:1e:41:9a:cb\n");
    printf("\t\t-r 50:00:00:05:1e:41:9a:ca -l 09AABBCCDDEEFF00\n");
    printf("\t--update [adapter_id] <image file> [-a]");
    if (extended)
        printf(" [-d <dev_id>]");
    printf("\n\t\tUpdates the boot code in flash\n");
    printf("\t\t-a indicates boot code would be updated\n");
    printf("\t\ton all the Telvarn adapters found on the host\n");
    printf("\t\tAdapter id should not be given if -a is specified\n\n");
    if (extended)
        printf("\t\tdev_id should be 13 for dual port and 17 for single port card\n\n");
    printf("\n\tadapter id could be any of:\n");
    printf("\t\t<adapter_id>\n");
    printf("\t\t<adapter-sn>\n");
    printf("\t\t<adapter-name>\n");
    printf("\t\t<adapter-hwpath>\n");
}

// True only for a non-empty string of decimal digits, so an empty word is never taken for an
// adapter index.
static bool all_digits(const char *s)
{
    if (*s == '\0')
        return false;
    for (; *s; s++)
        if (!isdigit((unsigned char)*s))
            return false;
    return true;
}

/* ---- worker and progress indicator ------------------------------------ */

static tvcli_boot_job_t *tvcli_boot_job_new(tval_adapter_t *adapter)
{
    // calloc leaves wc.value and update_status at zero, so a time-out before the worker publishes
    // reports mask 0.
    tvcli_boot_job_t *job = static_cast<tvcli_boot_job_t *>(calloc(1, sizeof(*job)));
    if (!job)
        return nullptr;
    /* the job owns the name from here on */
    job->sImgFile = sImgFile;
    sImgFile = nullptr;
    pthread_mutex_init(&job->wc.mutex, nullptr);
    pthread_cond_init(&job->wc.cond, nullptr);
    // This is the caller's reference. The worker's reference is added only just before its thread
    // starts.
    job->refs = 1;
    job->devid = devid;
    // Every adapter starts as failed, so an adapter the worker never reports on still reads as a
    // failure.
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++)
        job->boot_status[i] = TVA_STATUS_FAILED;
    // When no adapter was named, null is passed instead of a handle.
    tval_boot_targets_get(adapter ? tval_adapter_get_first_ioc(adapter) : nullptr, &job->targets);
    return job;
}

// Called only when the last reference is dropped, so no thread still waits on the condition or
// holds the mutex being destroyed.
static void tvcli_boot_job_free(tvcli_boot_job_t *job)
{
    tval_boot_targets_release(&job->targets);
    pthread_cond_destroy(&job->wc.cond);
    pthread_mutex_destroy(&job->wc.mutex);
    free(job->sImgFile);
    free(job);
}

// Drops one reference. The count changes under the mutex, but the free happens after unlocking,
// because freeing destroys that mutex.
static void tvcli_boot_job_put(tvcli_boot_job_t *job)
{
    pthread_mutex_lock(&job->wc.mutex);
    bool last = --job->refs == 0;
    pthread_mutex_unlock(&job->wc.mutex);
    if (last)
        tvcli_boot_job_free(job);
}

// Runs the update into a local mask and status array. Nothing the command thread may read is
// touched until all the results are published together.
static void *tvcli_boot_update_thread(void *arg)
{
    tvcli_boot_job_t *job = static_cast<tvcli_boot_job_t *>(arg);
    uint16_t mask = 0;
    tva_status_t status[TVAL_BOOT_MAX_ADAPTERS];
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++)
        status[i] = TVA_STATUS_FAILED;
    int rc = tval_boot_fwupdate_targets(&job->targets, job->sImgFile, job->devid, &mask, status);
    if (pthread_mutex_lock(&job->wc.mutex) != 0)
        printf("lock waitCond mutex failed\n");
    // The mask, the statuses and the done flag are written in one critical section. A reader
    // holding the mutex therefore sees all of them or none.
    job->update_status = mask;
    memcpy(job->boot_status, status, sizeof(status));
    job->wc.value = 1;
    if (pthread_cond_signal(&job->wc.cond) != 0)
        printf("signaling waitCond failed\n");
    // The worker drops its reference inside the same critical section. If the command thread
    // already timed out and let go, this is the last reference, and the worker frees the job.
    bool last = --job->refs == 0;
    if (pthread_mutex_unlock(&job->wc.mutex) != 0)
        printf("unlock waitCond mutex failed\n");
    if (last)
        tvcli_boot_job_free(job);
    // The update's status goes back as the thread's return value, for pthread_join.
    return reinterpret_cast<void *>((intptr_t)rc);
}

/* Runs the update on its worker, showing a spinner, for at most
 * TVCLI_BOOT_MAX_STEPS seconds. *mask and status receive what the worker
 * published: after a time-out, nothing (every adapter failed). */
static int tvcli_boot_update_progress_indicator(tvcli_boot_job_t *job, uint16_t *mask,
                                                tva_status_t status[TVAL_BOOT_MAX_ADAPTERS])
{
    static const char spinner[] = "|/-\\";
    struct timeval now;
    struct timespec deadline;
    pthread_t thread_id;

    // Counted without the mutex because the thread does not exist yet. The count is undone if the
    // thread cannot be created.
    job->refs++; /* the worker's; no other thread knows the job yet */
    if (pthread_create(&thread_id, nullptr, tvcli_boot_update_thread, job) != 0) {
        job->refs--;
        return TVA_STATUS_FAILED;
    }

    // pthread_cond_timedwait takes an absolute time on the realtime clock. The first deadline is
    // one second from now, and each pass moves it on by one second. For example, a start at 100.25
    // s gives deadlines of 101.25 s, 102.25 s and so on.
    gettimeofday(&now, nullptr);
    deadline.tv_sec = now.tv_sec + 1;
    deadline.tv_nsec = now.tv_usec * 1000;
    if (pthread_mutex_lock(&job->wc.mutex) != 0)
        printf("lock main waitCond mutex failed\n");
    int k = 0;
    while (job->wc.value == 0) {
        int rc = pthread_cond_timedwait(&job->wc.cond, &job->wc.mutex, &deadline);
        // Each expired second redraws one spinner character in place, cycling through the four
        // characters.
        if (rc == ETIMEDOUT) {
            printf("%c\r", spinner[k % 4]);
            fflush(stdout);
        } else if (rc == 0) {
            break;
        }
        if (k > TVCLI_BOOT_MAX_STEPS) {
            printf("boot code update timed out \n");
            /* The worker keeps the job, and its adapters keep their flash
             * locks until their writes end. */
            *mask = job->update_status;
            // Copies whatever has been published so far. If the worker has not finished, this is
            // the initial mask 0 and the all-failed statuses.
            memcpy(status, job->boot_status, sizeof(job->boot_status));
            pthread_mutex_unlock(&job->wc.mutex);
            // Detaching lets the worker end on its own, still holding its reference.
            pthread_detach(thread_id);
            return TVA_STATUS_BOOT_CODE_TIMEDOUT;
        }
        k++;
        deadline.tv_sec += 1;
    }
    if (pthread_mutex_unlock(&job->wc.mutex) != 0)
        printf("unlock main waitCond mutex failed\n");
    void *ret = nullptr;
    pthread_join(thread_id, &ret);
    /* joined: the worker's writes are visible */
    *mask = job->update_status;
    memcpy(status, job->boot_status, sizeof(job->boot_status));
    return (int)(intptr_t)ret;
}

/* ---- update driver ---------------------------------------------------- */

static int tvcli_update_boot_code(tval_adapter_t *adapter)
{
    int count = tval_adapter_get_count();
    // The mask has one bit, and the status arrays one entry, per adapter up to
    // TVAL_BOOT_MAX_ADAPTERS. More adapters than that cannot be reported, so the update is
    // refused.
    if (count > TVAL_BOOT_MAX_ADAPTERS) {
        printf("Adapter count exceeds the maximum!\n");
        return TVA_STATUS_FAILED;
    }
    if (adapter && !tval_adapter_get_first_ioc(adapter))
        return TVA_STATUS_FAILED;
    struct stat st;
    // Only a missing file is caught here. Other stat errors are left for the update itself to
    // report.
    if (stat(sImgFile, &st) != 0 && errno == ENOENT)
        return TVA_STATUS_FILE_NOT_FOUND;

    printf("\n\nBoot code update can take a ");
    printf("lot of time to complete. \n");
    printf("Please don't terminate the ");
    printf("command as it could result in\n");
    printf("undesirable adapter state.\n\n");
    printf("Updating boot code...\n\n");

    uint16_t update_status = 0;
    tva_status_t boot_status[TVAL_BOOT_MAX_ADAPTERS];
    for (int i = 0; i < TVAL_BOOT_MAX_ADAPTERS; i++)
        boot_status[i] = TVA_STATUS_FAILED;
    tvcli_boot_job_t *job = tvcli_boot_job_new(adapter);
    if (!job)
        return TVA_STATUS_ENOMEM;
    int rc = tvcli_boot_update_progress_indicator(job, &update_status, boot_status);
    // The command thread's reference is dropped at once. After a time-out, the worker may still
    // hold the job.
    tvcli_boot_job_put(job);

    // For a single adapter, the worker's status is the answer. The per-adapter report below
    // applies only to -a.
    if (adapter) {
        if (rc == TVA_STATUS_OK) {
            printf("\nBoot code updated successfully\n");
            printf("A reboot of the system ");
            printf("is needed for the newly updated image to be effective\n\n");
        }
        return rc;
    }

    int ok = 0;
    int first_failure = TVA_STATUS_OK;
    // Adapter ids start at 1 and map to bit k - 1. For example, with count 3 and mask 0x5, adapter
    // 2 fails and the summary reads 2 out of 3. rc becomes adapter 2's status, or
    // TVA_STATUS_FAILED if that status says OK.
    for (int k = 1; k <= count; k++) {
        if (!(update_status & (1u << (k - 1)))) {
            printf("adapter id %d boot update failed\n", k);
            fflush(stdout);
            fprintf(stderr, "ERROR: %s\n\n", tval_status_to_string(boot_status[k - 1]));
            if (first_failure == TVA_STATUS_OK)
                first_failure = boot_status[k - 1] != TVA_STATUS_OK ? boot_status[k - 1]
                                                                     : TVA_STATUS_FAILED;
        } else {
            ok++;
        }
    }
    if (ok > 0) {
        if (ok < count)
            printf("Boot code successfully updated for %d out of %d adapters\n", ok, count);
        else
            printf("Boot code successfully updated for %d adapters\n", ok);
        printf("A reboot of the system ");
        printf("is needed for the newly updated image to be effective\n\n");
    }
    /* An adapter that was not updated must not leave the command looking
     * successful to a deployment tool. */
    if (rc == TVA_STATUS_OK)
        rc = first_failure;
    /* The report goes before the error line that follows a failure. */
    fflush(stdout);
    return rc;
}

// Parses the update command words. argv[3] is either a numeric adapter index followed by the
// image, or the image followed by -a. An optional "-d <id>" must be the last two words.
int tvcli_boot_update(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    tval_adapter_t *adapter = nullptr;
    const char *image;

    if (all_digits(argv[3])) {
        int n;
        if (!tvcli_get_int(argv[3], 0, INT_MAX, &n) || (adapter = tvcli_get_adapter_by_id(n)) == nullptr)
            return E_CLI_INCORRECT_ADAPTER_ID;
        image = argv[4];
    } else {
        image = argv[3];
        if (strcmp(argv[4], "-a") != 0)
            return E_CLI_INCORRECT_CMD;
    }

    devid = 0;
    if (argc > 5) {
        if (strcmp(argv[5], "-d") != 0)
            return E_CLI_INCORRECT_CMD;
        // A "-d" that is not followed by exactly one value word counts as too few arguments.
        if (argc != 7)
            return E_CLI_TOO_FEW_ARGS;
        // all_digits keeps hex letters out, even though the number is then read as hex.
        if (!all_digits(argv[6]))
            return E_CLI_INCORRECT_CMD;
        /* Written like a hex id: 13 means 0x13. Anything past 16 bits is
         * no device id at all, so it must not wrap into a valid one. */
        uint64_t v;
        devid = tvcli_get_num(argv[6], TVCLI_NUM_HEX, 0, 0xffff, &v) ? (uint16_t)v : 0xffff;
    }

    // The copy goes into the global for job creation. If a job took the name, the global is null
    // again afterwards, so this free releases it only when no job was made.
    sImgFile = strdup(image);
    if (!sImgFile)
        return E_CLI_SYSTEM_BUSY;
    int rc = tvcli_update_boot_code(adapter);
    free(sImgFile);
    sImgFile = nullptr;
    return rc;
}

/* ---- --blunZone ------------------------------------------------------- */

static int hexval(char c)
{
    // Converts one hex digit of either case to its value, or returns -1.
    if (c >= '0' && c <= '9')
        return c - '0';
    c = (char)tolower((unsigned char)c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/* Hex text of 2*n digits into n bytes; false when it is not hex. */
static bool hex_bytes(const char *s, uint8_t *out, int n)
{
    // Reads exactly 2*n characters with no length check, so the caller must have measured the
    // text. A NUL in range fails as a non-hex digit.
    for (int i = 0; i < n; i++) {
        int hi = hexval(s[2 * i]), lo = hexval(s[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[i] = (uint8_t)(hi << 4 | lo);
    }
    return true;
}

// One zone member: three zero bytes, the member index, then four given bytes. For example, index 2
// with bytes 09 aa bb cc prints 00:00:00:02:09:aa:bb:cc.
static void print_zone_member(int index, const uint8_t four[4])
{
    printf("00:00:00:%02x:%02x:%02x:%02x:%02x", index, four[0], four[1], four[2], four[3]);
}

// Prints a switch zonecreate command. The zone name is TVA_, then the local port WWN with colons
// removed and letters upper-cased, then _ and cfg. Its four members carry the remote WWN and the
// LUN, four bytes at a time.
static void tvcli_boot_display_zone(const char *cfg, const char *pwwn, wwn_t rpwwn, const uint8_t lun[8])
{
    printf("\nPlease copy the following line and run this command from the switch command line\n");
    printf("to create the zone.\n");
    printf("The zone name created below should be included in an effective cfg.\n");
    printf("\nzonecreate ");
    printf("\"TVA_");
    for (const char *p = pwwn; *p; p++)
        if (*p != ':')
            putchar(toupper((unsigned char)*p));
    printf("_%s\", ", cfg);

    uint8_t r[8];
    // tval_wwn_byte returns the WWN's bytes by index, so member 0 holds bytes 0-3 and member 1
    // holds bytes 4-7.
    for (int i = 0; i < 8; i++)
        r[i] = tval_wwn_byte(rpwwn, i);
    printf("\"");
    print_zone_member(0, r);
    printf("; ");
    print_zone_member(1, r + 4);
    printf("; ");
    print_zone_member(2, lun);
    printf("; ");
    print_zone_member(3, lun + 4);
    printf("\" \n\n");
}

int tvcli_boot_zone(char **argv, int argc, tvcli_id_t *id)
{
    (void)id;
    wwn_t rpwwn;
    // Requires exactly eleven words in a fixed order, with cfg BLUN. The local WWN is printed as
    // text, so it is only checked for the 23-character length of eight colon-separated byte pairs.
    // The remote WWN is parsed.
    if (argc != 11 || strcmp(argv[3], "-c") != 0 || strcmp(argv[4], "BLUN") != 0 ||
        strcmp(argv[5], "-p") != 0 || strlen(argv[6]) != 23 || strcmp(argv[7], "-r") != 0 ||
        !tvcli_get_port_wwn(argv[8], &rpwwn) || strcmp(argv[9], "-l") != 0)
        return E_CLI_INCORRECT_ARG;
    size_t lun_len = strlen(argv[10]);
    if (lun_len != 2 && lun_len != 16)
        return E_CLI_INCORRECT_ARG;

    uint8_t lun[8] = {};
    // A two-digit LUN goes into byte 1, so FF gives 00 FF 00 00 00 00 00 00. Bad hex is not an
    // error; it leaves an all-zero LUN.
    if (lun_len == 2) {
        if (!hex_bytes(argv[10], lun + 1, 1))
            lun[1] = 0;
    } else if (!hex_bytes(argv[10], lun, 8)) {
        memset(lun, 0, sizeof(lun));
    }
    tvcli_boot_display_zone(argv[4], argv[6], rpwwn, lun);
    return 0;
}
