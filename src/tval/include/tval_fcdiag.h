/*
 * Fibre Channel diagnostics through the fabric: ELS ECHO to a remote port,
 * the fabric configuration server's ping and trace route, the switch's link
 * beacon; the frame builders of the FC pass-through and the texts of the
 * rejects.
 */
#ifndef TVAL_FCDIAG_H
#define TVAL_FCDIAG_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* Well-known FC addresses. */
#define TVAL_FC_MGMT_SERVER 0xfffffau
#define TVAL_FC_DIRECTORY 0xfffffcu
#define TVAL_FC_FABRIC_CTLR 0xfffffdu

/* The first argument after the WWNs of tval_fcpt: the request class. */
#define TVAL_FCPT_CLASS_CT 20
#define TVAL_FCPT_CLASS_ELS 21
/* ... and the two after it. */
#define TVAL_FCPT_CTS 0
#define TVAL_FCPT_COS 8

/* FC frame headers: a common-transport request (R_CTL 0x02, TYPE 0x20) and
 * an extended link service request (R_CTL 0x22, TYPE 0x01) from FC address
 * s_id to d_id; F_CTL 29 00 00, RX_ID FF FF, the rest 0. */
void tval_gs_req_fchdr_build(uint8_t fchs[TVA_FCHS_SIZE], uint32_t d_id, uint32_t s_id);
void tval_els_req_fchdr_build(uint8_t fchs[TVA_FCHS_SIZE], uint32_t d_id, uint32_t s_id);
/* The 16-byte common-transport header: revision 1, the GS type and
 * subtype, the command code. */
#define TVAL_CT_HDR_LEN 16
void tval_gs_req_cthdr_build(uint8_t cthdr[TVAL_CT_HDR_LEN], uint8_t gs_type, uint8_t gs_subtype, uint16_t cmd);

/* Common-transport answers. */
#define TVAL_CT_RSP_ACCEPT 0x8002
#define TVAL_CT_RSP_REJECT 0x8001
/* ELS answers (byte 0). */
#define TVAL_ELS_LS_RJT 0x01
#define TVAL_ELS_LS_ACC 0x02

/* Response rooms of the exchanges. */
#define TVAL_FCPING_RSP_LEN 256
#define TVAL_FCTRACE_RSP_LEN 1024
#define TVAL_FCECHO_LEN 128
#define TVAL_BEACON_RSP_LEN 256

/* FC ping of remote port rpwwn by the fabric configuration server, sent
 * from local port lpwwn (0: the base port). On entry *rsp_len is the room at
 * rsp, on return the bytes answered. TVA_STATUS_FABRIC_RJT when the server
 * did not accept, TVA_STATUS_EPROTOCOL when the answer does not carry the
 * request's token. */
int tval_fcdiag_fcping(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, uint8_t *rsp, uint32_t *rsp_len);
/* FC trace route from lpwwn to rpwwn; the same answers as the ping. The
 * path is read from the answer with tval_fcdiag_fctrace_path. */
int tval_fcdiag_fctraceroute(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, uint8_t *rsp,
                             uint32_t *rsp_len);
/* ELS ECHO of *len bytes (4..128) from lpwwn to rpwwn; the answer in rsp
 * (room *len), *len the bytes answered. TVA_STATUS_FCPT_LS_RJT for a
 * reject (its reason in bytes 5 and 6). */
int tval_fcdiag_fcecho(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, uint8_t *rsp, uint32_t *len);
/* The switch's link beacon on the port (the ELS to the fabric controller);
 * once the switch accepted, the port's own link beacon follows for value
 * seconds (0: until turned off). rsp needs room for at least 12 bytes. */
int tval_fcdiag_beacon_swport(tval_t *ioc, int on, uint32_t value, uint8_t *rsp, uint32_t *rsp_len);

/* A trace route answer's path. */
typedef struct tval_fctrace_hop_s {
    wwn_t sw_wwn;
    uint32_t domain;
    uint32_t in_port;
    uint32_t out_port;
} tval_fctrace_hop_t;
#define TVAL_FCTRACE_HDR_LEN 48
#define TVAL_FCTRACE_HOP_LEN 36
#define TVAL_FCTRACE_MAX_HOPS ((TVAL_FCTRACE_RSP_LEN - TVAL_FCTRACE_HDR_LEN) / TVAL_FCTRACE_HOP_LEN)
/* The reason and the path entries of an answer of len bytes. On entry
 * *count is the room at hops; on return the entries read: never more than
 * the answer carries, whatever number it claims. TVA_STATUS_EPROTOCOL for
 * an answer too short to hold the reason and the count. */
int tval_fcdiag_fctrace_path(const uint8_t *rsp, uint32_t len, uint32_t *reason, tval_fctrace_hop_t *hops,
                             uint32_t *count);

/* Texts of reject codes, at most TVAL_RJT_TEXT_LEN - 1 characters: ELS
 * (LS_RJT) reason and explanation, common-transport reject reason and
 * explanation, trace route reason. */
#define TVAL_RJT_TEXT_LEN 64
int tval_ls_rjt_reason(uint32_t code, char text[TVAL_RJT_TEXT_LEN]);
int tval_ls_rjt_reason_expl(uint32_t code, char text[TVAL_RJT_TEXT_LEN]);
int tval_fcct_rjt_reason(uint32_t code, char text[TVAL_RJT_TEXT_LEN]);
int tval_fcct_rjt_reason_expl(uint32_t code, char text[TVAL_RJT_TEXT_LEN]);
int tval_ftrc_strc_rjt_reason_expl(uint32_t code, char text[TVAL_RJT_TEXT_LEN]);

#endif
