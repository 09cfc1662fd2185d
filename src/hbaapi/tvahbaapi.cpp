/* tvahbaapi.so: this adapter family's FC-HBA API library (version 1 entry
 * points through HBA_RegisterLibrary) and its ZQMFC_ extension entry points,
 * answered from the access library with the same driver requests tvcli
 * sends. One HBA API adapter per scanned adapter that has a storage (FC or
 * FCoE) function; its ports are the adapter's ports with such a function. */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../inventory/zqmfc.h"  /* <hbaapi.h> first: <vendorhbaapi.h> builds on it */

#include <vendorhbaapi.h>

#include "tva_status.h"
#include "tval_adapter.h"
#include "tval_port.h"

// extern "C" with default visibility keeps these names unmangled and visible to dlsym even when
// the rest of the library is built with hidden visibility.
#define TVAHBA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#define TVAHBA_MAX_ADAPTERS 64
#define TVAHBA_MAX_PORTS 16
// Handles run from 1 to 256, so 0 stays invalid and each handle fits in the 16 bits the dispatcher
// keeps of a library handle.
#define TVAHBA_MAX_HANDLES 256
#define TVAHBA_NAME_LEN 64

// port_ioc is compacted: entry i answers HBA port i, skipping adapter ports with no storage
// function. Every counted adapter has nports >= 1, so port_ioc[0] is always set.
typedef struct tvahba_adapter_s {
    tval_adapter_t *adapter;
    char name[TVAHBA_NAME_LEN];
    tval_t *port_ioc[TVAHBA_MAX_PORTS]; /* first storage function per port */
    int nports;
} tvahba_adapter_t;

tvahba_adapter_t g_adapters[TVAHBA_MAX_ADAPTERS];
int g_adapter_count;
// The HBA API and ZQMFC_ loaders share this count, so the tables are torn down only when the last
// load of either kind is freed.
int g_users; /* LoadLibrary calls (HBA API and ZQMFC_) not yet freed */
/* Open handles: handle h is slot h - 1 and holds the adapter index + 1. */
int g_handles[TVAHBA_MAX_HANDLES];

// Reads at most src_size bytes, so src need not be terminated; it truncates to N - 1 and
// zero-fills the rest. Example: N 8 and "ABCDEFGHIJ" in a 10-byte field give "ABCDEFG" and a NUL.
template <size_t N>
void copy_text(char (&dst)[N], const char *src, size_t src_size)
{
    size_t n = strnlen(src, src_size);
    if (n >= N)
        n = N - 1;
    memcpy(dst, src, n);
    memset(dst + n, 0, N - n);
}

/* "com.telvarn-<model>-<index>": unique, and never naming another vendor. */
void make_name(tvahba_adapter_t *ad, const tva_ioc_attr_t *attr, int index)
{
    // One byte larger than the source field, so a model that fills its field without a terminator
    // still ends in NUL.
    char model[sizeof attr->adapter_attr.model + 1] = {};
    copy_text(model, attr->adapter_attr.model, sizeof attr->adapter_attr.model);
    // Any character outside letters, digits, '.' and '_' becomes '_'; for example "X 1/2" becomes
    // "X_1_2".
    for (char *c = model; *c; c++) {
        bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                     *c == '.' || *c == '_';
        if (!plain)
            *c = '_';
    }
    // An empty model, or one that contains either vendor word in any case, becomes "adapter".
    // VendorOf in fchbamra.cpp looks for those words to route a name to another vendor's library,
    // so these adapters stay on the fallback entry.
    if (!model[0] || strcasestr(model, "qlogic") || strcasestr(model, "emulex"))
        snprintf(model, sizeof model, "adapter");
    // index is the position after sorting, so names follow hardware path order; snprintf truncates
    // the whole name to 63 characters.
    snprintf(ad->name, sizeof ad->name, "com.telvarn-%s-%d", model, index);
}

// Clearing g_handles makes by_handle reject any handle opened before the unload.
void unload(void)
{
    tval_adapter_free();
    memset(g_adapters, 0, sizeof g_adapters);
    memset(g_handles, 0, sizeof g_handles);
    g_adapter_count = 0;
}

