/* DCB (CEE) requests of a converged port, and the LLDP identifiers' text. */
#ifndef TVAL_CEE_H
#define TVAL_CEE_H

#include <cstddef>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* The DCB attributes of an FCoE or Ethernet function; an FC function is
 * TVA_STATUS_CMD_NOTSUPP without a request. The attributes are copied out
 * whenever the request reached the driver, whatever status it answered. */
int tval_cee_get_attr(tval_t *ioc, tva_cee_attr_t *attr);
/* The LLDP, DCBX and CEE counters and, in *desc, their table
 * (tval_tva_cee_stats); set only on status 0. FC functions as above. */
int tval_cee_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_cee_stats_t *stats);
int tval_cee_reset_stats(tval_t *ioc);

/* The longest identifier text, without its terminator. */
#define TVAL_LLDP_ID_LEN 127

/* The remote chassis and port identifiers as text, by their LLDP subtype
 * (MAC address, network address, else the value as text), into buf (size
 * bytes, terminated; at most TVAL_LLDP_ID_LEN characters). Only the value
 * bytes the length claims count, never more than the value holds; a length
 * of 0 gives an empty text. */
void tval_dcb_get_chassis_id(const tva_cee_lldp_str_t *id, char *buf, size_t size);
void tval_dcb_get_port_id(const tva_cee_lldp_str_t *id, char *buf, size_t size);

#endif
