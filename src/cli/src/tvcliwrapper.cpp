// Identifier resolution (adapter, port, PCI function, ranges, WWNs, paths,
// names) and the word syntax checks the handlers share.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "tvcli.h"

/* Large enough for every index or port number; longer digit runs saturate
 * here so that they can never wrap into a valid value. */
#define TVCLI_NUM_SAT 1000000

// Plain ASCII test, so the result depends neither on the locale nor on whether char is signed.
static bool tvcli_isdigit(char c)
{
    return c >= '0' && c <= '9';
}

int ishex(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Callers check the character with ishex first; any other character falls through to the last line
// and gives a value outside 0..15, 'z' giving 67.
static int tvcli_hexval(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

/* Reads p[0..len) as a number of the given base (see tvcli_get_num):
 * NUM_OK with the value, NUM_NONE when it is not one, NUM_WRAP when it does
 * not fit in 64 bits. */
enum { NUM_OK, NUM_NONE, NUM_WRAP };
static int tvcli_read_num(const char *p, size_t len, int base, uint64_t *out)
{
    // TVCLI_NUM_HEX always reads hexadecimal, with or without 0x; TVCLI_NUM_ANY reads hexadecimal
    // only after a 0x prefix and decimal otherwise; any other base reads decimal and takes no
    // prefix.
    int radix = base == TVCLI_NUM_HEX ? 16 : 10;
    if ((base == TVCLI_NUM_HEX || base == TVCLI_NUM_ANY) && len >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        radix = 16;
        p += 2;
        len -= 2;
    }
    // A bare "0x" leaves nothing after the prefix and is not a number.
    if (len == 0)
        return NUM_NONE;
    uint64_t v = 0;
    bool wrapped = false;
    for (size_t i = 0; i < len; i++) {
        unsigned d;
        if (tvcli_isdigit(p[i]))
            d = static_cast<unsigned>(p[i] - '0');
        else if (radix == 16 && ishex(p[i]))
            d = static_cast<unsigned>(tvcli_hexval(p[i]));
        else
            return NUM_NONE;
        // v * radix + d fits exactly when v <= (UINT64_MAX - d) / radix; for
        // "18446744073709551616", v reaches 1844674407370955161 with d = 6, above the bound
        // 1844674407370955160, so it wraps.
        if (v > (UINT64_MAX - d) / static_cast<unsigned>(radix))
            wrapped = true;
        else
            v = v * static_cast<unsigned>(radix) + d;
    }
    if (wrapped)
        return NUM_WRAP;
    *out = v;
    return NUM_OK;
}

/* Decimal value of s[0..len), saturated at TVCLI_NUM_SAT (identifier words:
 * a huge index is simply out of range); -1 when empty or not all digits. */
static int tvcli_parse_dec(const char *s, size_t len)
{
    uint64_t v = 0;
    switch (tvcli_read_num(s, len, TVCLI_NUM_DEC, &v)) {
    case NUM_OK:
        // "2000000" and a 25-digit run both give 1000000; "" and "1a" give -1.
        return v < TVCLI_NUM_SAT ? static_cast<int>(v) : TVCLI_NUM_SAT;
    case NUM_WRAP:
        return TVCLI_NUM_SAT;
    default:
        return -1;
    }
}

/* Bounded copy of an identifier word; false when it does not fit. */
static bool tvcli_copy_word(char *dst, size_t size, const char *word)
{
    // strnlen looks at most size bytes, so len == size means the word plus its terminator does not
    // fit.
    size_t len = strnlen(word, size);
    if (len >= size)
        return false;
    memcpy(dst, word, len + 1);
    return true;
}

/* ---- syntax checks ------------------------------------------------------ */

int tvcli_get_port_wwn(const char *word, wwn_t *wwn)
{
    // 23 characters with exactly seven colons and at most two digits per group force eight
    // two-digit groups, as in 20:00:00:11:22:33:44:55.
    if (word == nullptr || strnlen(word, 24) != 23)
        return 0;
    uint8_t b[8] = {};
    int colons = 0, digits = 0, group = 0;
    for (const char *p = word; *p != '\0'; p++) {
        if (*p == ':') {
            colons++;
            if (colons > 7)
                return 0;
            digits = 0;
            // Each colon moves to the next of the eight bytes; the limit of seven above keeps
            // group from passing b[7].
            group = colons;
            continue;
        }
        if (!ishex(*p) || ++digits > 2)
            return 0;
        b[group] = static_cast<uint8_t>((b[group] << 4) | tvcli_hexval(*p));
    }
    if (colons != 7)
        return 0;
    // A null wwn only tests the syntax, as tvcli_get_port_id_any does to tell a WWN from a
    // hardware path.
    if (wwn != nullptr)
        *wwn = tval_wwn_from_bytes(b);
    return 1;
}

int tvcli_get_mac_number(const char *word, mac_t *mac)
{
    // 17 characters, at most two digits per group and at most five colons force six two-digit
    // groups.
    if (word == nullptr || strnlen(word, 18) != 17)
        return 0;
    uint8_t b[6] = {};
    int group = 0, digits = 0;
    for (const char *p = word; *p != '\0'; p++) {
        if (*p == ':') {
            // An empty group or a sixth colon is rejected; the test after the loop also refuses a
            // trailing colon.
            if (digits == 0 || ++group >= 6)
                return 0;
            digits = 0;
            continue;
        }
        if (!ishex(*p) || ++digits > 2)
            return 0;
        b[group] = static_cast<uint8_t>((b[group] << 4) | tvcli_hexval(*p));
    }
    if (digits == 0)
        return 0;
    if (mac != nullptr)
        memcpy(mac->mac, b, sizeof(b));
    return 1;
}

// Accepts 1 to 15 characters: a letter first, then letters, digits, '-' or '_'; strnlen stops at
// 16, so longer words are not scanned in full.
int tvcli_verify_name(const char *word)
{
    if (word == nullptr)
        return 0;
    size_t len = strnlen(word, 16);
    if (len == 0 || len > 15)
        return 0;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(word[0]))
        return 0;
    for (size_t i = 1; i < len; i++) {
        char c = word[i];
        if (!alpha(c) && !tvcli_isdigit(c) && c != '-' && c != '_')
            return 0;
    }
    return 1;
}

// Accepts 1 to 8 hexadecimal digits with no prefix, so the value always fits in 32 bits.
int tvcli_verify_pattern(const char *word)
{
    if (word == nullptr)
        return 0;
    size_t len = strnlen(word, 9);
    if (len == 0 || len > 8)
        return 0;
    for (size_t i = 0; i < len; i++)
        if (!ishex(word[i]))
            return 0;
    return 1;
}

// Only checks for a non-empty run of digits; there is no length or value limit.
int tvcli_verify_num(const char *word)
{
    if (word == nullptr || word[0] == '\0')
        return 0;
    for (const char *p = word; *p != '\0'; p++)
        if (!tvcli_isdigit(*p))
            return 0;
    return 1;
}

// The whole word must be a number in the given base and within min..max inclusive; on failure *out
// is left untouched, and out may be null.
int tvcli_get_num(const char *word, int base, uint64_t min, uint64_t max, uint64_t *out)
{
    uint64_t v = 0;
    if (word == nullptr || tvcli_read_num(word, strlen(word), base, &v) != NUM_OK)
        return 0;
    if (v < min || v > max)
        return 0;
    if (out != nullptr)
        *out = v;
    return 1;
}

int tvcli_get_snum(const char *word, int64_t min, int64_t max, int64_t *out)
{
    if (word == nullptr)
        return 0;
    // Only '-' is taken as a sign; "+5", "-" and "--5" all fail in tvcli_get_num.
    bool neg = word[0] == '-';
    uint64_t mag;
    /* The magnitude of INT64_MIN is one more than INT64_MAX. */
    if (!tvcli_get_num(word + (neg ? 1 : 0), TVCLI_NUM_DEC, 0, neg ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX),
                       &mag))
        return 0;
    // Negating 2^63 as int64_t would overflow, so that magnitude maps straight to INT64_MIN;
    // "-9223372036854775808" is accepted.
    int64_t v = neg ? (mag == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(mag))
                    : static_cast<int64_t>(mag);
    if (v < min || v > max)
        return 0;
    if (out != nullptr)
        *out = v;
    return 1;
}

