// tvcli adapter commands: list, query, enable, disable, name, personality
// mode, auto start, count.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tval_boot.h"
#include "tval_config.h"
#include "tval_flash.h"
#include "tval_vpd.h"
#include "tvcli.h"

/* A fixed array from the driver that need not end in a NUL, for "%.*s". */
#define TVCLI_FIELD(a) (int)strnlen((a), sizeof(a)), (a)

// Implements the adapter subcommands of tvcli. Each public tvcli_adapter_* entry takes the
// argument vector and an already resolved tvcli_id_t, then passes the adapter it names to a static
// helper that calls the driver library and prints the result. The query report starts from the
// attributes of the adapter's first function, then walks every port and its functions, and ends by
// decoding the manufacturing VPD by vendor layout. Enable, disable, name and mode each stop with a
// failure before touching the driver if the adapter has no first function. Auto start reads the
// whole ASIC flash partition, changes one bit in byte 28 and writes the whole partition back.
#define TVCLI_AUTOSTART_BYTE 28
// Mask for the switch within that byte: OR-ed in for "on" and masked out for "off", so the other
// bits of the byte are kept.
#define TVCLI_AUTOSTART_BIT 0x4

// A nonzero extended adds the --autostart and --power entries, which the plain help leaves out.
void tvcli_adapter_usage(int extended)
{
    printf("\nUsage: tvcli adapter [OPTIONS] [ARGUMENTS] ...\n");
    printf("Example: tvcli adapter --list\n\n");
    printf("Available commands are:\n");
    if (extended) {
        printf("\t--autostart <ad_id> <on | off>\n");
        printf("\t\tEnables/disables auto start capability for the adapter\n\n");
    }
    printf("\t--disable <ad_id>\n");
    printf("\t\tDisables the adapter\n\n");
    printf("\t--enable <ad_id>\n");
    printf("\t\tEnables the adapter\n\n");
    printf("\t--list\n");
    printf("\t\tList all the adapters in the system\n\n");
    printf("\t--mode <ad_id> <HBA|CNA|NIC> [-f]\n");
    printf("\t\tSet the mode for the adapter\n"
           "\t\t-f: Force the command to reset all the settings configured on the adapter\n\n");
    printf("\t--name <ad_id> [<adapter-name>]\n");
    printf("\t\tQuery or set the name of adapter\n");
    printf("\t\tName should contain a maximum of 15 characters\n");
    printf("\t\tThe first letter has to be an alphabet\n");
    printf("\t\tName can contain only alphanumeric characters\n");
    printf("\t\tOnly possible exceptions being \"-\" and \"_\"\n\n");
    if (extended) {
        /* The class has no --power command; the text keeps its line. */
        printf("\t--power <ad_id> [-m {on | off | save1 | save2}]\n");
        printf("\t\tQuery or Set the power mode for adapter\n\n");
    }
    printf("\t--query <ad_id>\n");
    printf("\t\tQuery attributes of adapter\n\n");
    printf("\n\t<ad_id> could be specified in one of the following formats:\n");
    printf("\t\t- adapter index\n");
    printf("\t\t- serial number\n");
    printf("\t\t- adapter name\n");
    printf("\t\t- hw path\n");
    printf("\n");
}

/* ---- list and count ---------------------------------------------------------- */

