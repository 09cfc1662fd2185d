/* Fibre Channel diagnostics through the fabric. */
#include <cstdio>
#include <cstring>

#include "tval_be.h"
#include "tval_diag.h"
#include "tval_fcdiag.h"
#include "tval_lport.h"
#include "tval_port.h"
#include "tval_transport.h"

/* ---- frames ------------------------------------------------------------------ */


namespace {

// Routing control and type codes used by the header builders below; the ct_cmd_* and els_* values
// are the command codes each request carries.
const uint8_t rctl_ct_request = 0x02;
const uint8_t rctl_els_request = 0x22;
const uint8_t gs_type_mgmt = 0xfa;
const uint8_t gs_subtype_config = 0x01;
const uint16_t ct_cmd_traceroute = 0x0400;
const uint16_t ct_cmd_ping = 0x0401;
const uint8_t els_echo = 0x10;
const uint8_t els_link_beacon = 0x81;
// Four bytes placed in each ping and trace route payload; config_server accepts an answer only
// when the same bytes come back at the expected offset.
const char token[4] = {'D', 'C', 'R', 'B'};
/* The class argument of the pass-through is followed by these two. */
const uint32_t fcpt_cts = TVAL_FCPT_CTS;
const uint32_t fcpt_cos = TVAL_FCPT_COS;

// Fills a request frame header: byte 0 routing control, bytes 1-3 destination and 5-7 source as
// big-endian 24-bit addresses, byte 8 type, and every other byte zero except F_CTL and RX_ID.
void fchdr_build(uint8_t fchs[TVA_FCHS_SIZE], uint8_t rctl, uint8_t type, uint32_t d_id, uint32_t s_id)
{
    std::memset(fchs, 0, TVA_FCHS_SIZE);
    fchs[0] = rctl;
    tval_put_be24(&fchs[1], d_id);
    tval_put_be24(&fchs[5], s_id);
    fchs[8] = type;
    fchs[9] = 0x29; /* F_CTL: first sequence, end of sequence, sequence initiative */
    fchs[18] = 0xff; /* RX_ID unassigned */
    fchs[19] = 0xff;
}

} // namespace

// config_server passes the management server address as d_id and the local port's fabric address
// as s_id.
void tval_gs_req_fchdr_build(uint8_t fchs[TVA_FCHS_SIZE], uint32_t d_id, uint32_t s_id)
{
    fchdr_build(fchs, rctl_ct_request, TVA_FC_TYPE_CT, d_id, s_id);
}

void tval_els_req_fchdr_build(uint8_t fchs[TVA_FCHS_SIZE], uint32_t d_id, uint32_t s_id)
{
    fchdr_build(fchs, rctl_els_request, TVA_FC_TYPE_ELS, d_id, s_id);
}

// Builds the fixed CT header: revision 1 at byte 0, server type and subtype at bytes 4 and 5, the
// command code big-endian at bytes 8-9, and every other byte zero.
void tval_gs_req_cthdr_build(uint8_t cthdr[TVAL_CT_HDR_LEN], uint8_t gs_type, uint8_t gs_subtype, uint16_t cmd)
{
    std::memset(cthdr, 0, TVAL_CT_HDR_LEN);
    cthdr[0] = 1; /* revision */
    cthdr[4] = gs_type;
    cthdr[5] = gs_subtype;
    tval_put_be16(&cthdr[8], cmd);
}

/* ---- configuration server: ping and trace route ------------------------------ */

