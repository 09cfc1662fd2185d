/* Requests about the fabric side of a storage function. */
#include <cstdlib>
#include <cstring>

#include "tval_fabric.h"
#include "tval_transport.h"

int tval_fabric_get_lports(tval_t *ioc, uint16_t vf, wwn_t *wwns, int *count)
{
    if (!count || *count < 0 || (*count > 0 && !wwns))
        return TVA_STATUS_EINVAL;
    const size_t room = static_cast<size_t>(*count);
    if (room > (UINT32_MAX - sizeof(tva_ioctl_fabric_get_lports_t)) / sizeof(wwn_t))
        return TVA_STATUS_EINVAL;
    /* The WWNs follow the header in the same allocation. */
    const size_t len = room * sizeof(wwn_t);
    auto *p = static_cast<tva_ioctl_fabric_get_lports_t *>(calloc(1, sizeof(tva_ioctl_fabric_get_lports_t) + len));
    if (!p)
        return TVA_STATUS_ENOMEM;
    wwn_t *list = reinterpret_cast<wwn_t *>(p + 1);
    p->vf_id = vf;
    p->nports = static_cast<uint32_t>(room);
    p->buf_ptr = reinterpret_cast<uintptr_t>(list);
    int rc = tval_send<TVA_IOCTL_FABRIC_GET_LPORTS>(ioc, p, static_cast<uint32_t>(len));
    if (rc == TVA_STATUS_OK) {
        size_t n = p->nports < room ? p->nports : room;
        if (n)
            memcpy(wwns, list, n * sizeof(wwn_t));
        *count = static_cast<int>(n);
    }
    free(p);
    return rc;
}
