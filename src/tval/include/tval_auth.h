/* FC-SP authentication (DH-CHAP) of an FC function. */
#ifndef TVAL_AUTH_H
#define TVAL_AUTH_H

#include <cstdint>

#include "tva_auth_cipher.h"
#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Enciphers up to room characters of text into out, one number per
 * character code; returns how many were written. */
int tval_encrypt_string(const char *text, uint32_t *out, int room);

/* The settings the driver applies at the port's next start, each recorded
 * in /etc/tva.conf once the driver took it (the driver's failure, else the
 * configuration cycle's result). policy: 1 on, 0 off; algo: enum
 * tva_auth_algo; group: enum tva_auth_group; source: 1 local, 2 RADIUS,
 * 3 TACACS. */
int tval_auth_set_policy(tval_t *ioc, uint32_t policy);
int tval_auth_set_algo(tval_t *ioc, uint32_t algo);
int tval_auth_set_group(tval_t *ioc, uint32_t group);
int tval_auth_set_secretsource(tval_t *ioc, uint32_t source);

/* The shared secret (at most TVA_AUTH_SECRET_MAX characters), sent
 * enciphered and as text; its enciphered form is recorded. */
int tval_auth_set_secretstring(tval_t *ioc, const char *secret);
/* An already enciphered secret of count numbers (at most
 * TVA_AUTH_SECRET_MAX); not recorded. */
int tval_auth_set_encryptstring(tval_t *ioc, const uint32_t *numbers, int count);

/* Copied out only on status 0. */
int tval_auth_get_attr(tval_t *ioc, tva_auth_attr_t *attr);
int tval_auth_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_auth_stats_t *stats);
int tval_auth_reset_stats(tval_t *ioc);
/* Restarts the authentication of the port with the current settings. */
int tval_auth_reinit(tval_t *ioc);

#endif
