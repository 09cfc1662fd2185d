/* Statistics records the drivers answer: fixed layouts of 16-, 32- and
 * 64-bit counters, nested records and unions, filled in host byte order.
 * Included by tva_ioctl.h; the access library describes each record by a
 * descriptor table of the same name (tval_stats.h). Sizes and the offsets
 * the drivers fix are checked below. */
#ifndef TVA_IOCTL_STATS_H
#define TVA_IOCTL_STATS_H

#include <cstddef>
#include <cstdint>

/* FC port counters. */
typedef struct tva_port_fc_stats_s {
    uint64_t secs_reset;
    uint64_t tx_frames;
    uint64_t tx_words;
    uint64_t tx_lip;
    uint64_t tx_lip_f7f7;
    uint64_t tx_lip_f8f7;
    uint64_t tx_arbf0;
    uint64_t tx_nos;
    uint64_t tx_ols;
    uint64_t tx_lr;
    uint64_t tx_lrr;
    uint64_t rx_frames;
    uint64_t rx_words;
    uint64_t lip_count;
    uint64_t rx_lip_f7f7;
    uint64_t rx_lip_f8f7;
    uint64_t rx_arbf0;
    uint64_t nos_count;
    uint64_t ols_count;
    uint64_t lr_count;
    uint64_t lrr_count;
    uint64_t invalid_crcs;
    uint64_t invalid_crc_gd_eof;
    uint64_t undersized_frm;
    uint64_t oversized_frm;
    uint64_t bad_eof_frm;
    uint64_t error_frames;
    uint64_t dropped_frames;
    uint64_t link_failures;
    uint64_t loss_of_syncs;
    uint64_t loss_of_signals;
    uint64_t primseq_errs;
    uint64_t bad_os_count;
    uint64_t err_enc_out;
    uint64_t err_enc;
    uint64_t bbsc_frames_lost;
    uint64_t bbsc_credits_lost;
    uint64_t bbsc_link_resets;
    uint64_t loop_timeouts;
} tva_port_fc_stats_t;
/* Thirty-nine 8-byte counters give the 312 bytes asserted here. Inserting, removing or reordering
   a field moves every later offset and breaks the layout the drivers fill. */
TVA_CHECK_SIZE(tva_port_fc_stats_t, 312);
/* rx_frames is the twelfth field, so its offset is 11 × 8 = 88. This pins the point where the tx_
   counters end and the receive-side counters begin. */
TVA_CHECK_OFF(tva_port_fc_stats_t, rx_frames, 88);
/* invalid_crcs is at index 21 (21 × 8 = 168). It comes after the ten receive-side counters that
   run from rx_frames to lrr_count. */
TVA_CHECK_OFF(tva_port_fc_stats_t, invalid_crcs, 168);
/* Four frame-error counters lie between invalid_crcs and error_frames, so error_frames is at 168 +
   5 × 8 = 208, that is index 26. */
TVA_CHECK_OFF(tva_port_fc_stats_t, error_frames, 208);
/* loop_timeouts is the last of the 39 fields, at 38 × 8 = 304. It ends exactly at the 312-byte
   size checked above, so no bytes trail it. */
TVA_CHECK_OFF(tva_port_fc_stats_t, loop_timeouts, 304);

/* Ethernet port (MAC) counters. */
typedef struct tva_port_eth_stats_s {
    /* As in the FC record, every member is an unsigned 64-bit counter. The size is therefore the
       field count times eight, with no gaps between fields. */
    uint64_t secs_reset;
    uint64_t frame_64;
    uint64_t frame_65_127;
    uint64_t frame_128_255;
    uint64_t frame_256_511;
    uint64_t frame_512_1023;
    uint64_t frame_1024_1518;
    uint64_t frame_1519_1522;
    uint64_t tx_bytes;
    uint64_t tx_packets;
    uint64_t tx_mcast_packets;
    uint64_t tx_bcast_packets;
    uint64_t tx_control_frames;
    uint64_t tx_drop;
    uint64_t tx_jabber;
    uint64_t tx_fcs_error;
    uint64_t tx_fragments;
    uint64_t rx_bytes;
    uint64_t rx_packets;
    uint64_t rx_mcast_packets;
    uint64_t rx_bcast_packets;
    uint64_t rx_control_frames;
    uint64_t rx_unknown_opcode;
    uint64_t rx_drop;
    uint64_t rx_jabber;
    uint64_t rx_fcs_error;
    uint64_t rx_alignment_error;
    uint64_t rx_frame_length_error;
    uint64_t rx_code_error;
    uint64_t rx_fragments;
    uint64_t rx_pause;
    uint64_t rx_zero_pause;
    uint64_t tx_pause;
    uint64_t tx_zero_pause;
    uint64_t rx_fcoe_pause;
    uint64_t rx_fcoe_zero_pause;
    uint64_t tx_fcoe_pause;
    uint64_t tx_fcoe_zero_pause;
    uint64_t rx_iscsi_pause;
    uint64_t rx_iscsi_zero_pause;
    uint64_t tx_iscsi_pause;
    uint64_t tx_iscsi_zero_pause;
} tva_port_eth_stats_t;
/* Forty-two counters × 8 bytes = 336. That makes this the larger of the two port records, so it
   sets the size of the port union below. */
TVA_CHECK_SIZE(tva_port_eth_stats_t, 336);

/* Port statistics: the FC member for FC functions, the Ethernet member otherwise. */
typedef union tva_port_stats_u {
    /* Both members start at offset 0 and overlay each other. Nothing inside the union records
       which member is filled, so the choice must come from outside it. */
    tva_port_fc_stats_t fc;
    tva_port_eth_stats_t eth;
} tva_port_stats_t;
/* The union takes the size of its larger member, the 336-byte Ethernet record. Read as fc, only
   the first 312 bytes belong to the FC record; the last 24 lie beyond it. */
TVA_CHECK_SIZE(tva_port_stats_t, 336);

/* QoS counters of an FC port. */
typedef struct tva_qos_stats_s {
    uint64_t flogi_sent;
    uint64_t flogi_acc_recvd;
    uint64_t flogi_rjt_recvd;
    uint64_t flogi_retries;
    uint64_t elp_recvd;
    uint64_t elp_accepted;
    uint64_t elp_rejected;
    uint64_t elp_dropped;
    uint64_t qos_rscn_recvd;
} tva_qos_stats_t;
/* Nine counters × 8 = 72 bytes. */
TVA_CHECK_SIZE(tva_qos_stats_t, 72);

/* FCoE function counters. */
typedef struct tva_fcoe_stats_s {
    /* Only 64-bit counters, 45 of them. The txf_ and rxf_ groups at the end reappear, in the same
       order, as the network function's FCoE transmit and receive records. */
    uint64_t secs_reset;
    uint64_t cee_linkups;
    uint64_t cee_linkdns;
    uint64_t fip_linkups;
    uint64_t fip_linkdns;
    uint64_t fip_fails;
    uint64_t mac_invalids;
    uint64_t vlan_req;
    uint64_t vlan_notify;
    uint64_t vlan_err;
    uint64_t vlan_timeouts;
    uint64_t vlan_invalids;
    uint64_t disc_req;
    uint64_t disc_rsp;
    uint64_t disc_err;
    uint64_t disc_unsol;
    uint64_t disc_timeouts;
    uint64_t disc_fcf_unavail;
    uint64_t linksvc_unsupp;
    uint64_t linksvc_err;
    uint64_t logo_req;
    uint64_t clrvlink_req;
    uint64_t op_unsupp;
    uint64_t untagged;
    uint64_t txf_ucast;
    uint64_t txf_ucast_vlan;
    uint64_t txf_ucast_octets;
    uint64_t txf_mcast;
    uint64_t txf_mcast_vlan;
    uint64_t txf_mcast_octets;
    uint64_t txf_bcast;
    uint64_t txf_bcast_vlan;
    uint64_t txf_bcast_octets;
    uint64_t txf_timeout;
    uint64_t txf_parity_errors;
    uint64_t txf_fid_parity_errors;
    uint64_t rxf_ucast_octets;
    uint64_t rxf_ucast;
    uint64_t rxf_ucast_vlan;
    uint64_t rxf_mcast_octets;
    uint64_t rxf_mcast;
    uint64_t rxf_mcast_vlan;
    uint64_t rxf_bcast_octets;
    uint64_t rxf_bcast;
    uint64_t rxf_bcast_vlan;
} tva_fcoe_stats_t;
/* Forty-five counters × 8 = 360 bytes. */
TVA_CHECK_SIZE(tva_fcoe_stats_t, 360);