HBA_STATUS load(void)
{
    // Post-increment: only the first caller, which sees 0, scans; later callers only add to the
    // count.
    if (g_users++ > 0)
        return HBA_STATUS_OK;
    tval_libinit(tva_aen_app_tvcli);
    int n = tval_adapter_scan();
    // Scan indexes run from 1 to n, and at most 64 adapters are kept; a count of zero or less adds
    // none.
    for (int idx = 1; idx <= n && g_adapter_count < TVAHBA_MAX_ADAPTERS; idx++) {
        tval_adapter_t *adapter = tval_adapter_get_by_idx(idx);
        if (!adapter)
            continue;
        tvahba_adapter_t *ad = &g_adapters[g_adapter_count];
        // The slot may still hold a candidate rejected in an earlier pass, because g_adapter_count
        // advances only for kept adapters.
        memset(ad, 0, sizeof *ad);
        ad->adapter = adapter;
        // At most 16 ports per adapter. Example: port 0 Ethernet only and port 1 FC give nports 1,
        // with HBA port 0 being adapter port 1.
        for (int num = 0; num < adapter->port_count && ad->nports < TVAHBA_MAX_PORTS; num++) {
            tval_port_t *port = tval_adapter_get_port(adapter, num);
            tval_t *ioc = port ? tval_port_get_first_fcioc(port) : nullptr;
            if (ioc)
                ad->port_ioc[ad->nports++] = ioc;
        }
        if (ad->nports == 0)
            continue; /* Ethernet only: not an FC adapter */
        g_adapter_count++;
    }
    /* The scan follows directory order; PCI order keeps indexes stable. */
    std::sort(g_adapters, g_adapters + g_adapter_count, [](const tvahba_adapter_t &a, const tvahba_adapter_t &b) {
        return strcmp(a.port_ioc[0]->ioc_hwpath, b.port_ioc[0]->ioc_hwpath) < 0;
    });
    // Names are made only after sorting, so the index in each name equals the adapter's position
    // in g_adapters.
    for (int i = 0; i < g_adapter_count; i++) {
        tva_ioc_attr_t attr = {};
        tval_ioc_get_attr(g_adapters[i].port_ioc[0], &attr);
        make_name(&g_adapters[i], &attr, i);
    }
    return HBA_STATUS_OK;
}

HBA_STATUS release(void)
{
    // Extra frees with no load outstanding are ignored; only the call that brings the count to 0
    // unloads.
    if (g_users > 0 && --g_users == 0)
        unload();
    return HBA_STATUS_OK;
}

tvahba_adapter_t *by_name(const char *name)
{
    // An exact, case-sensitive match on the generated name; null when no adapter has that name.
    for (int i = 0; i < g_adapter_count; i++)
        if (strcmp(g_adapters[i].name, name) == 0)
            return &g_adapters[i];
    return nullptr;
}

tvahba_adapter_t *by_handle(HBA_HANDLE handle)
{
    // Rejects 0, anything above 256, and closed slots, whose stored value is 0.
    if (handle == 0 || handle > TVAHBA_MAX_HANDLES || g_handles[handle - 1] == 0)
        return nullptr;
    return &g_adapters[g_handles[handle - 1] - 1];
}

// Takes the first free slot, and the same adapter may be opened many times. Example: adapter index
// 2 in empty slot 0 stores 3 and returns handle 1. Returns 0 for an unknown name or when all 256
// slots are in use.
HBA_HANDLE open_adapter(const char *name)
{
    tvahba_adapter_t *ad = by_name(name);
    if (!ad)
        return 0;
    for (int slot = 0; slot < TVAHBA_MAX_HANDLES; slot++) {
        if (g_handles[slot] == 0) {
            g_handles[slot] = static_cast<int>(ad - g_adapters) + 1;
            return static_cast<HBA_HANDLE>(slot + 1);
        }
    }
    return 0;
}

void close_adapter(HBA_HANDLE handle)
{
    // An unknown or already closed handle is ignored.
    if (by_handle(handle))
        g_handles[handle - 1] = 0;
}

