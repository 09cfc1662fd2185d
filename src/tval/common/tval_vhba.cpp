/* Virtual HBA requests. */
#include "tval_config.h"
#include "tval_transport.h"
#include "tval_vhba.h"
#include "tval_vnic.h"

int tval_vhba_get_attr(tval_t *ioc, tva_vhba_attr_t *attr)
{
    // Checked here because the lambda below reads ioc->pcifn_id while the request is being built.
    if (!ioc || !attr)
        return TVA_STATUS_EINVAL;
    // The request names the function by the handle's own PCI function number, narrowed to the
    // 16-bit pcifn_id slot at offset 6.
    return tval_get<TVA_IOCTL_VHBA_GET_ATTR>(
        ioc, [ioc](tva_ioctl_vhba_attr_t &p) { p.pcifn_id = static_cast<uint16_t>(ioc->pcifn_id); }, attr,
        &tva_ioctl_vhba_attr_t::attr);
}

int tval_vhba_enable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_VHBA_ENABLE>(ioc);
}

int tval_vhba_disable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_VHBA_DISABLE>(ioc);
}

int tval_iocfc_get_attr(tval_t *ioc, tva_iocfc_attr_t *attr)
{
    return tval_get<TVA_IOCTL_IOCFC_GET_ATTR>(ioc, attr, &tva_ioctl_iocfc_attr_t::iocfc_attr);
}

int tval_iocfc_intr_set(tval_t *ioc, int coalesce, uint16_t delay, uint16_t latency)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    // Interrupt settings apply only to storage functions; any other function fails here without a
    // request reaching the driver.
    if (!tval_ioc_is_storage(ioc))
        return TVA_STATUS_FAILED;
    tva_ioctl_iocfc_intr_t p = {};
    // Only the low 8 bits of coalesce fit the one-byte payload field.
    p.attr.coalesce = static_cast<uint8_t>(coalesce);
    p.attr.delay = delay;
    p.attr.latency = latency;
    int rc = tval_send<TVA_IOCTL_IOCFC_INTR_SET>(ioc, &p);
    // The saved configuration is updated only after the driver accepted the settings, so a
    // rejected request leaves it unchanged.
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_config_update([&] { tval_config_iocfc_intr(ioc, coalesce, delay, latency); });
}

int tval_fcpim_get_del_itn_stats(tval_t *ioc, const tval_stats_t **desc, tva_fcpim_del_itn_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_FCPIM_GET_DEL_ITN_STATS>(
        ioc, desc, stats, &tva_ioctl_fcpim_del_itn_stats_t::modstats, &tval_tva_fcpim_del_itn_stats);
}

int tval_vhba_create(tval_t *ioc, int bw_min, int bw_max, int *pcifn, int port)
{
    // The vHBA calls are the shared PCI function calls with class TVA_PCI_CLASS_FC; the vNIC calls
    // pass TVA_PCI_CLASS_ETH, so neither can act on the other's functions.
    return tval_pcifn_fn_create(ioc, TVA_PCI_CLASS_FC, bw_min, bw_max, pcifn, port);
}

int tval_vhba_delete(tval_t *ioc, int port, int pcifn)
{
    return tval_pcifn_fn_delete(ioc, TVA_PCI_CLASS_FC, port, pcifn);
}

int tval_vhba_set_bw(tval_t *ioc, int bw_min, int bw_max, int port, int pcifn)
{
    return tval_pcifn_fn_set_bw(ioc, TVA_PCI_CLASS_FC, bw_min, bw_max, port, pcifn);
}
