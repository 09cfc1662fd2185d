/*
 * Library state, the adapter scan, the adapter tree and its lookups.
 *
 * The scan builds a flat list of IOC records (one per PCI function bound to
 * the storage or the Ethernet driver) and an adapter tree holding copies of
 * them per port. Both live until tval_adapter_free or the next scan; every
 * pointer handed out is borrowed from them.
 */
#ifndef TVAL_ADAPTER_H
#define TVAL_ADAPTER_H

#include <cstdint>

#include "tval.h"
#include "tva_ioctl.h"
#include "tval_stats.h"

#define TVAL_MAX_PCI_MAP 128
#define TVAL_TVA_DRV_DIR "/sys/bus/pci/drivers/tva"
#define TVAL_TVN_DRV_DIR "/sys/bus/pci/drivers/tvn"
#define TVAL_IPFC_NODE "/dev/tvaipfc"
#define TVAL_TVN_NODE "/dev/tvn"

typedef struct tval_port_s {
    int id;                 /* port number */
    wwn_t factorypwwn;      /* from the first function added */
    wwn_t factorynwwn;
    mac_t factory_mac;      /* first function FCoE or Ethernet */
    uint8_t rsvd[2];
    int ioc_type;           /* type of the first function added */
    int ioc_count;          /* functions on the port; next slot number */
    tval_t *fcioc_list;     /* FC and FCoE copies */
    tval_t *ethioc_list;    /* Ethernet copies */
    struct tval_port_s *next;
} tval_port_t;

typedef struct tval_adapter_s {
    char serial_num[12];
    char name[64];
    char model_descr[128];
    char adapter_hwpath[32];
    char adapter_type[32];  /* "AnyIO", "HBA", "CNA", "NIC" or "--" */
    int id;                 /* 1-based adapter index */
    int cna_capable;
    int trunk_capable;
    int port_count;         /* one more than the highest port number */
    tval_port_t *port_list;
    struct tval_adapter_s *next;
} tval_adapter_t;

typedef struct tval_pci_host_map {
    char pci_name[128];
    int host_num;
    int instance;
} tval_pci_host_map_t;

typedef enum ADAPTER_IOC { e_ic = 0, e_ad = 1, e_prt = 2 } ad_ioc;

/* Generic lists of IOC, adapter or port records, linked through next. */
void tval_list_append(void **head, void *node, ad_ioc kind);
void *tval_list_find(void *head, int id, ad_ioc kind);
void tval_list_free(void **head, ad_ioc kind);

/* Lifecycle. */
int tval_libinit(int application_id);
void tval_libexit(void);
int tval_adapter_scan(void);           /* adapter count, 0 on failure (last error) */
void tval_adapter_free(void);
int tval_ioc_scan(void);               /* flat list length */
void tval_ioc_free(void);
int tval_ioc_get_num(void);
tval_t *tval_ioc_get_list(void);
void tval_ioc_handles_close(void);
int tval_port_add_ioc(tval_port_t *port, const tval_t *ioc);

/* Adapter tree lookups: null or -1 when nothing matches; indexes 1..count. */
int tval_adapter_get_count(void);
tval_adapter_t *tval_adapter_get_by_idx(int idx);
tval_port_t *tval_adapter_get_port(tval_adapter_t *adapter, int port_num);
int tval_adapter_get_port_count(int idx);
int tval_adapter_get_hw_port_count(int idx, int *count);
int tval_adapter_is_cna_capable(int idx);
tval_adapter_t *tval_adapter_get_by_str(const char *text);
tval_t *tval_adapter_get_ioc_by_str(const char *text);
tval_t *tval_adapter_get_ioc_by_wwn(wwn_t wwn);
tval_t *tval_adapter_get_ioc_by_inst(int instance);
tval_t *tval_adapter_get_first_ioc(tval_adapter_t *adapter);
/* Copy the field into out (size bytes, always terminated); status. */
int tval_adapter_get_serial_num(const tval_adapter_t *adapter, char *out, size_t size);
int tval_adapter_get_model(const tval_adapter_t *adapter, char *out, size_t size);
int tval_adapter_get_hw_path(const tval_adapter_t *adapter, char *out, size_t size);
int tval_adapter_get_type(const tval_adapter_t *adapter, char *out, size_t size);
const char *tval_adapter_get_name(int idx);

/* Port record lookups; null for an absent port or slot. */
tval_t *tval_port_get_fcioc(tval_port_t *port, int slot);
tval_t *tval_port_get_ethioc(tval_port_t *port, int slot);
tval_t *tval_port_get_ioc(tval_port_t *port, int slot);
tval_t *tval_port_get_first_fcioc(tval_port_t *port);
tval_t *tval_port_get_first_ethioc(tval_port_t *port);
tval_t *tval_port_get_first_ioc(tval_port_t *port);
tval_t *tval_port_get_ioc_by_pcifn(tval_port_t *port, int pcifn);
int tval_port_get_ioc_count(const tval_port_t *port);