namespace {

/* The payload's "port name" entries: type 00 02, length 00 08, the WWN. */
size_t put_port_name(uint8_t *p, wwn_t wwn)
{
    // Writes 12 bytes and returns that count so callers can advance their offset: a 4-byte
    // type/length word, then the 8-byte WWN as held in memory.
    tval_put_be32(p, 0x00020008);
    std::memcpy(p + 4, &wwn, sizeof(wwn));
    return 12;
}

/* Sends a configuration-server request from local port lpwwn and checks
 * the answer: accepted, carrying the token at token_off. */
int config_server(tval_t *ioc, uint16_t vf, wwn_t lpwwn, uint16_t cmd, const uint8_t *payload, size_t plen,
                  size_t token_off, uint8_t *rsp, uint32_t *rsp_len)
{
    // *rsp_len comes in as the room in rsp and goes out as the bytes received; it is zeroed before
    // the first failure point, so an error never leaves a stale length.
    if (!rsp || !rsp_len)
        return TVA_STATUS_EINVAL;
    const uint32_t room = *rsp_len;
    *rsp_len = 0;
    tva_lport_attr_t lport;
    int rc = tval_lport_get_attr(ioc, vf, lpwwn, &lport);
    if (rc != TVA_STATUS_OK)
        return rc;
    // A pid of zero means the local port has no fabric address yet, so no frame can be sourced
    // from it.
    if (lport.pid == 0)
        return TVA_STATUS_PORT_OFFLINE;
    uint8_t fchs[TVA_FCHS_SIZE];
    tval_gs_req_fchdr_build(fchs, TVAL_FC_MGMT_SERVER, tval_pid_to_fcaddr(lport.pid));
    // The request holds the CT header plus at most 64 payload bytes, and a longer payload is
    // rejected before anything is written; ping sends 20 bytes and trace route sends 52.
    uint8_t req[TVAL_CT_HDR_LEN + 64];
    if (plen > sizeof(req) - TVAL_CT_HDR_LEN)
        return TVA_STATUS_EINVAL;
    tval_gs_req_cthdr_build(req, gs_type_mgmt, gs_subtype_config, cmd);
    std::memcpy(req + TVAL_CT_HDR_LEN, payload, plen);
    /* a short answer reads as zeros, never as what a buffer held before */
    std::memset(rsp, 0, room);
    uint32_t n = room;
    // The remote WWN argument is 0 because the frame goes to the management server, not to a
    // remote port.
    rc = tval_fcpt(ioc, vf, lpwwn, 0, TVAL_FCPT_CLASS_CT, fcpt_cts, fcpt_cos, fchs, req,
                   static_cast<uint32_t>(TVAL_CT_HDR_LEN + plen), rsp, &n);
    *rsp_len = n;
    if (rc != TVA_STATUS_OK)
        return rc;
    if (n == 0)
        return TVA_STATUS_FAILED;
    // The CT response code sits at bytes 8-9 of the answer; an answer under 10 bytes has no code
    // to read and counts as a reject.
    if (n < 10 || tval_get_be16(&rsp[8]) != TVAL_CT_RSP_ACCEPT)
        return TVA_STATUS_FABRIC_RJT;
    // An accepted answer that lacks the token, or is too short to hold it, is a protocol error;
    // for example, with token_off 20 the answer needs at least 24 bytes.
    if (n < token_off + sizeof(token) || std::memcmp(&rsp[token_off], token, sizeof(token)) != 0)
        return TVA_STATUS_EPROTOCOL;
    return TVA_STATUS_OK;
}

} // namespace

// The payload is 20 bytes: an entry count of 1 (4 bytes), the remote port name entry (12), then
// the token (4). The answer is checked for the token right after its CT header.
int tval_fcdiag_fcping(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, uint8_t *rsp, uint32_t *rsp_len)
{
    uint8_t pl[20];
    size_t n = 0;
    tval_put_be32(&pl[n], 1); /* one entry */
    n += 4;
    n += put_port_name(&pl[n], rpwwn);
    std::memcpy(&pl[n], token, sizeof(token));
    n += sizeof(token);
    return config_server(ioc, vf, lpwwn, ct_cmd_ping, pl, n, TVAL_CT_HDR_LEN, rsp, rsp_len);
}

// The payload fills all 52 bytes of the zeroed buffer: count 1 at 0, local port name at 4, remote
// port name at 16, token at 28, zeros from 32 to 47, and the fixed word at 48. The answer is
// checked for the token at offset 20.
int tval_fcdiag_fctraceroute(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, uint8_t *rsp,
                             uint32_t *rsp_len)
{
    uint8_t pl[52] = {};
    size_t n = 0;
    tval_put_be32(&pl[n], 1);
    n += 4;
    n += put_port_name(&pl[n], lpwwn);
    n += put_port_name(&pl[n], rpwwn);
    std::memcpy(&pl[n], token, sizeof(token));
    n += sizeof(token) + 16;
    /* the switch's own word, sent as is */
    tval_put_be32(&pl[n], 0x14);
    n += 4;
    return config_server(ioc, vf, lpwwn, ct_cmd_traceroute, pl, n, 20, rsp, rsp_len);
}

