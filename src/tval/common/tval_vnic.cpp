/* Virtual NIC requests and the PCI function requests they share with the
 * vHBA. */
#include <cstdlib>
#include <cstring>

#include "tval_adapter.h"
#include "tval_transport.h"
#include "tval_vnic.h"

namespace {

/* The checks before a delete or a bandwidth change: the function is a
 * configured one of the port and of class cls. */
int check_configured(tval_t *ioc, uint16_t cls, int port, int pcifn)
{
    // The order matters: the function number is range-checked for the port before the
    // configuration is read, and the array index below relies on that check.
    int rc = tval_ioc_require_operational(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    if ((rc = tval_verify_cfg_pcifn_id(ioc, port, pcifn)) != TVA_STATUS_OK)
        return rc;
    tva_ablk_cfg_t cfg;
    // The class is compared in inst[1], the configuration after the next reboot, not in the active
    // inst[0].
    if ((rc = tval_pcifn_cfg_get(ioc, &cfg)) != TVA_STATUS_OK)
        return rc;
    /* tval_verify_cfg_pcifn_id has checked the number's range */
    return cfg.inst[1].pf_cfg[pcifn].pers == cls ? TVA_STATUS_OK : TVA_STATUS_INV_PCIFN;
}

tva_ioctl_pcifn_t pcifn_request(uint16_t cls, int bw_min, int bw_max, int port, int pcifn)
{
    // Zero-filled, so status, tvad_num and the reserved bytes go out as 0; each argument is
    // narrowed to its field's width, e.g. port 256 would be sent as 0.
    tva_ioctl_pcifn_t p = {};
    p.pcifn_id = static_cast<uint16_t>(pcifn);
    p.bw_min = static_cast<uint16_t>(bw_min);
    p.bw_max = static_cast<uint16_t>(bw_max);
    p.port = static_cast<uint8_t>(port);
    p.pcifn_class = cls;
    return p;
}

/* The header and the data area it announces, in one allocation: T is read
 * into the area and copied out on status 0. */
template <uint32_t Code, class T> int get_data_area(tval_t *ioc, T *out)
{
    using Header = tva_payload_t<Code>;
    // Both pointers are checked before anything is allocated.
    if (!ioc || !out)
        return TVA_STATUS_EINVAL;
    static_assert(sizeof(Header) % alignof(T) == 0, "the data area must follow the header aligned");
    // A single zeroed block holds the header and then the data area, which the static_assert keeps
    // aligned. For example, a 24-byte header and tva_vnic_attr_t (39,056 bytes) make a 39,080-byte
    // block with the data at offset 24.
    void *mem = std::calloc(1, sizeof(Header) + sizeof(T));
    if (!mem)
        return TVA_STATUS_ENOMEM;
    auto *hdr = static_cast<Header *>(mem);
    auto *data = reinterpret_cast<T *>(static_cast<uint8_t *>(mem) + sizeof(Header));
    hdr->pcifn_id = static_cast<uint16_t>(ioc->pcifn_id);
    hdr->bufsz = sizeof(T);
    // The driver learns where to write from buf_ptr and how much from bufsz.
    hdr->buf_ptr = reinterpret_cast<uintptr_t>(data);
    int rc = tval_send<Code>(ioc, hdr, static_cast<uint32_t>(sizeof(T)));
    // out is written only on success, so on failure the caller's buffer keeps its old contents;
    // the block is freed on every path after the allocation.
    if (rc == TVA_STATUS_OK)
        std::memcpy(out, data, sizeof(T));
    std::free(mem);
    return rc;
}

} // namespace

/* ---- shared with the vHBA ------------------------------------------------------ */

int tval_pcifn_fn_create(tval_t *ioc, uint16_t cls, int bw_min, int bw_max, int *pcifn, int port)
{
    if (!ioc || !pcifn)
        return TVA_STATUS_EINVAL;
    int rc = tval_ioc_require_operational(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    // pcifn 0 goes out; the driver returns the new function number in pcifn_id, and it is copied
    // to *pcifn only on success.
    tva_ioctl_pcifn_t p = pcifn_request(cls, bw_min, bw_max, port, 0);
    rc = tval_send<TVA_IOCTL_VHBA_CREATE>(ioc, &p);
    if (rc == TVA_STATUS_OK)
        *pcifn = p.pcifn_id;
    return rc;
}

int tval_pcifn_fn_delete(tval_t *ioc, uint16_t cls, int port, int pcifn)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    // A delete is refused unless the function is configured on that port with the requested class,
    // so tval_vnic_delete cannot remove a vHBA function.
    int rc = check_configured(ioc, cls, port, pcifn);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_pcifn_t p = pcifn_request(cls, 0, 0, port, pcifn);
    return tval_send<TVA_IOCTL_VHBA_DELETE>(ioc, &p);
}

int tval_pcifn_fn_set_bw(tval_t *ioc, uint16_t cls, int bw_min, int bw_max, int port, int pcifn)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    int rc = check_configured(ioc, cls, port, pcifn);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_pcifn_t p = pcifn_request(cls, bw_min, bw_max, port, pcifn);
    rc = tval_send<TVA_IOCTL_VHBA_SET_BW>(ioc, &p);
    // For port 0 the first request is the whole job. For other ports the change is also sent
    // through the function's own handle, when one exists.
    if (rc != TVA_STATUS_OK || port == 0)
        return rc;
    /* The function's own driver instance learns the change too. */
    tval_port_t *pt = tval_adapter_get_port(tval_adapter_get_by_idx(ioc->ad_id), port);
    tval_t *own = tval_port_get_ioc_by_pcifn(pt, pcifn);
    if (!own)
        return rc;
    // The driver writes its answer into p during the first send, so the request is rebuilt before
    // it goes out again.
    p = pcifn_request(cls, bw_min, bw_max, port, pcifn);
    // The second request's result is returned; if the port has no handle for the function, the
    // first result stands.
    return tval_send<TVA_IOCTL_VHBA_SET_BW>(own, &p);
}

/* ---- vNIC ------------------------------------------------------------------------- */

int tval_vnic_create(tval_t *ioc, int bw_min, int bw_max, int *pcifn, int port)
{
    return tval_pcifn_fn_create(ioc, TVA_PCI_CLASS_ETH, bw_min, bw_max, pcifn, port);
}

int tval_vnic_delete(tval_t *ioc, int port, int pcifn)
{
    return tval_pcifn_fn_delete(ioc, TVA_PCI_CLASS_ETH, port, pcifn);
}

int tval_vnic_set_bw(tval_t *ioc, int bw_min, int bw_max, int port, int pcifn)
{
    return tval_pcifn_fn_set_bw(ioc, TVA_PCI_CLASS_ETH, bw_min, bw_max, port, pcifn);
}

int tval_vnic_enable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_VNIC_ENABLE>(ioc);
}

int tval_vnic_disable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_VNIC_DISABLE>(ioc);
}

int tval_vnic_get_attr(tval_t *ioc, tva_vnic_attr_t *attr)
{
    return get_data_area<TVA_IOCTL_VNIC_GET_ATTR>(ioc, attr);
}

int tval_vnic_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_vnic_stats_t *stats)
{
    // desc is checked first, so a null desc fails with EINVAL before get_data_area checks ioc and
    // stats.
    if (!desc)
        return TVA_STATUS_EINVAL;
    int rc = get_data_area<TVA_IOCTL_VNIC_GET_STATS>(ioc, stats);
    if (rc == TVA_STATUS_OK)
        *desc = &tval_tva_vnic_stats;
    return rc;
}

int tval_vnic_clear_stats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_VNIC_CLEAR_STATS>(ioc);
}