/* The standard attributes, from the first storage function. */
HBA_STATUS read_attributes(tvahba_adapter_t *ad, HBA_ADAPTERATTRIBUTES *out)
{
    // Every field comes from the first storage function, and NumberOfPorts counts storage ports
    // only, not all physical ports.
    tval_t *ioc = ad->port_ioc[0];
    tva_ioc_attr_t attr = {};
    if (tval_ioc_get_attr(ioc, &attr) != TVA_STATUS_OK)
        return HBA_STATUS_ERROR;
    const tva_adapter_attr_t *a = &attr.adapter_attr;
    const tva_driver_attr_t *d = &attr.driver_attr;
    memset(out, 0, sizeof *out);
    copy_text(out->Manufacturer, a->manufacturer, sizeof a->manufacturer);
    copy_text(out->SerialNumber, a->serial_num, sizeof a->serial_num);
    copy_text(out->Model, a->model, sizeof a->model);
    copy_text(out->ModelDescription, a->model_descr, sizeof a->model_descr);
    memcpy(out->NodeWWN.wwn, &ioc->nwwn, sizeof out->NodeWWN.wwn);
    copy_text(out->NodeSymbolicName, a->node_symname, sizeof a->node_symname);
    copy_text(out->HardwareVersion, a->hw_ver, sizeof a->hw_ver);
    copy_text(out->DriverVersion, d->driver_ver, sizeof d->driver_ver);
    copy_text(out->OptionROMVersion, a->optrom_ver, sizeof a->optrom_ver);
    copy_text(out->FirmwareVersion, a->fw_ver, sizeof a->fw_ver);
    // Subsystem ID in the high half and subsystem vendor ID in the low half; for example, 0x1234
    // and 0xABCD give 0x1234ABCD.
    out->VendorSpecificID = static_cast<HBA_UINT32>(attr.pci_attr.ssid) << 16 | attr.pci_attr.ssvid;
    out->NumberOfPorts = static_cast<HBA_UINT32>(ad->nports);
    copy_text(out->DriverName, d->driver, sizeof d->driver);
    return HBA_STATUS_OK;
}

// Any state not listed maps to UNKNOWN.
HBA_UINT32 port_state(uint32_t state)
{
    switch (state) {
    case TVA_PORT_ST_LINKUP:
        return HBA_PORTSTATE_ONLINE;
    case TVA_PORT_ST_LINKDOWN:
        return HBA_PORTSTATE_LINKDOWN;
    case TVA_PORT_ST_DISABLED:
    case TVA_PORT_ST_PREBOOT_DISABLED:
    case TVA_PORT_ST_STOPPED:
        return HBA_PORTSTATE_OFFLINE;
    case TVA_PORT_ST_DPORT:
        return HBA_PORTSTATE_DIAGNOSTICS;
    case TVA_PORT_ST_IOCDOWN:
    case TVA_PORT_ST_IOCDIS:
    case TVA_PORT_ST_FWMISMATCH:
    case TVA_PORT_ST_FAA_MISCONFIG:
        return HBA_PORTSTATE_ERROR;
    default:
        return HBA_PORTSTATE_UNKNOWN;
    }
}

HBA_UINT32 port_type(uint32_t type)
{
    switch (type) {
    case TVA_PORT_TYPE_NPORT:
        return HBA_PORTTYPE_NPORT;
    case TVA_PORT_TYPE_NLPORT:
        return HBA_PORTTYPE_NLPORT;
    case TVA_PORT_TYPE_LPORT:
        return HBA_PORTTYPE_LPORT;
    case TVA_PORT_TYPE_P2P:
        return HBA_PORTTYPE_PTP;
    case TVA_PORT_TYPE_VPORT:
        // A virtual port has no matching HBA API type, so it is reported as OTHER.
        return HBA_PORTTYPE_OTHER;
    default:
        return HBA_PORTTYPE_UNKNOWN;
    }
}

/* Speed bits of the FC-HBA API (hbaapi.h names the first four). */
HBA_UINT32 port_speed_bit(uint32_t speed)
{
    // The 4, 8, 16 and 32 Gbit cases return the bit values written here, as the header has no
    // names for them; any other speed is UNKNOWN.
    switch (speed) {
    case TVA_PORT_SPEED_1GBPS:
        return HBA_PORTSPEED_1GBIT;
    case TVA_PORT_SPEED_2GBPS:
        return HBA_PORTSPEED_2GBIT;
    case TVA_PORT_SPEED_4GBPS:
        return 0x8;
    case TVA_PORT_SPEED_8GBPS:
        return 0x10;
    case TVA_PORT_SPEED_10GBPS:
        return HBA_PORTSPEED_10GBIT;
    case TVA_PORT_SPEED_16GBPS:
        return 0x20;
    case TVA_PORT_SPEED_32GBPS:
        return 0x40;
    default:
        return HBA_PORTSPEED_UNKNOWN;
    }
}