// Reads the reason word at byte 40 and the hop count at byte 44, then fixed-size hop records. The
// count is clamped to the records the length really carries and to the caller's *count; for
// example, a header plus 2.5 records claiming 5 hops, with room for 4, yields 2.
int tval_fcdiag_fctrace_path(const uint8_t *rsp, uint32_t len, uint32_t *reason, tval_fctrace_hop_t *hops,
                             uint32_t *count)
{
    // *count is the capacity on entry and the number of hops written on return; hops may be null
    // only when the capacity is zero.
    if (!rsp || !reason || !count || (*count && !hops))
        return TVA_STATUS_EINVAL;
    // When the answer is too short for the header, nothing is parsed and *reason is left
    // untouched.
    if (len < TVAL_FCTRACE_HDR_LEN) {
        *count = 0;
        return TVA_STATUS_EPROTOCOL;
    }
    *reason = tval_get_be32(&rsp[40]);
    uint32_t n = tval_get_be32(&rsp[44]);
    const uint32_t carried = (len - TVAL_FCTRACE_HDR_LEN) / TVAL_FCTRACE_HOP_LEN;
    if (n > carried)
        n = carried;
    if (n > *count)
        n = *count;
    for (uint32_t i = 0; i < n; i++) {
        // size_t keeps the offset product out of 32-bit arithmetic. Within a record the switch WWN
        // is copied raw from 0, then come the big-endian domain at 8, input port at 20 and output
        // port at 32.
        const uint8_t *e = rsp + TVAL_FCTRACE_HDR_LEN + size_t(i) * TVAL_FCTRACE_HOP_LEN;
        std::memcpy(&hops[i].sw_wwn, e, sizeof(wwn_t));
        hops[i].domain = tval_get_be32(e + 8);
        hops[i].in_port = tval_get_be32(e + 20);
        hops[i].out_port = tval_get_be32(e + 32);
    }
    *count = n;
    return TVA_STATUS_OK;
}

/* ---- extended link services: ECHO and link beacon ------------------------------ */

int tval_fcdiag_fcecho(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, uint8_t *rsp, uint32_t *len)
{
    // *len is both the echo size to send and the room in rsp, so it must lie between 4 (the ELS
    // command word) and TVAL_FCECHO_LEN, the size of the local request buffer.
    if (!rsp || !len || *len < 4 || *len > TVAL_FCECHO_LEN)
        return TVA_STATUS_EINVAL;
    const uint32_t size = *len;
    *len = 0;
    // Both port attributes are fetched before any offline check, so a lookup error takes
    // precedence over an offline status.
    tva_lport_attr_t lport;
    int rc = tval_lport_get_attr(ioc, vf, lpwwn, &lport);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_rport_attr_t rport;
    rc = tval_rport_get_attr(ioc, vf, lpwwn, rpwwn, &rport);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (lport.pid == 0)
        return TVA_STATUS_PORT_OFFLINE;
    if (rport.pid == 0)
        return TVA_STATUS_RPORT_OFFLINE;
    uint8_t fchs[TVA_FCHS_SIZE];
    tval_els_req_fchdr_build(fchs, tval_pid_to_fcaddr(rport.pid), tval_pid_to_fcaddr(lport.pid));
    uint8_t req[TVAL_FCECHO_LEN];
    // The request is the 0xa5 fill pattern after a 4-byte command word that is zero apart from the
    // ECHO code in byte 0.
    std::memset(req, 0xa5, size);
    std::memset(req, 0, 4);
    req[0] = els_echo;
    std::memset(rsp, 0, size);
    uint32_t n = size;
    rc = tval_fcpt(ioc, vf, lpwwn, rpwwn, TVAL_FCPT_CLASS_ELS, fcpt_cts, fcpt_cos, fchs, req, size, rsp, &n);
    *len = n;
    if (rc != TVA_STATUS_OK)
        return rc;
    if (n == 0)
        return TVA_STATUS_FAILED;
    // Only the first byte of the answer is judged: a reject code maps to its own status, and any
    // other byte counts as success.
    return rsp[0] == TVAL_ELS_LS_RJT ? TVA_STATUS_FCPT_LS_RJT : TVA_STATUS_OK;
}

