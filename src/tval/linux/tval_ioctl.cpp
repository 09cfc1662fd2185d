/* The library's one entry into the transport. It stands alone in its object
 * so that a program linking the library can bring its own (the fuzz target
 * of driver answers does), without touching the rest of the transport. */
#include "tval_transport.h"

int tval_ioctl(tval_t *ioc, uint32_t code, void *buf, uint32_t inlen, uint32_t outlen, uint32_t size)
{
    if (!ioc || !buf)
        return TVA_STATUS_EINVAL;
    return tval_os_ioctl(ioc, code, buf, inlen, outlen, size);
}
