/* Virtual HBA requests. */
#ifndef TVAL_VHBA_H
#define TVAL_VHBA_H

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The storage function's vHBA attributes; copied out only on status 0. */
int tval_vhba_get_attr(tval_t *ioc, tva_vhba_attr_t *attr);

#endif
