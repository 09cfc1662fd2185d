// The authentication secret: the fixed key is one the driver can undo for
// every character, and what the commands send is what the driver receives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sim_host.h"
#include "tval_auth.h"

namespace {

// The private exponent the driver holds: the inverse of the public one
// modulo (p-1)(q-1), n = pq found by trial division.
uint32_t PrivateExponent()
{
    const uint32_t n = TVA_AUTH_SECRET_MODULUS;
    uint32_t p = 2;
    while (n % p)
        p++;
    const int64_t phi = int64_t(p - 1) * (n / p - 1);
    int64_t r0 = phi, r1 = TVA_AUTH_SECRET_EXPONENT, t0 = 0, t1 = 1;
    while (r1) {
        int64_t q = r0 / r1;
        std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
        std::tie(t0, t1) = std::make_pair(t1, t0 - q * t1);
    }
    EXPECT_EQ(r0, 1) << "the exponent shares a factor with (p-1)(q-1)";
    return static_cast<uint32_t>((t0 % phi + phi) % phi);
}

TEST(AuthKey, PowerBySquaring)
{
    EXPECT_EQ(tval_power(2, 10, 1000), 24u);
    EXPECT_EQ(tval_power(7, 0, 13), 1u);
    EXPECT_EQ(tval_power(65535, 65535, 65521), tval_power(65535 % 65521, 65535, 65521));
    EXPECT_EQ(tval_power(5, 3, 1), 0u);
}

TEST(AuthKey, EveryCharacterDeciphers)
{
    const uint32_t n = TVA_AUTH_SECRET_MODULUS, d = PrivateExponent();
    EXPECT_GE(n, 10000u);
    EXPECT_LT(n, 65536u);
    for (uint32_t c = 1; c < 256; c++)
        EXPECT_EQ(tval_power(tval_power(c, TVA_AUTH_SECRET_EXPONENT, n), d, n), c) << c;
}

TEST(AuthKey, EnciphersUpToTheRoom)
{
    uint32_t out[4] = {0, 0, 0, 7};
    EXPECT_EQ(tval_encrypt_string("\xff" "ab", out, 3), 3);
    EXPECT_EQ(out[0], tval_power(255, TVA_AUTH_SECRET_EXPONENT, TVA_AUTH_SECRET_MODULUS));
    EXPECT_EQ(tval_encrypt_string("abcdef", out, 2), 2);
    EXPECT_EQ(out[3], 7u);
}

// The enciphered secret the emulated driver holds after one tvcli command.
std::vector<uint32_t> Sent(const std::vector<std::string> &words)
{
    sim::Host host("");
    tvatest::Result r = host.Tvcli(words);
    EXPECT_EQ(r.status, 0) << r.err;
    auto state = nlohmann::json::parse(sim::Slurp(host.path("state/tvasim-state.json")));
    return state["functions"]["0000:0a:00.0"]["settings"].value("auth_secret", std::vector<uint32_t>{});
}

struct EncryptCase {
    const char *arg;
    std::vector<uint32_t> sent;
};

TEST(AuthSecret, EncryptSendsEachPiecesTrailingDigits)
{
    if (!sim::HaveEmulator())
        GTEST_SKIP();
    const EncryptCase cases[] = {
        {"12,x34,56", {12, 34, 56}},
        {"12\n,7x", {12, 0}},
        {"4294967295,00000000000000000000099", {4294967295u, 99}},
        {"1a2b3", {3}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sent({"auth", "--encrypt", "1/0", c.arg}), c.sent) << c.arg;
}

TEST(AuthSecret, SecretArrivesEnciphered)
{
    if (!sim::HaveEmulator())
        GTEST_SKIP();
    uint32_t want[9];
    ASSERT_EQ(tval_encrypt_string("#abcdefg1", want, 9), 9);
    EXPECT_EQ(Sent({"auth", "--secret", "1/0", "#abcdefg1"}), std::vector<uint32_t>(want, want + 9));
}

} // namespace