/* FCoE and QoS statistics of a storage function. */
typedef union tva_fcport_stats_u {
    /* fcqos is 72 bytes and fcoe is 360. Both overlay from offset 0, so the QoS view covers only
       the first 72 bytes of the union. */
    tva_qos_stats_t fcqos;
    tva_fcoe_stats_t fcoe;
} tva_fcport_stats_t;
/* The union is sized by the FCoE record. When it is read as QoS counters, bytes 72 to 359 fall
   outside that record. */
TVA_CHECK_SIZE(tva_fcport_stats_t, 360);

/* Firmware IOC requests. */
typedef struct tva_fw_ioc_stats_s {
    /* From here on, the firmware records use only 32-bit counters. Each size is four times the
       field count, here 6 × 4 = 24. */
    uint32_t enable_reqs;
    uint32_t disable_reqs;
    uint32_t get_attr_reqs;
    uint32_t dbg_sync;
    uint32_t dbg_dump;
    uint32_t unknown_reqs;
} tva_fw_ioc_stats_t;
TVA_CHECK_SIZE(tva_fw_ioc_stats_t, 24);

/* Firmware storage-function requests. */
typedef struct tva_fw_iocfc_stats_s {
    uint32_t cfg_reqs;
    uint32_t updq_reqs;
    uint32_t ic_reqs;
    uint32_t set_intr_reqs;
    uint32_t unknown_reqs;
} tva_fw_iocfc_stats_t;
/* Five counters × 4 = 20, which is not a multiple of 8. In the firmware statistics this puts
   io_stats at offset 44, which works only because no firmware record holds a 64-bit field. */
TVA_CHECK_SIZE(tva_fw_iocfc_stats_t, 20);

/* Firmware initiator I/O counters. */
typedef struct tva_fw_ioim_stats_s {
    /* Fifty-two 32-bit counters. This record is embedded first in tva_fw_io_stats_t, so its size
       fixes where the target counters begin. */
    uint32_t io_reqs;
    uint32_t read_reqs;
    uint32_t write_reqs;
    uint32_t ctrl_reqs;
    uint32_t io_comps;
    uint32_t io_errors;
    uint32_t host_aborts;
    uint32_t host_cleanups;
    uint32_t fw_aborts;
    uint32_t io_timeouts;
    uint32_t abort_timeouts;
    uint32_t rsp_good;
    uint32_t rsp_check_cond;
    uint32_t rsp_busy;
    uint32_t rsp_qfull;
    uint32_t rsp_resv_conflict;
    uint32_t rsp_other;
    uint32_t rsp_underrun;
    uint32_t rsp_overrun;
    uint32_t rsp_proto_err;
    uint32_t rsp_sense_err;
    uint32_t rsp_resid_inval;
    uint32_t xfer_rdy_recvd;
    uint32_t xfer_rdy_ooo;
    uint32_t xfer_rdy_inval;
    uint32_t data_frames_tx;
    uint32_t data_frames_rx;
    uint32_t data_dma_err;
    uint32_t data_lost;
    uint32_t frames_dropped;
    uint32_t frames_unknown;
    uint32_t seq_init_waits;
    uint32_t seq_retries;
    uint32_t seq_aborts;
    uint32_t rec_sent;
    uint32_t rec_timeouts;
    uint32_t rec_rsp_inval;
    uint32_t srr_sent;
    uint32_t srr_rejected;
    uint32_t conf_reqs;
    uint32_t tgt_aborted;
    uint32_t tmf_sent;
    uint32_t tmf_comps;
    uint32_t tmf_failures;
    uint32_t class2_frames;
    uint32_t cpu_owned_frames;
    uint32_t len_errors;
    uint32_t seq_len_errors;
    uint32_t ooo_frames;
    uint32_t unexp_frames;
    uint32_t data_oor;
    uint32_t int_errors;
} tva_fw_ioim_stats_t;
/* Fifty-two counters × 4 = 208 bytes. */
TVA_CHECK_SIZE(tva_fw_ioim_stats_t, 208);

/* Firmware target I/O counters. */
typedef struct tva_fw_tio_stats_s {
    /* Thirty-six 32-bit counters. Several names repeat those of the initiator record, but the two
       records' fields sit at different offsets and are not interchangeable. */
    uint32_t cmds_recvd;
    uint32_t read_cmds;
    uint32_t write_cmds;
    uint32_t ctrl_cmds;
    uint32_t cmds_dropped;
    uint32_t cmds_rejected;
    uint32_t cmds_busy;
    uint32_t xfer_rdy_sent;
    uint32_t data_frames_tx;
    uint32_t data_frames_rx;
    uint32_t rsp_sent;
    uint32_t rsp_good;
    uint32_t rsp_check_cond;
    uint32_t rsp_failed;
    uint32_t abts_recvd;
    uint32_t abts_acc;
    uint32_t abts_rjt;
    uint32_t tmf_recvd;
    uint32_t tmf_abort_task;
    uint32_t tmf_abort_task_set;
    uint32_t tmf_clear_task_set;
    uint32_t tmf_lun_reset;
    uint32_t tmf_target_reset;
    uint32_t tmf_unsupported;
    uint32_t io_timeouts;
    uint32_t io_cleanups;
    uint32_t seq_errors;
    uint32_t len_errors;
    uint32_t ooo_frames;
    uint32_t dup_frames;
    uint32_t unexp_frames;
    uint32_t resource_waits;
    uint32_t conf_recvd;
    uint32_t conf_timeouts;
    uint32_t host_aborts;
    uint32_t int_errors;
} tva_fw_tio_stats_t;
/* Thirty-six counters × 4 = 144 bytes. */
TVA_CHECK_SIZE(tva_fw_tio_stats_t, 144);

/* Firmware I/O counters. */
typedef struct tva_fw_io_stats_s {
    /* The initiator record comes first, and the target record follows it directly with no gap,
       since both are made of 32-bit fields. */
    tva_fw_ioim_stats_t ioim_stats;
    tva_fw_tio_stats_t tio_stats;
} tva_fw_io_stats_t;
TVA_CHECK_SIZE(tva_fw_io_stats_t, 352);
/* tio_stats starts exactly where the 208-byte initiator record ends, and 208 + 144 gives the 352
   checked just above. */
TVA_CHECK_OFF(tva_fw_io_stats_t, tio_stats, 208);

/* Firmware port counters. */
typedef struct tva_fw_fpg_stats_s {
    uint32_t intr_events;
    uint32_t intr_spurious;
    uint32_t intr_errors;
    uint32_t enable_reqs;
    uint32_t disable_reqs;
    uint32_t linkup_events;
    uint32_t linkdown_events;
    uint32_t linkup_sent;
    uint32_t linkdown_sent;
    uint32_t speed_changes;
    uint32_t topology_changes;
    uint32_t los_events;
    uint32_t lossync_events;
    uint32_t lip_events;
    uint32_t loop_init_events;
    uint32_t loop_timeouts;
    uint32_t nos_recvd;
    uint32_t ols_recvd;
    uint32_t lr_recvd;
    uint32_t lrr_recvd;
    uint32_t nos_sent;
    uint32_t ols_sent;
    uint32_t lr_sent;
    uint32_t lrr_sent;
    uint32_t bbcr_resets;
    uint32_t sfp_events;
} tva_fw_fpg_stats_t;
/* Twenty-six counters × 4 = 104 bytes. This record occupies the first 104 bytes of the firmware
   port counters. */
TVA_CHECK_SIZE(tva_fw_fpg_stats_t, 104);

/* Firmware physical module counters. */
typedef struct tva_fw_physm_stats_s {
    uint32_t module_inserts;
    uint32_t module_removes;
    uint32_t module_bad;
    uint32_t module_unsupp;
    uint32_t module_errors;
    /* rsvd is counted in the size. Removing it would shrink the record below the 24 bytes checked
       next and move everything placed after it. */
    uint32_t rsvd;
} tva_fw_physm_stats_t;
TVA_CHECK_SIZE(tva_fw_physm_stats_t, 24);

