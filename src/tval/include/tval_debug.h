/*
 * Debugging access to a function: the driver's and the firmware's trace
 * buffers, saved state and core, the driver trace switch, the firmware port
 * log, and the log level of the driver and firmware modules.
 *
 * Every dump function writes the driver's bytes to the file unchanged
 * (created or truncated); a file that cannot be opened is
 * TVA_STATUS_EFOPEN, a short write TVA_STATUS_FAILED. No byte past the room
 * the library gave the driver is ever written, whatever size it reports.
 */
#ifndef TVAL_DEBUG_H
#define TVAL_DEBUG_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Driver trace, firmware trace, firmware saved state: one buffer of
 * TVA_DEBUG_TRC_SIZE bytes, written to the file when the driver's status is
 * 0; the driver's status is returned. */
int tval_debug_drv_trace(tval_t *ioc, const char *file);
int tval_debug_fw_trace(tval_t *ioc, const char *file);
int tval_debug_fw_state(tval_t *ioc, const char *file);

/* The driver's state: written whenever the request went through, whatever
 * the driver's status, which is returned. */
int tval_debug_drv_state(tval_t *ioc, const char *file);

/* The firmware core, in pieces of TVA_DEBUG_CORE_SIZE bytes: the driver
 * moves the offset on after each piece and sets it back to 0 after the
 * last. A piece with a non-zero status ends the dump with that status; an
 * offset that does not move on ends it with TVA_STATUS_FAILED. What was
 * written stays in the file. */
int tval_debug_fw_core(tval_t *ioc, const char *file);

int tval_debug_fw_state_clr(tval_t *ioc);

/* Starts (start non-zero) or stops the driver trace. */
int tval_debug_control_dtrc(tval_t *ioc, int start);
/* The firmware trace cannot be switched: always TVA_STATUS_CMD_NOTSUPP. */
int tval_debug_control_ftrc(tval_t *ioc, int start);

/* The port log, whole, copied to *plog on status 0. Its head and tail are
 * the driver's: check them before indexing the records. */
int tval_debug_portlog(tval_t *ioc, tva_plog_t *plog);
int tval_debug_portlog_clr(tval_t *ioc);
int tval_debug_portlog_ctl(tval_t *ioc, int enable);

/* Log severity (tva_log_severity) of a module (tva_log_module_id). Setting
 * it for TVA_LOG_MODULE_ID_ALL also records it in the configuration file;
 * then the result of writing that file is returned. get zeroes *level
 * first and fills it on status 0. */
int tval_log_set_level(tval_t *ioc, int level, int module);
int tval_log_get_level(tval_t *ioc, int *level, int module);

#endif
