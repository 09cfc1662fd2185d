/* FC-SP authentication of an FC function. */
#include <cstring>

#include "tval_auth.h"
#include "tval_setting.h"

// Each byte of text becomes tval_power(byte, exponent, modulus) in out. Conversion stops at the
// terminator or after room entries, and out is not terminated. The return is the number of entries
// written, or 0 for null arguments.
int tval_encrypt_string(const char *text, uint32_t *out, int room)
{
    if (!text || !out)
        return 0;
    int n = 0;
    for (; n < room && text[n]; n++)
        out[n] = tval_power(static_cast<unsigned char>(text[n]), TVA_AUTH_SECRET_EXPONENT, TVA_AUTH_SECRET_MODULUS);
    return n;
}

namespace {

// Shared path for the four single-value auth settings. A zeroed payload of the ioctl's own type
// gets the value, and set is the callback handed to tval_send_and_record that stores the setting
// through the matching tval_config_auth_* call.
template <uint32_t Code, class Set> int set_value(tval_t *ioc, uint32_t value, Set set)
{
    tva_payload_t<Code> p = {};
    p.value = value;
    return tval_send_and_record<Code>(ioc, &p, set);
}

} // namespace

int tval_auth_set_policy(tval_t *ioc, uint32_t policy)
{
    return set_value<TVA_IOCTL_AUTH_SET_POLICY>(ioc, policy, [&] { tval_config_auth_policy(ioc, static_cast<int>(policy)); });
}

int tval_auth_set_algo(tval_t *ioc, uint32_t algo)
{
    return set_value<TVA_IOCTL_AUTH_SET_ALGO>(ioc, algo, [&] { tval_config_auth_algo(ioc, static_cast<int>(algo)); });
}

int tval_auth_set_group(tval_t *ioc, uint32_t group)
{
    return set_value<TVA_IOCTL_AUTH_SET_GROUP>(ioc, group, [&] { tval_config_auth_group(ioc, static_cast<int>(group)); });
}

int tval_auth_set_secretsource(tval_t *ioc, uint32_t source)
{
    return set_value<TVA_IOCTL_AUTH_SET_SECRETSOURCE>(
        ioc, source, [&] { tval_config_auth_secretsource(ioc, static_cast<int>(source)); });
}

int tval_auth_set_secretstring(tval_t *ioc, const char *secret)
{
    if (!secret)
        return TVA_STATUS_EINVAL;
    // Reads at most one byte past the limit, enough to tell a secret of exactly
    // TVA_AUTH_SECRET_MAX bytes from a longer one without scanning the rest.
    size_t len = strnlen(secret, TVA_AUTH_SECRET_MAX + 1);
    if (len > TVA_AUTH_SECRET_MAX)
        return TVA_STATUS_EINVAL;
    tva_ioctl_auth_secretstring_t p = {};
    // The payload carries both the transformed numbers and the plain text.
    p.length = static_cast<uint16_t>(tval_encrypt_string(secret, p.secret, TVA_AUTH_SECRET_MAX));
    memcpy(p.text, secret, len);
    // An int copy of the numbers, because the config callback takes int values.
    int numbers[TVA_AUTH_SECRET_MAX];
    for (int i = 0; i < p.length; i++)
        numbers[i] = static_cast<int>(p.secret[i]);
    return tval_send_and_record<TVA_IOCTL_AUTH_SET_ENCRYPTSTRING>(
        ioc, &p, [&] { tval_config_auth_secretstring(ioc, numbers, p.length); });
}

int tval_auth_set_encryptstring(tval_t *ioc, const uint32_t *numbers, int count)
{
    // A null array is accepted only with count 0, which sends an empty secret.
    if ((!numbers && count > 0) || count < 0 || count > TVA_AUTH_SECRET_MAX)
        return TVA_STATUS_EINVAL;
    tva_ioctl_auth_secretstring_t p = {};
    p.length = static_cast<uint16_t>(count);
    if (count > 0)
        memcpy(p.secret, numbers, sizeof(*numbers) * static_cast<size_t>(count));
    // Unlike tval_auth_set_secretstring, this sends the numbers without recording them in the
    // configuration.
    return tval_send<TVA_IOCTL_AUTH_SET_ENCRYPTSTRING>(ioc, &p);
}

int tval_auth_get_attr(tval_t *ioc, tva_auth_attr_t *attr)
{
    return tval_get<TVA_IOCTL_AUTH_GET_ATTR>(ioc, attr, &tva_ioctl_auth_attr_t::attr);
}

int tval_auth_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_auth_stats_t *stats)
{
    return tval_get_stats<TVA_IOCTL_AUTH_GET_STATS>(ioc, desc, stats, &tva_ioctl_auth_stats_t::stats,
                                                    &tval_tva_auth_stats);
}

int tval_auth_reset_stats(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_AUTH_RESET_STATS>(ioc);
}

int tval_auth_reinit(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_AUTH_REINIT>(ioc);
}