/* Firmware speed negotiation counters. */
typedef struct tva_fw_snsm_stats_s {
    uint32_t neg_started;
    uint32_t neg_completed;
    uint32_t neg_failed;
    uint32_t neg_retries;
    uint32_t neg_timeouts;
    uint32_t speed_1g;
    uint32_t speed_2g;
    uint32_t speed_4g;
    uint32_t speed_8g;
    uint32_t speed_16g;
    uint32_t speed_fixed;
    uint32_t sfp_not_ready;
} tva_fw_snsm_stats_t;
/* Twelve counters × 4 = 48 bytes. This makes lksm_stats start at 48 in the FC port state machine
   record. */
TVA_CHECK_SIZE(tva_fw_snsm_stats_t, 48);

/* Firmware link state machine counters. */
typedef struct tva_fw_lksm_stats_s {
    uint32_t online_events;
    uint32_t offline_events;
    uint32_t los_events;
    uint32_t lossync_events;
    uint32_t lf_events;
    uint32_t nos_recvd;
    uint32_t ols_recvd;
    uint32_t lr_recvd;
    uint32_t lrr_recvd;
    uint32_t nos_sent;
    uint32_t ols_sent;
    uint32_t lr_sent;
    uint32_t lrr_sent;
    uint32_t rx_timeouts;
    uint32_t tx_timeouts;
    uint32_t bb_credit_zero;
    uint32_t idle_recvd;
    uint32_t arb_recvd;
    uint32_t unknown_prim;
    uint32_t rsvd;
} tva_fw_lksm_stats_t;
/* Twenty fields × 4 = 80 bytes, rsvd included. */
TVA_CHECK_SIZE(tva_fw_lksm_stats_t, 80);

/* Firmware loop port counters. */
typedef struct tva_fw_lpsm_stats_s {
    uint32_t lip_sent;
    uint32_t lip_recvd;
    uint32_t lip_f7f7_recvd;
    uint32_t lip_f8f7_recvd;
    uint32_t lip_reset_recvd;
    uint32_t lism_sent;
    uint32_t lism_recvd;
    uint32_t lifa_sent;
    uint32_t lifa_recvd;
    uint32_t lipa_sent;
    uint32_t lipa_recvd;
    uint32_t lihs_sent;
    uint32_t lihs_recvd;
    uint32_t lisa_sent;
    uint32_t lisa_recvd;
    uint32_t lirp_sent;
    uint32_t lirp_recvd;
    uint32_t lilp_sent;
    uint32_t lilp_recvd;
    uint32_t loop_init_done;
    uint32_t loop_init_fail;
    uint32_t loop_timeouts;
    uint32_t arb_won;
    uint32_t arb_lost;
    uint32_t opn_sent;
    uint32_t opn_recvd;
    uint32_t cls_recvd;
} tva_fw_lpsm_stats_t;
/* Twenty-seven counters × 4 = 108. An odd number of 32-bit words means this record does not end on
   an 8-byte boundary. */
TVA_CHECK_SIZE(tva_fw_lpsm_stats_t, 108);

/* Firmware FC port state machines. */
typedef struct tva_fw_fc_uport_stats_s {
    /* The three state-machine records are packed back to back in this order: 48 + 80 + 108 = 236
       bytes. */
    tva_fw_snsm_stats_t snsm_stats;
    tva_fw_lksm_stats_t lksm_stats;
    tva_fw_lpsm_stats_t lpsm_stats;
} tva_fw_fc_uport_stats_t;
TVA_CHECK_SIZE(tva_fw_fc_uport_stats_t, 236);
TVA_CHECK_OFF(tva_fw_fc_uport_stats_t, lksm_stats, 48);
/* lpsm_stats starts after the 48-byte speed record and the 80-byte link record, at 48 + 80 = 128. */
TVA_CHECK_OFF(tva_fw_fc_uport_stats_t, lpsm_stats, 128);

/* Firmware FCoE counters. */
typedef struct tva_fw_fcoe_stats_s {
    uint32_t frames_tx;
    uint32_t frames_rx;
    uint32_t bytes_tx;
    uint32_t bytes_rx;
    uint32_t frames_dropped;
    uint32_t frame_errors;
} tva_fw_fcoe_stats_t;
/* Six counters × 4 = 24 bytes. */
TVA_CHECK_SIZE(tva_fw_fcoe_stats_t, 24);

/* Firmware FIP counters. */
typedef struct tva_fw_fip_stats_s {
    uint32_t vlan_req_sent;
    uint32_t vlan_notify_recvd;
    uint32_t vlan_timeouts;
    uint32_t disc_sol_sent;
    uint32_t disc_adv_recvd;
    uint32_t disc_unsol_recvd;
    uint32_t disc_timeouts;
    uint32_t flogi_sent;
    uint32_t flogi_acc;
    uint32_t flogi_rjt;
    uint32_t fdisc_sent;
    uint32_t fdisc_acc;
    uint32_t logo_sent;
    uint32_t logo_recvd;
    uint32_t clr_vlink_recvd;
    uint32_t ka_sent;
    uint32_t ka_missed;
    uint32_t fcf_lost;
} tva_fw_fip_stats_t;
/* Eighteen counters × 4 = 72 bytes. */
TVA_CHECK_SIZE(tva_fw_fip_stats_t, 72);

/* Firmware FCoE port counters. */
typedef struct tva_fw_fcoe_port_stats_s {
    tva_fw_fcoe_stats_t fcoe_stats;
    tva_fw_fip_stats_t fip_stats;
} tva_fw_fcoe_port_stats_t;
TVA_CHECK_SIZE(tva_fw_fcoe_port_stats_t, 96);
/* fip_stats follows the 24-byte FCoE counters, and 24 + 72 gives the 96-byte size above. */
TVA_CHECK_OFF(tva_fw_fcoe_port_stats_t, fip_stats, 24);

/* Firmware port counters by port kind. */
typedef union tva_fw_fc_port_stats_u {
    /* fc_stats (236 bytes) is larger than fcoe_stats (96 bytes). The union is therefore 236 bytes,
       and the FCoE view uses only its first 96. */
    tva_fw_fc_uport_stats_t fc_stats;
    tva_fw_fcoe_port_stats_t fcoe_stats;
} tva_fw_fc_port_stats_t;
TVA_CHECK_SIZE(tva_fw_fc_port_stats_t, 236);

/* Firmware port counters. */
typedef struct tva_fw_port_stats_s {
    /* fpg_stats fills offsets 0 to 103 and physm_stats 104 to 127. The 236-byte port union fills
       the rest, up to 364. */
    tva_fw_fpg_stats_t fpg_stats;
    tva_fw_physm_stats_t physm_stats;
    tva_fw_fc_port_stats_t fc_port;
} tva_fw_port_stats_t;
/* The size is 104 + 24 + 236 = 364. The two offset checks that follow pin the boundaries between
   the three members. */
TVA_CHECK_SIZE(tva_fw_port_stats_t, 364);
TVA_CHECK_OFF(tva_fw_port_stats_t, physm_stats, 104);
TVA_CHECK_OFF(tva_fw_port_stats_t, fc_port, 128);

/* Firmware exchange counters. */
typedef struct tva_fw_fcxchg_stats_s {
    uint32_t exchanges_started;
    uint32_t exchanges_aborted;
} tva_fw_fcxchg_stats_t;
TVA_CHECK_SIZE(tva_fw_fcxchg_stats_t, 8);

/* Firmware login service counters. */
typedef struct tva_fw_lps_stats_s {
    uint32_t login_reqs;
    uint32_t rsvd;
} tva_fw_lps_stats_t;
TVA_CHECK_SIZE(tva_fw_lps_stats_t, 8);

/* Firmware trunk counters. */
typedef struct tva_fw_trunk_stats_s {
    uint32_t emt_recvd;
    uint32_t emt_accepted;
    uint32_t emt_rejected;
    uint32_t linkups;
    uint32_t linkdowns;
    uint32_t misgrp;
    uint32_t deskew_errors;
    uint32_t rsvd;
} tva_fw_trunk_stats_t;
/* Eight fields × 4 = 32 bytes, rsvd included. */
TVA_CHECK_SIZE(tva_fw_trunk_stats_t, 32);

/* Firmware trunk link negotiation counters. */
typedef struct tva_fw_advsm_stats_s {
    uint32_t elp_sent;
    uint32_t elp_recvd;
    uint32_t elp_acc_sent;
    uint32_t elp_rjt_sent;
    uint32_t elp_acc_recvd;
    uint32_t elp_rjt_recvd;
    uint32_t elp_timeouts;
    uint32_t elp_retries;
} tva_fw_advsm_stats_t;
TVA_CHECK_SIZE(tva_fw_advsm_stats_t, 32);