/* Supported speeds: the maximum and every lower FC speed. */
HBA_UINT32 port_speeds_up_to(uint32_t speed)
{
    // The test s <= speed requires the TVA speed constants to grow with the rate. 10 Gbit is left
    // out of the table, so a 10 Gbit port reports only its own bit. Example: an 8 Gbit maximum
    // gives the 1, 2, 4 and 8 Gbit bits.
    static const uint32_t fc_speeds[] = {TVA_PORT_SPEED_1GBPS, TVA_PORT_SPEED_2GBPS, TVA_PORT_SPEED_4GBPS,
                                         TVA_PORT_SPEED_8GBPS, TVA_PORT_SPEED_16GBPS, TVA_PORT_SPEED_32GBPS};
    if (speed == TVA_PORT_SPEED_10GBPS)
        return HBA_PORTSPEED_10GBIT;
    HBA_UINT32 bits = 0;
    for (uint32_t s : fc_speeds)
        if (s <= speed)
            bits |= port_speed_bit(s);
    return bits;
}


/* The function that answers for a port: 3 for a bad handle, 6 for a port
 * index the adapter does not have. */
HBA_STATUS port_ioc(HBA_HANDLE handle, HBA_UINT32 port, tval_t **ioc)
{
    tvahba_adapter_t *ad = by_handle(handle);
    if (!ad)
        return HBA_STATUS_ERROR_INVALID_HANDLE;
    // port is unsigned, so one comparison rejects every index at or past the compacted storage
    // port count.
    if (port >= static_cast<HBA_UINT32>(ad->nports))
        return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    *ioc = ad->port_ioc[port];
    return HBA_STATUS_OK;
}

/* ---- HBA API version 1 entry points ------------------------------------- */

HBA_UINT32 tvahba_get_version(void)
{
    // The dispatcher marks a library failed when its version handler returns 0.
    return 1;
}

HBA_STATUS tvahba_load_library(void)
{
    // Shares g_users with ZQMFC_LoadLibrary.
    return load();
}

HBA_STATUS tvahba_free_library(void)
{
    return release();
}

HBA_UINT32 tvahba_get_number_of_adapters(void)
{
    // 0 before the first load and after the last free.
    return static_cast<HBA_UINT32>(g_adapter_count);
}

HBA_STATUS tvahba_get_adapter_name(HBA_UINT32 index, char *name)
{
    if (index >= static_cast<HBA_UINT32>(g_adapter_count))
        return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    // Copies the whole 64-byte buffer, so the caller's buffer must hold at least 64 bytes; the
    // dispatcher passes 1024.
    memcpy(name, g_adapters[index].name, sizeof g_adapters[index].name);
    return HBA_STATUS_OK;
}

HBA_HANDLE tvahba_open_adapter(char *name)
{
    return open_adapter(name);
}

void tvahba_close_adapter(HBA_HANDLE handle)
{
    close_adapter(handle);
}

HBA_STATUS tvahba_get_adapter_attributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES *attr)
{
    tvahba_adapter_t *ad = by_handle(handle);
    if (!ad)
        return HBA_STATUS_ERROR_INVALID_HANDLE;
    return read_attributes(ad, attr);
}