static int tvcli_adapter_printlist(void)
{
    // A count of zero or below prints a notice and still returns success, so an empty system is
    // not an error for --list.
    int count = tval_adapter_get_count();
    if (count <= 0) {
        printf("No TVA adapters found\n");
        return 0;
    }
    tvcli_print_header_line(72);
    printf("AD#  NP  HW-path        Type   Model-Info    Serial-num   Name\n");
    tvcli_print_header_line(72);
    // Adapter indices run from 1 to count inclusive. One that cannot be opened stops the listing
    // with a failure, and the rows already printed stay without a closing rule.
    for (int idx = 1; idx <= count; idx++) {
        tval_adapter_t *ad = tval_adapter_get_by_idx(idx);
        if (!ad) {
            fprintf(stderr, "ERROR: Unable to open handle to Adapter id %d\n", idx);
            return TVA_STATUS_FAILED;
        }
        char serial[TVAL_SERIALNUM_LEN + 1], model[128], hwpath[TVAL_HWPATH_LEN], type[32];
        tval_adapter_get_serial_num(ad, serial, sizeof(serial));
        /* A blank serial-number field reads as 0xff bytes. */
        if ((unsigned char)serial[0] >= 0x80)
            serial[0] = '\0';
        tval_adapter_get_model(ad, model, sizeof(model));
        tval_adapter_get_hw_path(ad, hwpath, sizeof(hwpath));
        tval_adapter_get_type(ad, type, sizeof(type));
        // The name is looked up by index rather than by handle. A missing or empty name prints as
        // "--" so the Name column is never blank.
        const char *name = tval_adapter_get_name(idx);
        if (!name || !name[0])
            name = "--";
        // The field widths line up with the header printed above, and the port count also comes
        // from the index.
        printf("%2d   %1d   %-13s  %-6s %-12s  %-11s  %-15s\n", idx, tval_adapter_get_port_count(idx), hwpath,
               type, model, serial, name);
    }
    tvcli_print_header_line(72);
    return 0;
}

int tvcli_adapter_list(char **, int, tvcli_id_t *)
{
    return tvcli_adapter_printlist();
}

int tvcli_adapter_count(char **, int, tvcli_id_t *)
{
    // The raw count is printed as is, including zero or a negative value, and the command always
    // returns success.
    printf("%d\n", tval_adapter_get_count());
    return 0;
}

/* ---- query ------------------------------------------------------------------- */

static void print_ibm_vpd_data(const uint8_t *data, int)
{
    // Reinterprets the raw VPD bytes in one fixed vendor layout. Every field goes through
    // TVCLI_FIELD, so printing stops at the field's width even without a NUL. The second parameter
    // is unused and only keeps the signature shared with the other printers.
    const ibm_vpd_data_t *v = reinterpret_cast<const ibm_vpd_data_t *>(data);
    printf("OEM Details:\n");
    printf("%-20s%s\n", "\tOEM:", "IBM");
    printf("%-20s%.*s\n", "\tProduct Desc:", TVCLI_FIELD(v->Product_Description));
    printf("%-20s%.*s\n", "\tpart num:", TVCLI_FIELD(v->Part_Number));
    printf("%-20s%.*s\n", "\tEC Level:", TVCLI_FIELD(v->ECL));
    printf("%-20s%.*s\n", "\tFRU num:", TVCLI_FIELD(v->FRU));
    printf("%-20s%.*s\n", "\tserial num:", TVCLI_FIELD(v->sn));
}

static void print_qv_vpd_data(const uint8_t *data, int)
{
    const qv_vpd_data_t *v = reinterpret_cast<const qv_vpd_data_t *>(data);
    printf("OEM Details:\n");
    printf("%-20s%s\n", "\tOEM", "QV");
    printf("%-20s%.*s\n", "\tProduct Desc:", TVCLI_FIELD(v->Product_Description));
    printf("%-20s%.*s\n", "\tpart num:", TVCLI_FIELD(v->Part_Number));
    printf("%-20s%.*s\n", "\tEDC:", TVCLI_FIELD(v->EDC));
    printf("%-20s%.*s\n", "\tmisc:", TVCLI_FIELD(v->misc));
    printf("%-20s%.*s\n", "\tMDC:", TVCLI_FIELD(v->MDC));
    printf("%-20s%.*s\n", "\tserial num:", TVCLI_FIELD(v->sn));
}

static void print_dell_vpd_data(const uint8_t *data, int)
{
    const dell_vpd_data_t *v = reinterpret_cast<const dell_vpd_data_t *>(data);
    printf("OEM Details:\n");
    printf("%-20s%s\n", "\tOEM:", "DELL");
    printf("%-20s%.*s\n", "\tProduct ID:", TVCLI_FIELD(v->Product_ID));
    printf("%-20s%.*s\n", "\tpart num:", TVCLI_FIELD(v->Part_Number));
    printf("%-20s%.*s\n", "\tEDC:", TVCLI_FIELD(v->EDC));
    printf("%-20s%.*s\n", "\tserial num:", TVCLI_FIELD(v->sn));
}