/* Firmware MAC module counters. */
typedef struct tva_fw_macmod_stats_s {
    uint32_t frames_tx;
    uint32_t frames_rx;
    uint32_t pause_tx;
    uint32_t pause_rx;
    uint32_t crc_errors;
    uint32_t len_errors;
    uint32_t drops;
    uint32_t resets;
    uint32_t link_events;
    uint32_t rsvd;
} tva_fw_macmod_stats_t;
/* Ten fields × 4 = 40 bytes, rsvd included. */
TVA_CHECK_SIZE(tva_fw_macmod_stats_t, 40);

/* Firmware control module counters. */
typedef struct tva_fw_ctmod_stats_s {
    uint32_t reqs;
    uint32_t rsps;
    uint32_t rejects;
    uint32_t timeouts;
    uint32_t errors;
    uint32_t rsvd;
} tva_fw_ctmod_stats_t;
TVA_CHECK_SIZE(tva_fw_ctmod_stats_t, 24);

/* Firmware Ethernet send/receive counters. */
typedef struct tva_fw_ethsndrcv_stats_s {
    uint32_t msgs;
    uint32_t rsvd;
} tva_fw_ethsndrcv_stats_t;
TVA_CHECK_SIZE(tva_fw_ethsndrcv_stats_t, 8);

/* Firmware statistics (912 bytes). */
typedef struct tva_fw_stats_s {
    /* The eleven sub-records are laid out back to back. Because every one is built from 32-bit
       counters, the record needs no padding, and the offset checks below pin each start. */
    tva_fw_ioc_stats_t ioc_stats;
    tva_fw_iocfc_stats_t iocfc_stats;
    tva_fw_io_stats_t io_stats;
    tva_fw_port_stats_t port_stats;
    tva_fw_fcxchg_stats_t fcxchg_stats;
    tva_fw_lps_stats_t lps_stats;
    tva_fw_trunk_stats_t trunk_stats;
    tva_fw_advsm_stats_t advsm_stats;
    tva_fw_macmod_stats_t macmod_stats;
    tva_fw_ctmod_stats_t ctmod_stats;
    tva_fw_ethsndrcv_stats_t ethsndrcv_stats;
} tva_fw_stats_t;
TVA_CHECK_SIZE(tva_fw_stats_t, 912);
TVA_CHECK_OFF(tva_fw_stats_t, iocfc_stats, 24);
/* io_stats begins at 24 + 20 = 44, a 4-byte but not an 8-byte boundary. Adding a 64-bit field to
   any firmware record could bring in padding and move every offset checked here. */
TVA_CHECK_OFF(tva_fw_stats_t, io_stats, 44);
/* port_stats starts at 44 + 352 = 396. fcxchg_stats follows at 396 + 364 = 760. */
TVA_CHECK_OFF(tva_fw_stats_t, port_stats, 396);
TVA_CHECK_OFF(tva_fw_stats_t, fcxchg_stats, 760);
/* The small records that follow advance by their own sizes: 760 + 8 = 768, + 8 = 776, + 32 = 808,
   + 32 = 840, + 40 = 880 and + 24 = 904. The final 8 bytes reach 912. */
TVA_CHECK_OFF(tva_fw_stats_t, lps_stats, 768);
TVA_CHECK_OFF(tva_fw_stats_t, trunk_stats, 776);
TVA_CHECK_OFF(tva_fw_stats_t, advsm_stats, 808);
TVA_CHECK_OFF(tva_fw_stats_t, macmod_stats, 840);
TVA_CHECK_OFF(tva_fw_stats_t, ctmod_stats, 880);
TVA_CHECK_OFF(tva_fw_stats_t, ethsndrcv_stats, 904);

/* Driver's IOC counters. */
typedef struct tva_ioc_drv_stats_s {
    /* Twelve 32-bit fields, rsvd included, give 48 bytes. */
    uint32_t interrupts;
    uint32_t enable_reqs;
    uint32_t enable_replies;
    uint32_t disable_reqs;
    uint32_t disable_replies;
    uint32_t heartbeats;
    uint32_t heartbeat_failures;
    uint32_t boots;
    uint32_t resets;
    uint32_t stats_timeouts;
    uint32_t mbox_errors;
    uint32_t rsvd;
} tva_ioc_drv_stats_t;
TVA_CHECK_SIZE(tva_ioc_drv_stats_t, 48);

/* IOC statistics: the driver counters and the firmware IOC counters. */
typedef struct tva_ioc_stats_s {
    /* The driver's 48 bytes come first. They are followed at offset 48 by the same 24-byte type
       that opens the firmware statistics, so the two copies of those counters share one layout. */
    tva_ioc_drv_stats_t drv_stats;
    tva_fw_ioc_stats_t fw_stats;
} tva_ioc_stats_t;
TVA_CHECK_SIZE(tva_ioc_stats_t, 72);
TVA_CHECK_OFF(tva_ioc_stats_t, fw_stats, 48);

/* LLDP, DCBX and CEE counters. */
typedef struct tva_cee_stats_s {
    uint32_t lldp_tx_frames;
    uint32_t lldp_rx_frames;
    uint32_t lldp_rx_frames_invalid;
    uint32_t lldp_rx_frames_new;
    uint32_t lldp_tlvs_unrecognized;
    uint32_t lldp_rx_shutdown_tlvs;
    uint32_t lldp_info_aged_out;
    uint32_t dcbx_phylink_ups;
    uint32_t dcbx_phylink_downs;
    uint32_t dcbx_rx_tlvs;
    uint32_t dcbx_rx_tlvs_invalid;
    uint32_t dcbx_control_tlv_error;
    uint32_t dcbx_feature_tlv_error;
    uint32_t dcbx_cee_cfg_new;
    uint32_t cee_status_up;
    uint32_t cee_status_down;
    uint32_t cee_hw_cfg_changed;
    uint32_t cee_rx_invalid_cfg;
} tva_cee_stats_t;
/* Eighteen counters × 4 = 72. This equals the IOC statistics' size even though the two layouts
   have nothing in common. */
TVA_CHECK_SIZE(tva_cee_stats_t, 72);

/* Logical port counters. */
typedef struct tva_lport_stats_s {
    uint32_t flogi_sent;
    uint32_t flogi_accepts;
    uint32_t flogi_rejects;
    uint32_t flogi_rsp_err;
    uint32_t flogi_timeouts;
    uint32_t flogi_retries;
    uint32_t fdisc_sent;
    uint32_t fdisc_accepts;
    uint32_t fdisc_rejects;
    uint32_t fdisc_timeouts;
    uint32_t ns_plogi_sent;
    uint32_t ns_plogi_accepts;
    uint32_t ns_plogi_rejects;
    uint32_t ns_plogi_timeouts;
    uint32_t ns_rft_id_sent;
    uint32_t ns_rft_id_accepts;
    uint32_t ns_rft_id_rejects;
    uint32_t ns_rff_id_sent;
    uint32_t ns_rff_id_accepts;
    uint32_t ns_rff_id_rejects;
    uint32_t ns_rspn_id_sent;
    uint32_t ns_rspn_id_accepts;
    uint32_t ns_rspn_id_rejects;
    uint32_t ns_gid_ft_sent;
    uint32_t ns_gid_ft_accepts;
    uint32_t ns_gid_ft_rejects;
    uint32_t ns_timeouts;
    uint32_t ns_retries;
    uint32_t scr_sent;
    uint32_t scr_accepts;
    uint32_t scr_rejects;
    uint32_t rscn_recvd;
    uint32_t rscn_port;
    uint32_t rscn_area;
    uint32_t rscn_domain;
    uint32_t rscn_fabric;
    uint32_t ms_plogi_sent;
    uint32_t ms_plogi_accepts;
    uint32_t ms_plogi_rejects;
    uint32_t ms_gmal_sent;
    uint32_t ms_gfn_sent;
    uint32_t ms_fdmi_sent;
    uint32_t ms_fdmi_accepts;
    uint32_t ms_fdmi_rejects;
    uint32_t ms_timeouts;
    uint32_t plogi_recvd;
    uint32_t prli_recvd;
    uint32_t logo_recvd;
    uint32_t adisc_recvd;
    uint32_t rrq_recvd;
    uint32_t rnid_recvd;
    uint32_t echo_recvd;
    uint32_t rpsc_recvd;
    uint32_t rls_recvd;
    uint32_t unsupp_els_recvd;
    uint32_t onlines;
    uint32_t offlines;
    uint32_t link_resets;
    uint32_t logo_sent;
    uint32_t rports_created;
    uint32_t rports_deleted;
    uint32_t uf_recvd;
} tva_lport_stats_t;
/* Sixty-two counters × 4 = 248. This record is also embedded at the start of the virtual port
   statistics. */
