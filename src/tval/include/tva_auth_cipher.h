/* The driver's fixed key for the shared authentication secret: each
 * character code c travels as c^TVA_AUTH_SECRET_EXPONENT mod
 * TVA_AUTH_SECRET_MODULUS. The driver deciphers with the matching private
 * exponent, so these two numbers must be the driver's own. */
#ifndef TVA_AUTH_CIPHER_H
#define TVA_AUTH_CIPHER_H

#include <cstdint>

inline constexpr uint32_t TVA_AUTH_SECRET_EXPONENT = 9007;
inline constexpr uint32_t TVA_AUTH_SECRET_MODULUS = 59989;

/* base^exp mod mod by square-and-multiply; mod must be below 2^32 and not 0. */
constexpr uint32_t tval_power(uint32_t base, uint32_t exp, uint32_t mod)
{
    uint64_t result = 1 % mod, b = base % mod;
    for (; exp; exp >>= 1) {
        if (exp & 1)
            result = result * b % mod;
        b = b * b % mod;
    }
    return static_cast<uint32_t>(result);
}

#endif