int tval_fcdiag_beacon_swport(tval_t *ioc, int on, uint32_t value, uint8_t *rsp, uint32_t *rsp_len)
{
    // At least 12 bytes of room are required, enough to read the reject reason and explanation at
    // bytes 5 and 6.
    if (!rsp || !rsp_len || *rsp_len < 12)
        return TVA_STATUS_EINVAL;
    const uint32_t room = *rsp_len;
    *rsp_len = 0;
    tva_port_attr_t port;
    int rc = tval_port_get_attr(ioc, &port);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (port.pid == 0)
        return TVA_STATUS_PORT_OFFLINE;
    // Switching on is refused while either beacon is already on; switching off is refused only
    // when the link beacon is already off, whatever the state of the port beacon.
    if (on && port.link_e2e_beacon)
        return TVA_STATUS_LBEACON_ON;
    if (on && port.beacon)
        return TVA_STATUS_BEACON_ON;
    if (!on && !port.link_e2e_beacon)
        return TVA_STATUS_LBEACON_OFF;
    uint8_t fchs[TVA_FCHS_SIZE];
    // The request is sent on virtual fabric 0, from the physical port's WWN, to the fabric
    // controller.
    tval_els_req_fchdr_build(fchs, TVAL_FC_FABRIC_CTLR, tval_pid_to_fcaddr(port.pid));
    uint8_t req[12] = {els_link_beacon};
    // The word at byte 4 is 1 to switch on and 2 to switch off; the word at 8 is filled only when
    // switching on and otherwise stays zero.
    tval_put_be32(&req[4], on ? 1 : 2);
    if (on)
        tval_put_be32(&req[8], 0x02030000); /* the switch's own word, sent as is */
    std::memset(rsp, 0, room);
    uint32_t n = room;
    rc = tval_fcpt(ioc, 0, port.pwwn, 0, TVAL_FCPT_CLASS_ELS, fcpt_cts, fcpt_cos, fchs, req, sizeof(req), rsp, &n);
    *rsp_len = n;
    if (rc != TVA_STATUS_OK)
        return rc;
    if (n == 0)
        return TVA_STATUS_FAILED;
    // The local diagnostic beacon call runs only after the switch accepts, so a rejected request
    // leaves the adapter's beacon as it was.
    if (rsp[0] == TVAL_ELS_LS_ACC)
        return tval_diag_beacon_swport(ioc, on, value);
    if (rsp[0] != TVAL_ELS_LS_RJT)
        return TVA_STATUS_EPROTOCOL;
    const uint8_t reason = rsp[5], expl = rsp[6];
    if (reason == 0x09 && expl == 0x19)
        return TVA_STATUS_SINGLE_BEACON_ALLOWED;
    // Here either the reason alone or the explanation alone is enough, unlike the paired test
    // above.
    if (reason == 0x0b || expl == 0x2c)
        return TVA_STATUS_BEACON_NOT_SUPP_BY_SWITCH;
    return TVA_STATUS_FCPT_LS_RJT;
}

/* ---- reject texts ---------------------------------------------------------------- */