TVA_CHECK_SIZE(tva_lport_stats_t, 248);

/* Initiator I/O counters. */
typedef struct tva_itnim_iostats_s {
    uint32_t input_reqs;
    uint32_t output_reqs;
    uint32_t ctrl_reqs;
    uint32_t total_ios;
    uint32_t io_comps;
    uint32_t io_errors;
    uint32_t qwait;
    uint32_t qresumes;
    uint32_t no_iotags;
    uint32_t no_sgpgs;
    uint32_t sgpg_waits;
    uint32_t rd_throughput;
    uint32_t wr_throughput;
    uint32_t iocomp_ok;
    uint32_t iocomp_underrun;
    uint32_t iocomp_overrun;
    uint32_t iocomp_aborted;
    uint32_t iocomp_timedout;
    uint32_t iocomp_proto_err;
    uint32_t iocomp_sqer_needed;
    uint32_t iocomp_res_free;
    uint32_t iocomp_dif_err;
    uint32_t iocomp_host_abort;
    uint32_t io_aborts;
    uint32_t io_abort_comps;
    uint32_t io_abort_failures;
    uint32_t io_cleanups;
    uint32_t io_cleanup_comps;
    uint32_t io_tm_aborts;
    uint32_t io_retries;
    uint32_t io_sler;
    uint32_t io_res_free_waits;
    uint32_t tm_lun_resets;
    uint32_t tm_target_resets;
    uint32_t tm_abort_task_sets;
    uint32_t tm_clear_task_sets;
    uint32_t tm_comps;
    uint32_t tm_success;
    uint32_t tm_failures;
    uint32_t tm_timeouts;
    uint32_t tm_io_comps;
    uint32_t tm_qwait;
    uint32_t tm_cleanups;
    uint32_t tm_cleanup_comps;
    uint32_t itn_onlines;
    uint32_t itn_offlines;
    uint32_t itn_creates;
    uint32_t itn_deletes;
    uint32_t itn_sler_events;
    uint32_t fw_creates;
    uint32_t fw_deletes;
    uint32_t fw_create_failures;
    uint32_t ioc_disabled;
    uint32_t cleanup_comps;
} tva_itnim_iostats_t;
/* Fifty-four counters × 4 = 216 bytes. */
TVA_CHECK_SIZE(tva_itnim_iostats_t, 216);

/* Initiator-target nexus counters. */
typedef struct tva_itnim_stats_s {
    uint32_t prli_sent;
    uint32_t prli_accepts;
    uint32_t prli_rejects;
    uint32_t prli_rsp_errors;
    uint32_t prli_timeouts;
    uint32_t prli_retries;
    uint32_t onlines;
    uint32_t offlines;
    uint32_t sler_events;
    uint32_t initiator_modes;
    uint32_t resource_waits;
    uint32_t rsvd;
} tva_itnim_stats_t;
/* Twelve fields × 4 = 48 bytes, rsvd included. */
TVA_CHECK_SIZE(tva_itnim_stats_t, 48);

/* Remote port counters of the adapter layer. */
typedef struct tva_rport_hal_stats_s {
    uint32_t create_reqs;
    uint32_t create_comps;
    uint32_t create_failures;
    uint32_t delete_reqs;
    uint32_t delete_comps;
    uint32_t delete_failures;
    uint32_t online_events;
    uint32_t offline_events;
    uint32_t online_acks;
    uint32_t offline_acks;
    uint32_t speed_sets;
    uint32_t qos_changes;
    uint32_t flow_id_changes;
    uint32_t fw_create_msgs;
    uint32_t fw_delete_msgs;
    uint32_t fw_qos_msgs;
    uint32_t fw_speed_msgs;
    uint32_t fw_unknown_msgs;
    uint32_t fw_errors;
    uint32_t io_aborts;
    uint32_t io_cleanups;
    uint32_t io_busy;
    uint32_t tm_lun_resets;
    uint32_t tm_target_resets;
    uint32_t tm_failures;
    uint32_t sler_events;
    uint32_t rec_sent;
    uint32_t rec_timeouts;
    uint32_t srr_sent;
    uint32_t seq_retries;
    uint32_t frames_tx;
    uint32_t frames_rx;
    uint32_t frames_dropped;
    uint32_t credit_waits;
    uint32_t resource_waits;
    uint32_t login_retries;
    uint32_t state_errors;
    uint32_t rsvd;
} tva_rport_hal_stats_t;
/* Thirty-eight fields × 4 = 152 bytes, rsvd included. */
TVA_CHECK_SIZE(tva_rport_hal_stats_t, 152);

/* Remote port counters. */
typedef struct tva_rport_stats_s {
    uint32_t plogi_sent;
    uint32_t plogi_accepts;
    uint32_t plogi_rejects;
    uint32_t plogi_timeouts;
    uint32_t plogi_failures;
    uint32_t plogi_recvd;
    uint32_t prli_sent;
    uint32_t prli_accepts;
    uint32_t prli_rejects;
    uint32_t prli_recvd;
    uint32_t adisc_sent;
    uint32_t adisc_accepts;
    uint32_t adisc_rejects;
    uint32_t adisc_recvd;
    uint32_t logo_sent;
    uint32_t logo_accepts;
    uint32_t logo_recvd;
    uint32_t prlo_recvd;
    uint32_t rscn_recvd;
    uint32_t gpn_id_sent;
    uint32_t gpn_id_accepts;
    uint32_t gpn_id_rejects;
    uint32_t rpsc_sent;
    uint32_t rpsc_accepts;
    uint32_t onlines;
    uint32_t offlines;
    uint32_t deletes;
    uint32_t unknown_els;
    /* The adapter-layer record is embedded after the 28 protocol counters, at 28 × 4 = 112. Adding
       its 152 bytes gives the 264 checked below. */
    tva_rport_hal_stats_t hal_stats;
} tva_rport_stats_t;
TVA_CHECK_SIZE(tva_rport_stats_t, 264);
TVA_CHECK_OFF(tva_rport_stats_t, hal_stats, 112);

/* Remote port's link error status (RLS). */
typedef struct tva_rport_remote_link_stats_s {
    uint32_t lfc;
    uint32_t lsyc;
    uint32_t lsic;
    uint32_t pspec;
    uint32_t itwc;
    uint32_t icc;
} tva_rport_remote_link_stats_t;
/* Six 32-bit fields give 24 bytes. */
TVA_CHECK_SIZE(tva_rport_remote_link_stats_t, 24);

/* Counters of deleted nexuses. */
typedef struct tva_fcpim_del_itn_stats_s {
    uint32_t itn_deletes;
    uint32_t io_comps;
    uint32_t io_aborted;
    uint32_t io_timedout;
    uint32_t io_failed;
    uint32_t io_cleanups;
    uint32_t tm_comps;
    uint32_t tm_failures;
} tva_fcpim_del_itn_stats_t;
/* Eight counters × 4 = 32 bytes. */
TVA_CHECK_SIZE(tva_fcpim_del_itn_stats_t, 32);

/* Virtual port counters. */
typedef struct tva_vport_stats_s {
    /* The logical port record sits at offset 0. The first 248 bytes of a virtual port record
       therefore have exactly the layout of tva_lport_stats_t and can be read with that type. */
    tva_lport_stats_t port_stats;
    uint32_t fdisc_sent;
    uint32_t fdisc_accepts;
    uint32_t fdisc_retries;
    uint32_t fdisc_timeouts;
    uint32_t fdisc_rsp_err;
    uint32_t fdisc_acc_bad;
    uint32_t fdisc_rejects;
    uint32_t fdisc_unknown_rsp;
    uint32_t fdisc_alloc_wait;
    uint32_t logo_alloc_wait;
    uint32_t logo_sent;
    uint32_t logo_accepts;
    uint32_t logo_rejects;
    uint32_t logo_rsp_err;
    uint32_t logo_unknown_rsp;
    uint32_t fab_no_npiv;
    uint32_t fab_offline;
    uint32_t fab_online;
    uint32_t fab_cleanup;
    uint32_t rsvd;
} tva_vport_stats_t;
TVA_CHECK_SIZE(tva_vport_stats_t, 328);
/* The 20 virtual-port fields start right after the embedded 248-byte record. 248 + 20 × 4 gives
   the 328 checked above. */
