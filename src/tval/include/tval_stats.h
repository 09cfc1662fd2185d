/*
 * Statistics descriptor tables and their printer.
 *
 * The driver answers every set of counters as a plain record (tva_ioctl_stats.h).
 * Each record has a read-only table here, named after it, that gives every
 * counter's label, width and offset and every nested record's table; one
 * printer walks any of them. A getter hands back, with the bytes, the table
 * that describes them, so a handler prints a set with two calls.
 */
#ifndef TVAL_STATS_H
#define TVAL_STATS_H

#include <cstddef>
#include <cstdint>

#include "tva_ioctl.h"

/* A fixed underlying type: a table may hold a kind the printer does not
 * know (it prints nothing for it), and such a value must stay a valid one. */
typedef enum tval_field_type : int {
    TVAL_UINT16 = 0,
    TVAL_UINT32 = 1,
    TVAL_UINT64 = 2,
    TVAL_STRUCT = 3,
    TVAL_UNION = 4,
} tval_field_type_t;

struct tval_stats_s;

/* One entry: a counter, or a nested record (label = member name, not
 * printed). An array member has one entry per element ("txq_stats[3]"). */
typedef struct tval_stats_desc_s {
    tval_field_type parent_type; /* TVAL_STRUCT or TVAL_UNION: kind of the record holding it */
    tval_field_type type;
    char desc[64];
    size_t offset; /* in the parent; 0 for every member of a union */
    int id;        /* unique across all tables; 0 for nested entries */
    const struct tval_stats_s *tval_stats; /* nested table, or null for a counter */
} tval_stats_desc_t;

/* The table of one record: its entries in field order. */
typedef struct tval_stats_s {
    int count;
    char struct_name[64]; /* the record's type name, e.g. "tva_port_fc_stats_t" */
    const tval_stats_desc_t *desc;
} tval_stats_t;

/* Prints the record at buf + base that table describes, one
 * "\t<label> : <count>\n" line per counter, nested records in line with the
 * others. With a filter, a union member whose table's struct_name does not
 * contain the filter text is skipped (members of plain records never are).
 * Nothing for an absent table or buffer; entries of another kind print
 * nothing. Allocates nothing. */
void tval_print_stats(const tval_stats_t *table, const void *buf, size_t base, const char *filter);

/* ---- the catalogue ------------------------------------------------------- */

