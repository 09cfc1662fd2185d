/* FC-SP authentication of a storage function.
 *
 * Scenario keys (live settings of the same names once a request changed them): "auth_policy" (default false),
 * "auth_algo" (default 1, MD5), "auth_group" (default 256, all groups),
 * "auth_secretsource" (default 1, local), "auth_secret" (the enciphered
 * secret the driver holds: an array of numbers, as the request brings it).
 * "auth_fabric_secret": the switch's secret for this port (text); without
 * one the switch takes any secret. The outcome follows from these: policy
 * off "no_auth"; link down "uninit"; no secret "failed" (no password);
 * the deciphered secret not the switch's "failed" (Auth fail); else
 * "success". "auth_status", "auth_rjt_code", "auth_rjt_code_exp" force the
 * outcome. The counters: one negotiation per link start since
 * reset_traffic(fn, "auth") while the policy is on. */
#include <cstring>
#include <string>

#include "tva_auth_cipher.h"
#include "tvasim.h"

namespace tvasim {

namespace {

/* The character whose enciphered form v is, or -1. */
int decipher(uint32_t v)
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t c = 0; c < 256; c++)
            t[c] = tval_power(c, TVA_AUTH_SECRET_EXPONENT, TVA_AUTH_SECRET_MODULUS);
        return t;
    }();
    for (int c = 1; c < 256; c++)
        if (table[static_cast<size_t>(c)] == v)
            return c;
    return -1;
}

/* The secret the driver holds, deciphered; false when none is set. */
bool held_secret(const Function &fn, std::string &text)
{
    const json *j = fn.find("auth_secret");
    if (!j || !j->is_array() || j->empty())
        return false;
    text.clear();
    for (const json &v : *j) {
        int c = v.is_number_unsigned() ? decipher(v.get<uint32_t>()) : -1;
        /* a number that is no character never matches the switch's */
        text.push_back(c < 0 ? '\0' : static_cast<char>(c));
    }
    return true;
}

struct Outcome {
    uint32_t status = TVA_AUTH_STATUS_NONE, rjt_code = 0, rjt_code_exp = 0;
};

Outcome outcome(const Function &fn)
{
    Outcome o;
    if (const json *j = fn.find("auth_status"); j && j->is_number_unsigned()) {
        o.status = j->get<uint32_t>();
        o.rjt_code = fn.setting<uint32_t>("auth_rjt_code", 0);
        o.rjt_code_exp = fn.setting<uint32_t>("auth_rjt_code_exp", 0);
        return o;
    }
    if (!fn.setting("auth_policy", false))
        return o;
    if (!link_up(fn)) {
        o.status = TVA_AUTH_UNINIT;
        return o;
    }
    std::string secret;
    if (!held_secret(fn, secret))
        return {TVA_AUTH_FAILED, 254, 254}; /* no password */
    const json *fabric = fn.find("auth_fabric_secret");
    if (fabric && fabric->is_string() && fabric->get<std::string>() != secret)
        return {TVA_AUTH_FAILED, 1, 5}; /* authentication failure: Auth fail */
    o.status = TVA_AUTH_SUCCESS;
    return o;
}

void auth_get_attr(Request &r, tva_ioctl_auth_attr_t &p)
{
    if (!storage_only(r))
        return;
    const Function &fn = *r.fn;
    const Outcome o = outcome(fn);
    std::memset(&p.attr, 0, sizeof p.attr);
    p.attr.status = o.status;
    p.attr.algo = fn.setting<uint32_t>("auth_algo", TVA_AUTH_ALGO_MD5);
    p.attr.dh_grp = fn.setting<uint32_t>("auth_group", TVA_AUTH_GROUP_ALL);
    p.attr.rjt_code = o.rjt_code;
    p.attr.rjt_code_exp = o.rjt_code_exp;
    std::string secret;
    p.attr.secret_set = held_secret(fn, secret) ? 1 : 0;
}