namespace {

struct code_text {
    uint32_t code;
    const char *text;
};

/* The table's text for code into text; false when the table has none. */
template <size_t N> bool rjt_text(const code_text (&table)[N], uint32_t code, char *text)
{
    for (const code_text &e : table) {
        if (e.code == code) {
            std::snprintf(text, TVAL_RJT_TEXT_LEN, "%s", e.text);
            return true;
        }
    }
    return false;
}

const code_text ls_rjt_reasons[] = {
    {0x01, "Invalid ELS command code"},
    {0x03, "Logical error"},
    {0x05, "Logical busy"},
    {0x07, "Protocol error"},
    {0x09, "Unable to perform command request"},
    {0x0b, "Command not supported"},
};

const code_text ls_rjt_expls[] = {
    {0, "No additional Info"},
    {1, "sparams err options"},
    {3, "sparams err initiator ctl"},
    {5, "sparams err recvr ctl"},
    {7, "sparams err rx_sz"},
    {9, "sparams err concurrent seq"},
    {11, "sparams err credit"},
    {13, "Invalid port name"},
    {14, "Invalid node fabric name"},
    {15, "Invalid common srvc params"},
    {17, "Invalid associator header"},
    {19, "Associator header requrired"},
    {21, "Invalid originator S_ID"},
    {23, "Invalid OXID/RXID combination"},
    {25, "Command already in progress"},
    {30, "Login required"},
    {31, "Invalid N_Port ID"},
    {41, "Insufficient resources"},
    {44, "Command not supported"},
    {45, "Invalid payload length"},
};

const code_text ct_rjt_reasons[] = {
    {1, "Invalid command code"},
    {2, "Invalid version level"},
    {3, "Logical error"},
    {4, "Invalid CT_IU Size"},
    {5, "Logical busy"},
    {7, "Protocol error"},
    {9, "Unable to perform command request"},
    {11, "Command not supported"},
    {13, "Server Not Available"},
    {14, "Session Could not be Established"},
    {255, "Vendor Specific"},
};

const code_text ct_rjt_expls[] = {
    {0, "No additional explanation"},
    {1, "Port Identifier not registered"},
    {2, "Port Name not registered"},
    {3, "Node Name not registered"},
    {4, "Class of Service not registered"},
    {5, "IP Address (Node) not registered"},
    {6, "Initial Process Associator not registered"},
    {7, "FC-4 TYPEs not registered"},
    {8, "Symbolic Port Name not registered"},
    {9, "Symbolic Node Name not registered"},
    {10, "Port Type not registered"},
    {11, "IP Address (Port) not registered"},
    {12, "Fabric Port Name not registered"},
    {13, "Hard Address not registered"},
    {14, "Obsolete"},
    {15, "FC-4 Features not registered"},
    {16, "Access denied"},
    {17, "Unacceptable Port Identifier"},
    {18, "Data base empty"},
    {19, "No object registered in the specified scope"},
    {20, "Domain ID not present"},
    {21, "Port number not present"},
    {22, "No device attached"},
};

const code_text ftrace_str_errlist[] = {
    {0, "Command Completed Successfully"},
    {1, "Command not supported in the next Switch"},
    {2, "No response from the next Switch"},
    {3, "Maximum hop count reached"},
    {4, "Source Port not in Fabric"},
    {5, "Destination Port not in Fabric"},
    {6, "Devices not in Common Zone"},
    {7, "No Route between Designated ports"},
    {8, "No Additional Explanation"},
    {9, "Fabric Busy"},
    {10, "Fabric Build in progress"},
};

} // namespace

// Every code yields text and TVA_STATUS_OK; an unknown code is shown with its decimal value, so 2
// gives "Unknown reason code (2)".
int tval_ls_rjt_reason(uint32_t code, char text[TVAL_RJT_TEXT_LEN])
{
    if (!text)
        return TVA_STATUS_EINVAL;
    if (!rjt_text(ls_rjt_reasons, code, text))
        std::snprintf(text, TVAL_RJT_TEXT_LEN, "Unknown reason code (%u)", code);
    return TVA_STATUS_OK;
}

int tval_ls_rjt_reason_expl(uint32_t code, char text[TVAL_RJT_TEXT_LEN])
{
    if (!text)
        return TVA_STATUS_EINVAL;
    if (!rjt_text(ls_rjt_expls, code, text))
        std::snprintf(text, TVAL_RJT_TEXT_LEN, "Unknown reason expl (%u)", code);
    return TVA_STATUS_OK;
}

int tval_fcct_rjt_reason(uint32_t code, char text[TVAL_RJT_TEXT_LEN])
{
    if (!text)
        return TVA_STATUS_EINVAL;
    // Unlike the LS_RJT lookups, an unknown CT code gives text without the number.
    if (!rjt_text(ct_rjt_reasons, code, text))
        std::snprintf(text, TVAL_RJT_TEXT_LEN, "Unknown Reason Code");
    return TVA_STATUS_OK;
}

int tval_fcct_rjt_reason_expl(uint32_t code, char text[TVAL_RJT_TEXT_LEN])
{
    if (!text)
        return TVA_STATUS_EINVAL;
    if (!rjt_text(ct_rjt_expls, code, text))
        std::snprintf(text, TVAL_RJT_TEXT_LEN, "Unknown Explanation");
    return TVA_STATUS_OK;
}

int tval_ftrc_strc_rjt_reason_expl(uint32_t code, char text[TVAL_RJT_TEXT_LEN])
{
    if (!text)
        return TVA_STATUS_EINVAL;
    if (rjt_text(ftrace_str_errlist, code, text))
        return TVA_STATUS_OK;
    // Codes missing from the table split at 240: 0xf1 gives "Vendor Specific Error : 0xf1", while
    // 0x20 gives "Unknown Reason Code : 0x20".
    if (code >= 240)
        std::snprintf(text, TVAL_RJT_TEXT_LEN, "Vendor Specific Error : 0x%x", code);
    else
        std::snprintf(text, TVAL_RJT_TEXT_LEN, "Unknown Reason Code : 0x%x", code);
    return TVA_STATUS_OK;
}