static void print_pci_vpd_data(const uint8_t *data, int vendor)
{
    int count = 0, oem = 0;
    // Asks the library how many name/value pairs the data holds and whether it is OEM data. An
    // unsupported vendor returns silently, while any other failure prints the status text.
    int rc = tval_vpd_get_size(data, &count, &oem, vendor);
    if (rc != TVA_STATUS_OK) {
        if (rc != TVA_STATUS_UNSUPP_VENDOR)
            printf("%s Exiting...\n", tval_status_to_string(rc));
        return;
    }
    printf("\n");
    // calloc gives count zeroed entries for tval_vpd_populate_params to fill, and the array is
    // freed on every path below.
    tval_vpd_name_value_t *pairs = static_cast<tval_vpd_name_value_t *>(calloc((size_t)count, sizeof(*pairs)));
    if (!pairs) {
        printf("Not Enough Memory for VPD. Exiting...\n");
        return;
    }
    printf(oem ? "OEM VPD Details: \n" : "Telvarn VPD Details:\n");
    rc = tval_vpd_populate_params(data, vendor, pairs, count);
    if (rc != TVA_STATUS_OK) {
        printf("%s Exiting...\n", tval_status_to_string(rc));
        free(pairs);
        return;
    }
    // A pair with a name prints as an aligned "name:" label followed by its value. A pair without
    // a name prints its value alone on an indented line.
    for (int i = 0; i < count; i++) {
        if (pairs[i].name[0]) {
            char name[TVAL_VPD_NAME_LEN + 1];
            snprintf(name, sizeof(name), "%s:", pairs[i].name);
            printf("\t%-19s%s\n", name, pairs[i].value);
        } else {
            printf("\t%s\n", pairs[i].value);
        }
    }
    free(pairs);
}

/* The adapter's functions with their PCI identity, port by port. */
static void tvcli_print_pci_info(tval_adapter_t *ad, int nports)
{
    // Ports are numbered from 0. The first port with no handle ends this walk, whereas the port
    // section below skips it and goes on.
    for (int pn = 0; pn < nports; pn++) {
        tval_port_t *port = tval_adapter_get_port(ad, pn);
        if (!port)
            break;
        for (int s = 0; s < tval_port_get_ioc_count(port); s++) {
            tval_t *ioc = tval_port_get_ioc(port, s);
            tva_ioc_attr_t attr;
            // A function with no handle or with unreadable attributes is skipped here without any
            // message.
            if (!ioc || tval_ioc_get_attr(ioc, &attr) != TVA_STATUS_OK)
                continue;
            printf("%s%d%s\n", "\tPCI function", (int)attr.pci_attr.pcifn, ":");
            printf("%-20s%s%04x\n", "\t        ssid:", "0x", attr.pci_attr.ssid);
            printf("%-20s%d\n", "\t        port:", pn);
            printf("%-20s", "\t        type:");
            // Any function type other than FC or FCoE is reported as Ethernet.
            if (attr.ioc_type == TVA_IOC_TYPE_FC)
                printf("FC\n");
            else if (attr.ioc_type == TVA_IOC_TYPE_FCoE)
                printf("FC/FCoE\n");
            else
                printf("Ethernet\n");
        }
    }
}

