/* Checks of the drivers' answers: a field the library uses as an enum,
 * count, length or index must hold a value that can be used as one. */
#include <cstdio>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval_transport.h"

namespace {

bool known_ioc_type(uint32_t t)
{
    return t == TVA_IOC_TYPE_FC || t == TVA_IOC_TYPE_FCoE || t == TVA_IOC_TYPE_LL;
}

int bad(char *why, size_t size, const char *field, unsigned long value)
{
    snprintf(why, size, "%s %lu", field, value);
    return 1;
}

} // namespace

int tval_reply_problem(const tva_ioctl_ioc_info_t *p, char *why, size_t size)
{
    if (!known_ioc_type(p->ioc_type))
        return bad(why, size, "ioc_type", p->ioc_type);
    return 0;
}

int tval_reply_problem(const tva_ioctl_ioc_attr_t *p, char *why, size_t size)
{
    const tva_ioc_attr_t &a = p->ioc_attr;
    if (!known_ioc_type(a.ioc_type))
        return bad(why, size, "ioc_type", a.ioc_type);
    if (a.state < TVA_IOC_UNINIT || a.state > TVA_IOC_ACQ_ADDR)
        return bad(why, size, "state", a.state);
    /* A PCI function number; with ARI at most 255. */
    if (a.pci_attr.pcifn > 255)
        return bad(why, size, "pcifn", a.pci_attr.pcifn);
    return 0;
}

int tval_reply_problem(const tva_ioctl_flash_attr_t *p, char *why, size_t size)
{
    if (p->attr.npart > TVA_FLASH_PART_MAX)
        return bad(why, size, "npart", p->attr.npart);
    return 0;
}

int tval_reply_problem(const tva_ioctl_fruvpd_max_size_t *p, char *why, size_t size)
{
    if (p->max_size > TVA_FRUVPD_MAX_AREA)
        return bad(why, size, "max_size", p->max_size);
    return 0;
}

int tval_reply_invalid(uint32_t code, const char *why)
{
    const char *name = tva_request_name(code);
    if (name)
        tval_set_last_error_text("The driver's answer to %s is not valid: %s", name, why);
    else
        tval_set_last_error_text("The driver's answer to request 0x%08x is not valid: %s", code, why);
    tval_set_last_error(TVA_STATUS_FAILED);
    return TVA_STATUS_FAILED;
}
