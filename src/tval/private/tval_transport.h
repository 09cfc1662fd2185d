/* The driver transport: how one library request reaches the kernel driver
 * of a function (bsg vendor request, Ethernet control node, debugfs, sysfs,
 * ethtool, SCSI generic and FC pass-through). */
#ifndef TVAL_TRANSPORT_H
#define TVAL_TRANSPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"
#include "tval_stats.h"

/* Timeouts of the bsg and SCSI generic requests, in milliseconds. */
#define TVAL_BSG_TIMEOUT_MS 60000
#define TVAL_SCSI_TIMEOUT_MS 30000
/* Bytes the senders of trace and saved-state requests provide at buf_ptr. */
#define TVAL_DEBUG_BUF_SIZE TVA_DEBUG_TRC_SIZE

/* Sends one request. 0 means the transport worked and the caller then reads
 * the payload's status; any other value is the transport's own status and
 * the payload is left unread. inlen and outlen are not used on this
 * platform. A size of 0 moves TVA_IOCTL_BUF_SIZE bytes, so buf must then hold
 * at least that many. On the bsg path size bytes at buf are sent and the
 * answer is written back over them. */
int tval_ioctl(tval_t *ioc, uint32_t code, void *buf, uint32_t inlen, uint32_t outlen,
               uint32_t size);

/* Routes by function type: FC and FCoE to tval_os_fc_ioctl, Ethernet to
 * tval_os_eth_ioctl. Same contract as tval_ioctl. */
int tval_os_ioctl(tval_t *ioc, uint32_t code, void *buf, uint32_t inlen, uint32_t outlen,
                  uint32_t size);
int tval_os_fc_ioctl(tval_t *ioc, uint32_t code, void *buf, uint32_t inlen, uint32_t outlen,
                     uint32_t size);
int tval_os_eth_ioctl(tval_t *ioc, uint32_t code, void *buf, uint32_t inlen, uint32_t outlen,
                      uint32_t size);

/* Copies len bytes of buf into a request buffer, sends with size = len and
 * copies the buffer back (only when the transport worked). len must not
 * exceed TVA_IOCTL_BUF_SIZE (else TVA_STATUS_EINVAL). */
int tval_ioctl_nomask(tval_t *ioc, uint32_t code, void *buf, uint32_t len);

/* ioctl on the record's /dev/tvaipfc descriptor with the code unchanged. */
int tval_ioctl_ipfc(tval_t *ioc, uint32_t code, void *payload);

/* The one send path of the library's requests. The payload type must be the
 * one the request list gives the code (checked at compile time).
 * tval_send_raw puts the function's driver instance into tvad_num, sends the
 * payload and the extra bytes that follow it in the same allocation, and
 * returns the transport's status only (the payload's is left to the caller).
 * tval_send returns the transport status when it is not 0, else the status
 * the driver wrote into the payload, after the answer's checks (below). A
 * null record or payload is TVA_STATUS_EINVAL. Callers copy answers out
 * only when the result is 0. */
template <uint32_t Code, class P>
inline int tval_send_raw(tval_t *ioc, P *payload, uint32_t extra = 0)
{
    static_assert(std::is_same_v<P, tva_payload_t<Code>>, "this payload does not belong to this request code");
    if (!ioc || !payload)
        return TVA_STATUS_EINVAL;
    payload->tvad_num = static_cast<uint16_t>(ioc->instance);
    return tval_ioctl(ioc, Code, payload, 0, 0, static_cast<uint32_t>(sizeof(P)) + extra);
}

/* ---- what the driver answers is checked before anyone uses it ------------
 * tval_reply_problem looks at the fields of an answer that the library uses
 * as an enum, count, length or index; it returns 1 and says which field and
 * value in why when one is out of range. A payload without an overload of its
 * own has nothing to check. */
inline int tval_reply_problem(const void *, char *, size_t)
{
    return 0;
}
int tval_reply_problem(const tva_ioctl_ioc_info_t *p, char *why, size_t size);
int tval_reply_problem(const tva_ioctl_ioc_attr_t *p, char *why, size_t size);
int tval_reply_problem(const tva_ioctl_flash_attr_t *p, char *why, size_t size);
int tval_reply_problem(const tva_ioctl_fruvpd_max_size_t *p, char *why, size_t size);

/* Notes an answer that failed its check (the last error is
 * TVA_STATUS_FAILED, its text names the request and the field) and returns
 * TVA_STATUS_FAILED. */
int tval_reply_invalid(uint32_t code, const char *why);

/* The status of an answer the transport delivered: the payload's status,
 * unless that is no status at all, or the answer is a success whose fields
 * fail their check. */
template <class P>
inline int tval_reply_status(uint32_t code, const P *payload)
{
    char why[96];
    if (payload->status >= TVA_STATUS_COUNT) {
        snprintf(why, sizeof(why), "status %u", static_cast<unsigned>(payload->status));
        return tval_reply_invalid(code, why);
    }
    if (payload->status == TVA_STATUS_OK && tval_reply_problem(payload, why, sizeof(why)))
        return tval_reply_invalid(code, why);
    return static_cast<int>(payload->status);
}

template <uint32_t Code, class P>
inline int tval_send(tval_t *ioc, P *payload, uint32_t extra = 0)
{
    int rc = tval_send_raw<Code>(ioc, payload, extra);
    return rc != TVA_STATUS_OK ? rc : tval_reply_status(Code, payload);
}

/* The plain getter: a zeroed payload, and the answer's member field copied
 * to *out when the status is 0, as in
 *     return tval_get<TVA_IOCTL_PORT_GET_ATTR>(ioc, attr, &tva_ioctl_port_attr_t::attr); */