/* The port section; a function whose attributes cannot be read ends it. */
static int tvcli_print_port_info(tval_adapter_t *ad, int nports)
{
    printf("Port Information:\n");
    for (int pn = 0; pn < nports; pn++) {
        tval_port_t *port = tval_adapter_get_port(ad, pn);
        // A missing port is skipped. A failed attribute read, however, aborts the whole query with
        // that status after the partial output.
        if (!port)
            continue;
        printf("\tPort %d:\n", pn);
        for (int s = 0; s < tval_port_get_ioc_count(port); s++) {
            tval_t *ioc = tval_port_get_ioc(port, s);
            if (!ioc)
                continue;
            tva_ioc_attr_t attr;
            int rc = tval_ioc_get_attr(ioc, &attr);
            if (rc != TVA_STATUS_OK)
                return rc;
            printf("%-20s%.*s\n", "\t        name:", TVCLI_FIELD(ioc->port_name));
            // FC and FCoE functions print their port and node WWNs, and every other type prints a
            // MAC address.
            if (attr.ioc_type == TVA_IOC_TYPE_FC || attr.ioc_type == TVA_IOC_TYPE_FCoE) {
                printf("%-20s", "\t        pwwn:");
                tvcli_print_pwwn(ioc->pwwn);
                printf("\n");
                printf("%-20s", "\t        nwwn:");
                tvcli_print_pwwn(ioc->nwwn);
                printf("\n");
            } else {
                printf("%-20s", "\t        mac:");
                tvcli_print_mac(ioc->mac);
                printf("\n");
            }
            printf("%-20s%.*s\n", "\t        hwpath:", TVCLI_FIELD(ioc->ioc_hwpath));
        }
    }
    return 0;
}

