/* Initiator mode requests: LUN masking, profiling, tuning. */
#ifndef TVAL_FCPIM_H
#define TVAL_FCPIM_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* The function's LUN mask: the whole payload, copied out only on status 0. */
int tval_fcpim_lunmask_query(tval_t *ioc, tva_ioctl_fcpim_lunmask_query_t *out);

#endif
