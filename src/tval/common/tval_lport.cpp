/* Logical port requests. */
#include <cstring>

#include "tval_lport.h"
#include "tval_transport.h"

/* Fills the address of the logical port requests. */
static auto lport_addr(uint16_t vf, wwn_t pwwn)
{
    // Same filler pattern, addressing a request by virtual fabric id and port WWN, the values
    // captured by copy.
    return [vf, pwwn](auto &p) {
        p.vf_id = vf;
        p.pwwn = pwwn;
    };
}

int tval_lport_get_attr(tval_t *ioc, uint16_t vf, wwn_t pwwn, tva_lport_attr_t *attr)
{
    return tval_get<TVA_IOCTL_LPORT_GET_ATTR>(ioc, lport_addr(vf, pwwn), attr, &tva_ioctl_lport_attr_t::port_attr);
}

int tval_lport_get_stats(tval_t *ioc, uint16_t vf, wwn_t pwwn, const tval_stats_t **desc,
                         tva_lport_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_LPORT_GET_STATS>(ioc, lport_addr(vf, pwwn), desc, stats,
                                                     &tva_ioctl_lport_stats_t::port_stats, &tval_tva_lport_stats);
}

int tval_lport_get_iostats(tval_t *ioc, uint16_t vf, wwn_t pwwn, const tval_stats_t **desc,
                           tva_itnim_iostats_t *iostats)
{
    return tval_get_stats<TVA_IOCTL_LPORT_GET_IOSTATS>(ioc, lport_addr(vf, pwwn), desc, iostats,
                                                       &tva_ioctl_lport_iostats_t::iostats, &tval_tva_itnim_iostats);
}

int tval_lport_reset_stats(tval_t *ioc, uint16_t vf, wwn_t pwwn)
{
    tva_ioctl_lport_reset_stats_t p = {};
    lport_addr(vf, pwwn)(p);
    // The reset request is zeroed, then addressed by the filler, then sent.
    return tval_send<TVA_IOCTL_LPORT_RESET_STATS>(ioc, &p);
}

/* One qualifier list request; take() copies what the caller wants. */
template <class Take>
static int lport_rport_list(tval_t *ioc, uint16_t vf, wwn_t pwwn, int *count, Take take)
{
    using P = tva_ioctl_lport_get_rports_t;
    // One list request for the remote ports of the logical port; take receives the returned
    // qualifiers and their number n.
    return tval_get_list<TVA_IOCTL_LPORT_GET_RPORT_QUALIFIERS, tva_rport_qualifier_t>(
        ioc, count, &P::rbuf_ptr, &P::nrports,
        lport_addr(vf, pwwn), take);
}

int tval_lport_get_rports(tval_t *ioc, uint16_t vf, wwn_t pwwn, wwn_t *rwwns, int *count)
{
    // A null array is accepted only when *count is not positive.
    if (!count || (*count > 0 && !rwwns))
        return TVA_STATUS_EINVAL;
    return lport_rport_list(ioc, vf, pwwn, count, [&](const tva_rport_qualifier_t *q, size_t n) {
        // Only each qualifier's port WWN is kept, so rwwns needs room for n WWNs.
        for (size_t i = 0; i < n; i++)
            rwwns[i] = q[i].pwwn;
    });
}

int tval_lport_get_rport_qualifiers(tval_t *ioc, uint16_t vf, wwn_t pwwn, tva_rport_qualifier_t *quals,
                                    int *count)
{
    if (!count || (*count > 0 && !quals))
        return TVA_STATUS_EINVAL;
    return lport_rport_list(ioc, vf, pwwn, count, [&](const tva_rport_qualifier_t *q, size_t n) {
        // Qualifiers are copied whole; the n check skips memcpy when nothing came back.
        if (n)
            memcpy(quals, q, n * sizeof(*q));
    });
}