static int tvcli_adapter_info_query(tval_adapter_t *ad, int verbose)
{
    // The first function supplies the adapter-wide, PCI and driver attributes used by the whole
    // report. If there is none, the query fails before printing anything.
    tval_t *ioc = tval_adapter_get_first_ioc(ad);
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The port count is looked up by adapter id and bounds both port walks. It is separate from
    // aa.nports, which is printed as "num ports".
    int nports = tval_adapter_get_port_count(ad->id);
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_flash_attr_t flash;
    // Flash attributes are optional: if they cannot be read, the flash section prints NA instead
    // of aborting the query.
    bool have_flash = tval_flash_get_attr(ioc, &flash) == TVA_STATUS_OK;
    // Stays "NA" unless both the flash attributes and the boot config version are read
    // successfully.
    char flashed[64] = "NA";
    if (have_flash) {
        char ver[64];
        if (tval_boot_get_cfg_version(ioc, ver) == TVA_STATUS_OK)
            snprintf(flashed, sizeof(flashed), "%.*s", TVCLI_FIELD(ver));
    }

    const tva_adapter_attr_t &aa = attr.adapter_attr;
    const tva_mfg_vpd_t &vpd = aa.vpd;
    const int vendor = vpd.vendor;
    // The VPD counts as OEM data only when its version and length are nonzero and its vendor is
    // one of the three fixed layouts or any code at or above TVAL_VPD_VENDOR_PCI. Otherwise "OEM
    // info" shows N/A and no VPD section follows.
    const bool oem = vpd.version && vpd.len &&
                     (vendor == TVAL_VPD_VENDOR_IBM || vendor == TVAL_VPD_VENDOR_QV ||
                      vendor == TVAL_VPD_VENDOR_DELL || vendor >= TVAL_VPD_VENDOR_PCI);

    printf("Adapter Information:\n");
    printf("%-20s%.*s", "\tmodel info:", TVCLI_FIELD(aa.model_descr));
    if (aa.prototype)
        printf("(PROTOTYPE)");
    printf("\n");
    printf("%-20s", "\tOEM info:");
    if (!oem) {
        printf("N/A\n");
    } else if (vendor == TVAL_VPD_VENDOR_IBM) {
        const ibm_vpd_data_t *v = reinterpret_cast<const ibm_vpd_data_t *>(vpd.data);
        printf("IBM - PN:%.*s, FRU:%.*s, SN:%.*s\n", TVCLI_FIELD(v->Part_Number), TVCLI_FIELD(v->FRU),
               TVCLI_FIELD(v->sn));
    } else if (vendor == TVAL_VPD_VENDOR_QV) {
        const qv_vpd_data_t *v = reinterpret_cast<const qv_vpd_data_t *>(vpd.data);
        printf("QV - PN:%.*s, SN:%.*s\n", TVCLI_FIELD(v->Part_Number), TVCLI_FIELD(v->sn));
    } else if (vendor == TVAL_VPD_VENDOR_DELL) {
        const dell_vpd_data_t *v = reinterpret_cast<const dell_vpd_data_t *>(vpd.data);
        printf("DELL - PN:%.*s, SN:%.*s\n", TVCLI_FIELD(v->Part_Number), TVCLI_FIELD(v->sn));
    } else {
        // For PCI-format VPD this line shows only the part number, bounded by the size of the PN
        // field.
        const pci_vpd_parse_t *v = reinterpret_cast<const pci_vpd_parse_t *>(vpd.data);
        printf("%.*s\n", (int)strnlen(reinterpret_cast<const char *>(v->PN), sizeof(v->PN)),
               reinterpret_cast<const char *>(v->PN));
    }
    printf("%-20s%d\n", "\tnum ports:", aa.nports);
    if (verbose)
        printf("%-20s%.*s\n", "\tchip revision:", TVCLI_FIELD(attr.pci_attr.chip_rev));
    char hwpath[TVAL_HWPATH_LEN], serial[TVAL_SERIALNUM_LEN + 1];
    tval_adapter_get_hw_path(ad, hwpath, sizeof(hwpath));
    tval_adapter_get_serial_num(ad, serial, sizeof(serial));
    const char *name = tval_adapter_get_name(ad->id);
    printf("%-20s%s\n", "\thw path:", hwpath);
    printf("%-20s%s\n", "\tSerial Num:", serial);
    // A null name prints as an empty field.
    printf("%-20s%s\n", "\tname:", name ? name : "");

    printf("PCI Information:\n");
    printf("%-20s%s%04x\n", "\tvendor id:", "0x", attr.pci_attr.vendor_id);
    printf("%-20s%s%04x\n", "\tdevice id:", "0x", attr.pci_attr.device_id);
    printf("%-20s%s%04x\n", "\tssvid:", "0x", attr.pci_attr.ssvid);
    printf("%-20s%s%d\n", "\tPCIe Gen:", "Gen", aa.pcie_gen);
    // Shows the current lane count together with the initial lane count.
    printf("%-20s%d%s%d%s\n", "\tPCIe lanes:", aa.pcie_lanes, "(Initial number of lanes = ", aa.pcie_lanes_orig,
           ")");
    tvcli_print_pci_info(ad, nports);

    // If the port section fails, its status is returned, and the flash and VPD sections are not
    // printed.
    rc = tvcli_print_port_info(ad, nports);
    if (rc != TVA_STATUS_OK)
        return rc;

    printf("Flash Information:\n");
    if (have_flash) {
        printf("%-20s%s\n", "\tstatus:", tval_flash_status_to_string((int)flash.status));
        printf("\toption ROM version:\n");
        // The current option ROM version comes from the driver attributes, while the flashed one
        // is the boot config version read earlier.
        printf("%-20s%.*s\n", "\t        current:", TVCLI_FIELD(attr.driver_attr.bios_ver));
        printf("%-20s%s\n", "\t        flashed:", flashed);
    } else {
        printf("%-20s%s\n", "\tstatus:", "NA");
    }
    printf("%-20s%.*s\n", "\tfw version:", TVCLI_FIELD(attr.driver_attr.fw_ver));
    printf("\n");

    // For every OEM vendor, print_pci_vpd_data runs after the fixed-layout printer when one
    // exists. It prints nothing more when the library reports the vendor as unsupported.
    if (oem) {
        switch (vendor) {
        case TVAL_VPD_VENDOR_IBM: print_ibm_vpd_data(vpd.data, vendor); break;
        case TVAL_VPD_VENDOR_QV: print_qv_vpd_data(vpd.data, vendor); break;
        case TVAL_VPD_VENDOR_DELL: print_dell_vpd_data(vpd.data, vendor); break;
        default: break;
        }
        print_pci_vpd_data(vpd.data, vendor);
    }
    return 0;
}

