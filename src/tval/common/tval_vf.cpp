/* Virtual fabrics of a storage function. */
#include "tval_transport.h"
#include "tval_vf.h"

int tval_vf_get_stats(tval_t *ioc, uint16_t vf, const tval_stats_t **desc, tva_vf_stats_t *stats)
{
    // The lambda writes the requested fabric number into vf_id; on success desc is pointed at the
    // tval_tva_vf_stats table, the same pattern the vport statistics use.
    return tval_get_stats<TVA_IOCTL_VF_GET_STATS>(
        ioc, [vf](tva_ioctl_vf_stats_t &p) { p.vf_id = vf; }, desc, stats, &tva_ioctl_vf_stats_t::stats,
        &tval_tva_vf_stats);
}

int tval_vf_reset_stats(tval_t *ioc, uint16_t vf)
{
    // The request is zero-filled, so the reserved bytes and the driver-written status start at 0
    // and only vf_id carries a value.
    tva_ioctl_vf_reset_stats_t p = {};
    p.vf_id = vf;
    return tval_send<TVA_IOCTL_VF_RESET_STATS>(ioc, &p);
}

int tval_vf_mode_enable(tval_t *, uint16_t)
{
    // Each remaining virtual fabric call returns TVA_STATUS_CMD_NOTSUPP at once and sends nothing,
    // whatever its arguments.
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_vf_mode_disable(tval_t *)
{
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_vf_add(tval_t *, uint16_t)
{
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_vf_delete(tval_t *, uint16_t)
{
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_vf_list(tval_t *, uint16_t *, int *)
{
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_vf_list_all(tval_t *, uint16_t *, int *)
{
    return TVA_STATUS_CMD_NOTSUPP;
}

int tval_vf_get_attr(tval_t *, uint16_t, void *)
{
    return TVA_STATUS_CMD_NOTSUPP;
}
