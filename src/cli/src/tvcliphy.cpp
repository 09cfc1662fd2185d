// tvcli phy commands: attributes, statistics, firmware read and update of
// the PHY modules of converged ports.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tval_phy.h"
#include "tvcli.h"

void tvcli_phy_usage(int extended)
{
    fputs("\nUsage: tvcli phy [OPTIONS] [ARGUMENTS] ...\n", stdout);
    fputs("Direct Telvarn Phy specific commands using this option\n", stdout);
    fputs("Example: tvcli phy --query 1/0\n", stdout);
    fputs("Available commands are:\n", stdout);
    fputs("\t--query <port_id>\n", stdout);
    fputs("\t\tQuery the Phy module attributes\n\n", stdout);
    // --read is listed only in the extended help.
    if (extended) {
        fputs("\t--read <port_id> <outfile>\n", stdout);
        fputs("\t\tRead the Phy firmware of a given port\n\n", stdout);
    }
    fputs("\t--stats <port_id>\n", stdout);
    fputs("\t\tQuery the Phy module statistics\n\n", stdout);
    fputs("\t--update <ad_id | -a> <image file>\n", stdout);
    fputs("\t\tUpdate Phy firmware on a given adapter\n\n", stdout);
    fputs("\t\t\"-a\" option directs the Phy updation on all the adapters\n\n", stdout);
    tvcli_usage_port_ids();
}

static const char *phy_status_name(uint32_t status)
{
    // Any status other than the three known ones prints "Unknown".
    switch (status) {
    case TVA_PHY_STATUS_GOOD:
        return "Good";
    case TVA_PHY_STATUS_NOT_PRESENT:
        return "Does not exist";
    case TVA_PHY_STATUS_BAD:
        return "Bad";
    default:
        return "Unknown";
    }
}

// Returns "Yes" when any bit of bit is set in word.
static const char *yes_no(uint32_t word, uint32_t bit)
{
    return (word & bit) ? "Yes" : "No";
}

static const char *link_up_down(uint32_t word, uint32_t bit)
{
    return (word & bit) ? "Link up" : "Link down";
}

int tvcli_phy_query(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    // Uses the function the caller selected and closes it once it is known to be non-null,
    // whatever the read returns.
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_phy_attr_t attr;
    int rc = tval_phy_get_attr(ioc, &attr);
    // A failed read prints nothing, and its status is returned.
    if (rc == TVA_STATUS_OK) {
        printf("Phy Module attributes:\n");
        printf("%-32s : %s\n", "Phy status", phy_status_name(attr.status));
        printf("%-32s : 0x%x\n", "Firmware version", attr.fw_ver);
        // Each line tests one bit of the register word named in its label.
        printf("%-32s : %s\n", "Link partner auto-negotiation ability", yes_no(attr.an_status, 0x1));
        printf("%-32s : %s\n", "PHY auto-negotiation ability", yes_no(attr.an_status, 0x8));
        printf("%-32s : %s\n", "AN complete", yes_no(attr.an_status, 0x20));
        printf("%-32s : %s\n", "PMA/PMD link status", link_up_down(attr.pma_pmd_status, 0x2));
        printf("%-32s : %s\n", "PMA/PMD signal detected", yes_no(attr.pma_pmd_signal, 0x1));
        printf("%-32s : %s\n", "PCS link status", link_up_down(attr.pcs_status, 0x2));
    }
    tval_ioc_close(ioc);
    return rc;
}

int tvcli_phy_read_fw(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The output file name is copied before the call and freed right after it; a failed copy
    // returns E_CLI_SYSTEM_BUSY.
    char *file = strdup(argv[4]);
    if (!file)
        return E_CLI_SYSTEM_BUSY;
    // TVAL_PHY_FW_READ_SIZE is passed as the size of the read.
    int rc = tval_phy_read(ioc, file, TVAL_PHY_FW_READ_SIZE, 1);
    free(file);
    tval_ioc_close(ioc);
    return rc;
}

int tvcli_phy_stats(char **argv, int argc, tvcli_id_t *id)
{
    (void)argv;
    (void)argc;
    tval_t *ioc = id->tval;
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_phy_stats_t stats;
    const tval_stats_t *desc = nullptr;
    // desc receives the table that tval_print_stats walks to name each counter in stats.
    int rc = tval_phy_get_stats(ioc, &desc, &stats);
    if (rc == TVA_STATUS_OK) {
        printf("\nPhy Module statistics:\n");
        tval_print_stats(desc, &stats, 0, nullptr);
    }
    tval_ioc_close(ioc);
    return rc;
}