HBA_STATUS tvahba_get_adapter_port_attributes(HBA_HANDLE handle, HBA_UINT32 port, HBA_PORTATTRIBUTES *out)
{
    tval_t *ioc;
    HBA_STATUS status = port_ioc(handle, port, &ioc);
    if (status != HBA_STATUS_OK)
        return status;
    tva_port_attr_t attr = {};
    if (tval_port_get_attr(ioc, &attr) != TVA_STATUS_OK)
        return HBA_STATUS_ERROR;
    memset(out, 0, sizeof *out);
    memcpy(out->NodeWWN.wwn, &attr.nwwn, 8);
    memcpy(out->PortWWN.wwn, &attr.pwwn, 8);
    /* The 24-bit address sits in the first three bytes, most significant first. */
    const uint8_t *pid = reinterpret_cast<const uint8_t *>(&attr.pid);
    // Example: bytes 0x01, 0x02, 0x03 give 0x010203.
    out->PortFcId = static_cast<HBA_UINT32>(pid[0]) << 16 | pid[1] << 8 | pid[2];
    out->PortType = port_type(attr.port_type);
    out->PortState = port_state(attr.port_state);
    out->PortSupportedClassofService = attr.cos_supported;
    /* FCP (type 8): bit 8 of the first big-endian word of the bitmap. */
    out->PortSupportedFc4Types.bits[2] = 0x01;
    // FCP is listed as active only while the port is online; a port in any other state has no
    // active FC-4 type.
    if (out->PortState == HBA_PORTSTATE_ONLINE)
        out->PortActiveFc4Types.bits[2] = 0x01;
    copy_text(out->PortSymbolicName, attr.port_symname, sizeof attr.port_symname);
    snprintf(out->OSDeviceName, sizeof out->OSDeviceName, "/sys/class/fc_host/host%u", ioc->host);
    out->PortSupportedSpeed = port_speeds_up_to(attr.speed_supported);
    // The current speed is only meaningful when the link is up; otherwise it is UNKNOWN even if
    // the attribute holds a value.
    out->PortSpeed = out->PortState == HBA_PORTSTATE_ONLINE ? port_speed_bit(attr.speed) : HBA_PORTSPEED_UNKNOWN;
    out->PortMaxFrameSize = attr.pport_cfg.maxfrsize;
    return HBA_STATUS_OK;
}

HBA_STATUS tvahba_get_port_statistics(HBA_HANDLE handle, HBA_UINT32 port, HBA_PORTSTATISTICS *out)
{
    tval_t *ioc;
    HBA_STATUS status = port_ioc(handle, port, &ioc);
    if (status != HBA_STATUS_OK)
        return status;
    // Left uninitialised; it is read only after tval_port_get_stats reports success.
    tva_port_stats_t stats;
    const tval_stats_t *desc;
    if (tval_port_get_stats(ioc, &desc, &stats) != TVA_STATUS_OK)
        return HBA_STATUS_ERROR;
    /* -1 marks a counter the port does not keep. */
    memset(out, 0xff, sizeof *out);
    // A function other than FC, such as FCoE, keeps every counter at -1 from the fill above.
    if (ioc->ioc_type != TVA_IOC_TYPE_FC) {
        out->SecondsSinceLastReset = -1;
        return HBA_STATUS_OK;
    }
    const tva_port_fc_stats_t *s = &stats.fc;
    out->SecondsSinceLastReset = static_cast<HBA_INT64>(s->secs_reset);
    out->TxFrames = static_cast<HBA_INT64>(s->tx_frames);
    out->TxWords = static_cast<HBA_INT64>(s->tx_words);
    out->RxFrames = static_cast<HBA_INT64>(s->rx_frames);
    out->RxWords = static_cast<HBA_INT64>(s->rx_words);
    out->LIPCount = static_cast<HBA_INT64>(s->lip_count);
    out->NOSCount = static_cast<HBA_INT64>(s->nos_count);
    out->ErrorFrames = static_cast<HBA_INT64>(s->error_frames);
    out->DumpedFrames = static_cast<HBA_INT64>(s->dropped_frames);
    out->LinkFailureCount = static_cast<HBA_INT64>(s->link_failures);
    out->LossOfSyncCount = static_cast<HBA_INT64>(s->loss_of_syncs);
    out->LossOfSignalCount = static_cast<HBA_INT64>(s->loss_of_signals);
    out->PrimitiveSeqProtocolErrCount = static_cast<HBA_INT64>(s->primseq_errs);
    // The two encoding error counters are added together into this one field.
    out->InvalidTxWordCount = static_cast<HBA_INT64>(s->err_enc + s->err_enc_out);
    out->InvalidCRCCount = static_cast<HBA_INT64>(s->invalid_crcs);
    return HBA_STATUS_OK;
}

