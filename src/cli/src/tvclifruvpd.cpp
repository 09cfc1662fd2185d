// tvcli fruvpd commands: the FRU VPD area to and from a file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tval_fruvpd.h"

#include "tvcli.h"

// Prints the help text only when extended is nonzero. A zero argument prints nothing at all.
void tvcli_fruvpd_usage(int extended)
{
    if (!extended)
        return;
    fputs("\nUsage: tvcli fruvpd [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Example: tvcli fruvpd --read 1 fruvpd.bin\n\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--read <ad_id> <file_name>\n", stdout);
    fputs("\t\tRead fruvpd data\n\n", stdout);
    fputs("\t--update <ad_id> <file_name>\n", stdout);
    fputs("\t\tUpdate fruvpd data\n\n", stdout);
    fputs("\n\t <file_name> is the file name of fruvpd data to read from or write to \n", stdout);
    fputs("\n\t<ad_id> could be specified in one of the following formats:\n", stdout);
    fputs("\t\t- adapter index\n", stdout);
    fputs("\t\t- serial number\n", stdout);
    fputs("\t\t- adapter name\n", stdout);
    fputs("\t\t- hw path\n", stdout);
    fputs("\n", stdout);
}

/* The adapter's first IOC and a copy of the file name (free it). */
static int tvcli_fruvpd_args(char **argv, tvcli_id_t *id, tval_t **ioc, char **file)
{
    *ioc = tval_adapter_get_first_ioc(id->adapter);
    // The IOC comes from the first IOC of the parsed adapter, not from id->tval. An adapter
    // without one is reported as an incorrect adapter id before anything is allocated.
    if (!*ioc)
        return E_CLI_INCORRECT_ADAPTER_ID;
    *file = strdup(argv[4]);
    // The caller receives the copy of argv[4] through file and must free it. A failed strdup
    // returns TVA_STATUS_ENOMEM and leaves nothing to free.
    return *file ? 0 : TVA_STATUS_ENOMEM;
}

int tvcli_fruvpd_read(char **argv, int, tvcli_id_t *id)
{
    tval_t *ioc;
    char *file;
    int rc = tvcli_fruvpd_args(argv, id, &ioc, &file);
    // On any nonzero rc the name was never copied, so returning without free leaks nothing.
    if (rc != 0)
        return rc;
    // An existing file only draws a warning. The read still goes ahead and overwrites it.
    if (tvcli_test_file_exists(file))
        printf("Warning overwriting file %s exists.\n", file);
    rc = tval_fruvpd_read(ioc, file);
    if (rc == TVA_STATUS_OK)
        printf("fru vpd data read successfully to %s\n", file);
    // The name copy is freed whether or not the read succeeded. The library's status is passed
    // back unchanged.
    free(file);
    return rc;
}

int tvcli_fruvpd_update(char **argv, int, tvcli_id_t *id)
{
    tval_t *ioc;
    char *file;
    int rc = tvcli_fruvpd_args(argv, id, &ioc, &file);
    if (rc != 0)
        return rc;
    // Unlike read, update needs the file to exist already. This path frees the name copy itself
    // before returning E_CLI_INCORRECT_STRING.
    if (!tvcli_test_file_exists(file)) {
        printf("Unable to open file %s\n", file);
        free(file);
        return E_CLI_INCORRECT_STRING;
    }
    // The warning goes out before the update call, so the user sees it while the call is running.
    printf("Updating fru vpd data may take time.\nPlease do not terminate the process.\n");
    rc = tval_fruvpd_update(ioc, file);
    if (rc == TVA_STATUS_OK)
        printf("fru vpd data successfully updated\n");
    free(file);
    return rc;
}