// The range is checked in 64 bits before the cast, so narrowing cannot truncate.
int tvcli_get_u32(const char *word, int base, uint32_t min, uint32_t max, uint32_t *out)
{
    uint64_t v;
    if (!tvcli_get_num(word, base, min, max, &v))
        return 0;
    if (out != nullptr)
        *out = static_cast<uint32_t>(v);
    return 1;
}

// Same as tvcli_get_u32 for signed values: min and max are checked before narrowing to int.
int tvcli_get_int(const char *word, int min, int max, int *out)
{
    int64_t v;
    if (!tvcli_get_snum(word, min, max, &v))
        return 0;
    if (out != nullptr)
        *out = static_cast<int>(v);
    return 1;
}

// Accepts up to max characters, the empty word included, with no leading or trailing space or tab,
// no control character, DEL, comma, double quote or semicolon, and no "adapter" substring.
int tvcli_verify_conf_text(const char *word, size_t max)
{
    if (word == nullptr)
        return 0;
    // Reading at most max + 1 bytes detects an overlong word without scanning all of it.
    size_t len = strnlen(word, max + 1);
    if (len > max)
        return 0;
    if (len > 0 && (word[0] == ' ' || word[0] == '\t' || word[len - 1] == ' ' || word[len - 1] == '\t'))
        return 0;
    for (size_t i = 0; i < len; i++) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f || c == ',' || c == '"' || c == ';')
            return 0;
    }
    // strstr is case-sensitive, so "Adapter" is accepted.
    return strstr(word, "adapter") == nullptr;
}

