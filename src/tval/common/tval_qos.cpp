/* Quality of service of an FC port. */
#include "tval_qos.h"
#include "tval_transport.h"

int tval_qos_get_attr(tval_t *ioc, tva_qos_attr_t *attr)
{
    if (!ioc || !attr)
        return TVA_STATUS_EINVAL;
    if (ioc->ioc_type != TVA_IOC_TYPE_FC)
        return TVA_STATUS_QOS_FC_ONLY;
    return tval_get<TVA_IOCTL_QOS_GET_ATTR>(ioc, attr, &tva_ioctl_qos_attr_t::attr);
}