extern const tval_stats_t tval_tva_port_fc_stats; /* tva_port_fc_stats_t, 39 entries */
extern const tval_stats_t tval_tva_port_eth_stats; /* tva_port_eth_stats_t, 42 entries */
extern const tval_stats_t tval_tva_port_stats; /* tva_port_stats_t, 2 entries */
extern const tval_stats_t tval_tva_qos_stats; /* tva_qos_stats_t, 9 entries */
extern const tval_stats_t tval_tva_fcoe_stats; /* tva_fcoe_stats_t, 45 entries */
extern const tval_stats_t tval_tva_fcport_stats; /* tva_fcport_stats_t, 2 entries */
extern const tval_stats_t tval_tva_fw_ioc_stats; /* tva_fw_ioc_stats_t, 6 entries */
extern const tval_stats_t tval_tva_fw_iocfc_stats; /* tva_fw_iocfc_stats_t, 5 entries */
extern const tval_stats_t tval_tva_fw_ioim_stats; /* tva_fw_ioim_stats_t, 52 entries */
extern const tval_stats_t tval_tva_fw_tio_stats; /* tva_fw_tio_stats_t, 36 entries */
extern const tval_stats_t tval_tva_fw_io_stats; /* tva_fw_io_stats_t, 2 entries */
extern const tval_stats_t tval_tva_fw_fpg_stats; /* tva_fw_fpg_stats_t, 26 entries */
extern const tval_stats_t tval_tva_fw_physm_stats; /* tva_fw_physm_stats_t, 5 entries */
extern const tval_stats_t tval_tva_fw_snsm_stats; /* tva_fw_snsm_stats_t, 12 entries */
extern const tval_stats_t tval_tva_fw_lksm_stats; /* tva_fw_lksm_stats_t, 19 entries */
extern const tval_stats_t tval_tva_fw_lpsm_stats; /* tva_fw_lpsm_stats_t, 27 entries */
extern const tval_stats_t tval_tva_fw_fc_uport_stats; /* tva_fw_fc_uport_stats_t, 3 entries */
extern const tval_stats_t tval_tva_fw_fcoe_stats; /* tva_fw_fcoe_stats_t, 6 entries */
extern const tval_stats_t tval_tva_fw_fip_stats; /* tva_fw_fip_stats_t, 18 entries */
extern const tval_stats_t tval_tva_fw_fcoe_port_stats; /* tva_fw_fcoe_port_stats_t, 2 entries */
extern const tval_stats_t tval_tva_fw_fc_port_stats; /* tva_fw_fc_port_stats_t, 2 entries */
extern const tval_stats_t tval_tva_fw_port_stats; /* tva_fw_port_stats_t, 3 entries */
extern const tval_stats_t tval_tva_fw_fcxchg_stats; /* tva_fw_fcxchg_stats_t, 2 entries */
extern const tval_stats_t tval_tva_fw_lps_stats; /* tva_fw_lps_stats_t, 1 entries */
extern const tval_stats_t tval_tva_fw_trunk_stats; /* tva_fw_trunk_stats_t, 7 entries */
extern const tval_stats_t tval_tva_fw_advsm_stats; /* tva_fw_advsm_stats_t, 8 entries */
extern const tval_stats_t tval_tva_fw_macmod_stats; /* tva_fw_macmod_stats_t, 9 entries */
extern const tval_stats_t tval_tva_fw_ctmod_stats; /* tva_fw_ctmod_stats_t, 5 entries */
extern const tval_stats_t tval_tva_fw_ethsndrcv_stats; /* tva_fw_ethsndrcv_stats_t, 1 entries */
extern const tval_stats_t tval_tva_fw_stats; /* tva_fw_stats_t, 11 entries */
extern const tval_stats_t tval_tva_ioc_drv_stats; /* tva_ioc_drv_stats_t, 11 entries */
extern const tval_stats_t tval_tva_ioc_stats; /* tva_ioc_stats_t, 2 entries */
extern const tval_stats_t tval_tva_cee_stats; /* tva_cee_stats_t, 18 entries */
extern const tval_stats_t tval_tva_lport_stats; /* tva_lport_stats_t, 62 entries */
extern const tval_stats_t tval_tva_itnim_iostats; /* tva_itnim_iostats_t, 54 entries */
extern const tval_stats_t tval_tva_itnim_stats; /* tva_itnim_stats_t, 11 entries */
extern const tval_stats_t tval_tva_rport_hal_stats; /* tva_rport_hal_stats_t, 37 entries */
extern const tval_stats_t tval_tva_rport_stats; /* tva_rport_stats_t, 29 entries */
extern const tval_stats_t tval_tva_rport_remote_link_stats; /* tva_rport_remote_link_stats_t, 6 entries */
extern const tval_stats_t tval_tva_fcpim_del_itn_stats; /* tva_fcpim_del_itn_stats_t, 8 entries */
extern const tval_stats_t tval_tva_vport_stats; /* tva_vport_stats_t, 20 entries */
extern const tval_stats_t tval_tva_vnic_stats_bpc; /* tva_vnic_stats_bpc_t, 48 entries */
extern const tval_stats_t tval_tva_vnic_stats_rad; /* tva_vnic_stats_rad_t, 13 entries */
extern const tval_stats_t tval_tva_vnic_stats_txq; /* tva_vnic_stats_txq_t, 19 entries */
extern const tval_stats_t tval_tva_vnic_stats_txf; /* tva_vnic_stats_txf_t, 22 entries */
extern const tval_stats_t tval_tva_vnic_stats_rxq; /* tva_vnic_stats_rxq_t, 14 entries */
extern const tval_stats_t tval_tva_vnic_stats_rxp; /* tva_vnic_stats_rxp_t, 6 entries */
extern const tval_stats_t tval_tva_vnic_stats_rxf; /* tva_vnic_stats_rxf_t, 28 entries */
extern const tval_stats_t tval_tva_vnic_stats; /* tva_vnic_stats_t, 31 entries */
extern const tval_stats_t tval_tva_vf_stats; /* tva_vf_stats_t, 11 entries */
extern const tval_stats_t tval_tva_ipfc_stats; /* tva_ipfc_stats_t, 10 entries */
extern const tval_stats_t tval_auth_proto_stats; /* tva_auth_proto_stats_t, 6 entries */
extern const tval_stats_t tval_tva_auth_stats; /* tva_auth_stats_t, 4 entries */
extern const tval_stats_t tval_tva_phy_stats; /* tva_phy_stats_t, 8 entries */
extern const tval_stats_t tval_tvn_stats_txf; /* tvn_stats_txf_t, 12 entries */
extern const tval_stats_t tval_tvn_stats_rxf; /* tvn_stats_rxf_t, 10 entries */
extern const tval_stats_t tval_tvnd_ethport_stats; /* tvnd_ethport_stats_t, 52 entries */
extern const tval_stats_t tval_tva_ethport_stats; /* tva_ethport_stats_t, 3 entries */
extern const tval_stats_t tval_tvn_stats_fc_tx; /* tvn_stats_fc_tx_t, 12 entries */
extern const tval_stats_t tval_tvn_stats_fc_rx; /* tvn_stats_fc_rx_t, 9 entries */
extern const tval_stats_t tval_cna_stats_rad; /* cna_stats_rad_t, 13 entries */
extern const tval_stats_t tval_cna_stats_bpc_tx; /* cna_stats_bpc_tx_t, 24 entries */
extern const tval_stats_t tval_cna_stats_bpc_rx; /* cna_stats_bpc_rx_t, 24 entries */
extern const tval_stats_t tval_cna_stats_mac_tx; /* cna_stats_mac_tx_t, 20 entries */
extern const tval_stats_t tval_cna_stats_mac_rx; /* cna_stats_mac_rx_t, 24 entries */
extern const tval_stats_t tval_tvn_stats; /* tvn_stats_t, 135 entries */
extern const tval_stats_t tval_tva_iprp_stats; /* tva_iprp_stats_t, 7 entries */

#endif