/* Updates the PHY of every port of one adapter, port by port; the first
 * port that fails or has no PHY ends the adapter. Returns the status of the
 * first failed attribute read or update (0 when there was none). */
static int phy_update_adapter(tval_adapter_t *ad, const char *image, int *updated)
{
    // Ports are visited in order. A port or function that cannot be found is reported and skipped,
    // and it does not count as a failure.
    for (int p = 0; p < ad->port_count; p++) {
        tval_port_t *port = tval_adapter_get_port(ad, p);
        // The port's FC function is preferred; a port without one uses its Ethernet function.
        tval_t *ioc = port ? tval_port_get_first_fcioc(port) : nullptr;
        if (!ioc && port)
            ioc = tval_port_get_first_ethioc(port);
        if (!ioc) {
            printf("ERROR: Couldn't find the port %d info\n", p);
            continue;
        }
        printf("Updating Phy Firmware on the port %d/%d\n", ad->id, p);
        tva_phy_attr_t attr;
        // The attributes are read before the update so that a port with no PHY is never sent the
        // image.
        int rc = tval_phy_get_attr(ioc, &attr);
        if (rc != TVA_STATUS_OK) {
            printf("ERROR: %s\n", tval_status_to_string(rc));
            return rc;
        }
        // A missing PHY ends the adapter's remaining ports but returns OK, so the command's status
        // does not change.
        if (attr.status == TVA_PHY_STATUS_NOT_PRESENT) {
            printf("ERROR: Phy not present\n");
            return TVA_STATUS_OK;
        }
        rc = tval_phy_update(ioc, image);
        if (rc != TVA_STATUS_OK) {
            printf("ERROR: %s\n\n", tval_status_to_string(rc));
            return rc;
        }
        // The count of updated ports runs across all adapters and decides whether the closing note
        // is printed.
        printf("Successfully updated the Firmware\n\n");
        (*updated)++;
    }
    return TVA_STATUS_OK;
}

int tvcli_phy_update_fw(char **argv, int argc, tvcli_id_t *id)
{
    (void)argc;
    (void)id;
    // With bNoAd set, or with no adapter at all, the command ends before any argument is read.
    if (bNoAd || tval_adapter_get_count() < 1)
        return TVA_STATUS_NO_ADAPTER;
    tval_adapter_t *target = nullptr;
    // "-a" leaves target null, which means every adapter; any other word must name one adapter.
    if (strcmp(argv[3], "-a") != 0) {
        target = tvcli_get_adapter_id(argv[3]);
        if (!target)
            return E_CLI_INCORRECT_ADAPTER_ID;
    }
    // The image name is copied once and freed after all adapters are done.
    char *image = strdup(argv[4]);
    if (!image)
        return E_CLI_SYSTEM_BUSY;

    fputs("\nPHY firmware update may take longer times to ", stdout);
    fputs("complete, please don't \nterminate the command as ", stdout);
    fputs("it could result in undesirable adapter state\n\n", stdout);

    /* Every adapter is tried and every line printed; the command fails with
     * the first failure, so that an update that reached no PHY is not
     * reported as done. */
    int result = TVA_STATUS_OK;
    int updated = 0;
    int count = tval_adapter_get_count();
    // Adapters are indexed from 1 to the count; with a target, only the index equal to its id is
    // updated.
    for (int n = 1; n <= count; n++) {
        if (target && target->id != n)
            continue;
        tval_adapter_t *ad = tval_adapter_get_by_idx(n);
        if (!ad) {
            printf("ERROR: Couldn't find the adapter info\n");
            continue;
        }
        int rc = phy_update_adapter(ad, image, &updated);
        // Later results do not overwrite the first failure; e.g. adapter 1 failing and adapter 2
        // succeeding still returns adapter 1's status.
        if (result == TVA_STATUS_OK)
            result = rc;
    }
    // The activation note is printed only when at least one port was updated.
    if (updated > 0)
        printf("\nFirmware update will take into effect after the adapter --disable and --enable\n");
    free(image);
    return result;
}