int tvcli_adapter_query(char **argv, int argc, tvcli_id_t *id)
{
    int verbose = 0;
    // argv[4] is the first word after the adapter id. Only "-v" is accepted there, and any words
    // after it are ignored.
    if (argc > 4) {
        if (strcmp(argv[4], "-v") != 0)
            return E_CLI_INCORRECT_CMD;
        verbose = 1;
    }
    return tvcli_adapter_info_query(id->adapter, verbose);
}

/* ---- enable and disable ------------------------------------------------------ */

static int tvcli_enable_adapter(tval_adapter_t *ad)
{
    if (!tval_adapter_get_first_ioc(ad))
        return TVA_STATUS_FAILED;
    // An adapter that is already enabled counts as success and still prints the message.
    int rc = tval_adapter_enable(ad->id);
    if (rc != TVA_STATUS_OK && rc != TVA_STATUS_IOC_ENABLED)
        return rc;
    printf("adapter id %d enabled\n", ad->id);
    return 0;
}

static int tvcli_disable_adapter(tval_adapter_t *ad)
{
    if (!tval_adapter_get_first_ioc(ad))
        return TVA_STATUS_FAILED;
    // An adapter that is already disabled returns its own status without calling the driver,
    // whereas enable accepts repeats.
    if (tval_adapter_is_disabled(ad->id))
        return TVA_STATUS_ADAPTER_DISABLED;
    int rc = tval_adapter_disable(ad->id);
    if (rc == TVA_STATUS_OK)
        printf("adapter id %d disabled\n", ad->id);
    return rc;
}

int tvcli_adapter_enable(char **, int, tvcli_id_t *id)
{
    return tvcli_enable_adapter(id->adapter);
}

int tvcli_adapter_disable(char **, int, tvcli_id_t *id)
{
    return tvcli_disable_adapter(id->adapter);
}

/* ---- name -------------------------------------------------------------------- */

static int tvcli_adapter_setname(tval_adapter_t *ad, const char *name)
{
    if (!ad || !tval_adapter_get_first_ioc(ad))
        return TVA_STATUS_FAILED;
    // A null name turns the call into a query of the current name, which prints empty if there is
    // none.
    if (!name) {
        const char *cur = tval_adapter_get_name(ad->id);
        printf("adapter id %d; current name is %s\n", ad->id, cur ? cur : "");
        return 0;
    }
    // Every adapter, including this one, is checked against the new name, and this adapter's
    // serial number is passed along. Any match stops with TVA_STATUS_SAME_NAME before anything is
    // written.
    for (int idx = 1; idx <= tval_adapter_get_count(); idx++)
        if (tval_config_get_ad_name_exists(idx, name, ad->serial_num))
            return TVA_STATUS_SAME_NAME;
    // The setter's outcome is read back through tval_get_last_error.
    tval_adapter_set_name(ad->id, name);
    int rc = tval_get_last_error();
    if (rc != TVA_STATUS_OK)
        return rc;
    printf("adapter id %d; name set to: %s\n", ad->id, name);
    return 0;
}

int tvcli_adapter_name(char **argv, int argc, tvcli_id_t *id)
{
    const char *name = nullptr;
    // With no fifth word the command only reports the name. An empty word skips tvcli_verify_name
    // and is passed to the setter as is.
    if (argc > 4) {
        name = argv[4];
        if (name[0] && !tvcli_verify_name(name))
            return E_CLI_INCORRECT_STRING;
    }
    return tvcli_adapter_setname(id->adapter, name);
}

/* ---- personality mode ------------------------------------------------------- */

