/* Ethernet port requests. */
#include "tval_ethport.h"
#include "tval_transport.h"

int tval_ethport_get_attr(tval_t *ioc, tva_ethport_attr_t *attr)
{
    return tval_get<TVA_IOCTL_ETHPORT_GET_ATTR>(ioc, attr, &tva_ioctl_ethport_attr_t::attr);
}