/* PCI domain, bus and function of a hardware path "dddd:bb:dd.f". */
bool parse_pci_path(const char *path, unsigned *domain, unsigned *bus, unsigned *function)
{
    unsigned device;
    // The device number is parsed but discarded; anything short of four hex fields fails.
    return sscanf(path, "%x:%x:%x.%x", domain, bus, &device, function) == 4;
}

} // namespace

TVAHBA_EXPORT HBA_STATUS HBA_RegisterLibrary(HBA_ENTRYPOINTS *entry)
{
    // A null table gives ARG. Zeroing leaves every entry except the ten set below null, and the
    // dispatcher's CallWithHandle reports a null entry as HBA_STATUS_ERROR.
    if (!entry)
        return HBA_STATUS_ERROR_ARG;
    memset(entry, 0, sizeof *entry);
    entry->GetVersionHandler = tvahba_get_version;
    entry->LoadLibraryHandler = tvahba_load_library;
    entry->FreeLibraryHandler = tvahba_free_library;
    entry->GetNumberOfAdaptersHandler = tvahba_get_number_of_adapters;
    entry->GetAdapterNameHandler = tvahba_get_adapter_name;
    entry->OpenAdapterHandler = tvahba_open_adapter;
    entry->CloseAdapterHandler = tvahba_close_adapter;
    entry->GetAdapterAttributesHandler = tvahba_get_adapter_attributes;
    entry->GetAdapterPortAttributesHandler = tvahba_get_adapter_port_attributes;
    entry->GetPortStatisticsHandler = tvahba_get_port_statistics;
    return HBA_STATUS_OK;
}

/* ---- ZQMFC_ extension entry points ---------------------------------------- */

TVAHBA_EXPORT HBA_STATUS ZQMFC_LoadLibrary(void)
{
    // Shares the use count with the HBA API load, so the scan happens only when neither side holds
    // the library.
    return load();
}

TVAHBA_EXPORT HBA_UINT32 ZQMFC_GetNumberOfAdapters(void)
{
    return tvahba_get_number_of_adapters();
}

TVAHBA_EXPORT HBA_STATUS ZQMFC_GetAdapterName(HBA_UINT32 index, char *name)
{
    return tvahba_get_adapter_name(index, name);
}

TVAHBA_EXPORT HBA_HANDLE ZQMFC_OpenAdapter(char *name)
{
    return open_adapter(name);
}

TVAHBA_EXPORT HBA_STATUS ZQMFC_GetAdapterAttributes2(HBA_HANDLE handle, HbaAdapterAttributes2 *out)
{
    tvahba_adapter_t *ad = by_handle(handle);
    if (!ad)
        return HBA_STATUS_ERROR_INVALID_HANDLE;
    // The handle is checked first, so an invalid handle with a null out still gives
    // INVALID_HANDLE.
    if (!out)
        return HBA_STATUS_ERROR_ARG;
    memset(out, 0, sizeof *out);
    HBA_STATUS status = read_attributes(ad, &out->attributes);
    if (status != HBA_STATUS_OK)
        return status;
    /* PCI identity of the adapter's first function, whatever its type. */
    tval_t *first = tval_adapter_get_first_ioc(ad->adapter);
    if (!first)
        first = ad->port_ioc[0];
    tva_ioc_attr_t attr = {};
    if (tval_ioc_get_attr(first, &attr) != TVA_STATUS_OK)
        return HBA_STATUS_ERROR;
    unsigned domain, bus, function;
    // The hardware path must parse as domain:bus:device.function, or the call fails after the
    // standard attributes are already filled in.
    if (!parse_pci_path(first->ioc_hwpath, &domain, &bus, &function))
        return HBA_STATUS_ERROR;
    out->subsystemIds = static_cast<uint32_t>(attr.pci_attr.ssid) << 16 | attr.pci_attr.ssvid;
    out->bus = static_cast<uint8_t>(bus);
    out->function = static_cast<uint8_t>(function);
    out->domain = static_cast<uint8_t>(domain);
    return HBA_STATUS_OK;
}

TVAHBA_EXPORT void ZQMFC_CloseAdapter(HBA_HANDLE handle)
{
    // Both closers go through close_adapter, so a handle opened one way can be closed the other.
    close_adapter(handle);
}

TVAHBA_EXPORT HBA_STATUS ZQMFC_FreeLibrary(void)
{
    return release();
}