template <uint32_t Code, class T, class Init>
inline int tval_get(tval_t *ioc, Init init, T *out, T tva_payload_t<Code>::*field)
{
    if (!out)
        return TVA_STATUS_EINVAL;
    tva_payload_t<Code> p = {};
    init(p);
    int rc = tval_send<Code>(ioc, &p);
    if (rc == TVA_STATUS_OK)
        *out = p.*field;
    return rc;
}

/* The same for a request with no fields of its own to fill. */
template <uint32_t Code, class T>
inline int tval_get(tval_t *ioc, T *out, T tva_payload_t<Code>::*field)
{
    return tval_get<Code>(ioc, [](tva_payload_t<Code> &) {}, out, field);
}

/* A request whose payload is the header alone (tva_ioctl_gen_t). */
template <uint32_t Code> inline int tval_send_gen(tval_t *ioc)
{
    tva_ioctl_gen_t p = {};
    return tval_send<Code>(ioc, &p);
}

/* A statistics record answered inside the payload: init(payload) fills the
 * request's address fields; only on status 0 is the member copied to *out
 * and the table that describes it to *desc. */
template <uint32_t Code, class T, class Init>
inline int tval_get_stats(tval_t *ioc, Init init, const tval_stats_t **desc, T *out, T tva_payload_t<Code>::*member,
                          const tval_stats_t *table)
{
    if (!desc)
        return TVA_STATUS_EINVAL;
    int rc = tval_get<Code>(ioc, init, out, member);
    if (rc == TVA_STATUS_OK)
        *desc = table;
    return rc;
}

/* The same for a request with no fields of its own to fill. */
template <uint32_t Code, class T>
inline int tval_get_stats(tval_t *ioc, const tval_stats_t **desc, T *out, T tva_payload_t<Code>::*member,
                          const tval_stats_t *table)
{
    return tval_get_stats<Code>(ioc, [](tva_payload_t<Code> &) {}, desc, out, member, table);
}

/* Statistics read into the data area that follows a 24-byte header in the
 * same buffer. Req is {hdr; stats;}: buf_size announces the record, buf_ptr
 * points at it. Only on status 0 is the record copied to *out and its
 * descriptor table to *desc. */
template <uint32_t Code, class Req>
inline int tval_get_trailing_stats(tval_t *ioc, const tval_stats_t **desc, decltype(Req::stats) *out,
                                   const tval_stats_t *table)
{
    if (!desc || !out)
        return TVA_STATUS_EINVAL;
    Req r = {};
    r.hdr.buf_size = static_cast<uint32_t>(sizeof(r.stats));
    r.hdr.buf_ptr = reinterpret_cast<uintptr_t>(&r.stats);
    int rc = tval_send<Code>(ioc, &r.hdr, static_cast<uint32_t>(sizeof(r.stats)));
    if (rc == TVA_STATUS_OK) {
        *out = r.stats;
        *desc = table;
    }
    return rc;
}

/* A list read in one request: room entries of type Entry follow the
 * payload in the same allocation (TVA_STATUS_ENOMEM when it cannot be had),
 * the payload's ptr member points at them and its num member carries the
 * room out and the driver's count back. init(payload) fills the request's
 * own fields. On status 0 take(entries, n) sees at most room entries,
 * whatever count the driver claims, and *count becomes n. On entry *count
 * is the room. */
template <uint32_t Code, class Entry, class Init, class Take>
inline int tval_get_list(tval_t *ioc, int *count, uint64_t tva_payload_t<Code>::*ptr,
                         uint32_t tva_payload_t<Code>::*num, Init init, Take take)
{
    using P = tva_payload_t<Code>;
    if (!count || *count < 0)
        return TVA_STATUS_EINVAL;
    const size_t room = static_cast<size_t>(*count);
    if (room > (UINT32_MAX - sizeof(P)) / sizeof(Entry))
        return TVA_STATUS_EINVAL;
    const size_t len = room * sizeof(Entry);
    void *mem = calloc(1, sizeof(P) + len);
    if (!mem)
        return TVA_STATUS_ENOMEM;
    P *p = static_cast<P *>(mem);
    Entry *list = reinterpret_cast<Entry *>(p + 1);
    init(*p);
    p->*num = static_cast<uint32_t>(room);
    p->*ptr = reinterpret_cast<uintptr_t>(list);
    int rc = tval_send<Code>(ioc, p, static_cast<uint32_t>(len));
    if (rc == TVA_STATUS_OK) {
        const size_t n = p->*num < room ? p->*num : room;
        take(static_cast<const Entry *>(list), n);
        *count = static_cast<int>(n);
    }
    free(mem);
    return rc;
}

/* System error number -> library status. */
int tval_get_status(int err);

/* ---- pass-through ---------------------------------------------------------- */

/* One SCSI command to a remote LUN through its SCSI generic node. lun is the
 * 8-byte LUN in wire order. write non-zero sends data to the device. On
 * return *scsi_status holds the SCSI status and *sns_len the sense bytes
 * room. A REPORT LUNS answer is filtered by the function's LUN mask. */
int tval_scsi_cmnd(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                   const uint8_t cdb[16], int write, void *buf, uint32_t bufsz,
                   uint8_t *scsi_status, void *sns_buf, uint32_t *sns_len);

/* One FC ELS or common-transport exchange. fchs is the 24-byte frame header
 * (its byte 8, the FC-4 type, must be 0x01 or 0x20). On entry *rsp_len is the
 * room at rsp_buf, on return the bytes received. */
int tval_fcpt(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, uint32_t tsecs, uint32_t cts,
              uint32_t cos, const uint8_t fchs[24], void *req_buf, uint32_t req_len,
              void *rsp_buf, uint32_t *rsp_len);

#include "tval_fcpim.h"
#include "tval_itnim.h"
#include "tval_osname.h"
#include "tval_rport.h"

#endif