// Hexadecimal digits and '-' in any order and number; "-" alone passes.
int tvcli_verify_lun(const char *word)
{
    if (word == nullptr || word[0] == '\0')
        return 0;
    for (const char *p = word; *p != '\0'; p++)
        if (!ishex(*p) && *p != '-')
            return 0;
    return 1;
}

// Exact, case-sensitive match against the table; "10" never matches the "1" entry because strcmp
// compares whole words.
int tvcli_set_speed(const char *word, int *speed)
{
    static const struct {
        const char *word;
        int value;
    } speeds[] = {{"1", TVA_PORT_SPEED_1GBPS},   {"2", TVA_PORT_SPEED_2GBPS},   {"4", TVA_PORT_SPEED_4GBPS},
                  {"8", TVA_PORT_SPEED_8GBPS},   {"16", TVA_PORT_SPEED_16GBPS}, {"10", TVA_PORT_SPEED_10GBPS},
                  {"auto", TVA_PORT_SPEED_AUTO}};
    if (word == nullptr)
        return 0;
    for (const auto &s : speeds) {
        if (strcmp(word, s.word) == 0) {
            if (speed != nullptr)
                *speed = s.value;
            return 1;
        }
    }
    return 0;
}

// Only "p2p" and "loop" are known, compared case-sensitively.
int tvcli_set_topology(const char *word, int *topology)
{
    int value;
    if (word == nullptr)
        return 0;
    if (strcmp(word, "p2p") == 0)
        value = TVA_PORT_TOPOLOGY_P2P;
    else if (strcmp(word, "loop") == 0)
        value = TVA_PORT_TOPOLOGY_LOOP;
    else
        return 0;
    if (topology != nullptr)
        *topology = value;
    return 1;
}