/* IOC record accessors. Out buffers of get_path: devpath 256, hwpaths 32. */
int tval_ioc_get_path(const tval_t *ioc, char *devpath, char *ioc_hwpath, char *adapter_hwpath);
wwn_t tval_ioc_get_pwwn(const tval_t *ioc);
wwn_t tval_ioc_get_nwwn(const tval_t *ioc);
void tval_ioc_get_mac(const tval_t *ioc, mac_t *mac);
void tval_ioc_get_factory_mac(const tval_t *ioc, mac_t *mac);
int tval_ioc_get_current_mac(tval_t *ioc, mac_t *mac);
int tval_ioc_get_port_id(const tval_t *ioc);
int tval_ioc_get_ioc_type(const tval_t *ioc);
const char *tval_ioc_get_name(const tval_t *ioc);
const char *tval_ioc_get_eth_name(const tval_t *ioc);
const char *tval_ioc_get_sn(const tval_t *ioc);
int tval_ioc_get_pcifn(const tval_t *ioc);
int tval_ioc_get_adapter_id(const tval_t *ioc);
int tval_ioc_get_index(const tval_t *ioc);
void tval_ioc_close(tval_t *ioc);

/* Requests owned here. */
int tval_ioc_get_attr(tval_t *ioc, struct tva_ioc_attr_s *attr);
int tval_ioc_get_info(tval_t *ioc, tva_ioctl_ioc_info_t *info);
int tval_ioc_is_operational(tval_t *ioc, int *operational);
/* 0 when the function is operational, else TVA_STATUS_IOC0_DISABLED (or the
 * attribute request's failure). */
int tval_ioc_require_operational(tval_t *ioc);
int tval_ioc_get_operational_pf(tval_t **ioc);
/* The firmware's 912 bytes of statistics and, in *desc, their table
 * (tval_tva_fw_stats); both set only on status 0. */
int tval_ioc_get_fwstats(tval_t *ioc, const tval_stats_t **desc, tva_fw_stats_t *stats);
int tval_ioc_reset_fwstats(tval_t *ioc);
/* The driver's IOC counters and, in *desc, their table
 * (tval_tva_ioc_drv_stats); both set only on status 0. */
int tval_ioc_get_stats(tval_t *ioc, const tval_stats_t **desc, tva_ioc_drv_stats_t *stats);
int tval_ioc_reset_stats(tval_t *ioc);

/* ---- adapter commands ---------------------------------------------------------
 * Adapters by index (1..count). The operations on every function of an
 * adapter visit its ports by number and each port's functions in slot order. */

/* Every port's first function operational / every function disabled. */
int tval_adapter_is_enabled(int idx);
int tval_adapter_is_disabled(int idx);
/* Enables every function: TVA_STATUS_AD_IS_ENABLE when the adapter was
 * enabled already or every function answered TVA_STATUS_IOC_ENABLED, else the
 * last other failure, else 0. */
int tval_adapter_enable(int idx);
/* Disables every function; the last failure, else 0. */
int tval_adapter_disable(int idx);
/* One function, then up to 20 one-second polls of its state until it is
 * operational (enable) or disabled (disable); never getting there is
 * TVA_STATUS_FAILED. */
int tval_ioc_enable(tval_t *ioc);
int tval_ioc_disable(tval_t *ioc);
/* Names the adapter in every function's driver and in /etc/tva.conf. The
 * result is also left in the last error. */
int tval_adapter_set_name(int idx, const char *name);
/* 0 when the function's PCI device id is device_id, else
 * TVA_STATUS_FEATURE_NOT_SUPPORTED (or the attribute request's failure). */
int tval_ioc_check_device(tval_t *ioc, uint16_t device_id);
/* Changes the adapter's personality (cfg->mode, enum tva_mode_s) after
 * tval_verify_mode_change; with force the adapter's settings are cleared
 * (tval_adapter_cleanup). */
int tval_adapter_cfg_mode(tval_t *ioc, tva_adapter_cfg_mode_t *cfg, int force);
/* Whether the adapter can take the mode: TVA_STATUS_FEATURE_NOT_SUPPORTED
 * for devices other than 0x22, TVA_STATUS_UNSUPP_MODE when its capabilities
 * lack the mode. */
int tval_verify_mode_change(tval_t *ioc, int mode);
/* Clears the persistent settings of the adapter's ports and the
 * configuration kept in flash. */
int tval_adapter_cleanup(tval_t *ioc);

/* ---- PCI function configuration ----------------------------------------------- */

/* The adapter's active and configured PCI functions, read through an
 * operational function (TVA_STATUS_IOC0_DISABLED otherwise). */
int tval_pcifn_cfg_get(tval_t *ioc, tva_ablk_cfg_t *cfg);
/* 0 when PCI function pcifn is a valid entry of the configured functions
 * and belongs to port; TVA_STATUS_INV_PCIFN when not. */
int tval_verify_cfg_pcifn_id(tval_t *ioc, int port, int pcifn);
/* The active bandwidth limits of the IOC's PCI function in 100 Mbit/s, -1
 * and -1 when the function has no valid entry. */
int tval_pcifn_get_bandwidth(tval_t *ioc, int *min, int *max);
/* A bandwidth text ("2.5G", "500M", "50%") in 100 Mbit/s units (or percent),
 * 0..100; TVA_STATUS_INVALID_BW when it is not one. */
int tval_convert_bw(const char *text, int *value);

#endif