TVA_CHECK_OFF(tva_vport_stats_t, fdisc_sent, 248);

/* Pause frames by priority. */
typedef struct tva_vnic_stats_bpc_s {
    /* Each array has eight slots, indexes 0 to 7. Six arrays of eight 64-bit counters make 384
       bytes. */
    uint64_t tx_pause[8];
    uint64_t tx_zero_pause[8];
    uint64_t tx_first_pause[8];
    uint64_t rx_pause[8];
    uint64_t rx_zero_pause[8];
    uint64_t rx_first_pause[8];
} tva_vnic_stats_bpc_t;
TVA_CHECK_SIZE(tva_vnic_stats_bpc_t, 384);

/* Receive admission counters. */
typedef struct tva_vnic_stats_rad_s {
    uint64_t rx_frames;
    uint64_t rx_octets;
    uint64_t rx_vlan_frames;
    uint64_t rx_ucast;
    uint64_t rx_ucast_octets;
    uint64_t rx_ucast_vlan;
    uint64_t rx_mcast;
    uint64_t rx_mcast_octets;
    uint64_t rx_mcast_vlan;
    uint64_t rx_bcast;
    uint64_t rx_bcast_octets;
    uint64_t rx_bcast_vlan;
    uint64_t rx_drops;
} tva_vnic_stats_rad_t;
/* Thirteen counters × 8 = 104. The virtual NIC statistics hold two records of this type, and the
   converged-port counters reuse it through cna_stats_rad_t. */
TVA_CHECK_SIZE(tva_vnic_stats_rad_t, 104);

/* Transmit queue counters. */
typedef struct tva_vnic_stats_txq_s {
    /* id is a 64-bit field like the counters around it, which keeps this record free of padding. */
    uint64_t id;
    uint64_t tx_stop;
    uint64_t tx_resume;
    uint64_t lso4;
    uint64_t lso6;
    uint64_t lso_errors;
    uint64_t tx_bytes;
    uint64_t tx_packets;
    uint64_t ip_cso;
    uint64_t tcp_cso;
    uint64_t udp_cso;
    uint64_t cso_errors;
    uint64_t out_of_wi;
    uint64_t dma_map_errors;
    uint64_t prod_idx;
    uint64_t cons_idx;
    uint64_t unmap_prod_idx;
    uint64_t unmap_cons_idx;
    uint64_t hw_cons_idx;
} tva_vnic_stats_txq_t;
/* Nineteen fields × 8 = 152 bytes. */
TVA_CHECK_SIZE(tva_vnic_stats_txq_t, 152);

/* Transmit function counters. */
typedef struct tva_vnic_stats_txf_s {
    uint64_t id;
    uint64_t ucast_octets;
    uint64_t ucast;
    uint64_t ucast_vlan;
    uint64_t mcast_octets;
    uint64_t mcast;
    uint64_t mcast_vlan;
    uint64_t bcast_octets;
    uint64_t bcast;
    uint64_t bcast_vlan;
    uint64_t errors;
    uint64_t filter_vlan;
    uint64_t filter_mac_sa;
    uint64_t num_txq;
    /* The array always has room for eight queue records, whatever num_txq holds. The 14 header
       fields take 112 bytes, and 8 × 152 = 1216 more make 1328. */
    tva_vnic_stats_txq_t txq_stats[8];
} tva_vnic_stats_txf_t;
TVA_CHECK_SIZE(tva_vnic_stats_txf_t, 1328);
TVA_CHECK_OFF(tva_vnic_stats_txf_t, txq_stats, 112);

/* Receive queue counters. */
typedef struct tva_vnic_stats_rxq_s {
    uint64_t id;
    uint64_t rx_cleanup;
    uint64_t rx_post;
    uint64_t rx_schedule;
    uint64_t low_buf;
    uint64_t buf_alloc_fail;
    uint64_t rx_bytes;
    uint64_t rx_packets;
    uint64_t rx_mac_err;
    uint64_t rx_csum_err;
    uint64_t lro;
    uint64_t lro_flush;
    uint64_t prod_idx;
    uint64_t cons_idx;
} tva_vnic_stats_rxq_t;
/* Fourteen fields × 8 = 112 bytes. */
TVA_CHECK_SIZE(tva_vnic_stats_rxq_t, 112);

/* Receive path counters. */
typedef struct tva_vnic_stats_rxp_s {
    uint64_t id;
    uint64_t cq_prod_idx;
    uint64_t cq_hw_idx;
    uint64_t num_rxq;
    /* Two 112-byte receive queue records follow the four 8-byte header fields: 32 + 224 = 256. The
       two slots exist whatever num_rxq holds. */
    tva_vnic_stats_rxq_t rxq_stats[2];
} tva_vnic_stats_rxp_t;
TVA_CHECK_SIZE(tva_vnic_stats_rxp_t, 256);
TVA_CHECK_OFF(tva_vnic_stats_rxp_t, rxq_stats, 32);

/* Receive function counters. */
typedef struct tva_vnic_stats_rxf_s {
    uint64_t id;
    uint64_t ucast_octets;
    uint64_t ucast;
    uint64_t ucast_vlan;
    uint64_t mcast_octets;
    uint64_t mcast;
    uint64_t mcast_vlan;
    uint64_t bcast_octets;
    uint64_t bcast;
    uint64_t bcast_vlan;
    uint64_t frame_drops;
    uint64_t num_rxp;
    /* Sixteen 256-byte path records follow twelve 8-byte fields, so 96 + 4096 = 4192. All sixteen
       slots are present whatever num_rxp holds. */
    tva_vnic_stats_rxp_t rxp_stats[16];
} tva_vnic_stats_rxf_t;
TVA_CHECK_SIZE(tva_vnic_stats_rxf_t, 4192);
TVA_CHECK_OFF(tva_vnic_stats_rxf_t, rxp_stats, 96);

/* Virtual NIC statistics (78,320 bytes). */
typedef struct tva_vnic_stats_s {
    /* Every member is 64-bit or built only from 64-bit fields, so offsets advance with no gaps.
       The two toggles take the first 16 bytes. */
    uint64_t link_toggle;
    uint64_t cee_toggle;
    /* The 384-byte pause block fills offsets 16 to 399. That puts rad_stats at 400 and rlb_stats,
       a second record of the same 104-byte type, at 504. */
    tva_vnic_stats_bpc_t bpc_stats;
    tva_vnic_stats_rad_t rad_stats;
    tva_vnic_stats_rad_t rlb_stats;
    uint64_t num_txf;
    /* Eight transmit function records of 1328 bytes fill offsets 616 to 11239. This puts num_rxf
       at 616 + 10624 = 11240. */
    tva_vnic_stats_txf_t txf_stats[8];
    uint64_t num_rxf;
    /* Sixteen 4192-byte receive function records (67,072 bytes) start at 11248 and end at the
       78,320-byte size checked below. This array is most of the record. */
    tva_vnic_stats_rxf_t rxf_stats[16];
} tva_vnic_stats_t;
TVA_CHECK_SIZE(tva_vnic_stats_t, 78320);
TVA_CHECK_OFF(tva_vnic_stats_t, bpc_stats, 16);
TVA_CHECK_OFF(tva_vnic_stats_t, rad_stats, 400);
TVA_CHECK_OFF(tva_vnic_stats_t, rlb_stats, 504);
TVA_CHECK_OFF(tva_vnic_stats_t, num_txf, 608);
TVA_CHECK_OFF(tva_vnic_stats_t, txf_stats, 616);
TVA_CHECK_OFF(tva_vnic_stats_t, num_rxf, 11240);
/* rxf_stats follows the 8-byte num_rxf at 11240, so it starts at 11248. */
TVA_CHECK_OFF(tva_vnic_stats_t, rxf_stats, 11248);

/* Fabric login counters of a virtual fabric. */
typedef struct tva_vf_stats_s {
    uint32_t flogi_sent;
    uint32_t flogi_accepts;
    uint32_t flogi_rejects;
    uint32_t flogi_rsp_errors;
    uint32_t flogi_timeouts;
    uint32_t flogi_retries;
    uint32_t flogi_recvd;
    uint32_t fabric_onlines;
    uint32_t fabric_offlines;
    uint32_t fabric_cleanups;
    uint32_t resource_waits;
    uint32_t rsvd;
} tva_vf_stats_t;
/* Twelve fields × 4 = 48 bytes, rsvd included. */
TVA_CHECK_SIZE(tva_vf_stats_t, 48);