// argv[4] names the mode without regard to case and argv[5], when present, must be -f; words after
// argv[5] are not examined.
int tvcli_get_mode_args(char **argv, int argc, int *mode, int *force)
{
    static const struct {
        const char *word;
        int value;
    } modes[] = {{"HBA", TVA_MODE_HBA}, {"CNA", TVA_MODE_CNA}, {"NIC", TVA_MODE_NIC}};
    if (argc < 5)
        return 0;
    *force = 0;
    // *force is written before the mode is matched, so a call that returns 0 can still have
    // changed it.
    if (argc > 5) {
        if (strcmp(argv[5], "-f") != 0)
            return 0;
        *force = 1;
    }
    for (const auto &m : modes) {
        if (strcasecmp(argv[4], m.word) == 0) {
            *mode = m.value;
            return 1;
        }
    }
    return 0;
}

// Null gives -1 and the empty word 0, the same as "0"; otherwise a decimal 0..4094 is accepted,
// and saturation turns a huge digit run into -1.
int tvcli_parse_vlan_id(const char *word)
{
    if (word == nullptr)
        return -1;
    if (word[0] == '\0')
        return 0;
    int v = tvcli_parse_dec(word, strlen(word));
    return v < 0 || v > 4094 ? -1 : v;
}

// Reads "-l <wwn>" pairs from argv[first]; a later pair overrides an earlier one, lpwwn may be
// null, no pairs returns 0, and the fourth argument is ignored.
int tvcli_fill_vfid_lpwwn(char **argv, int argc, int first, int unused, wwn_t *lpwwn)
{
    (void)unused;
    for (int i = first; i < argc; i += 2) {
        if (strcmp(argv[i], "-l") != 0 || i + 1 >= argc)
            return E_CLI_INCORRECT_CMD;
        wwn_t w;
        if (!tvcli_get_port_wwn(argv[i + 1], &w))
            return E_CLI_BAD_WWN;
        if (lpwwn != nullptr)
            *lpwwn = w;
    }
    return 0;
}

int tvcli_get_nexus_wwns(char **argv, int argc, wwn_t *rpwwn, wwn_t *lpwwn)
{
    // With fewer than five words the error is E_CLI_BAD_WWN and *lpwwn is untouched; otherwise it
    // is zeroed so that it stays 0 when no -l pair follows.
    if (argc < 5 || !tvcli_get_port_wwn(argv[4], rpwwn))
        return E_CLI_BAD_WWN;
    *lpwwn = 0;
    return tvcli_fill_vfid_lpwwn(argv, argc, 5, 0, lpwwn);
}

// *ioc is set from id->tval before the null test, so it is written even when the call fails.
int tvcli_get_nexus(char **argv, int argc, tvcli_id_t *id, tval_t **ioc, wwn_t *rpwwn, wwn_t *lpwwn)
{
    *ioc = id->tval;
    if (*ioc == nullptr)
        return TVA_STATUS_FAILED;
    return tvcli_get_nexus_wwns(argv, argc, rpwwn, lpwwn);
}

// Any stat success counts, so a directory also gives 1.
int tvcli_test_file_exists(const char *path)
{
    struct stat st;
    return path != nullptr && stat(path, &st) == 0 ? 1 : 0;
}

/* ---- identifier resolution ---------------------------------------------- */

tval_adapter_t *tvcli_get_adapter_by_id(int index)
{
    // Adapter indexes are 1-based: 1..tval_adapter_get_count().
    if (index < 1 || index > tval_adapter_get_count())
        return nullptr;
    return tval_adapter_get_by_idx(index);
}

tval_adapter_t *tvcli_get_adapter_id(const char *word)
{
    if (word == nullptr)
        return nullptr;
    // A word starting with a digit and holding no '/' or ':' is taken only as an index, so "1abc"
    // fails here without a name lookup.
    if (strchr(word, '/') == nullptr && tvcli_isdigit(word[0]) && strchr(word, ':') == nullptr) {
        int idx = tvcli_parse_dec(word, strlen(word));
        if (idx < 1)
            return nullptr;
        return tvcli_get_adapter_by_id(idx);
    }
    return tval_adapter_get_by_str(word);
}

