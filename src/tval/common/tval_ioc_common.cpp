/*
 * Library init and exit, the IOC attribute and information requests, the
 * IOC record accessors and the generic record lists.
 */
#include <cstdlib>
#include <cstring>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_adapter.h"
#include "tval_transport.h"

namespace {

// Set by tval_libinit; -1 until it is called.
int application_id = -1;

/* Bounded copy into a caller's buffer of size bytes. */
void copy_out(char *dst, size_t size, const char *src)
{
    if (!dst || size == 0)
        return;
    // At most size-1 bytes are copied so the terminator always fits: with size 8 and a
    // 20-character source, dst gets 7 characters and a '\0'.
    size_t len = strnlen(src, size - 1);
    memcpy(dst, src, len);
    dst[len] = '\0';
}

} // namespace

// Only stores app_id; calling it again replaces the id.
int tval_libinit(int app_id)
{
    application_id = app_id;
    return TVA_STATUS_OK;
}

void tval_libexit(void)
{
}

/* ---- requests -------------------------------------------------------------- */

int tval_ioc_get_attr(tval_t *ioc, struct tva_ioc_attr_s *attr)
{
    return tval_get<TVA_IOCTL_IOC_GET_ATTR>(ioc, attr, &tva_ioctl_ioc_attr_t::ioc_attr);
}

int tval_ioc_get_info(tval_t *ioc, tva_ioctl_ioc_info_t *info)
{
    if (!info)
        return TVA_STATUS_EINVAL;
    tva_ioctl_ioc_info_t req = {};
    int status = tval_send<TVA_IOCTL_IOC_GET_INFO>(ioc, &req);
    // A failure that differs from the record's own status is returned at once; one equal to
    // req.status is held while the adapter check below runs.
    if (status != TVA_STATUS_OK && status != static_cast<int>(req.status))
        return status; /* the transport failed */
    tva_ioc_attr_t attr;
    // A failure of this request, or the adapter check, replaces a held failure of the info
    // request.
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    /* The second function of a first-generation converged adapter has no
     * information record of its own. */
    if (attr.pci_attr.device_id == TVA_PCI_DEVICE_GEN1_CNA && attr.pci_attr.pcifn == 1)
        return TVA_STATUS_FAILED;
    // *info is written only on full success and is left as it was otherwise.
    if (status == TVA_STATUS_OK)
        *info = req;
    return status;
}

int tval_ioc_is_operational(tval_t *ioc, int *operational)
{
    // Null arguments give TVA_STATUS_FAILED here rather than TVA_STATUS_EINVAL.
    if (!ioc || !operational)
        return TVA_STATUS_FAILED;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    *operational = attr.state == TVA_IOC_OPERATIONAL;
    return TVA_STATUS_OK;
}

int tval_ioc_require_operational(tval_t *ioc)
{
    int operational = 0;
    int rc = tval_ioc_is_operational(ioc, &operational);
    if (rc != TVA_STATUS_OK)
        return rc;
    return operational ? TVA_STATUS_OK : TVA_STATUS_IOC0_DISABLED;
}

// When *ioc is not operational, replaces it with the first operational IOC among the slots of its
// adapter port. Always returns TVA_STATUS_OK; on null arguments, a failed attribute request or no
// operational slot, *ioc stays as it was.
int tval_ioc_get_operational_pf(tval_t **ioc)
{
    if (!ioc || !*ioc)
        return TVA_STATUS_OK;
    tva_ioc_attr_t attr;
    if (tval_ioc_get_attr(*ioc, &attr) != TVA_STATUS_OK || attr.state == TVA_IOC_OPERATIONAL)
        return TVA_STATUS_OK;
    tval_port_t *port = tval_adapter_get_port(tval_adapter_get_by_idx((*ioc)->ad_id),
                                              (*ioc)->port_num);
    // Slots without an IOC, or whose attributes cannot be read, are skipped.
    for (int slot = 0; port && slot < port->ioc_count; slot++) {
        tval_t *cand = tval_port_get_ioc(port, slot);
        if (cand && tval_ioc_get_attr(cand, &attr) == TVA_STATUS_OK &&
            attr.state == TVA_IOC_OPERATIONAL) {
            *ioc = cand;
            break;
        }
    }
    return TVA_STATUS_OK;
}

int tval_ioc_get_fwstats(tval_t *ioc, const tval_stats_t **desc, tva_fw_stats_t *stats)
{
    return tval_get_trailing_stats<TVA_IOCTL_IOC_GET_FWSTATS, tva_fw_stats_req_t>(ioc, desc, stats,
                                                                                 &tval_tva_fw_stats);
}

int tval_ioc_reset_fwstats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_IOC_RESET_FWSTATS>(ioc);
}

int tval_ioc_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_ioc_drv_stats_t *stats)
{
    if (!desc || !stats)
        return TVA_STATUS_EINVAL;
    // Only the driver part of the full statistics record is handed out, with the descriptor table
    // for that part; on failure neither output changes.
    tva_ioc_stats_t all;
    int rc = tval_get<TVA_IOCTL_IOC_GET_STATS>(ioc, &all, &tva_ioctl_ioc_stats_t::stats);
    if (rc == TVA_STATUS_OK) {
        *stats = all.drv_stats;
        *desc = &tval_tva_ioc_drv_stats;
    }
    return rc;
}

int tval_ioc_reset_stats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_IOC_RESET_STATS>(ioc);
}

