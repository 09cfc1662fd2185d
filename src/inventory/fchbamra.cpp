/*
 * Fills in the PCI fields of an adapter listed through the HBA API dispatcher: its subsystem IDs,
 * bus, function and domain. FcHbaMRA loads the dispatcher once, then makes adapters by index;
 * AdapterAt refreshes each one and passes it to ReadExtendedAttributes. That chooses a vendor
 * entry from the adapter name. If the dispatcher already loaded a library whose path holds the
 * vendor's word, RouteA calls that library's ZQMFC_GetAdapterAttributes2 on a dispatcher handle.
 * Otherwise RouteB unloads the dispatcher's libraries, loads the vendor library itself, searches
 * its adapters, and then reloads the dispatcher. Both routes copy results only when the node WWN
 * matches.
 */
#include "fchbamra.h"

#include "dlhandle.h"
#include "hbadispatch.h"
#include "zqmfc.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The entry point of the library that owns the adapter queried last.
ZqmfcGetAdapterAttributes2Func g_getAdapterAttributes2;

// word is matched against the dispatcher's library path; paths are tried in order, and the first
// that loads is used.
struct Vendor {
    const char *word;     // expected in the owning library's path
    const char *label;    // for the load failure text
    const char *paths[3]; // where its management library may live
};

const Vendor kQLogic = {"libqlsdm", "qlsdm",
                        {"/usr/lib/libqlsdm.so", "/usr/lib64/libqlsdm-x86_64.so", "/lib/cim/libqlsdm.so"}};
const Vendor kEmulex = {"libemsdm", "emsdm",
                        {"/usr/lib/libemsdm.so", "/usr/lib64/libemsdm.so", "/lib/cim/libemsdm.so"}};
const Vendor kTelvarn = {"tvahbaapi", "tvahbaapi",
                         {"/usr/lib/tvahbaapi.so", "/usr/lib64/tvahbaapi.so", "/lib/cim/tvahbaapi.so"}};

// Plain case-sensitive substring tests on the adapter name, in order; a name matching neither word
// gets the fallback entry last in the list.
const Vendor &VendorOf(const std::string &name)
{
    if (name.find("qlogic") != std::string::npos)
        return kQLogic;
    if (name.find("Emulex") != std::string::npos)
        return kEmulex;
    return kTelvarn;
}

// Only the four PCI fields are taken; the standard attributes in ext are used just for the WWN
// check.
void CopyExtended(FcHbaAdapter &adapter, const HbaAdapterAttributes2 &ext)
{
    adapter.subsystemIds = ext.subsystemIds;
    adapter.bus = ext.bus;
    adapter.function = ext.function;
    adapter.domain = ext.domain;
}

bool SameNode(const FcHbaAdapter &adapter, const HbaAdapterAttributes2 &ext)
{
    return memcmp(ext.attributes.NodeWWN.wwn, adapter.nodeWwn, sizeof adapter.nodeWwn) == 0;
}

// Runs a cleanup when it goes out of scope.
template <typename F>
class AtExit {
public:
    // Holds its own copy of the callable and cannot be copied, so the cleanup runs exactly once,
    // when the scope ends.
    explicit AtExit(F f) : f_(f) {}
    ~AtExit() { f_(); }
    AtExit(const AtExit &) = delete;
    AtExit &operator=(const AtExit &) = delete;

private:
    F f_;
};

