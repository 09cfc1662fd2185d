/* DCB (CEE) requests of a converged port. */
#include "tval_cee.h"
#include "tval_transport.h"

namespace {

/* The attribute request as sent: the header, then the data buf_ptr points to. */
struct cee_attr_req {
    tva_ioctl_cee_attr_t hdr;
    tva_cee_attr_t attr;
};
static_assert(offsetof(cee_attr_req, attr) == sizeof(tva_ioctl_cee_attr_t));

} // namespace

int tval_cee_get_attr(tval_t *ioc, tva_cee_attr_t *attr)
{
    if (!ioc || !attr)
        return TVA_STATUS_EINVAL;
    if (ioc->ioc_type == TVA_IOC_TYPE_FC)
        return TVA_STATUS_CMD_NOTSUPP;
    cee_attr_req r = {};
    r.hdr.bufsz = sizeof(r.attr);
    r.hdr.buf_ptr = reinterpret_cast<uintptr_t>(&r.attr);
    int rc = tval_send_raw<TVA_IOCTL_CEE_GET_ATTR>(ioc, &r.hdr, sizeof(r.attr));
    if (rc != TVA_STATUS_OK)
        return rc;
    *attr = r.attr;
    return static_cast<int>(r.hdr.status);
}