/* ---- accessors --------------------------------------------------------------- */

int tval_ioc_get_path(const tval_t *ioc, char *devpath, char *ioc_hwpath, char *adapter_hwpath)
{
    if (!ioc)
        return TVA_STATUS_FAILED;
    // Each path is bounded by the record field's size, so a caller's buffer must be at least that
    // large; a null buffer skips just that path.
    copy_out(devpath, sizeof(ioc->devpath), ioc->devpath);
    copy_out(ioc_hwpath, sizeof(ioc->ioc_hwpath), ioc->ioc_hwpath);
    copy_out(adapter_hwpath, sizeof(ioc->adapter_hwpath), ioc->adapter_hwpath);
    return TVA_STATUS_OK;
}

wwn_t tval_ioc_get_pwwn(const tval_t *ioc)
{
    // For a null IOC these getters return 0, -1 or nullptr, and the MAC getters leave *mac
    // unchanged.
    return ioc ? ioc->pwwn : 0;
}

wwn_t tval_ioc_get_nwwn(const tval_t *ioc)
{
    return ioc ? ioc->nwwn : 0;
}

void tval_ioc_get_mac(const tval_t *ioc, mac_t *mac)
{
    if (ioc && mac)
        *mac = ioc->mac;
}

void tval_ioc_get_factory_mac(const tval_t *ioc, mac_t *mac)
{
    if (ioc && mac)
        *mac = ioc->factory_mac;
}

int tval_ioc_get_current_mac(tval_t *ioc, mac_t *mac)
{
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ioctl_ioc_info_t info;
    // Refreshes the cached current MAC from the device; on failure the cached value is still
    // handed out, together with the failing status.
    int rc = tval_ioc_get_info(ioc, &info);
    if (rc == TVA_STATUS_OK)
        ioc->current_mac = info.current_mac;
    if (mac)
        *mac = ioc->current_mac;
    return rc;
}

int tval_ioc_get_port_id(const tval_t *ioc)
{
    return ioc ? ioc->port_num : -1;
}

int tval_ioc_get_ioc_type(const tval_t *ioc)
{
    return ioc ? (int)ioc->ioc_type : -1;
}

const char *tval_ioc_get_name(const tval_t *ioc)
{
    return ioc ? ioc->port_name : nullptr;
}

const char *tval_ioc_get_eth_name(const tval_t *ioc)
{
    return ioc ? ioc->eth_name : nullptr;
}

const char *tval_ioc_get_sn(const tval_t *ioc)
{
    return ioc ? ioc->serialnum : nullptr;
}

int tval_ioc_get_pcifn(const tval_t *ioc)
{
    return ioc ? ioc->pcifn_id : -1;
}

int tval_ioc_get_adapter_id(const tval_t *ioc)
{
    return ioc ? ioc->ad_id : -1;
}

int tval_ioc_get_index(const tval_t *ioc)
{
    return ioc ? ioc->id : -1;
}

void tval_ioc_close(tval_t *)
{
}

/* ---- lists ------------------------------------------------------------------- */

namespace {

// Finds the link field of a node by kind, so one set of list routines serves IOCs, adapters and
// ports; kind must match the node's real type. An unknown kind gives null.
void **next_of(void *node, ad_ioc kind)
{
    switch (kind) {
    case e_ic: return (void **)&static_cast<tval_t *>(node)->next;
    case e_ad: return (void **)&static_cast<tval_adapter_t *>(node)->next;
    case e_prt: return (void **)&static_cast<tval_port_t *>(node)->next;
    }
    return nullptr;
}

int id_of(void *node, ad_ioc kind)
{
    switch (kind) {
    case e_ic: return static_cast<tval_t *>(node)->id;
    case e_ad: return static_cast<tval_adapter_t *>(node)->id;
    case e_prt: return static_cast<tval_port_t *>(node)->id;
    }
    return -1;
}

} // namespace

// Appends at the tail; the node's link is cleared first so it cannot bring along successors from
// an earlier list.
void tval_list_append(void **head, void *node, ad_ioc kind)
{
    if (!head || !node)
        return;
    *next_of(node, kind) = nullptr;
    // link points at the pointer to fill, first head itself and then each node's next field, so an
    // empty list needs no special case.
    void **link = head;
    while (*link)
        link = next_of(*link, kind);
    *link = node;
}

// Returns the first node with a matching id, so with duplicate ids later nodes are never found;
// null when none matches.
void *tval_list_find(void *head, int id, ad_ioc kind)
{
    for (void *p = head; p; p = *next_of(p, kind))
        if (id_of(p, kind) == id)
            return p;
    return nullptr;
}

// Frees the list and, depth first, what each node owns: an adapter's port list, and each port's FC
// and Ethernet IOC lists. *head ends up null.
void tval_list_free(void **head, ad_ioc kind)
{
    if (!head)
        return;
    void *p = *head;
    while (p) {
        // The successor is read before free releases the node that holds it.
        void *next = *next_of(p, kind);
        if (kind == e_ad) {
            tval_adapter_t *ad = static_cast<tval_adapter_t *>(p);
            tval_list_free((void **)&ad->port_list, e_prt);
        } else if (kind == e_prt) {
            tval_port_t *port = static_cast<tval_port_t *>(p);
            tval_list_free((void **)&port->fcioc_list, e_ic);
            tval_list_free((void **)&port->ethioc_list, e_ic);
        }
        free(p);
        p = next;
    }
    *head = nullptr;
}