// Returns 0 on success, -1 with no library handle, -2 when the symbol is missing, -4 when the open
// fails, -3 when the read fails and -6 when the node WWN differs.
int RouteA(FcHbaAdapter &adapter, void *library, char *message)
{
    if (!library) {
        snprintf(message, kExtendedMessageSize, "libHandle is NULL; cannot dlsym");
        return -1;
    }
    // Looked up in the handle the dispatcher keeps, so no second copy of the library is loaded.
    g_getAdapterAttributes2 = DlFunction<ZqmfcGetAdapterAttributes2Func>(library, "ZQMFC_GetAdapterAttributes2");
    if (!g_getAdapterAttributes2) {
        snprintf(message, kExtendedMessageSize, "unable to dlsym for ZQMFC_GetAdapterAttributes2");
        return -2;
    }
    snprintf(message, kExtendedMessageSize, "dlsym for ZQMFC_GetAdapterAttributes2 success!");

    char name[kHbaAdapterNameSize] = {};
    // HBA_OpenAdapter takes a writable char *, so the name is copied; snprintf truncates it to
    // kHbaAdapterNameSize - 1 characters.
    snprintf(name, sizeof name, "%s", adapter.name.c_str());
    HBA_HANDLE handle = HBA_OpenAdapter(name);
    if (handle == HBA_HANDLE_INVALID)
        return -4;
    // Declared only after a valid open, so every return below closes the handle through the
    // dispatcher.
    AtExit closeAdapter([handle] { HBA_CloseAdapter(handle); });

    // The dispatcher handle is row << 16 | the library's own handle, and this entry bypasses the
    // dispatcher. Example: row 2 with library handle 5 gives 0x20005, and masking gives 5.
    HBA_HANDLE vendor = handle & 0xFFFF;
    HbaAdapterAttributes2 ext{};
    HBA_STATUS status = g_getAdapterAttributes2(vendor, &ext);
    if (status != HBA_STATUS_OK) {
        snprintf(message, kExtendedMessageSize, "fail to read adapter attribs: handle used is 0x%x: retStatus is 0x%x",
                 vendor, status);
        return -3;
    }
    snprintf(message, kExtendedMessageSize, "read adapter attribs Success! handle used is 0x%x", vendor);
    // A match by name alone is not trusted; attributes from another node leave the adapter
    // untouched.
    if (!SameNode(adapter, ext))
        return -6;
    CopyExtended(adapter, ext);
    return 0;
}

struct ZqmfcEntries {
    ZqmfcLoadLibraryFunc loadLibrary;
    ZqmfcGetNumberOfAdaptersFunc getNumberOfAdapters;
    ZqmfcGetAdapterNameFunc getAdapterName;
    ZqmfcOpenAdapterFunc openAdapter;
    ZqmfcGetAdapterAttributes2Func getAdapterAttributes2;
    ZqmfcCloseAdapterFunc closeAdapter;
    ZqmfcFreeLibraryFunc freeLibrary;
};

// Fills the seven entry points in their lookup order; the name of the first
// missing one, or null.
const char *LookUpZqmfc(void *library, ZqmfcEntries &e)
{
// Each expansion returns the symbol text from LookUpZqmfc itself at the first null lookup.
#define TVA_ZQMFC_ENTRY(field, symbol)                                                                        \
    e.field = DlFunction<decltype(e.field)>(library, symbol);                                                 \
    if (!e.field)                                                                                             \
        return symbol;
    TVA_ZQMFC_ENTRY(loadLibrary, "ZQMFC_LoadLibrary")
    TVA_ZQMFC_ENTRY(getNumberOfAdapters, "ZQMFC_GetNumberOfAdapters")
    TVA_ZQMFC_ENTRY(getAdapterName, "ZQMFC_GetAdapterName")
    TVA_ZQMFC_ENTRY(openAdapter, "ZQMFC_OpenAdapter")
    TVA_ZQMFC_ENTRY(getAdapterAttributes2, "ZQMFC_GetAdapterAttributes2")
    TVA_ZQMFC_ENTRY(closeAdapter, "ZQMFC_CloseAdapter")
    TVA_ZQMFC_ENTRY(freeLibrary, "ZQMFC_FreeLibrary")
#undef TVA_ZQMFC_ENTRY
    return nullptr;
}