// word must not be null and may hold only digits and one or two slashes, "a/p" or "a/p/f"; f is -1
// without a third part.
int tvcli_get_adapter_port_id(const char *word, tvcli_pcifn_t *out, int hw_count)
{
    const char *slash[2] = {nullptr, nullptr};
    int nslash = 0;
    for (const char *p = word; *p != '\0'; p++) {
        if (*p == '/') {
            if (nslash == 2)
                return 0;
            slash[nslash++] = p;
        } else if (!tvcli_isdigit(*p)) {
            return 0;
        }
    }
    if (nslash == 0)
        return 0;

    // An empty part, as in "/1" or "1//2", gives -1 from tvcli_parse_dec and fails.
    int a = tvcli_parse_dec(word, static_cast<size_t>(slash[0] - word));
    if (a < 0)
        return 0;
    // An adapter past the count, and below a port at or past its bound, are marked 0 and -1 rather
    // than failing, so callers choose the error.
    if (a > tval_adapter_get_count())
        a = 0;

    const char *pstart = slash[0] + 1;
    const char *pend = nslash == 2 ? slash[1] : pstart + strlen(pstart);
    int p = tvcli_parse_dec(pstart, static_cast<size_t>(pend - pstart));
    if (p < 0)
        return 0;

    int bound;
    // hw_count bounds the port by the hardware port count instead of the port count; a failing
    // lookup or a bound of -1 fails the whole parse.
    if (hw_count) {
        if (tval_adapter_get_hw_port_count(a, &bound) != 0)
            return 0;
    } else {
        bound = tval_adapter_get_port_count(a);
    }
    if (bound == -1)
        return 0;
    // Example: "1/4/2" on adapter 1 with a bound of 2 gives adapter 1, port -1, pcifn 2.
    if (p >= bound)
        p = -1;

    int f = -1;
    if (nslash == 2) {
        f = tvcli_parse_dec(slash[1] + 1, strlen(slash[1] + 1));
        if (f < 0)
            return 0;
    }
    out->adapter = a;
    out->port = p;
    out->pcifn_id = f;
    return 1;
}

// FC needs a storage function; any other want needs ioc_type TVA_IOC_TYPE_LL. Returns 0 on a
// match, otherwise the matching no-info error.
static int tvcli_type_check(const tval_t *ioc, tvcli_want_t want)
{
    if (want == TVCLI_WANT_FC)
        return tval_ioc_is_storage(ioc) ? 0 : E_CLI_NO_FC_INFO;
    return ioc->ioc_type == TVA_IOC_TYPE_LL ? 0 : E_CLI_NO_ETH_INFO;
}

/* Looks a word up as a function's hardware path, port name or serial
 * number, then checks the function's type. */
static int tvcli_lookup_ioc_str(const char *word, tvcli_want_t want, tval_t **out)
{
    tval_t *ioc = tval_adapter_get_ioc_by_str(word);
    if (ioc == nullptr)
        return E_CLI_INCORRECT_PORT_ID;
    int rc = tvcli_type_check(ioc, want);
    if (rc == 0)
        *out = ioc;
    return rc;
}

// This and tvcli_get_ioc_by_portname go to the same string lookup, so each accepts any word that
// lookup knows.
int tvcli_get_ioc_by_hwpath(const char *word, tvcli_want_t want, tvcli_id_t *id)
{
    return tvcli_lookup_ioc_str(word, want, &id->tval);
}

int tvcli_get_ioc_by_portname(const char *word, tvcli_want_t want, tvcli_id_t *id)
{
    return tvcli_lookup_ioc_str(word, want, &id->tval);
}