void auth_get_stats(Request &r, tva_ioctl_auth_stats_t &p)
{
    if (!storage_only(r))
        return;
    const Function &fn = *r.fn;
    std::memset(&p.stats, 0, sizeof p.stats);
    if (!fn.setting("auth_policy", false))
        return;
    const uint32_t starts = static_cast<uint32_t>(traffic_since_reset(fn, "auth").link_ups);
    const Outcome o = outcome(fn);
    tva_auth_stats_t &s = p.stats;
    /* per link start: our negotiation, the switch's challenge, our reply */
    s.auth_tx_stats.auth_negs = starts;
    s.auth_rx_stats.dhchap_challenges = starts;
    s.auth_tx_stats.dhchap_replies = starts;
    if (o.status == TVA_AUTH_SUCCESS) {
        s.auth_successes = starts;
        s.auth_rx_stats.dhchap_successes = starts;
        s.auth_rx_stats.auth_dones = starts;
    } else if (o.status == TVA_AUTH_FAILED) {
        s.auth_failures = starts;
        s.auth_rx_stats.auth_rjts = starts;
    }
}

void auth_reset_stats(Request &r, tva_ioctl_gen_t &)
{
    if (storage_only(r))
        reset_traffic(*r.fn, "auth");
}

void auth_reinit(Request &r, tva_ioctl_gen_t &)
{
    storage_only(r);
}

/* A value the driver takes when it is one of the allowed ones. */
void auth_set(Request &r, tva_ioctl_auth_value_t &p, const char *key, std::initializer_list<uint32_t> allowed)
{
    if (!storage_only(r))
        return;
    for (uint32_t a : allowed)
        if (a == p.value) {
            r.fn->set(key, p.value);
            return;
        }
    p.status = TVA_STATUS_EINVAL;
}

void auth_set_policy(Request &r, tva_ioctl_auth_policy_t &p)
{
    if (!storage_only(r))
        return;
    if (p.value > 1) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    r.fn->set("auth_policy", p.value == 1);
}

void auth_set_algo(Request &r, tva_ioctl_auth_algo_t &p)
{
    auth_set(r, p, "auth_algo", {TVA_AUTH_ALGO_MD5, TVA_AUTH_ALGO_SHA1, TVA_AUTH_ALGO_MS, TVA_AUTH_ALGO_SM});
}

void auth_set_group(Request &r, tva_ioctl_auth_group_t &p)
{
    auth_set(r, p, "auth_group",
             {TVA_AUTH_GROUP_DHNULL, TVA_AUTH_GROUP_DH768, TVA_AUTH_GROUP_DH1024, TVA_AUTH_GROUP_DH1280,
              TVA_AUTH_GROUP_DH1536, TVA_AUTH_GROUP_ALL});
}

void auth_set_secretsource(Request &r, tva_ioctl_auth_secretsource_t &p)
{
    auth_set(r, p, "auth_secretsource", {1, 2, 3});
}

/* The secret comes enciphered; with its text alongside, the two must agree
 * (the host enciphered with the driver's key). */
void auth_set_encryptstring(Request &r, tva_ioctl_auth_secretstring_t &p)
{
    if (!storage_only(r))
        return;
    if (p.length == 0 || p.length > TVA_AUTH_SECRET_MAX) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    const size_t text_len = strnlen(p.text, sizeof p.text);
    if (text_len > 0) {
        bool agree = text_len == p.length;
        for (size_t i = 0; agree && i < text_len; i++)
            agree = decipher(p.secret[i]) == static_cast<unsigned char>(p.text[i]);
        if (!agree) {
            p.status = TVA_STATUS_EINVAL;
            return;
        }
    }
    r.fn->set("auth_secret", std::vector<uint32_t>(p.secret, p.secret + p.length));
}

TVASIM_HANDLER(AUTH_GET_ATTR, auth_get_attr);
TVASIM_HANDLER(AUTH_GET_STATS, auth_get_stats);
TVASIM_HANDLER(AUTH_RESET_STATS, auth_reset_stats);
TVASIM_HANDLER(AUTH_REINIT, auth_reinit);
TVASIM_HANDLER(AUTH_SET_POLICY, auth_set_policy);
TVASIM_HANDLER(AUTH_SET_ALGO, auth_set_algo);
TVASIM_HANDLER(AUTH_SET_GROUP, auth_set_group);
TVASIM_HANDLER(AUTH_SET_SECRETSOURCE, auth_set_secretsource);
TVASIM_HANDLER(AUTH_SET_ENCRYPTSTRING, auth_set_encryptstring);

} // namespace

} // namespace tvasim