// Returns 0 on a match, -1 when no path loads, -2 for a missing entry, -7 when loading fails, -5,
// -4 or -3 when naming, opening or reading an adapter fails, and -6 when nothing matches.
int RouteBWithLibrary(FcHbaAdapter &adapter, const Vendor &vendor, char *message)
{
    DlHandle library;
    for (const char *path : vendor.paths) {
        library.reset(DlOpenFile(path, RTLD_LAZY));
        if (library)
            break;
    }
    if (!library) {
        snprintf(message, kExtendedMessageSize, "unable to load %s", vendor.label);
        return -1;
    }

    ZqmfcEntries e{};
    if (const char *missing = LookUpZqmfc(library.get(), e)) {
        snprintf(message, kExtendedMessageSize, "unable to dlsym for %s", missing);
        return -2;
    }
    // On failure the return comes before freeLibrary is armed, so FreeLibrary is never called for
    // a load that did not succeed.
    if (e.loadLibrary() != HBA_STATUS_OK) {
        snprintf(message, kExtendedMessageSize, "fail to load library");
        return -7;
    }
    // Declared after `library`, so it runs before the library is unloaded.
    AtExit freeLibrary([&e] { e.freeLibrary(); });

    // A linear search that stops at the first WWN match; an error on any adapter ends the whole
    // search, even if a later one would match.
    HBA_UINT32 n = e.getNumberOfAdapters();
    for (HBA_UINT32 i = 0; i < n; i++) {
        char name[kZqmfcNameSize] = {};
        if (e.getAdapterName(i, name) != HBA_STATUS_OK) {
            snprintf(message, kExtendedMessageSize, "fail to get adapter number");
            return -5;
        }
        // Forces termination even if the library fills the whole buffer.
        name[sizeof name - 1] = '\0';
        HBA_HANDLE handle = e.openAdapter(name);
        if (handle == HBA_HANDLE_INVALID) {
            snprintf(message, kExtendedMessageSize, "fail to open adapter");
            return -4;
        }
        // Runs at the end of each iteration and on each return inside it, before freeLibrary and
        // the unload.
        AtExit closeAdapter([&e, handle] { e.closeAdapter(handle); });
        HbaAdapterAttributes2 ext{};
        HBA_STATUS status = e.getAdapterAttributes2(handle, &ext);
        if (status != HBA_STATUS_OK) {
            snprintf(message, kExtendedMessageSize, "fail to read adapter attribs, adapterHandle 0x%x, retStatus 0x%x",
                     handle, status);
            return -3;
        }
        if (SameNode(adapter, ext)) {
            CopyExtended(adapter, ext);
            snprintf(message, kExtendedMessageSize, "pass");
            return 0;
        }
    }
    snprintf(message, kExtendedMessageSize, "could not find WWNN match");
    return -6;
}

// The dispatcher's libraries are released first, so the vendor library is loaded here on its own.
// The reload's status is ignored, and the result comes only from the search.
int RouteB(FcHbaAdapter &adapter, const Vendor &vendor, char *message)
{
    HBA_FreeLibrary();
    int result = RouteBWithLibrary(adapter, vendor, message);
    // The adapter-name table stays as it is; only the libraries come back.
    HBA_LoadLibrary();
    return result;
}

}  // namespace

// Returns the route's code and leaves its text in message, which is emptied first.
int ReadExtendedAttributes(FcHbaAdapter &adapter, char *message)
{
    message[0] = '\0';
    char path[kHbaLibraryPathSize];
    void *library = HbaLibraryOfAdapter(static_cast<HBA_UINT32>(adapter.index), path);
    const Vendor &vendor = VendorOf(adapter.name);
    // HbaLibraryOfAdapter empties path for an index past the dispatcher's table, so such an
    // adapter always takes RouteB.
    if (strstr(path, vendor.word))
        return RouteA(adapter, library, message);
    return RouteB(adapter, vendor, message);
}

// When /etc/hba.conf cannot be opened, ready stays false and count stays 0, so AdapterAt hands out
// nothing.
FcHbaMRA::FcHbaMRA() : ready(false), count(0)
{
    if (HBA_LoadLibrary() == HBA_STATUS_OK) {
        count = HBA_GetNumberOfAdapters();
        ready = true;
    }
}

FcHbaMRA::~FcHbaMRA() = default;

std::unique_ptr<FcHbaAdapter> FcHbaMRA::AdapterAt(HBA_UINT32 index, int &status)
{
    if (index >= count)
        return nullptr;
    // Allocation failure gives status 2. Otherwise status is whatever Refresh returns.
    std::unique_ptr<FcHbaAdapter> adapter(new (std::nothrow) FcHbaAdapter(static_cast<int>(index)));
    if (!adapter) {
        status = 2;
        return nullptr;
    }
    status = adapter->Refresh();
    char message[kExtendedMessageSize];
    // The extended read's code and message are dropped, so the adapter is returned even when its
    // PCI fields could not be read.
    ReadExtendedAttributes(*adapter, message);
    return adapter;
}

std::unique_ptr<FcHbaAdapter> FcHbaMRA::FirstAdapter(int &status)
{
    return AdapterAt(0, status);
}

// A negative index ends the walk; past the last adapter, AdapterAt returns null and leaves status
// unchanged.
std::unique_ptr<FcHbaAdapter> FcHbaMRA::NextAdapter(const FcHbaAdapter &previous, int &status)
{
    if (previous.index < 0)
        return nullptr;
    return AdapterAt(static_cast<HBA_UINT32>(previous.index) + 1, status);
}