int tvcli_get_ioc_by_wwn(const char *word, tvcli_want_t want, tvcli_id_t *id)
{
    wwn_t wwn;
    // With want TVCLI_WANT_ETH a WWN never names a function.
    if (!tvcli_get_port_wwn(word, &wwn) || want == TVCLI_WANT_ETH)
        return E_CLI_INCORRECT_PORT_ID;
    tval_t *ioc = tval_adapter_get_ioc_by_wwn(wwn);
    if (ioc == nullptr)
        return E_CLI_INCORRECT_PORT_ID;
    int rc = tvcli_type_check(ioc, want);
    if (rc == 0)
        id->tval = ioc;
    return rc;
}

/* One a/p[/f] or hardware-path word (no range) into *out. */
static int tvcli_resolve_port_word(const char *word, tvcli_want_t want, tval_t **out,
                                   port_id_type_t *kind)
{
    tvcli_pcifn_t pf;
    // A word that is not in a/p[/f] syntax is looked up as a hardware path string.
    if (!tvcli_get_adapter_port_id(word, &pf, 0)) {
        *kind = e_id_hwpath;
        return tvcli_lookup_ioc_str(word, want, out);
    }
    // 0 and -1 are the out-of-range marks left by tvcli_get_adapter_port_id.
    if (pf.adapter == 0 || pf.port == -1)
        return E_CLI_INCORRECT_PORT_ID;
    tval_adapter_t *ad = tvcli_get_adapter_by_id(pf.adapter);
    if (ad == nullptr)
        return E_CLI_INCORRECT_PORT_ID;
    tval_port_t *port = tval_adapter_get_port(ad, pf.port);
    if (port == nullptr)
        return E_CLI_INCORRECT_PORT_ID;

    tval_t *ioc;
    // Without a function number, the port's first FC or first Ethernet function is taken,
    // according to want.
    if (pf.pcifn_id == -1) {
        *kind = e_id_adapter_port;
        if (want == TVCLI_WANT_FC) {
            ioc = tval_port_get_first_fcioc(port);
            if (ioc == nullptr)
                return E_CLI_NO_FC_INFO;
        } else {
            ioc = tval_port_get_first_ethioc(port);
            if (ioc == nullptr)
                return E_CLI_NO_ETH_INFO;
        }
    } else {
        *kind = e_id_adapter_port_pfn;
        ioc = tval_port_get_ioc_by_pcifn(port, pf.pcifn_id);
        if (ioc == nullptr)
            return E_CLI_INCORRECT_PORT_ID;
    }
    // The chosen function is still checked, since an explicit function number can pick one of the
    // other type.
    int rc = tvcli_type_check(ioc, want);
    if (rc == 0)
        *out = ioc;
    return rc;
}

// A ':' means a WWN when the word parses as one and a hardware path otherwise; no ':' and no '/'
// means a name; a '/' means a/p[/f] or a range such as "1/0-1/1", the first part into id->tval and
// the last into id->range.last. *kind reports the form seen, for a range that of its first part.
int tvcli_get_port_id_any(const char *word, tvcli_want_t want, tvcli_id_t *id, port_id_type_t *kind)
{
    char buf[TVCLI_MAX_WORD + 1];
    port_id_type_t k = e_id_unknown;
    if (kind != nullptr)
        *kind = e_id_unknown;
    /* A word longer than any path, name or WWN names nothing. */
    if (word == nullptr || !tvcli_copy_word(buf, sizeof(buf), word) || buf[0] == '\0')
        return E_CLI_INCORRECT_PORT_ID;

    int rc;
    if (strchr(buf, ':') != nullptr) {
        if (tvcli_get_port_wwn(buf, nullptr)) {
            k = e_id_wwn;
            rc = tvcli_get_ioc_by_wwn(buf, want, id);
        } else {
            k = e_id_hwpath;
            rc = tvcli_lookup_ioc_str(buf, want, &id->tval);
        }
    } else if (strchr(buf, '/') == nullptr) {
        k = e_id_name;
        rc = tvcli_lookup_ioc_str(buf, want, &id->tval);
    } else {
        // The dash is overwritten in place, so the first part resolved below ends where it was.
        char *dash = strchr(buf, '-');
        int last_rc = 0;
        if (dash != nullptr) {
            *dash = '\0';
            port_id_type_t last_kind = e_id_adapter_port;
            last_rc = tvcli_resolve_port_word(dash + 1, want, &id->range.last, &last_kind);
            /* A last part that is only a path or name may miss. */
            if (last_kind == e_id_hwpath)
                last_rc = 0;
        }
        rc = tvcli_resolve_port_word(buf, want, &id->tval, &k);
        /* The first part's error names the range best; then the last's. */
        if (rc == 0)
            rc = last_rc;
    }
    if (kind != nullptr)
        *kind = k;
    return rc;
}

