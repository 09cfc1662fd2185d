/* The VPD display parser: checks a PCI VPD image and lists its keywords as
 * name/value pairs. The image comes from the adapter, so every length in it
 * is checked against the 512 bytes it has. */
#include <cstdio>
#include <cstring>

#include "tval_boot.h"
#include "tval_vpd.h"

static_assert(TVAL_VPD_IMAGE_SIZE == TVAL_VPD_SIZE);

namespace {

/* The keyword walk starts after the 16 data bytes of the "V0" header. */
constexpr int kWalkStart = 153;
constexpr int kTagOff = 0;
constexpr int kVpdrTagOff = 131;
constexpr int kLengthOff = 132;
constexpr int kFirstKeywordOff = 134;
constexpr int kV0DataOff = 137;

const int supported_pci_vendor_table[] = {8, 16, 32, 248};

struct keyword_name {
    char kw[3];
    const char *name;
};

const keyword_name keyword_names[] = {
    {"PN", "Part Number"},      {"FG", "Fabric Geography"}, {"LC", "Location"},
    {"MN", "Manufacture ID"},   {"PG", "PCI Geography"},    {"SN", "Serial Number"},
    {"CP", "Ext Capability"},
};

/* End of the keyword area: the length field counts from the walk's start,
 * and the area never reaches past the image. */
int area_end(const uint8_t *vpd)
{
    int end = kWalkStart + (vpd[kLengthOff] | (vpd[kLengthOff + 1] << 8));
    return end > TVAL_VPD_SIZE ? TVAL_VPD_SIZE : end;
}

/* Calls visit(keyword, data, len) for each keyword of the area, in order. A
 * keyword whose data would pass the end of the area ends the walk. A non-zero
 * result of visit ends it too and is returned. */
template <class F> int walk_keywords(const uint8_t *vpd, F visit)
{
    const int end = area_end(vpd);
    int pos = kWalkStart;
    while (pos + 3 <= end) {
        int len = vpd[pos + 2];
        if (pos + 3 + len > end)
            break;
        if (int rc = visit(reinterpret_cast<const char *>(vpd + pos), vpd + pos + 3, len))
            return rc;
        pos += 3 + len;
    }
    return 0;
}

template <size_t N> void copy_text(char (&dst)[N], const void *src, size_t len)
{
    if (len > N - 1)
        len = N - 1;
    len = strnlen(static_cast<const char *>(src), len);
    memcpy(dst, src, len);
    dst[len] = '\0';
}

/* The pair of one shown keyword. Vendor-specific data holding "FRU" stands
 * alone; data holding "PW" or "MD" names itself before its first ":". */
void fill_pair(tval_vpd_name_value_t &pair, const char *display, int vendor_specific,
               const uint8_t *data, int len)
{
    char text[256];
    copy_text(text, data, (size_t)len);
    copy_text(pair.name, display, strlen(display));
    copy_text(pair.value, text, sizeof(text));
    if (!vendor_specific)
        return;
    if (strstr(text, "FRU")) {
        pair.name[0] = '\0';
        return;
    }
    if (!strstr(text, "PW") && !strstr(text, "MD"))
        return;
    int colon = findcolon(text);
    if (colon == 0)
        return;
    copy_text(pair.name, text, (size_t)(colon - 1) < 23 ? (size_t)(colon - 1) : 23);
    copy_text(pair.value, text + colon, sizeof(text) - (size_t)colon);
}

} // namespace

int tval_vpd_vendor_supported(int vendor)
{
    for (int v : supported_pci_vendor_table)
        if (v == vendor)
            return 1;
    return 0;
}

int tval_vpd_keyword_is_supp(const char kw[2], char name[24], int *vendor_specific, int vendor)
{
    if (!kw || !name || !vendor_specific)
        return 0;
    *vendor_specific = 0;
    if (kw[0] == 'E' && kw[1] == 'C') {
        snprintf(name, 24, "%s", vendor == 32 || vendor == 16 ? "EDC" : "EC Level");
        return 1;
    }
    if (kw[0] == 'V' && ((kw[1] >= '0' && kw[1] <= '9') || (kw[1] >= 'A' && kw[1] <= 'Z'))) {
        snprintf(name, 24, "Vendor%c Data", kw[1]);
        *vendor_specific = 1;
        return 1;
    }
    for (const keyword_name &k : keyword_names) {
        if (kw[0] == k.kw[0] && kw[1] == k.kw[1]) {
            snprintf(name, 24, "%s", k.name);
            return 1;
        }
    }
    return 0;
}

int tval_vpd_get_size(const uint8_t *vpd, int *count, int *oem, int vendor)
{
    if (!vpd || !count || !oem)
        return TVA_STATUS_EINVAL;
    if (!tval_vpd_vendor_supported(vendor))
        return TVA_STATUS_UNSUPP_VENDOR;

    int rv, rv_len;
    if (!search_vpd_keyword("RV", vpd, &rv, &rv_len))
        return TVA_STATUS_CORR_VPD_DATA;
    /* The bytes up to the checksum byte add up to 0; some adapters put the
     * balancing byte right after it. */
    uint8_t sum = 0;
    for (int i = 0; i <= rv; i++)
        sum = (uint8_t)(sum + vpd[i]);
    if (sum != 0 && rv + 1 < TVAL_VPD_SIZE)
        sum = (uint8_t)(sum + vpd[rv + 1]);
    if (sum != 0)
        return TVA_STATUS_VPD_CHK_SUM_ERR;

    if (vpd[kTagOff] != 0x82)
        return TVA_STATUS_LR_STR_TAG_ERR;
    if (vpd[kVpdrTagOff] != 0x90)
        return TVA_STATUS_LR_VPDR_TAG_ERR;
    if (vpd[kFirstKeywordOff] != 'V' || vpd[kFirstKeywordOff + 1] != '0')
        return TVA_STATUS_VPD_TVRN_HDR_ERR;

    int n = 1; /* the product name */
    walk_keywords(vpd, [&](const char *kw, const uint8_t *, int) {
        char name[24];
        int vs;
        n += tval_vpd_keyword_is_supp(kw, name, &vs, vendor);
        return 0;
    });
    *count = n;
    *oem = vpd[kV0DataOff] != 0;
    return TVA_STATUS_OK;
}

int tval_vpd_populate_params(const uint8_t *vpd, int vendor, tval_vpd_name_value_t *pairs,
                             int capacity)
{
    if (!vpd || !pairs)
        return TVA_STATUS_EINVAL;
    if (capacity < 1)
        return TVA_STATUS_ENOMEM;
    const pci_vpd_parse_t *hdr = reinterpret_cast<const pci_vpd_parse_t *>(vpd);
    memset(&pairs[0], 0, sizeof(pairs[0]));
    copy_text(pairs[0].name, vendor == 32 ? "Product ID" : "Product Desc", sizeof(pairs[0].name));
    copy_text(pairs[0].value, hdr->PN, sizeof(hdr->PN));

    int n = 1;
    return walk_keywords(vpd, [&](const char *kw, const uint8_t *data, int len) {
        char name[24];
        int vs;
        if (!tval_vpd_keyword_is_supp(kw, name, &vs, vendor))
            return 0;
        if (n >= capacity)
            return (int)TVA_STATUS_ENOMEM;
        fill_pair(pairs[n++], name, vs, data, len);
        return 0;
    });
}

int findcolon(const char *text)
{
    if (!text)
        return 0;
    const char *c = strchr(text, ':');
    return c ? (int)(c - text) + 1 : 0;
}
