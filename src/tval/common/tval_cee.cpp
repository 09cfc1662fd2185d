/* DCB (CEE) requests of a converged port, and the LLDP identifiers' text. */
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tval_cee.h"
#include "tval_setting.h"

namespace {

/* A request as sent: the header, then the data buf_ptr points to. */
template <class T> struct cee_req {
    // The header is followed directly by the data, and buf_ptr points at that data inside the same
    // object.
    tva_ioctl_cee_attr_t hdr;
    T data;
};

// Rejects a null IOC and FC-type IOCs, then fills in the buffer size and pointer and sends. The
// returned value is the send result; the request's own outcome is left in r.hdr.status for the
// caller.
template <uint32_t Code, class T> int cee_read(tval_t *ioc, cee_req<T> &r)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    if (ioc->ioc_type == TVA_IOC_TYPE_FC)
        return TVA_STATUS_CMD_NOTSUPP;
    // The assertion makes sure the data sits directly after the header with no padding, as the
    // request is laid out.
    static_assert(offsetof(cee_req<T>, data) == sizeof(tva_ioctl_cee_attr_t));
    r.hdr.bufsz = sizeof(r.data);
    r.hdr.buf_ptr = reinterpret_cast<uintptr_t>(&r.data);
    return tval_send_raw<Code>(ioc, &r.hdr, sizeof(r.data));
}

} // namespace

int tval_cee_get_attr(tval_t *ioc, tva_cee_attr_t *attr)
{
    if (!attr)
        return TVA_STATUS_EINVAL;
    cee_req<tva_cee_attr_t> r = {};
    int rc = cee_read<TVA_IOCTL_CEE_GET_ATTR>(ioc, r);
    if (rc != TVA_STATUS_OK)
        return rc;
    *attr = r.data;
    // attr has already been overwritten before the request status is returned, whatever that
    // status is.
    return static_cast<int>(r.hdr.status);
}

int tval_cee_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_cee_stats_t *stats)
{
    if (!desc || !stats)
        return TVA_STATUS_EINVAL;
    cee_req<tva_cee_stats_t> r = {};
    int rc = cee_read<TVA_IOCTL_CEE_GET_STATS>(ioc, r);
    // Unlike tval_cee_get_attr, the output is written only when both the send and the request
    // status are OK.
    if (rc == TVA_STATUS_OK)
        rc = static_cast<int>(r.hdr.status);
    if (rc == TVA_STATUS_OK) {
        *stats = r.data;
        *desc = &tval_tva_cee_stats;
    }
    return rc;
}

int tval_cee_reset_stats(tval_t *ioc)
{
    // A null ioc is not rejected here; it is passed on to tval_send_gen.
    if (ioc && ioc->ioc_type == TVA_IOC_TYPE_FC)
        return TVA_STATUS_CMD_NOTSUPP;
    return tval_send_gen<TVA_IOCTL_CEE_RESET_STATS>(ioc);
}

namespace {

/* Text built piece by piece, never beyond TVAL_LLDP_ID_LEN characters. */
struct id_text {
    // s holds at most TVAL_LLDP_ID_LEN characters, and n is its current length.
    char s[TVAL_LLDP_ID_LEN + 1] = "";
    size_t n = 0;
    void add(const char *fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        // Once the text is full, every later piece is dropped.
        if (n >= TVAL_LLDP_ID_LEN)
            return;
        va_list ap;
        va_start(ap, fmt);
        int w = vsnprintf(s + n, sizeof(s) - n, fmt, ap);
        va_end(ap);
        // vsnprintf returns the length it wanted, which may exceed the room left, so n is
        // recounted from what was actually stored.
        if (w > 0)
            n = strnlen(s, sizeof(s));
    }
};

/* The value bytes the length claims, within the value. */
size_t id_len(const tva_cee_lldp_str_t *id)
{
    // A claimed length larger than the value array is clamped to the array size.
    return id->len < sizeof(id->value) ? id->len : sizeof(id->value);
}

void add_mac(id_text &t, const uint8_t *v)
{
    t.add("%02x:%02x:%02x:%02x:%02x:%02x", v[0], v[1], v[2], v[3], v[4], v[5]);
}

void add_ipv4(id_text &t, const uint8_t *v)
{
    t.add("%d:%d:%d:%d", v[0], v[1], v[2], v[3]);
}

void add_text(id_text &t, const tva_cee_lldp_str_t *id)
{
    const char *v = reinterpret_cast<const char *>(id->value);
    // The text ends at the first NUL within the clamped length.
    t.add("%.*s", static_cast<int>(strnlen(v, id_len(id))), v);
}

void put(const id_text &t, char *buf, size_t size)
{
    if (!buf || size == 0)
        return;
    // At most size - 1 characters are copied, and a null or zero-size buffer gets nothing.
    size_t n = t.n < size - 1 ? t.n : size - 1;
    memcpy(buf, t.s, n);
    buf[n] = '\0';
}

} // namespace

void tval_dcb_get_chassis_id(const tva_cee_lldp_str_t *id, char *buf, size_t size)
{
    id_text t;
    const size_t len = id ? id_len(id) : 0;
    if (len == 0) {
        put(t, buf, size);
        return;
    }
    const uint8_t *v = id->value;
    // Following LLDP chassis ID subtypes, 4 is a MAC address and 5 is a network address whose
    // first byte selects the family.
    if (id->sub_type == 4) {
        add_mac(t, v);
    } else if (id->sub_type == 5) {
        if (v[0] == 1) {
            add_ipv4(t, v + 1);
        } else if (v[0] == 2) {
            // Family 2 prints eight colon-separated groups taken from value bytes 1 to 16.
            for (int i = 0; i < 8; i++)
                t.add(i ? ":%x%x" : "%x%x", v[1 + 2 * i], v[2 + 2 * i]);
        } else {
            // Any other family prints bytes 1 to len - 1 as colon-separated hex.
            t.add("%02x", v[1]);
            for (size_t i = 2; i < len; i++)
                t.add(":%02x", v[i]);
        }
    } else {
        add_text(t, id);
    }
    put(t, buf, size);
}

void tval_dcb_get_port_id(const tva_cee_lldp_str_t *id, char *buf, size_t size)
{
    id_text t;
    const size_t len = id ? id_len(id) : 0;
    if (len == 0) {
        put(t, buf, size);
        return;
    }
    // For port IDs, subtype 3 is a MAC address, and subtype 4 is printed as IPv4 from the first
    // four value bytes.
    if (id->sub_type == 3)
        add_mac(t, id->value);
    else if (id->sub_type == 4)
        add_ipv4(t, id->value);
    else
        add_text(t, id);
    put(t, buf, size);
}