// Turns a success with no recognised form into E_CLI_INCORRECT_PORT_ID; every other result passes
// through.
int tvcli_get_port_id(const char *word, tvcli_want_t want, tvcli_id_t *id)
{
    port_id_type_t kind;
    int rc = tvcli_get_port_id_any(word, want, id, &kind);
    if (rc == 0 && kind == e_id_unknown)
        return E_CLI_INCORRECT_PORT_ID;
    return rc;
}

// Also refuses the a/p/f form, leaving WWN, hardware path, name and a/p.
int tvcli_get_port_id_strict(const char *word, tvcli_want_t want, tvcli_id_t *id)
{
    port_id_type_t kind;
    int rc = tvcli_get_port_id_any(word, want, id, &kind);
    if (rc == 0 && (kind == e_id_unknown || kind == e_id_adapter_port_pfn))
        return E_CLI_INCORRECT_PORT_ID;
    return rc;
}

// Refuses the a/p and name forms, leaving WWN, hardware path and a/p/f, and reports
// E_CLI_INCORRECT_PCIFN_ID.
int tvcli_get_pcifn_id_strict(const char *word, tvcli_want_t want, tvcli_id_t *id)
{
    port_id_type_t kind;
    int rc = tvcli_get_port_id_any(word, want, id, &kind);
    if (rc == 0 && (kind == e_id_unknown || kind == e_id_adapter_port || kind == e_id_name))
        return E_CLI_INCORRECT_PCIFN_ID;
    return rc;
}

/* The first function of port 0 of an adapter, storage first. */
static int tvcli_port0_first_ioc(tval_adapter_t *ad, tval_t **ioc)
{
    tval_port_t *port0 = tval_adapter_get_port(ad, 0);
    if (port0 == nullptr)
        return E_CLI_PORT0_ABSENT;
    tval_t *first = tval_port_get_first_ioc(port0);
    if (first == nullptr)
        return E_CLI_PORT0_ABSENT;
    *ioc = first;
    return 0;
}

