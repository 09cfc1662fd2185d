/* What the request list (tva_requests.def) gives every side: the size checks,
 * the request buffer, the payload type of each code for typed senders and
 * handlers, and a run-time table for lookups by code and by name. Included
 * at the end of tva_ioctl.h, after every payload layout. */
#ifndef TVA_REQUEST_TABLE_H
#define TVA_REQUEST_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

/* What serves a request. For a storage function: the bsg node of its SCSI
 * host (vendor requests), the debug file system, sysfs (virtual ports), the
 * SCSI generic node of a LUN, the bsg node of the host or remote port (FC
 * pass-through) or /dev/tvaipfc. For an Ethernet function: the /dev/tvn
 * control node (group byte 0x44), the debug file system or ethtool. */
enum tva_node : uint8_t {
    TVA_NODE_NONE = 0, /* never sent to this kind of function */
    TVA_NODE_BSG,
    TVA_NODE_ETH,
    TVA_NODE_DEBUGFS,
    TVA_NODE_SYSFS,
    TVA_NODE_SG,
    TVA_NODE_FCPT,
    TVA_NODE_IPFC,
    TVA_NODE_ETHTOOL,
};

/* The Ethernet control node takes the same code with group byte 0x44. */
constexpr uint32_t tva_ioc_code_to_eth(uint32_t code)
{
    return (code & 0xffff00ffu) | (uint32_t(TVA_IOC_GRP_ETH) << 8);
}

/* The QoS statistics code announces 80 bytes while its record is the
 * 368-byte port statistics union; the sender moves the whole record. */
constexpr bool tva_request_size_exempt(uint32_t code)
{
    return code == 0xc050b605u;
}

/* ---- compile-time: payload type of each code ---------------------------- */

template <uint32_t Code> struct tva_request_payload;
#define TVA_REQ(name, code, payload, storage, eth)                                              \
    template <> struct tva_request_payload<code> {                                             \
        using type = payload;                                                                  \
    };                                                                                         \
    static_assert(TVA_IOC_SIZE(code) == sizeof(payload) || tva_request_size_exempt(code),      \
                  #name ": the code's size field is not the payload's size");                  \
    static_assert(offsetof(payload, status) == 0, #name ": payload must start with the status");
#include "tva_requests.def"

template <uint32_t Code> using tva_payload_t = typename tva_request_payload<Code>::type;

/* ---- the request buffer ----------------------------------------------------
 * Every payload fits; senders build theirs at its start. */
#define TVA_IOCTL_BUF_SIZE 4112
typedef union tval_ioctl_u {
#define TVA_REQ(name, code, payload, storage, eth) payload name;
#include "tva_requests.def"
    uint8_t raw[TVA_IOCTL_BUF_SIZE];
} tval_ioctl_t;
typedef tval_ioctl_t tval_args_t;
TVA_CHECK_SIZE(tval_args_t, TVA_IOCTL_BUF_SIZE);

/* ---- run time: one row per request ------------------------------------------ */

typedef struct tva_request_info_s {
    uint32_t code;
    const char *name;      /* "IOC_GET_ATTR" */
    uint32_t payload_size; /* bytes of the payload record */
    uint16_t tvad_num_off; /* where the driver instance sits in it */
    tva_node storage;      /* node for FC and FCoE functions */
    tva_node eth;          /* node for Ethernet functions */
} tva_request_info_t;

inline constexpr tva_request_info_t tva_requests[] = {
#define TVA_REQ(name, code, payload, storage, eth)                                                        \
    {code, #name, uint32_t(sizeof(payload)), uint16_t(offsetof(payload, tvad_num)), TVA_NODE_##storage, \
     TVA_NODE_##eth},
#include "tva_requests.def"
};
inline constexpr size_t tva_request_count = sizeof(tva_requests) / sizeof(tva_requests[0]);

constexpr const tva_request_info_t *tva_request_find(uint32_t code)
{
    for (const auto &r : tva_requests)
        if (r.code == code)
            return &r;
    return nullptr;
}

/* The row an Ethernet control-node code (group 0x44) stands for. */
constexpr const tva_request_info_t *tva_request_find_eth(uint32_t eth_code)
{
    for (const auto &r : tva_requests)
        if (r.eth == TVA_NODE_ETH && tva_ioc_code_to_eth(r.code) == eth_code)
            return &r;
    return nullptr;
}

inline const tva_request_info_t *tva_request_by_name(const char *name)
{
    for (const auto &r : tva_requests)
        if (std::strcmp(r.name, name) == 0)
            return &r;
    return nullptr;
}

/* "IOC_GET_ATTR", or nullptr for a code outside the list. */
constexpr const char *tva_request_name(uint32_t code)
{
    const tva_request_info_t *r = tva_request_find(code);
    return r ? r->name : nullptr;
}

/* Two requests that reach the Ethernet control node as the same code could
 * not be told apart there; the list must not hold such a pair. */
constexpr bool tva_requests_eth_unambiguous()
{
    for (size_t i = 0; i < tva_request_count; i++)
        for (size_t j = i + 1; j < tva_request_count; j++)
            if (tva_requests[i].eth == TVA_NODE_ETH && tva_requests[j].eth == TVA_NODE_ETH &&
                tva_ioc_code_to_eth(tva_requests[i].code) == tva_ioc_code_to_eth(tva_requests[j].code))
                return false;
    return true;
}

constexpr bool tva_requests_codes_unique()
{
    for (size_t i = 0; i < tva_request_count; i++)
        for (size_t j = i + 1; j < tva_request_count; j++)
            if (tva_requests[i].code == tva_requests[j].code)
                return false;
    return true;
}

static_assert(tva_requests_eth_unambiguous(), "two Ethernet requests arrive as the same code");
static_assert(tva_requests_codes_unique(), "a request code is listed twice");

#endif