/* ARP and FARP counters of IP over FC. */
typedef struct tva_ipfc_stats_s {
    uint32_t arp_req_sent;
    uint32_t arp_req_recvd;
    uint32_t arp_rsp_sent;
    uint32_t arp_rsp_recvd;
    uint32_t arp_timeouts;
    uint32_t farp_req_sent;
    uint32_t farp_req_recvd;
    uint32_t farp_rsp_sent;
    uint32_t farp_rsp_recvd;
    uint32_t farp_timeouts;
} tva_ipfc_stats_t;
/* Ten counters × 4 = 40 bytes. */
TVA_CHECK_SIZE(tva_ipfc_stats_t, 40);

/* DH-CHAP protocol counters of one direction. */
typedef struct tva_auth_proto_stats_s {
    uint32_t auth_rjts;
    uint32_t auth_negs;
    uint32_t auth_dones;
    uint32_t dhchap_challenges;
    uint32_t dhchap_replies;
    uint32_t dhchap_successes;
} tva_auth_proto_stats_t;
/* Six counters × 4 = 24 bytes. The authentication counters embed two records of this type. */
TVA_CHECK_SIZE(tva_auth_proto_stats_t, 24);

/* Authentication counters. */
typedef struct tva_auth_stats_s {
    uint32_t auth_failures;
    uint32_t auth_successes;
    /* The rx and tx records share one type and follow the two totals. rx starts at 8 and tx at 8 +
       24 = 32, ending at 56. */
    tva_auth_proto_stats_t auth_rx_stats;
    tva_auth_proto_stats_t auth_tx_stats;
} tva_auth_stats_t;
TVA_CHECK_SIZE(tva_auth_stats_t, 56);
TVA_CHECK_OFF(tva_auth_stats_t, auth_rx_stats, 8);
TVA_CHECK_OFF(tva_auth_stats_t, auth_tx_stats, 32);

/* PHY module counters. */
typedef struct tva_phy_stats_s {
    /* status is not named as a counter but is stored as one more 32-bit field. Each later field
       sits four bytes further on, as the checks below spell out one by one. */
    uint32_t status;
    uint32_t link_breaks;
    uint32_t pma_pmd_fault;
    uint32_t pcs_fault;
    uint32_t speed_neg;
    uint32_t tx_eq_training;
    uint32_t tx_eq_timeout;
    uint32_t crc_error;
} tva_phy_stats_t;
TVA_CHECK_SIZE(tva_phy_stats_t, 32);
TVA_CHECK_OFF(tva_phy_stats_t, link_breaks, 4);
TVA_CHECK_OFF(tva_phy_stats_t, pma_pmd_fault, 8);
TVA_CHECK_OFF(tva_phy_stats_t, pcs_fault, 12);
TVA_CHECK_OFF(tva_phy_stats_t, speed_neg, 16);
TVA_CHECK_OFF(tva_phy_stats_t, tx_eq_training, 20);
TVA_CHECK_OFF(tva_phy_stats_t, tx_eq_timeout, 24);
TVA_CHECK_OFF(tva_phy_stats_t, crc_error, 28);

/* Transmit function counters of the network driver. */
typedef struct tvn_stats_txf_s {
    /* Holds the same twelve counters, in the same order, that tva_vnic_stats_txf_t carries between
       its id and num_txq. Here there is no id, count or queue array. */
    uint64_t ucast_octets;
    uint64_t ucast;
    uint64_t ucast_vlan;
    uint64_t mcast_octets;
    uint64_t mcast;
    uint64_t mcast_vlan;
    uint64_t bcast_octets;
    uint64_t bcast;
    uint64_t bcast_vlan;
    uint64_t errors;
    uint64_t filter_vlan;
    uint64_t filter_mac_sa;
} tvn_stats_txf_t;
TVA_CHECK_SIZE(tvn_stats_txf_t, 96);

/* Receive function counters of the network driver. */
typedef struct tvn_stats_rxf_s {
    /* Holds the same ten counters, in the same order, that tva_vnic_stats_rxf_t carries between
       its id and num_rxp. */
    uint64_t ucast_octets;
    uint64_t ucast;
    uint64_t ucast_vlan;
    uint64_t mcast_octets;
    uint64_t mcast;
    uint64_t mcast_vlan;
    uint64_t bcast_octets;
    uint64_t bcast;
    uint64_t bcast_vlan;
    uint64_t frame_drops;
} tvn_stats_rxf_t;
TVA_CHECK_SIZE(tvn_stats_rxf_t, 80);

/* Network driver's interface counters. */
typedef struct tvnd_ethport_stats_s {
    uint64_t rx_packets;
    uint64_t tx_packets;
    uint64_t rx_bytes;
    uint64_t tx_bytes;
    uint64_t rx_errors;
    uint64_t tx_errors;
    uint64_t rx_dropped;
    uint64_t tx_dropped;
    uint64_t multicast;
    uint64_t collisions;
    uint64_t rx_length_errors;
    uint64_t rx_over_errors;
    uint64_t rx_crc_errors;
    uint64_t rx_frame_errors;
    uint64_t rx_fifo_errors;
    uint64_t rx_missed_errors;
    uint64_t tx_aborted_errors;
    uint64_t tx_carrier_errors;
    uint64_t tx_fifo_errors;
    uint64_t tx_heartbeat_errors;
    uint64_t tx_window_errors;
    uint64_t rx_compressed;
    uint64_t tx_compressed;
    uint64_t tx_queue_stops;
    uint64_t tx_queue_wakeups;
    uint64_t tso4_packets;
    uint64_t tso6_packets;
    uint64_t tso_errors;
    uint64_t tx_csum_offloads;
    uint64_t rx_csum_offloads;
    uint64_t rx_csum_errors;
    uint64_t tx_skb_drops;
    uint64_t tx_skb_too_short;
    uint64_t tx_skb_too_long;
    uint64_t tx_skb_frag_errors;
    uint64_t tx_skb_hdr_errors;
    uint64_t tx_dma_map_errors;
    uint64_t rx_alloc_failures;
    uint64_t rx_buf_refills;
    uint64_t rx_poll_calls;
    uint64_t rx_lro_packets;
    uint64_t rx_lro_flushes;
    uint64_t rx_gro_packets;
    uint64_t tx_completions;
    uint64_t rx_completions;
    uint64_t interrupts;
    uint64_t mbox_interrupts;
    uint64_t stats_updates;
    uint64_t link_toggles;
    uint64_t cee_toggles;
    uint64_t vlan_filter_drops;
    uint64_t mac_filter_drops;
} tvnd_ethport_stats_t;
/* Fifty-two counters × 8 = 416 bytes. */
TVA_CHECK_SIZE(tvnd_ethport_stats_t, 416);

/* Ethernet port statistics of the network driver. */
typedef struct tva_ethport_stats_s {
    /* Each of the two arrays holds exactly one record, so the layout is 96 + 80 + 416 bytes with
       no count field. */
    tvn_stats_txf_t txf_stats[1];
    tvn_stats_rxf_t rxf_stats[1];
    tvnd_ethport_stats_t drv_stats;
} tva_ethport_stats_t;
TVA_CHECK_SIZE(tva_ethport_stats_t, 592);
TVA_CHECK_OFF(tva_ethport_stats_t, rxf_stats, 96);
/* rxf_stats follows the 96-byte transmit record, and drv_stats starts at 96 + 80 = 176. */
TVA_CHECK_OFF(tva_ethport_stats_t, drv_stats, 176);

/* FCoE transmit counters of the network function. */
typedef struct tvn_stats_fc_tx_s {
    /* Holds the same twelve counters, in the same order, as the txf_ fields of tva_fcoe_stats_t.
       Here each octet counter comes third in its group, while in the receive record below it comes
       first. */
    uint64_t txf_ucast;
    uint64_t txf_ucast_vlan;
    uint64_t txf_ucast_octets;
    uint64_t txf_mcast;
    uint64_t txf_mcast_vlan;
    uint64_t txf_mcast_octets;
    uint64_t txf_bcast;
    uint64_t txf_bcast_vlan;
    uint64_t txf_bcast_octets;
    uint64_t txf_timeout;
    uint64_t txf_parity_errors;
    uint64_t txf_fid_parity_errors;
} tvn_stats_fc_tx_t;
TVA_CHECK_SIZE(tvn_stats_fc_tx_t, 96);