// Resolves the word as FC, then as Ethernet, and reports that function's port and pcifn, while
// *ioc is the first function of port 0 on the same adapter. If neither resolves, the a/p[/f] form
// is read against the hardware port count; strict requires it to carry /f and non-strict forbids
// it.
int tvcli_get_first_ioc(const char *word, tval_t **ioc, int *port, int *pcifn, int strict)
{
    const int bad_id = strict ? E_CLI_INCORRECT_PCIFN_ID : E_CLI_INCORRECT_PORT_ID;
    auto resolve = strict ? tvcli_get_pcifn_id_strict : tvcli_get_port_id_strict;

    tvcli_id_t id;
    memset(&id, 0, sizeof(id));
    int rc = resolve(word, TVCLI_WANT_FC, &id);
    if (rc != 0) {
        // Cleared again so nothing from the failed FC attempt carries into the Ethernet one.
        memset(&id, 0, sizeof(id));
        rc = resolve(word, TVCLI_WANT_ETH, &id);
    }
    if (rc == 0) {
        if (id.tval == nullptr)
            return bad_id;
        tval_adapter_t *ad = tvcli_get_adapter_by_id(id.tval->ad_id);
        if (ad == nullptr)
            return bad_id;
        *port = id.tval->port_num;
        *pcifn = id.tval->pcifn_id;
        return tvcli_port0_first_ioc(ad, ioc);
    }

    tvcli_pcifn_t pf;
    if (word == nullptr || !tvcli_get_adapter_port_id(word, &pf, 1))
        return E_CLI_INCORRECT_PORT_ID;
    if (pf.adapter == 0 || pf.port == -1)
        return E_CLI_INCORRECT_PORT_ID;
    if (strict && pf.pcifn_id == -1)
        return E_CLI_INCORRECT_PCIFN_ID;
    if (!strict && pf.pcifn_id != -1)
        return E_CLI_INCORRECT_PORT_ID;
    tval_adapter_t *ad = tvcli_get_adapter_by_id(pf.adapter);
    if (ad == nullptr)
        return bad_id;
    rc = tvcli_port0_first_ioc(ad, ioc);
    if (rc != 0)
        return rc;
    *port = pf.port;
    *pcifn = pf.pcifn_id;
    return 0;
}

// The command's entry at tvcli_class_desc[class_idx].cmds[cmd_idx] decides what the word must name
// and which function type to look for.
int tvcli_get_id(const char *word, int class_idx, int cmd_idx, tvcli_id_t *id)
{
    const tvcli_cmd_desc_t *cmd = &tvcli_class_desc[class_idx].cmds[cmd_idx];
    const tvcli_drv_path_t path = cmd->drv_path;
    int rc = 0;

    switch (cmd->id_desc) {
    case PORT_ID:
    case PCIFN_ID:
        if (path == PATH_FC) {
            rc = tvcli_get_port_id(word, TVCLI_WANT_FC, id);
        } else if (path == PATH_ETH) {
            rc = tvcli_get_port_id(word, TVCLI_WANT_ETH, id);
        } else {
            // Paths other than FC and ETH try FC first and fall back to Ethernet with a cleared
            // id.
            rc = tvcli_get_port_id(word, TVCLI_WANT_FC, id);
            if (rc != 0) {
                memset(id, 0, sizeof(*id));
                rc = tvcli_get_port_id(word, TVCLI_WANT_ETH, id);
            }
        }
        if (rc == 0 && path == PATH_ANY_OPER)
            tval_ioc_get_operational_pf(&id->tval);
        return rc;
    case ADAPTER_ID:
        id->adapter = tvcli_get_adapter_id(word);
        return id->adapter == nullptr ? E_CLI_INCORRECT_ADAPTER_ID : 0;
    // The pcifn read here is discarded; only the function and the port are kept.
    case PORT_FIRST_IOC: {
        int pcifn = -1;
        return tvcli_get_first_ioc(word, &id->port_ioc.tval, &id->port_ioc.port, &pcifn, 0);
    }
    case PCIFN_FIRST_IOC:
        return tvcli_get_first_ioc(word, &id->pfn_ioc.tval, &id->pfn_ioc.port, &id->pfn_ioc.pcifn, 1);
    case PCIFN_ID_STRICT:
        // Any path other than FC, ETH or ANY, such as PATH_ANY_OPER, keeps this error without a
        // lookup.
        rc = E_CLI_INCORRECT_PCIFN_ID;
        if (path == PATH_FC || path == PATH_ANY)
            rc = tvcli_get_pcifn_id_strict(word, TVCLI_WANT_FC, id);
        if (rc != 0 && (path == PATH_ETH || path == PATH_ANY)) {
            memset(id, 0, sizeof(*id));
            rc = tvcli_get_pcifn_id_strict(word, TVCLI_WANT_ETH, id);
        }
        return rc;
    // No word to resolve, so these succeed without touching id.
    case TEAM_ID:
    case ID_NONE:
    default:
        return 0;
    }
}
