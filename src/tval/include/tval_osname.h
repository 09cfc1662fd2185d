/* Operating-system names of the SCSI devices behind a remote port. */
#ifndef TVAL_OSNAME_H
#define TVAL_OSNAME_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* /dev name of the SCSI device H:C:T:L ("/dev/sdb", a tape node, ...):
 * fills name (name_len bytes) and sets *name_count to 1. */
int tval_get_osname(int host, int channel, int target, int lun, char *name, size_t name_len,
                    int *name_count);

/* SCSI generic node ("/dev/sgN") of H:C:T:L, or of the first LUN of H:C:T
 * that has one. */
int tval_get_rport_lun_sg(int host, int channel, int target, int lun, char *path,
                          size_t path_len);
/* The SCSI generic node of exactly H:C:T:L; TVA_STATUS_FAILED when none. */
int tval_check_sg_node_presence(int host, int channel, int target, int lun, char *path,
                                size_t path_len);

#endif