/* FCoE receive counters of the network function. */
typedef struct tvn_stats_fc_rx_s {
    /* Holds the same nine counters, in the same order, as the rxf_ fields of tva_fcoe_stats_t. */
    uint64_t rxf_ucast_octets;
    uint64_t rxf_ucast;
    uint64_t rxf_ucast_vlan;
    uint64_t rxf_mcast_octets;
    uint64_t rxf_mcast;
    uint64_t rxf_mcast_vlan;
    uint64_t rxf_bcast_octets;
    uint64_t rxf_bcast;
    uint64_t rxf_bcast_vlan;
} tvn_stats_fc_rx_t;
TVA_CHECK_SIZE(tvn_stats_fc_rx_t, 72);

/* Receive admission counters of the converged port: the virtual NIC's layout. */
typedef tva_vnic_stats_rad_t cna_stats_rad_t;

/* Pause frames sent by priority. */
typedef struct cna_stats_bpc_tx_s {
    /* These three arrays match the first half of tva_vnic_stats_bpc_t, and the next record matches
       its second half. Placed back to back, as in tvn_stats_t, the 192 + 192 bytes have the
       384-byte layout of the virtual NIC pause block. */
    uint64_t tx_pause[8];
    uint64_t tx_zero_pause[8];
    uint64_t tx_first_pause[8];
} cna_stats_bpc_tx_t;
TVA_CHECK_SIZE(cna_stats_bpc_tx_t, 192);

/* Pause frames received by priority. */
typedef struct cna_stats_bpc_rx_s {
    uint64_t rx_pause[8];
    uint64_t rx_zero_pause[8];
    uint64_t rx_first_pause[8];
} cna_stats_bpc_rx_t;
TVA_CHECK_SIZE(cna_stats_bpc_rx_t, 192);

/* MAC transmit counters of the converged port. */
typedef struct cna_stats_mac_tx_s {
    uint64_t tx_bytes;
    uint64_t tx_packets;
    uint64_t tx_multicast;
    uint64_t tx_broadcast;
    uint64_t tx_pause;
    uint64_t tx_deferral;
    uint64_t tx_excessive_deferral;
    uint64_t tx_single_collision;
    uint64_t tx_multiple_collision;
    uint64_t tx_late_collision;
    uint64_t tx_excessive_collision;
    uint64_t tx_total_collision;
    uint64_t tx_pause_honored;
    uint64_t tx_drop;
    uint64_t tx_jabber;
    uint64_t tx_fcs_error;
    uint64_t tx_control_frames;
    uint64_t tx_oversize;
    uint64_t tx_undersize;
    uint64_t tx_fragments;
} cna_stats_mac_tx_t;
/* Twenty counters × 8 = 160 bytes. */
TVA_CHECK_SIZE(cna_stats_mac_tx_t, 160);

/* MAC receive counters of the converged port. */
typedef struct cna_stats_mac_rx_s {
    uint64_t frame_64;
    uint64_t frame_65_127;
    uint64_t frame_128_255;
    uint64_t frame_256_511;
    uint64_t frame_512_1023;
    uint64_t frame_1024_1518;
    uint64_t frame_1519_1522;
    uint64_t rx_bytes;
    uint64_t rx_packets;
    uint64_t rx_fcs_error;
    uint64_t rx_multicast;
    uint64_t rx_broadcast;
    uint64_t rx_control_frames;
    uint64_t rx_pause;
    uint64_t rx_unknown_opcode;
    uint64_t rx_alignment_error;
    uint64_t rx_frame_length_error;
    uint64_t rx_code_error;
    uint64_t rx_carrier_sense_error;
    uint64_t rx_undersize;
    uint64_t rx_oversize;
    uint64_t rx_fragments;
    uint64_t rx_jabber;
    uint64_t rx_drop;
} cna_stats_mac_rx_t;
/* Twenty-four counters × 8 = 192 bytes. */
TVA_CHECK_SIZE(cna_stats_mac_rx_t, 192);

/* Network function's hardware counters. */
typedef struct tvn_stats_s {
    /* All members are 64-bit, so they follow one another with no gaps. mac_tx starts at 0, mac_rx
       at 160, bpc_tx at 352, bpc_rx at 544, rad at 736, fc_tx at 840, fc_rx at 936 and txf_stats
       at 1008. */
    cna_stats_mac_tx_t mac_tx;
    cna_stats_mac_rx_t mac_rx;
    cna_stats_bpc_tx_t bpc_tx;
    cna_stats_bpc_rx_t bpc_rx;
    cna_stats_rad_t rad;
    tvn_stats_fc_tx_t fc_tx;
    tvn_stats_fc_rx_t fc_rx;
    /* The 64 transmit and 64 receive function records take 6144 + 5120 = 11,264 of the 12,272
       bytes, with rxf_stats at 7152. Unlike the virtual NIC arrays, these have no count field
       beside them. */
    tvn_stats_txf_t txf_stats[64];
    tvn_stats_rxf_t rxf_stats[64];
} tvn_stats_t;
TVA_CHECK_SIZE(tvn_stats_t, 12272);

/* IP over FC remote port counters. */
typedef struct tva_iprp_stats_s {
    uint32_t tx_frames;
    uint32_t rx_frames;
    uint32_t tx_bytes;
    uint32_t rx_bytes;
    uint32_t tx_drops;
    uint32_t rx_drops;
    uint32_t link_errors;
} tva_iprp_stats_t;
/* Seven counters × 4 = 28 bytes. */
TVA_CHECK_SIZE(tva_iprp_stats_t, 28);

/* Sizes of the records, as the payloads and their data areas carry them. */
#define TVA_PORT_STATS_SIZE 336
/* This is the size of the FCoE/QoS union, which comes from its 360-byte FCoE member. The 72-byte
   QoS record alone would not match it. */
#define TVA_FCPORT_STATS_SIZE 360
#define TVA_FW_STATS_SIZE 912
#define TVA_IOC_STATS_SIZE 72
#define TVA_CEE_STATS_SIZE 72
#define TVA_ETHPORT_STATS_SIZE 592
#define TVA_VNIC_STATS_SIZE 78320
#define TVA_LPORT_STATS_SIZE 248
#define TVA_ITNIM_IOSTATS_SIZE 216
#define TVA_ITNIM_STATS_SIZE 48
#define TVA_RPORT_STATS_SIZE 264
#define TVA_VPORT_STATS_SIZE 328
#define TVA_FCPIM_DEL_ITN_STATS_SIZE 32
#define TVA_VF_STATS_SIZE 48
#define TVA_IPFC_STATS_SIZE 40
/* Each macro is checked against its type, so changing a record's layout needs a matching change to
   the value in the list above. The port macro must stay at the Ethernet member's 336 bytes. */
TVA_CHECK_SIZE(tva_port_stats_t, TVA_PORT_STATS_SIZE);
TVA_CHECK_SIZE(tva_fcport_stats_t, TVA_FCPORT_STATS_SIZE);
TVA_CHECK_SIZE(tva_fw_stats_t, TVA_FW_STATS_SIZE);
TVA_CHECK_SIZE(tva_ioc_stats_t, TVA_IOC_STATS_SIZE);
TVA_CHECK_SIZE(tva_cee_stats_t, TVA_CEE_STATS_SIZE);
TVA_CHECK_SIZE(tva_ethport_stats_t, TVA_ETHPORT_STATS_SIZE);
/* At 78,320 bytes this is by far the largest record listed. Almost all of it is the sixteen
   receive function records. */
TVA_CHECK_SIZE(tva_vnic_stats_t, TVA_VNIC_STATS_SIZE);
TVA_CHECK_SIZE(tva_lport_stats_t, TVA_LPORT_STATS_SIZE);
TVA_CHECK_SIZE(tva_itnim_iostats_t, TVA_ITNIM_IOSTATS_SIZE);
TVA_CHECK_SIZE(tva_itnim_stats_t, TVA_ITNIM_STATS_SIZE);
TVA_CHECK_SIZE(tva_rport_stats_t, TVA_RPORT_STATS_SIZE);
TVA_CHECK_SIZE(tva_vport_stats_t, TVA_VPORT_STATS_SIZE);
TVA_CHECK_SIZE(tva_fcpim_del_itn_stats_t, TVA_FCPIM_DEL_ITN_STATS_SIZE);
TVA_CHECK_SIZE(tva_vf_stats_t, TVA_VF_STATS_SIZE);
TVA_CHECK_SIZE(tva_ipfc_stats_t, TVA_IPFC_STATS_SIZE);

#endif
