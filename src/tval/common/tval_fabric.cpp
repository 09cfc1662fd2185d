/* Requests about the fabric side of a storage function. */
#include <cstring>

#include "tval_fabric.h"
#include "tval_transport.h"

int tval_fabric_get_lports(tval_t *ioc, uint16_t vf, wwn_t *wwns, int *count)
{
    // count is required; wwns may be null only when *count is zero or less, so a call with no room
    // needs no buffer.
    if (!count || (*count > 0 && !wwns))
        return TVA_STATUS_EINVAL;
    using P = tva_ioctl_fabric_get_lports_t;
    return tval_get_list<TVA_IOCTL_FABRIC_GET_LPORTS, wwn_t>(
        ioc, count, &P::buf_ptr, &P::nports, [&](P &p) { p.vf_id = vf; },
        [&](const wwn_t *list, size_t n) {
            // An empty list copies nothing, which keeps a null wwns out of memcpy.
            if (n)
                memcpy(wwns, list, n * sizeof(wwn_t));
        });
}
