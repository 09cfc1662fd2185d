/* A setting the driver must accept before /etc/tva.conf records it (a
 * header-only request: tval_send_gen of tval_transport.h). */
#ifndef TVAL_SETTING_H
#define TVAL_SETTING_H

#include "tval_config.h"
#include "tval_transport.h"

/* Sends a setting and, once the driver took it, records it with set(): the
 * driver's failure, else the configuration cycle's result. */
template <uint32_t Code, class Set> inline int tval_send_and_record(tval_t *ioc, tva_payload_t<Code> *p, Set set)
{
    int rc = tval_send<Code>(ioc, p);
    return rc != TVA_STATUS_OK ? rc : tval_config_update(set);
}

/* The same for a request whose payload is the header alone. */
template <uint32_t Code, class Set> inline int tval_send_gen_and_record(tval_t *ioc, Set set)
{
    tva_ioctl_gen_t p = {};
    return tval_send_and_record<Code>(ioc, &p, set);
}

#endif