static int tvcli_adapter_cfg_mode(tval_adapter_t *ad, int mode, int force)
{
    // The warnings are printed before the first function is checked, so they appear even when the
    // command then fails.
    if (force) {
        printf("Warning: This command will reset all the settings configured on the adapter.\n\n");
        printf("Mode change command can take a lot of time to complete.\n"
               "Please don't terminate the command as it could result in undesirable adapter state.\n\n");
    } else {
        printf("Warning: This command will not reset the settings configured on the adapter.\n\n");
    }
    tval_t *ioc = tval_adapter_get_first_ioc(ad);
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The struct is zero-initialised so that mode is the only field carrying a value.
    tva_adapter_cfg_mode_t cfg = {};
    cfg.mode = (uint32_t)mode;
    int rc = tval_adapter_cfg_mode(ioc, &cfg, force);
    if (rc == TVA_STATUS_OK)
        printf("Adapter mode is configured successfully.\n"
               "A host reboot is needed for the changes to be effective. "
               "You may also have to change the SFP to match the new mode.\n\n");
    return rc;
}

int tvcli_adapter_mode(char **argv, int argc, tvcli_id_t *id)
{
    int mode, force;
    // tvcli_get_mode_args parses the mode word and the optional -f into mode and force.
    if (!tvcli_get_mode_args(argv, argc, &mode, &force))
        return E_CLI_INCORRECT_CMD;
    return tvcli_adapter_cfg_mode(id->adapter, mode, force);
}

/* ---- auto start ------------------------------------------------------------- */

int tvcli_adapter_autostart(char **argv, int, tvcli_id_t *id)
{
    int on;
    // The match is exact and case-sensitive, so only "on" or "off" is accepted.
    if (strcmp(argv[4], "on") == 0)
        on = 1;
    else if (strcmp(argv[4], "off") == 0)
        on = 0;
    else
        return E_CLI_INCORRECT_CMD;
    tval_t *ioc = tval_adapter_get_first_ioc(id->adapter);
    if (!ioc)
        return TVA_STATUS_FAILED;
    // The device is checked against TVA_PCI_DEVICE_GEN2_REV2 first, and any other device returns
    // the check's status.
    int rc = tval_ioc_check_device(ioc, TVA_PCI_DEVICE_GEN2_REV2);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_flash_attr_t flash;
    rc = tval_flash_get_attr(ioc, &flash);
    if (rc != TVA_STATUS_OK)
        return rc;
    uint32_t len = 0;
    // The partition count reported by the driver is clamped to the array size before it is
    // scanned.
    uint32_t n = flash.npart < TVA_FLASH_PART_MAX ? flash.npart : TVA_FLASH_PART_MAX;
    for (uint32_t i = 0; i < n; i++) {
        if (flash.part[i].part_type == TVA_FLASH_PART_ASIC) {
            const tva_flash_part_attr_t &p = flash.part[i];
            // Uses the first ASIC partition only, taking the smaller of its used length and its
            // size. For example, part_len 4096 with part_size 65536 gives a read and rewrite of
            // 4096 bytes.
            len = p.part_len < p.part_size ? p.part_len : p.part_size;
            break;
        }
    }
    /* The switch is a bit of byte 28: a partition that does not reach it
     * holds no ASIC block to change. */
    if (len <= TVCLI_AUTOSTART_BYTE)
        return TVA_STATUS_FLASH_EMPTY;
    uint8_t *buf = static_cast<uint8_t *>(malloc(len));
    if (!buf)
        return TVA_STATUS_ENOMEM;
    // The partition is read whole from offset 0 so that the write below can put back every other
    // byte unchanged.
    rc = tval_flash_read_part(ioc, TVA_FLASH_PART_ASIC, 0, buf, len, 0);
    if (rc == TVA_STATUS_OK) {
        if (on)
            buf[TVCLI_AUTOSTART_BYTE] |= TVCLI_AUTOSTART_BIT;
        else
            buf[TVCLI_AUTOSTART_BYTE] &= (uint8_t)~TVCLI_AUTOSTART_BIT;
        // The write happens only after a successful read, covers the same len bytes, and buf is
        // freed on every path after the allocation.
        rc = tval_flash_update_part(ioc, TVA_FLASH_PART_ASIC, 0, buf, 0, len);
        if (rc == TVA_STATUS_OK)
            printf("Successfully %s the adapter auto start capability\n", on ? "enabled" : "disabled");
    }
    free(buf);
    return rc;
}
