/* Request codes and payload layouts shared by the access library and the
 * drivers (and by the emulated host, which plays the drivers). Every layout
 * here is fixed by the drivers: sizes and key offsets are checked below. */
#ifndef TVA_IOCTL_H
#define TVA_IOCTL_H

#include <cstddef>
#include <cstdint>

#include "tva_status.h"
#include "tval.h"

/* ---- request codes ------------------------------------------------------
 * Built like a Linux ioctl number: bits 31-30 direction (always 3), bits
 * 29-16 payload size, bits 15-8 group byte, bits 7-0 request number. */
#define TVA_IOC_CODE(size, group, nr) \
    ((uint32_t)(0xc0000000u | ((uint32_t)(size) << 16) | ((uint32_t)(group) << 8) | (uint32_t)(nr)))
/* These three macros undo TVA_IOC_CODE. Example: TVA_IOC_CODE(8, 0x43, 5) is 0xc0084305; SIZE
   gives (0xc0084305 >> 16) & 0x3fff = 8, GROUP gives 0x43 and NR gives 5. The size field holds at
   most 0x3fff = 16383, and TVA_IOC_CODE does not mask size, so a larger size would spill into the
   direction bits. */
#define TVA_IOC_SIZE(code) (((uint32_t)(code) >> 16) & 0x3fffu)
#define TVA_IOC_GROUP(code) (((uint32_t)(code) >> 8) & 0xffu)
#define TVA_IOC_NR(code) ((uint32_t)(code) & 0xffu)

/* Group bytes. */
#define TVA_IOC_GRP_IOC 0x43    /* IOC, adapter, diag, debug, port, flash, ... */
/* Only the group byte differs from the IOC group: the same request built with this group is
   0xc0084405 instead of 0xc0084305. */
#define TVA_IOC_GRP_ETH 0x44    /* the same requests on the Ethernet control node */
#define TVA_IOC_GRP_IOCFC 0xb0
#define TVA_IOC_GRP_LPORT 0xb1
#define TVA_IOC_GRP_RPORT 0xb2
#define TVA_IOC_GRP_VPORT 0xb3
#define TVA_IOC_GRP_VF 0xb4
#define TVA_IOC_GRP_QOS 0xb6
#define TVA_IOC_GRP_RATELIM 0xb7
#define TVA_IOC_GRP_FCPIM 0xb8
#define TVA_IOC_GRP_BOOT 0xb9
#define TVA_IOC_GRP_PASSTHRU 0xba
#define TVA_IOC_GRP_ITNIM 0xbb
#define TVA_IOC_GRP_AUTH 0xbd
#define TVA_IOC_GRP_FABRIC 0xbe
#define TVA_IOC_GRP_IPFC 0xc0
#define TVA_IOC_GRP_FCOE 0xc1
#define TVA_IOC_GRP_TRUNK 0xc2
#define TVA_IOC_GRP_FAA 0xc3

/* Every request the utility sends (tva_requests.def). */
enum tva_ioctl_code : uint32_t {
/* Each TVA_REQ row of tva_requests.def becomes one enumerator TVA_IOCTL_<name> equal to its code;
   the payload, storage and eth columns are unused in this expansion. */
#define TVA_REQ(name, code, payload, storage, eth) TVA_IOCTL_##name = code,
#include "tva_requests.def"
};


/* ---- driver enums ------------------------------------------------------- */

/* PCI ids of the family. */
#define TVA_PCI_VENDOR_ID 0x1657
/* The device ids are 16 bits wide, like the PCI device id register, and apply under vendor
   TVA_PCI_VENDOR_ID. */
enum tva_pci_device_id : uint16_t {
    TVA_PCI_DEVICE_GEN1_FC = 0x13,
    TVA_PCI_DEVICE_GEN2_CNA = 0x14,
    TVA_PCI_DEVICE_GEN1_CNA = 0x17,
    TVA_PCI_DEVICE_GEN2_FC = 0x21,
    TVA_PCI_DEVICE_GEN2_REV2 = 0x22, /* second generation, second revision */
};

/* These values are stored in tva_ioc_attr_t.state. They start at 1, so a zeroed attribute record
   holds none of them. */
enum tva_ioc_state {
    TVA_IOC_UNINIT = 1,
    TVA_IOC_RESET = 2,
    TVA_IOC_SEMWAIT = 3,
    TVA_IOC_HWINIT = 4,
    TVA_IOC_GETATTR = 5,
    TVA_IOC_OPERATIONAL = 6,
    TVA_IOC_INITFAIL = 7,
    TVA_IOC_FAIL = 8,
    TVA_IOC_DISABLING = 9,
    TVA_IOC_DISABLED = 10,
    TVA_IOC_FWMISMATCH = 11,
    TVA_IOC_ENABLING = 12,
    TVA_IOC_HWFAIL = 13,
    TVA_IOC_ACQ_ADDR = 14,
};

/* Each value equals the rate in Gbit/s, e.g. 8 means 8 Gbit/s; only UNKNOWN (0) and AUTO (15) are
   not rates. */
enum tva_port_speed {
    TVA_PORT_SPEED_UNKNOWN = 0,
    TVA_PORT_SPEED_1GBPS = 1,
    TVA_PORT_SPEED_2GBPS = 2,
    TVA_PORT_SPEED_4GBPS = 4,
    TVA_PORT_SPEED_8GBPS = 8,
    TVA_PORT_SPEED_10GBPS = 10,
    TVA_PORT_SPEED_AUTO = 15,
    TVA_PORT_SPEED_16GBPS = 16,
    TVA_PORT_SPEED_32GBPS = 32,
};

/* Values 1 and 3 are not defined. */
enum tva_port_topology {
    TVA_PORT_TOPOLOGY_NONE = 0,
    TVA_PORT_TOPOLOGY_LOOP = 2,
    TVA_PORT_TOPOLOGY_AUTO = 4,
    TVA_PORT_TOPOLOGY_P2P = 5,
};

/* The modes start at 1 and are stored in tva_ioc_attr_t port_mode and port_mode_cfg and in the
   mode field of both cfg_mode records. */
enum tva_mode_s {
    TVA_MODE_HBA = 1,
    TVA_MODE_CNA = 2,
    TVA_MODE_NIC = 3,
};

/* Application ids handed to tval_libinit. */
enum tva_aen_app {
    tva_aen_app_tvcli = 0,
};

/* Checks a layout: its size, and that a field sits where the driver has it. */
#define TVA_CHECK_SIZE(type, size) static_assert(sizeof(type) == (size), #type " size")
/* The message names the type and the field, e.g. "tva_ioctl_gen_t.tvad_num offset"; offsetof comes
   from <cstddef>. */
#define TVA_CHECK_OFF(type, field, off) \
    static_assert(offsetof(type, field) == (off), #type "." #field " offset")

/* ---- payload header ------------------------------------------------------
 * Every payload begins with the driver's status, the function's driver
 * instance and a 16-bit field the payload defines. The 8-byte payload of
 * the plain requests is the header alone. */
typedef struct tva_ioctl_gen_s {
    uint32_t status; /* tva_status_t, written by the driver */
    /* Nearly every payload below repeats status at 0 and tvad_num at 4; tva_ioctl_log_t is the
       exception. */
    uint16_t tvad_num;
    /* The 16-bit slot at offset 6 is reserved here; other payloads put vf_id, pcifn_id, instance,
       length or a single value there. */
    uint16_t rsvd;
} tva_ioctl_gen_t;
/* 4 + 2 + 2 = 8 bytes, with no padding. */
TVA_CHECK_SIZE(tva_ioctl_gen_t, 8);
TVA_CHECK_OFF(tva_ioctl_gen_t, tvad_num, 4);

#include "tva_ioctl_stats.h"

/* ---- IOC attributes ------------------------------------------------------ */

typedef struct tva_mfg_vpd_s {
    /* An 8-byte header of one-byte fields comes before the 512-byte data area. */
    uint8_t version;
    uint8_t vpd_sig[3];
    uint8_t chksum;
    uint8_t vendor;
    uint8_t len;
    uint8_t rsv;
    uint8_t data[512];
} tva_mfg_vpd_t;
/* 8 header bytes + 512 data bytes = 520. */
TVA_CHECK_SIZE(tva_mfg_vpd_t, 520);

typedef struct tva_adapter_attr_s {
    /* manufacturer (8) + serial_num (12) puts card_type at 20; card_type (4) + model (16) puts
       model_descr at 40; 40 + 128 puts pwwn at 168. */
    char manufacturer[8];
    char serial_num[12];
    uint32_t card_type;
    char model[16];
    char model_descr[128];
    wwn_t pwwn;
    char node_symname[256];
    char hw_ver[64];
    char fw_ver[64];
    char optrom_ver[64];
    char os_type[64];
    /* node_symname starts at 176, after the 8-byte pwwn; 176 + 256 + 4 × 64 of version strings =
       688. */
    tva_mfg_vpd_t vpd;
    /* 688 + 520 bytes of VPD puts mac at 1208; nports at 1214 shows mac_t is 6 bytes. */
    mac_t mac;
    uint8_t nports;
    uint8_t max_speed;
    uint8_t prototype;
    uint8_t asic_rev;
    uint8_t pcie_gen;
    uint8_t pcie_lanes_orig;
    uint8_t pcie_lanes;
    uint8_t cna_capable;
    uint8_t is_mezz;
    uint8_t trunk_capable;
    uint8_t mfg_day;
    uint8_t mfg_month;
    /* mfg_day and mfg_month at 1224 and 1225 leave mfg_year at the 2-aligned offset 1226. */
    uint16_t mfg_year;
    /* 1228 + 4 reserved bytes = 1232. */
    uint8_t rsvd[4];
} tva_adapter_attr_t;
TVA_CHECK_SIZE(tva_adapter_attr_t, 1232);
TVA_CHECK_OFF(tva_adapter_attr_t, card_type, 20);
TVA_CHECK_OFF(tva_adapter_attr_t, model_descr, 40);
TVA_CHECK_OFF(tva_adapter_attr_t, pwwn, 168);
TVA_CHECK_OFF(tva_adapter_attr_t, optrom_ver, 560);
TVA_CHECK_OFF(tva_adapter_attr_t, vpd, 688);
TVA_CHECK_OFF(tva_adapter_attr_t, mac, 1208);
TVA_CHECK_OFF(tva_adapter_attr_t, nports, 1214);
TVA_CHECK_OFF(tva_adapter_attr_t, mfg_year, 1226);

typedef struct tva_driver_attr_s {
    /* 16 + 5 × 64 = 336 bytes. */
    char driver[16];
    char driver_ver[64];
    char fw_ver[64];
    char bios_ver[64];
    char efi_ver[64];
    char ob_ver[64];
} tva_driver_attr_t;
TVA_CHECK_SIZE(tva_driver_attr_t, 336);

typedef struct tva_pci_attr_s {
    uint16_t vendor_id;
    uint16_t device_id;
    uint16_t ssid;
    uint16_t ssvid;
    /* pcifn is 32-bit here, unlike the 16-bit pcifn_id slot of the request headers. */
    uint32_t pcifn;
    uint32_t rsvd;
    char chip_rev[8];
} tva_pci_attr_t;
TVA_CHECK_SIZE(tva_pci_attr_t, 24);

/* cap_bm bits */
#define TVA_CAP_HBA 0x01
#define TVA_CAP_CNA 0x02
#define TVA_CAP_NIC 0x04

typedef struct tva_ioc_attr_s {
    /* ioc_type at 0 and state at 4 put adapter_attr at 8; 8 + 1232 = 1240 for driver_attr, + 336 =
       1576 for pci_attr, + 24 = 1600 for port_id. */
    uint32_t ioc_type; /* tva_ioc_type_t */
    uint32_t state;    /* enum tva_ioc_state */
    tva_adapter_attr_t adapter_attr;
    tva_driver_attr_t driver_attr;
    tva_pci_attr_t pci_attr;
    uint8_t port_id;
    uint8_t port_mode;     /* enum tva_mode_s */
    uint8_t cap_bm;        /* TVA_CAP_* */
    uint8_t port_mode_cfg; /* enum tva_mode_s, after the next reboot */
    /* port_id through port_mode_cfg fill 1600..1603; the 4 reserved bytes end the record at 1608. */
    uint8_t rsvd[4];
} tva_ioc_attr_t;
TVA_CHECK_SIZE(tva_ioc_attr_t, 1608);
TVA_CHECK_OFF(tva_ioc_attr_t, state, 4);
TVA_CHECK_OFF(tva_ioc_attr_t, adapter_attr, 8);
TVA_CHECK_OFF(tva_ioc_attr_t, driver_attr, 1240);
TVA_CHECK_OFF(tva_ioc_attr_t, pci_attr, 1576);
TVA_CHECK_OFF(tva_ioc_attr_t, port_id, 1600);

typedef struct tva_ioctl_ioc_attr_s {
    /* The header is written out field by field with the same layout as tva_ioctl_gen_t, so
       ioc_attr starts at 8 and 8 + 1608 = 1616. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ioc_attr_t ioc_attr;
} tva_ioctl_ioc_attr_t;
TVA_CHECK_SIZE(tva_ioctl_ioc_attr_t, 1616);
TVA_CHECK_OFF(tva_ioctl_ioc_attr_t, ioc_attr, 8);

/* ---- IOC information (the scan's request) ----------------------------- */

typedef struct tva_ioctl_ioc_info_s {
    /* The text fields run serialnum 8, hwpath 72, adapter_hwpath 104, guid 136, name 264,
       port_name 328 and eth_name 392, so the WWNs start at 456. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    char serialnum[64];
    char hwpath[32];
    char adapter_hwpath[32];
    char guid[128];
    char name[64];
    char port_name[64];
    char eth_name[64];
    wwn_t pwwn;
    wwn_t nwwn;
    wwn_t factorypwwn;
    wwn_t factorynwwn;
    /* The three 6-byte MACs fill 488..505; ioc_type needs 4-byte alignment, so 2 padding bytes put
       it at 508. */
    mac_t mac;
    mac_t factory_mac;
    mac_t current_mac;
    uint32_t ioc_type; /* tva_ioc_type_t */
    uint16_t pvid;
    uint16_t rsvd1;
    /* pvid at 512 and rsvd1 at 514 lead to host at 516; bandwidth at 520 and rsvd2 at 524 end the
       record at 528. */
    uint32_t host;
    uint32_t bandwidth;
    uint32_t rsvd2;
} tva_ioctl_ioc_info_t;
TVA_CHECK_SIZE(tva_ioctl_ioc_info_t, 528);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, serialnum, 8);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, name, 264);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, eth_name, 392);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, pwwn, 456);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, mac, 488);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, current_mac, 500);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, ioc_type, 508);
TVA_CHECK_OFF(tva_ioctl_ioc_info_t, host, 516);

/* ---- pass-through and the requests it relies on ----------------------- */

/* SCSI command to a remote LUN (carried out through the SCSI generic node). */
typedef struct tva_ioctl_scsi_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    /* vf_id sits in the slot at 6; the two WWNs at 8 and 16 put lun at 24 and the 16-byte cdb at
       32. */
    wwn_t lpwwn;
    wwn_t rpwwn;
    uint8_t lun[8]; /* wire order */
    uint8_t cdb[16];
    /* write and iosz sit at 48 and 52; three reserved bytes put scsi_status at 59, so snssz lands
       aligned at 60. */
    uint32_t write;
    uint32_t iosz;
    uint8_t rsvd1[3];
    uint8_t scsi_status;
    uint32_t snssz;
    /* The buffer addresses travel as 64-bit numbers, so the record is 80 bytes whatever the
       build's pointer width. */
    uint64_t iobuf_ptr;
    uint64_t snsbuf_ptr;
} tva_ioctl_scsi_t;
TVA_CHECK_SIZE(tva_ioctl_scsi_t, 80);
TVA_CHECK_OFF(tva_ioctl_scsi_t, lun, 24);
TVA_CHECK_OFF(tva_ioctl_scsi_t, cdb, 32);
TVA_CHECK_OFF(tva_ioctl_scsi_t, write, 48);
TVA_CHECK_OFF(tva_ioctl_scsi_t, scsi_status, 59);
TVA_CHECK_OFF(tva_ioctl_scsi_t, snssz, 60);
TVA_CHECK_OFF(tva_ioctl_scsi_t, iobuf_ptr, 64);
TVA_CHECK_OFF(tva_ioctl_scsi_t, snsbuf_ptr, 72);

/* FC frame header FC-4 types the pass-through carries. */
#define TVA_FC_TYPE_ELS 0x01
#define TVA_FC_TYPE_CT 0x20
/* A Fibre Channel frame header is 24 bytes; fchs in the pass-through records holds one. */
#define TVA_FCHS_SIZE 24

/* FC ELS / common-transport pass-through. */
typedef struct tva_ioctl_fcpt_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    /* lpwwn at 8 and dpwwn at 16; tsecs, cts, cos and a reserved word fill 24..39. */
    wwn_t lpwwn;
    wwn_t dpwwn;
    uint32_t tsecs;
    uint32_t cts;
    uint32_t cos;
    uint32_t rsvd;
    /* fchs spans 40..63, so nport_nexus_needed is at 64, reqsz at 68 and rspsz at 72. */
    uint8_t fchs[TVA_FCHS_SIZE];
    uint32_t nport_nexus_needed;
    uint32_t reqsz;
    uint32_t rspsz;
    uint32_t rsvd1;
    /* reqbuf_ptr at 80 and rspbuf_ptr at 88 close the 96-byte record. */
    uint64_t reqbuf_ptr;
    uint64_t rspbuf_ptr;
} tva_ioctl_fcpt_t;
TVA_CHECK_SIZE(tva_ioctl_fcpt_t, 96);
TVA_CHECK_OFF(tva_ioctl_fcpt_t, lpwwn, 8);
TVA_CHECK_OFF(tva_ioctl_fcpt_t, tsecs, 24);
TVA_CHECK_OFF(tva_ioctl_fcpt_t, fchs, 40);
TVA_CHECK_OFF(tva_ioctl_fcpt_t, nport_nexus_needed, 64);
TVA_CHECK_OFF(tva_ioctl_fcpt_t, reqsz, 68);
TVA_CHECK_OFF(tva_ioctl_fcpt_t, reqbuf_ptr, 80);

/* The record the driver reads beside the FC transport request block of a
 * pass-through; its status is the driver's answer. Packed: the driver has
 * it 60 bytes long with the WWNs at offsets 8 and 16. */
typedef struct __attribute__((packed)) tva_bsg_fcpt_s {
    /* Field sizes: 4 + 2 + 2 = 8, two WWNs to 24, three words to 36, 24 header bytes to 60.
       Packing holds the size at exactly 60 with no tail padding. */
    uint32_t status;
    uint16_t vf_id;
    uint16_t rsvd;
    wwn_t lpwwn;
    wwn_t dpwwn;
    uint32_t tsecs;
    uint32_t cts;
    uint32_t cos;
    uint8_t fchs[TVA_FCHS_SIZE];
} tva_bsg_fcpt_t;
TVA_CHECK_SIZE(tva_bsg_fcpt_t, 60);
TVA_CHECK_OFF(tva_bsg_fcpt_t, lpwwn, 8);
TVA_CHECK_OFF(tva_bsg_fcpt_t, dpwwn, 16);
TVA_CHECK_OFF(tva_bsg_fcpt_t, tsecs, 24);
TVA_CHECK_OFF(tva_bsg_fcpt_t, fchs, 36);

/* Announces the tva_bsg_fcpt_t record; follows the 20-byte fc_bsg_request. */
typedef struct tva_bsg_data_s {
    /* payload_len at 0 and payload at 4; this announcement sits at offset 20 of
       tva_bsg_request_block_t. */
    uint32_t payload_len;
    uint32_t payload; /* address, low 32 bits as the driver takes it */
} tva_bsg_data_t;
TVA_CHECK_SIZE(tva_bsg_data_t, 8);

/* FC transport (bsg) message codes. */
#define TVA_FC_BSG_HST_VENDOR 0x800000FFu
#define TVA_FC_BSG_HST_ELS_NOLOGIN 0x80000003u
#define TVA_FC_BSG_HST_CT 0x80000004u
#define TVA_FC_BSG_RPT_ELS 0x40000001u
#define TVA_FC_BSG_RPT_CT 0x40000002u

/* The Linux FC transport's request (struct fc_bsg_request): a message code
 * and the request data of that message, 20 bytes. */
typedef struct __attribute__((packed)) tva_fc_bsg_host_vendor_s {
    /* Packing lets vendor_id follow msgcode with no gap: it is at offset 4 of the request, and
       vendor_cmd at 12. */
    uint64_t vendor_id;
    uint32_t vendor_cmd[2];
} tva_fc_bsg_host_vendor_t;

typedef struct tva_fc_bsg_host_els_s {
    /* The command code and a 3-byte port id, 4 bytes. */
    uint8_t command_code;
    uint8_t port_id[3];
} tva_fc_bsg_host_els_t;

typedef struct tva_fc_bsg_host_ct_s {
    /* This variant is 16 bytes, the largest member, so it sets the union's size: 4 + 16 = 20. */
    uint8_t reserved;
    uint8_t port_id[3];
    uint32_t preamble_word0;
    uint32_t preamble_word1;
    uint32_t preamble_word2;
} tva_fc_bsg_host_ct_t;

typedef struct tva_fc_bsg_rport_els_s {
    uint8_t els_code;
} tva_fc_bsg_rport_els_t;

typedef struct tva_fc_bsg_rport_ct_s {
    uint32_t preamble_word0;
    uint32_t preamble_word1;
    uint32_t preamble_word2;
} tva_fc_bsg_rport_ct_t;

typedef struct __attribute__((packed)) tva_fc_bsg_request_s {
    /* msgcode selects the union member, e.g. TVA_FC_BSG_HST_CT uses h_ct. */
    uint32_t msgcode;
    union __attribute__((packed)) {
        tva_fc_bsg_host_vendor_t h_vendor;
        tva_fc_bsg_host_els_t h_els;
        tva_fc_bsg_host_ct_t h_ct;
        tva_fc_bsg_rport_els_t r_els;
        tva_fc_bsg_rport_ct_t r_ct;
    } rqst_data;
} tva_fc_bsg_request_t;
TVA_CHECK_SIZE(tva_fc_bsg_request_t, 20);
/* These pin the first vendor command word at 12 = 4 + 8 and the CT preamble at 8 = 4 + 4. */
static_assert(offsetof(tva_fc_bsg_request_t, rqst_data) + offsetof(tva_fc_bsg_host_vendor_t, vendor_cmd) == 12,
              "vendor command word offset");
static_assert(offsetof(tva_fc_bsg_request_t, rqst_data) + offsetof(tva_fc_bsg_host_ct_t, preamble_word0) == 8,
              "CT preamble offset");

/* The request block of every bsg request this library sends: the FC
 * transport request and, for a pass-through, the announcement of the
 * tva_bsg_fcpt_t record. */
typedef struct __attribute__((packed)) tva_bsg_request_block_s {
    /* The 20-byte request is followed by the 8-byte announcement; packing keeps data at 20 and the
       block at TVA_BSG_REQUEST_SIZE bytes. */
    tva_fc_bsg_request_t req;
    tva_bsg_data_t data;
} tva_bsg_request_block_t;
#define TVA_BSG_REQUEST_SIZE 28
TVA_CHECK_SIZE(tva_bsg_request_block_t, TVA_BSG_REQUEST_SIZE);
TVA_CHECK_OFF(tva_bsg_request_block_t, data, 20);

enum tva_itnim_state {
    TVA_ITNIM_OFFLINE = 0,
    TVA_ITNIM_PRLI_SEND = 1,
    TVA_ITNIM_PRLI_SENT = 2,
    TVA_ITNIM_PRLI_RETRY = 3,
    TVA_ITNIM_HCB_ONLINE = 4,
    TVA_ITNIM_ONLINE = 5,
    TVA_ITNIM_HCB_OFFLINE = 6,
    TVA_ITNIM_INITIATIOR = 7,
};

typedef struct tva_itnim_attr_s {
    /* The 32-bit state and four one-byte fields make 8 bytes. */
    uint32_t state; /* enum tva_itnim_state */
    uint8_t retry;
    uint8_t task_retry_id;
    uint8_t rec_support;
    uint8_t conf_comp;
} tva_itnim_attr_t;
TVA_CHECK_SIZE(tva_itnim_attr_t, 8);

typedef struct tva_ioctl_itnim_attr_s {
    /* vf_id sits in the slot at 6, the two WWNs at 8 and 16, and attr at 24: 24 + 8 = 32. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t lpwwn;
    wwn_t rpwwn;
    tva_itnim_attr_t attr;
} tva_ioctl_itnim_attr_t;
TVA_CHECK_SIZE(tva_ioctl_itnim_attr_t, 32);
TVA_CHECK_OFF(tva_ioctl_itnim_attr_t, attr, 24);

typedef struct tva_rport_scsi_addr_s {
    /* Four 32-bit numbers, 16 bytes. */
    uint32_t host;
    uint32_t bus;
    uint32_t target;
    uint32_t lun;
} tva_rport_scsi_addr_t;
TVA_CHECK_SIZE(tva_rport_scsi_addr_t, 16);

typedef struct tva_ioctl_rport_scsi_addr_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    wwn_t rpwwn;
    /* This payload repeats the four address numbers inline from offset 24 rather than nesting
       tva_rport_scsi_addr_t: 24 + 16 = 40. */
    uint32_t host;
    uint32_t bus;
    uint32_t target;
    uint32_t lun;
} tva_ioctl_rport_scsi_addr_t;
TVA_CHECK_SIZE(tva_ioctl_rport_scsi_addr_t, 40);
TVA_CHECK_OFF(tva_ioctl_rport_scsi_addr_t, host, 24);

/* tva_lunmask_cfg_t has exactly this many entry slots. */
#define TVA_LUNMASK_MAX 16
#define TVA_LUNMASK_ENABLED 1
#define TVA_LUNMASK_DISABLED 0
/* Besides enabled (1) and disabled (0), status 255 marks a mask that was never set up. */
#define TVA_LUNMASK_UNINIT 255
#define TVA_LUNMASK_ENTRY_ACTIVE 1

typedef struct tva_lun_mask_s {
    /* lp_wwn at 0, rp_wwn at 8, lun at 16, ua at 24, three reserved bytes, rp_tag at 28, lp_tag at
       30, state at 31. */
    wwn_t lp_wwn;
    wwn_t rp_wwn;
    uint8_t lun[8]; /* wire order */
    uint8_t ua;
    uint8_t rsvd[3];
    uint16_t rp_tag;
    uint8_t lp_tag;
    uint8_t state;
} tva_lun_mask_t;
TVA_CHECK_SIZE(tva_lun_mask_t, 32);
TVA_CHECK_OFF(tva_lun_mask_t, lun, 16);
TVA_CHECK_OFF(tva_lun_mask_t, state, 31);

typedef struct tva_lunmask_cfg_s {
    /* An 8-byte prefix + 16 × 32 = 520. */
    uint8_t status; /* TVA_LUNMASK_* */
    uint8_t rsvd[7];
    tva_lun_mask_t lun_list[TVA_LUNMASK_MAX];
} tva_lunmask_cfg_t;
TVA_CHECK_SIZE(tva_lunmask_cfg_t, 520);

typedef struct tva_ioctl_fcpim_lunmask_query_s {
    /* 8 + 520 = 528. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_lunmask_cfg_t lun_mask;
} tva_ioctl_fcpim_lunmask_query_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_lunmask_query_t, 528);

typedef struct tva_ioctl_fcpim_lunmask_s {
    /* One entry is named by both WWNs and the LUN; vf_id sits in the slot at 6; 32 bytes. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    wwn_t rpwwn;
    uint8_t lun[8];
} tva_ioctl_fcpim_lunmask_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_lunmask_t, 32);

/* ---- flash partitions ------------------------------------------------------ */

typedef enum tva_flash_part_type {
    /* The types start at 1; TVA_FLASH_PART_END (17) follows the last type. */
    TVA_FLASH_PART_OPTROM = 1,
    TVA_FLASH_PART_FWIMG = 2,
    TVA_FLASH_PART_FWCFG = 3,
    TVA_FLASH_PART_DRV = 4,
    TVA_FLASH_PART_BOOT = 5,
    TVA_FLASH_PART_ASIC = 6,
    TVA_FLASH_PART_MFG = 7,
    TVA_FLASH_PART_OPTROM2 = 8,
    TVA_FLASH_PART_VPD = 9,
    TVA_FLASH_PART_PBC = 10,
    TVA_FLASH_PART_BOOTOVL = 11,
    TVA_FLASH_PART_LOG = 12,
    TVA_FLASH_PART_PXECFG = 13,
    TVA_FLASH_PART_PXEOVL = 14,
    TVA_FLASH_PART_PORTCFG = 15,
    TVA_FLASH_PART_ASICBK = 16,
    TVA_FLASH_PART_END = 17,
} tva_flash_part_type_t;

/* Flash status of the whole flash and of each partition. */
enum tva_flash_status {
    /* The same values serve tva_flash_attr_t.status and each part_status; 0 means good. */
    TVA_FLASH_STATUS_GOOD = 0,
    TVA_FLASH_STATUS_ABSENT = 1,
    TVA_FLASH_STATUS_UNINIT = 2,
    TVA_FLASH_STATUS_BAD = 3,
    TVA_FLASH_STATUS_EMPTY = 4,
    TVA_FLASH_STATUS_BADCKSUM = 5,
};

/* Partition read, write and erase; reads and writes carry bufsz data bytes
 * right after the record in the same buffer (buf_ptr points there). */
typedef struct tva_ioctl_flash_s {
    uint32_t status;
    uint16_t tvad_num;
    /* instance is a single byte at 6, sharing the 16-bit slot with a reserved byte. */
    uint8_t instance;
    uint8_t rsvd;
    /* type at 8, bufsz at 12 and the 64-bit buf_ptr at 16 make 24 bytes whatever the build's
       pointer size. */
    uint32_t type; /* tva_flash_part_type_t */
    uint32_t bufsz;
    uint64_t buf_ptr;
} tva_ioctl_flash_t;
TVA_CHECK_SIZE(tva_ioctl_flash_t, 24);
TVA_CHECK_OFF(tva_ioctl_flash_t, instance, 6);
TVA_CHECK_OFF(tva_ioctl_flash_t, type, 8);
TVA_CHECK_OFF(tva_ioctl_flash_t, bufsz, 12);
TVA_CHECK_OFF(tva_ioctl_flash_t, buf_ptr, 16);

/* There is room for 32 entries, more than the 16 defined types. */
#define TVA_FLASH_PART_MAX 32

typedef struct tva_flash_part_attr_s {
    /* Six 32-bit fields and 8 reserved bytes make 32; part_len is at 16, after part_off and
       part_size. */
    uint32_t part_type; /* tva_flash_part_type_t */
    uint32_t part_instance;
    uint32_t part_off;
    uint32_t part_size;
    uint32_t part_len;
    uint32_t part_status; /* tva_flash_status */
    uint8_t rsv[8];
} tva_flash_part_attr_t;
TVA_CHECK_SIZE(tva_flash_part_attr_t, 32);
TVA_CHECK_OFF(tva_flash_part_attr_t, part_len, 16);

typedef struct tva_flash_attr_s {
    /* status and npart take 8 bytes: 8 + 32 × 32 = 1032. */
    uint32_t status; /* tva_flash_status */
    uint32_t npart;
    tva_flash_part_attr_t part[TVA_FLASH_PART_MAX];
} tva_flash_attr_t;
TVA_CHECK_SIZE(tva_flash_attr_t, 1032);
TVA_CHECK_OFF(tva_flash_attr_t, part, 8);

typedef struct tva_ioctl_flash_attr_s {
    /* 8 + 1032 = 1040. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_flash_attr_t attr;
} tva_ioctl_flash_attr_t;
TVA_CHECK_SIZE(tva_ioctl_flash_attr_t, 1040);
TVA_CHECK_OFF(tva_ioctl_flash_attr_t, attr, 8);

/* Configuration version: the record and its 64-byte text. */
#define TVA_BOOT_CFG_VERSION_LEN 64

/* ---- payloads whose one value sits in the 16-bit field at offset 6 ------ */

#define TVA_PAYLOAD_HDR_U16(field) \
    uint32_t status;               \
    uint16_t tvad_num;             \
    uint16_t field

typedef struct tva_ioctl_port_cfg_maxfrsize_s {
    /* TVA_PAYLOAD_HDR_U16 expands to status, tvad_num and the named 16-bit field, so maxfrsize
       sits at offset 6 and the payload is 8 bytes. */
    TVA_PAYLOAD_HDR_U16(maxfrsize);
} tva_ioctl_port_cfg_maxfrsize_t;
TVA_CHECK_SIZE(tva_ioctl_port_cfg_maxfrsize_t, 8);

typedef struct tva_ioctl_fcpim_s {
    TVA_PAYLOAD_HDR_U16(path_tov); /* seconds */
} tva_ioctl_fcpim_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_t, 8);

typedef struct tva_ioctl_fcpim_profile_s {
    /* Header only, with the slot at 6 reserved: the same 8 bytes as tva_ioctl_gen_t. */
    TVA_PAYLOAD_HDR_U16(rsvd);
} tva_ioctl_fcpim_profile_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_profile_t, 8);

typedef struct tva_ioctl_fcpim_modstatsclr_s {
    TVA_PAYLOAD_HDR_U16(rsvd);
} tva_ioctl_fcpim_modstatsclr_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_modstatsclr_t, 8);

typedef struct tva_ioctl_vf_reset_stats_s {
    /* tval_vf_reset_stats fills only this vf_id slot at 6. */
    TVA_PAYLOAD_HDR_U16(vf_id);
} tva_ioctl_vf_reset_stats_t;
TVA_CHECK_SIZE(tva_ioctl_vf_reset_stats_t, 8);

typedef struct tva_ioctl_port_trunk_s {
    /* Example: pp_bmap 0x3 names ports 0 and 1. */
    TVA_PAYLOAD_HDR_U16(pp_bmap); /* bit n: port n */
} tva_ioctl_port_trunk_t;
TVA_CHECK_SIZE(tva_ioctl_port_trunk_t, 8);

/* ---- IOC ----------------------------------------------------------------- */

/* IOC statistics: the driver's counters, then the firmware's. */
typedef struct tva_ioctl_ioc_stats_s {
    /* 8 header bytes + 72 bytes of counters = 80. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ioc_stats_t stats;
} tva_ioctl_ioc_stats_t;
TVA_CHECK_SIZE(tva_ioctl_ioc_stats_t, 80);

/* Statistics read into a data area after the 24-byte header (the port
 * statistics, 336 bytes, and the firmware statistics, 912 bytes). */
typedef struct tva_ioctl_port_stats_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* buf_size sits at 8; rsvd1 pads buf_ptr to offset 16. */
    uint32_t buf_size;
    uint32_t rsvd1;
    uint64_t buf_ptr;
} tva_ioctl_port_stats_t;
TVA_CHECK_SIZE(tva_ioctl_port_stats_t, 24);
TVA_CHECK_OFF(tva_ioctl_port_stats_t, buf_size, 8);
TVA_CHECK_OFF(tva_ioctl_port_stats_t, buf_ptr, 16);
/* The firmware statistics use the same 24-byte header under a second name. */
typedef tva_ioctl_port_stats_t tva_ioctl_ioc_fwstats_t;

/* The port statistics request as sent: the header, then the record buf_ptr
 * points to. */
typedef struct tva_port_stats_req_s {
    /* Header and data in one struct let buf_ptr point 24 bytes past the header's start. */
    tva_ioctl_port_stats_t hdr;
    tva_port_stats_t stats;
} tva_port_stats_req_t;
TVA_CHECK_SIZE(tva_port_stats_req_t, 24 + TVA_PORT_STATS_SIZE);
TVA_CHECK_OFF(tva_port_stats_req_t, stats, 24);

/* The firmware statistics request as sent (936 bytes). */
typedef struct tva_fw_stats_req_s {
    /* 24 + 912 = 936. */
    tva_ioctl_ioc_fwstats_t hdr;
    tva_fw_stats_t stats;
} tva_fw_stats_req_t;
TVA_CHECK_SIZE(tva_fw_stats_req_t, 936);
TVA_CHECK_OFF(tva_fw_stats_req_t, stats, 24);

typedef struct tva_ioctl_ioc_set_adapter_name_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* 8 + 64 = 72. */
    char name[64];
} tva_ioctl_ioc_set_adapter_name_t;
TVA_CHECK_SIZE(tva_ioctl_ioc_set_adapter_name_t, 72);

/* PCI function configuration of an adapter. */
#define TVA_PCI_CLASS_FC 0x0c04
#define TVA_PCI_CLASS_ETH 0x0200
/* Each configuration instance has 16 function slots and 2 port slots. */
#define TVA_ABLK_MAX_PFS 16
#define TVA_ABLK_MAX_PORTS 2

typedef struct tva_ablk_cfg_pf_s {
    /* check_configured compares pers with the requested class; port_id sits at 2, bw_min at 12 and
       bw_max at 14, in 16 bytes. */
    uint16_t pers; /* PCI class code */
    uint8_t port_id;
    uint8_t optrom;
    uint8_t valid;
    uint8_t sriov;
    uint8_t max_vfs;
    uint8_t enabled;
    uint16_t num_qpairs;
    uint16_t num_vectors;
    uint16_t bw_min;
    uint16_t bw_max;
} tva_ablk_cfg_pf_t;
TVA_CHECK_SIZE(tva_ablk_cfg_pf_t, 16);

typedef struct tva_ablk_cfg_port_s {
    /* Four bytes and 4 reserved bytes per port. */
    uint8_t mode;
    uint8_t type;
    uint8_t max_pfs;
    uint8_t nw_part;
    uint8_t rsvd[4];
} tva_ablk_cfg_port_t;
TVA_CHECK_SIZE(tva_ablk_cfg_port_t, 8);

typedef struct tva_ablk_cfg_inst_s {
    /* An 8-byte prefix + 16 × 16 = 264 for port_cfg, + 2 × 8 = 280. */
    uint8_t nports;
    uint8_t max_pfs;
    uint8_t rsvd[6];
    tva_ablk_cfg_pf_t pf_cfg[TVA_ABLK_MAX_PFS];
    tva_ablk_cfg_port_t port_cfg[TVA_ABLK_MAX_PORTS];
} tva_ablk_cfg_inst_t;
TVA_CHECK_SIZE(tva_ablk_cfg_inst_t, 280);
TVA_CHECK_OFF(tva_ablk_cfg_inst_t, pf_cfg, 8);
TVA_CHECK_OFF(tva_ablk_cfg_inst_t, port_cfg, 264);

/* inst[0]: the active configuration; inst[1]: the one after the next reboot. */
typedef struct tva_ablk_cfg_s {
    /* 2 × 280 = 560. */
    tva_ablk_cfg_inst_t inst[2];
} tva_ablk_cfg_t;
TVA_CHECK_SIZE(tva_ablk_cfg_t, 560);

typedef struct tva_ioctl_pcifn_cfg_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* 8 + 560 = 568. */
    tva_ablk_cfg_t pcifn_cfg;
} tva_ioctl_pcifn_cfg_t;
TVA_CHECK_SIZE(tva_ioctl_pcifn_cfg_t, 568);

typedef struct tva_adapter_cfg_mode_s {
    /* Two 16-bit counts and a 32-bit mode, 8 bytes. */
    uint16_t max_pf;
    uint16_t max_vf;
    uint32_t mode; /* enum tva_mode_s */
} tva_adapter_cfg_mode_t;
TVA_CHECK_SIZE(tva_adapter_cfg_mode_t, 8);

typedef struct tva_ioctl_adapter_cfg_mode_s {
    /* 8 + 8 = 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_adapter_cfg_mode_t cfg;
} tva_ioctl_adapter_cfg_mode_t;
TVA_CHECK_SIZE(tva_ioctl_adapter_cfg_mode_t, 16);

/* ---- diagnostics ---------------------------------------------------------- */

enum tva_port_opmode {
    /* The loopback modes are single bits 1, 2, 4, 8 and 32; 16 is unused, and 0 is normal
       operation. */
    TVA_PORT_OPMODE_NORMAL = 0,
    TVA_PORT_OPMODE_LB_INT = 1,
    TVA_PORT_OPMODE_LB_SLW = 2,
    TVA_PORT_OPMODE_LB_EXT = 4,
    TVA_PORT_OPMODE_LB_CBL = 8,
    TVA_PORT_OPMODE_LB_NLINT = 32,
};

enum tva_dport_state {
    TVA_DPORT_ST_DISABLED = 0,
    TVA_DPORT_ST_DISABLING = 1,
    TVA_DPORT_ST_ENABLING = 2,
    TVA_DPORT_ST_ENABLED = 3,
};

/* Register read: the driver's debugfs "regrd" file on this platform. */
typedef struct tva_ioctl_diag_regread_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* off at 8, nwords at 12, a signed inst_no at 16, force at 20, buf_ptr at 24: 32 bytes. */
    uint32_t off;
    uint32_t nwords;
    int32_t inst_no;
    uint32_t force;
    /* The buffer must hold 4 × nwords bytes, e.g. 16 words need 64 bytes. */
    uint64_t buf_ptr; /* nwords 32-bit words */
} tva_ioctl_diag_regread_t;
TVA_CHECK_SIZE(tva_ioctl_diag_regread_t, 32);
TVA_CHECK_OFF(tva_ioctl_diag_regread_t, off, 8);
TVA_CHECK_OFF(tva_ioctl_diag_regread_t, nwords, 12);
TVA_CHECK_OFF(tva_ioctl_diag_regread_t, buf_ptr, 24);

typedef struct tva_ioctl_diag_regwrite_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* The same header as the read, carrying one word instead of a count and buffer: 24 bytes. */
    uint32_t off;
    uint32_t word;
    int32_t inst_no;
    uint32_t force;
} tva_ioctl_diag_regwrite_t;
TVA_CHECK_SIZE(tva_ioctl_diag_regwrite_t, 24);
TVA_CHECK_OFF(tva_ioctl_diag_regwrite_t, word, 12);

/* Memory read; the data follows the 40-byte record. */
typedef struct tva_ioctl_diag_kva_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t uLength; /* words */
    uint32_t rsvd1;
    /* rsvd1 keeps the two 64-bit addresses at 16 and 24 aligned, with buf_ptr at 32. */
    uint64_t kva_address;
    uint64_t uAddress;
    uint64_t buf_ptr;
} tva_ioctl_diag_kva_t;
TVA_CHECK_SIZE(tva_ioctl_diag_kva_t, 40);
TVA_CHECK_OFF(tva_ioctl_diag_kva_t, kva_address, 16);
TVA_CHECK_OFF(tva_ioctl_diag_kva_t, buf_ptr, 32);

typedef struct tva_diag_get_temp_result_s {
    /* status, two 16-bit readings, two one-byte fields and 6 bytes of padding make 16. */
    uint32_t status;
    uint16_t temp;
    uint16_t brd_temp;
    uint8_t ts_junc;
    uint8_t ts_brd;
    uint8_t rsvd[6];
} tva_diag_get_temp_result_t;
TVA_CHECK_SIZE(tva_diag_get_temp_result_t, 16);

typedef struct tva_ioctl_diag_get_temp_s {
    /* 8 + 16 = 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_diag_get_temp_result_t result;
} tva_ioctl_diag_get_temp_t;
TVA_CHECK_SIZE(tva_ioctl_diag_get_temp_t, 24);

typedef struct tva_diag_memtest_result_s {
    /* Seven words and the algorithm byte, padded: 28 + 4 = 32. */
    uint32_t status;
    uint32_t addr;
    uint32_t exp;
    uint32_t act;
    uint32_t err_status;
    uint32_t err_status1;
    uint32_t err_addr;
    uint8_t algo;
    uint8_t rsv[3];
} tva_diag_memtest_result_t;
TVA_CHECK_SIZE(tva_diag_memtest_result_t, 32);

typedef struct tva_diag_memtest_s {
    /* One algorithm byte padded to 8. */
    uint8_t algo;
    uint8_t rsvd[7];
} tva_diag_memtest_t;
TVA_CHECK_SIZE(tva_diag_memtest_t, 8);

typedef struct tva_ioctl_diag_memtest_s {
    uint32_t status;
    uint16_t tvad_num;
    /* Three reserved 16-bit words put pat at 12; result follows at 16 and memtest at 16 + 32 = 48,
       for 56 bytes. */
    uint16_t rsvd[3];
    uint32_t pat;
    tva_diag_memtest_result_t result;
    tva_diag_memtest_t memtest;
} tva_ioctl_diag_memtest_t;
TVA_CHECK_SIZE(tva_ioctl_diag_memtest_t, 56);
TVA_CHECK_OFF(tva_ioctl_diag_memtest_t, pat, 12);
TVA_CHECK_OFF(tva_ioctl_diag_memtest_t, result, 16);
TVA_CHECK_OFF(tva_ioctl_diag_memtest_t, memtest, 48);

typedef struct tva_diag_loopback_result_s {
    /* Five counters and a padded status byte: 20 + 4 = 24. */
    uint32_t numtxmfrm;
    uint32_t numosffrm;
    uint32_t numrcvfrm;
    uint32_t badfrminf;
    uint32_t badfrmnum;
    uint8_t status;
    uint8_t rsvd[3];
} tva_diag_loopback_result_t;
TVA_CHECK_SIZE(tva_diag_loopback_result_t, 24);

typedef struct tva_ioctl_diag_loopback_s {
    /* opmode at 8, speed at 12, lpcnt at 16 and pat at 20 put result at 24: 48. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t opmode; /* enum tva_port_opmode */
    uint32_t speed;  /* enum tva_port_speed */
    uint32_t lpcnt;
    uint32_t pat;
    tva_diag_loopback_result_t result;
} tva_ioctl_diag_loopback_t;
TVA_CHECK_SIZE(tva_ioctl_diag_loopback_t, 48);
TVA_CHECK_OFF(tva_ioctl_diag_loopback_t, result, 24);

typedef struct tva_ioctl_diag_ll_loopback_s {
    /* Without the speed field, result moves to 20 and the record is 44 bytes. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t opmode;
    uint32_t lpcnt;
    uint32_t pat;
    tva_diag_loopback_result_t result;
} tva_ioctl_diag_ll_loopback_t;
TVA_CHECK_SIZE(tva_ioctl_diag_ll_loopback_t, 44);
TVA_CHECK_OFF(tva_ioctl_diag_ll_loopback_t, result, 20);

typedef struct tva_diag_fwping_result_s {
    /* 12 + 4 = 16. */
    uint32_t data;
    uint32_t status;
    uint32_t dmastatus;
    uint8_t rsvd[4];
} tva_diag_fwping_result_t;
TVA_CHECK_SIZE(tva_diag_fwping_result_t, 16);

typedef struct tva_ioctl_diag_fwping_s {
    /* cnt at 8 and pattern at 12 put result at 16: 32. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t cnt;
    uint32_t pattern;
    tva_diag_fwping_result_t result;
} tva_ioctl_diag_fwping_t;
TVA_CHECK_SIZE(tva_ioctl_diag_fwping_t, 32);

typedef struct tva_diag_qtest_result_s {
    /* Eight bytes. */
    uint32_t status;
    uint16_t count;
    uint8_t queue;
    uint8_t rsvd;
} tva_diag_qtest_result_t;
TVA_CHECK_SIZE(tva_diag_qtest_result_t, 8);

typedef struct tva_ioctl_diag_qtest_s {
    /* force at 8 and queue at 12 put result at 16: 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t force;
    uint32_t queue;
    tva_diag_qtest_result_t result;
} tva_ioctl_diag_qtest_t;
TVA_CHECK_SIZE(tva_ioctl_diag_qtest_t, 24);

/* SFP serial ID and diagnostic pages (SFF-8472): the serial ID page (A0h)
 * bytes 0..95, then the diagnostic page (A2h) bytes 0..151. Offsets are
 * the record's. */
typedef struct sfp_srlid_base_s {
    /* For these two blocks the offsets in the trailing comments equal the page A0h byte addresses. */
    uint8_t id;               /* 0: 1 GBIC, 3 SFP */
    uint8_t extid;            /* 1 */
    uint8_t connector;        /* 2 */
    uint8_t xcvr[8];          /* 3: transceiver codes */
    uint8_t encoding;         /* 11 */
    /* With these units, br_norm 85 reads as 8,500 megabaud and len_om2 30 as 300 m. */
    uint8_t br_norm;          /* 12: units of 100 megabaud */
    uint8_t rate_id;          /* 13 */
    uint8_t len_km;           /* 14 */
    uint8_t len_100m;         /* 15 */
    uint8_t len_om2;          /* 16: 50 um, units of 10 m */
    uint8_t len_om1;          /* 17: 62.5 um, units of 10 m */
    uint8_t len_cu;           /* 18 */
    uint8_t len_om3;          /* 19 */
    uint8_t vendor_name[16];  /* 20 */
    uint8_t rsvd1;            /* 36 */
    uint8_t vendor_oui[3];    /* 37 */
    uint8_t vendor_pn[16];    /* 40 */
    uint8_t vendor_rev[4];    /* 56 */
    uint8_t wavelen[2];       /* 60 */
    uint8_t rsvd2;            /* 62 */
    /* cc_base at 63 ends the 64-byte base block. */
    uint8_t cc_base;          /* 63 */
} sfp_srlid_base_t;
TVA_CHECK_SIZE(sfp_srlid_base_t, 64);
TVA_CHECK_OFF(sfp_srlid_base_t, vendor_name, 20);
TVA_CHECK_OFF(sfp_srlid_base_t, vendor_oui, 37);
TVA_CHECK_OFF(sfp_srlid_base_t, wavelen, 60);

typedef struct sfp_srlid_ext_s {
    /* Bytes 64..95 of page A0h, 32 bytes. */
    uint8_t options[2];       /* 64 */
    uint8_t br_max;           /* 66 */
    uint8_t br_min;           /* 67 */
    uint8_t vendor_sn[16];    /* 68 */
    uint8_t date_code[8];     /* 84 */
    uint8_t diag_mon_type;    /* 92: 0x40 monitoring, 0x20 internal, 0x10 external calibration */
    uint8_t en_options;       /* 93 */
    uint8_t sff8472_rev;      /* 94 */
    uint8_t cc_ext;           /* 95 */
} sfp_srlid_ext_t;
TVA_CHECK_SIZE(sfp_srlid_ext_t, 32);

/* Thresholds (high alarm, low alarm, high warning, low warning; two bytes
 * each, most significant first) and the external calibration constants. */
typedef struct sfp_diag_base_s {
    /* Each threshold group holds four 2-byte values (8 bytes), so the five groups span 96..135. */
    uint8_t temp_thr[8];      /* 96 */
    uint8_t volt_thr[8];      /* 104 */
    uint8_t tx_i_thr[8];      /* 112 */
    uint8_t tx_pwr_thr[8];    /* 120 */
    uint8_t rx_pwr_thr[8];    /* 128 */
    /* 16 reserved bytes lead to 152, where the calibration constants start. */
    uint8_t rsvd1[16];        /* 136 */
    uint8_t rx_pwr[20];       /* 152: Rx_PWR(4) .. Rx_PWR(0), IEEE 754 singles */
    uint8_t tx_i[4];          /* 172: slope (unsigned 8.8), offset (signed) */
    uint8_t tx_pwr[4];        /* 176 */
    uint8_t temp[4];          /* 180 */
    uint8_t volt[4];          /* 184 */
    uint8_t rsvd2[3];         /* 188 */
    /* cc_dmi at 191 closes the 96-byte block; struct offsets are the record offsets minus 96, e.g.
       volt at 184 - 96 = 88. */
    uint8_t cc_dmi;           /* 191 */
} sfp_diag_base_t;
TVA_CHECK_SIZE(sfp_diag_base_t, 96);
TVA_CHECK_OFF(sfp_diag_base_t, rx_pwr, 56);
TVA_CHECK_OFF(sfp_diag_base_t, volt, 88);

/* The readings: temperature, supply voltage, bias current, transmit power,
 * receive power (two bytes each, most significant first). */
typedef struct sfp_diag_ext_s {
    /* Each reading is 2 bytes: temperature at 192, voltage 194, bias 196, transmit 198, receive
       200. */
    uint8_t diag[10];         /* 192 */
    uint8_t rsvd1[4];         /* 202 */
    /* status_ctl at struct offset 14 is record byte 206; warning_flags at 20 is 212. */
    uint8_t status_ctl;       /* 206 */
    uint8_t rsvd2;            /* 207 */
    uint8_t alarm_flags[2];   /* 208 */
    uint8_t rsvd3[2];         /* 210 */
    uint8_t warning_flags[2]; /* 212 */
    uint8_t ext_status_ctl[2];/* 214 */
} sfp_diag_ext_t;
TVA_CHECK_SIZE(sfp_diag_ext_t, 24);
TVA_CHECK_OFF(sfp_diag_ext_t, status_ctl, 14);
TVA_CHECK_OFF(sfp_diag_ext_t, warning_flags, 20);

/* These are indices into sfp_mem_t.user, which starts at 216: 216 + 5 = 221 and 216 + 27 = 243. */
#define SFP_USER_OWRAP_CTL 5      /* record byte 221 */
#define SFP_USER_POWER_ON_HOURS 27 /* record bytes 243..245 */

typedef struct sfp_mem_s {
    /* The four blocks take 64 + 32 + 96 + 24 = 216 bytes, then 32 user bytes: 248. */
    sfp_srlid_base_t srlid_base; /* 0 */
    sfp_srlid_ext_t srlid_ext;   /* 64 */
    sfp_diag_base_t diag_base;   /* 96 */
    sfp_diag_ext_t diag_ext;     /* 192 */
    uint8_t user[32];            /* 216 */
} sfp_mem_t;
TVA_CHECK_SIZE(sfp_mem_t, 248);
TVA_CHECK_OFF(sfp_mem_t, srlid_ext, 64);
TVA_CHECK_OFF(sfp_mem_t, diag_base, 96);
TVA_CHECK_OFF(sfp_mem_t, diag_ext, 192);
TVA_CHECK_OFF(sfp_mem_t, user, 216);

typedef struct tva_ioctl_diag_sfp_s {
    uint32_t status;
    uint16_t tvad_num;
    /* static_data is a byte in the slot at 6; the SFP record starts at 8, so 8 + 248 = 256. */
    uint8_t static_data;
    uint8_t rsvd;
    sfp_mem_t sfp;
} tva_ioctl_diag_sfp_t;
TVA_CHECK_SIZE(tva_ioctl_diag_sfp_t, 256);
TVA_CHECK_OFF(tva_ioctl_diag_sfp_t, sfp, 8);

typedef struct tva_diag_ledtest_s {
    /* cmd at 0, color at 4, freq at 8, led at 10, and five reserved bytes to 16. */
    uint32_t cmd;
    uint32_t color;
    uint16_t freq;
    uint8_t led;
    uint8_t rsvd[5];
} tva_diag_ledtest_t;
TVA_CHECK_SIZE(tva_diag_ledtest_t, 16);

typedef struct tva_ioctl_diag_led_s {
    /* 8 + 16 = 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_diag_ledtest_t ledtest;
} tva_ioctl_diag_led_t;
TVA_CHECK_SIZE(tva_ioctl_diag_led_t, 24);

typedef struct tva_ioctl_diag_beacon_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* Three words after the 8-byte header make 20; no member is wider than 4 bytes, so there is no
       tail padding. */
    uint32_t beacon;
    uint32_t link_e2e_beacon;
    uint32_t second;
} tva_ioctl_diag_beacon_t;
TVA_CHECK_SIZE(tva_ioctl_diag_beacon_t, 20);

typedef struct tva_ioctl_diag_dport_get_state_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* 8 + 4 = 12. */
    uint32_t state; /* enum tva_dport_state */
} tva_ioctl_diag_dport_get_state_t;
TVA_CHECK_SIZE(tva_ioctl_diag_dport_get_state_t, 12);

/* SFP media and speed records: one 32-bit value after the header. */
typedef struct tva_ioctl_sfp_media_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* One 32-bit value after the header: 12 bytes. */
    uint32_t media;
} tva_ioctl_sfp_media_t;
TVA_CHECK_SIZE(tva_ioctl_sfp_media_t, 12);

typedef struct tva_ioctl_sfp_speed_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t speed;
} tva_ioctl_sfp_speed_t;
TVA_CHECK_SIZE(tva_ioctl_sfp_speed_t, 12);

/* ---- debug and log ---------------------------------------------------------- */

/* Trace, state, core and port log dumps; the data goes to buf_ptr. */
typedef struct tva_ioctl_debug_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* bufsz at 8, a signed inst_no at 12, buf_ptr at 16 and offset at 24: 32 bytes. */
    uint32_t bufsz;
    int32_t inst_no;
    uint64_t buf_ptr;
    uint64_t offset;
} tva_ioctl_debug_t;
TVA_CHECK_SIZE(tva_ioctl_debug_t, 32);
TVA_CHECK_OFF(tva_ioctl_debug_t, bufsz, 8);
TVA_CHECK_OFF(tva_ioctl_debug_t, buf_ptr, 16);
TVA_CHECK_OFF(tva_ioctl_debug_t, offset, 24);

typedef struct tva_ioctl_portlogctl_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* ctl at 8 and a signed inst_no at 12: 16 bytes. */
    uint32_t ctl;
    int32_t inst_no;
} tva_ioctl_portlogctl_t;
TVA_CHECK_SIZE(tva_ioctl_portlogctl_t, 16);

enum tva_log_severity {
    /* Levels 1..4 run from critical to info; 0 is invalid and 5 is none. */
    TVA_LOG_INVALID = 0,
    TVA_LOG_CRITICAL = 1,
    TVA_LOG_ERROR = 2,
    TVA_LOG_WARNING = 3,
    TVA_LOG_INFO = 4,
    TVA_LOG_NONE = 5,
};

/* Unlike every other payload, tvad_num sits at offset 8 here. */
typedef struct tva_ioctl_log_s {
    uint32_t status;
    /* log_level takes offset 4, where other payloads keep tvad_num; writing the instance at offset
       4 as elsewhere would set the level instead. */
    uint32_t log_level; /* enum tva_log_severity */
    uint16_t tvad_num;
    /* A signed 16-bit mod_id at 10 and four reserved bytes end at 16. */
    int16_t mod_id;
    uint8_t rsvd[4];
} tva_ioctl_log_t;
TVA_CHECK_SIZE(tva_ioctl_log_t, 16);
TVA_CHECK_OFF(tva_ioctl_log_t, log_level, 4);
TVA_CHECK_OFF(tva_ioctl_log_t, tvad_num, 8);
TVA_CHECK_OFF(tva_ioctl_log_t, mod_id, 10);

/* Modules whose log level can be read and set (0 on Ethernet functions). */
enum tva_log_module_id {
    /* Module 0 is the Ethernet one; values between the listed ids are not defined here. */
    TVA_LOG_ETH_ID = 0,
    TVA_LOG_AEN_ID = 12,
    TVA_LOG_FW_ID = 13,
    TVA_LOG_HAL_ID = 14,
    TVA_LOG_FCS_ID = 15,
    TVA_LOG_MODULE_ID_ALL = 19,
    TVA_LOG_DRV_ALL = 21,
};

/* The firmware port log: a ring of records the driver returns whole. */
#define TVA_PLOG_NUM_RECS 256
/* The seven characters and the terminating NUL fill the 8-byte plog_sig. */
#define TVA_PLOG_SIG "12pl123"
#define TVA_PLOG_SIG_LEN 8
/* Both union views are 32 bytes: 32 characters or 8 four-byte integers. */
#define TVA_PLOG_DATA_LEN 32
#define TVA_PLOG_MAX_INTS 8
enum tva_plog_log_type {
    TVA_PL_LOG_TYPE_INT = 1,    /* log_num_ints integers, most significant byte first */
    TVA_PL_LOG_TYPE_STRING = 2, /* a text, terminated only when shorter than 32 */
};

typedef struct tva_plog_rec_s {
    /* tv at 0, port 8, mid 9, eid 10, log_type 11, log_num_ints 12, rsvd 13, misc 14, log_entry
       16: 16 + 32 = 48. */
    uint64_t tv; /* seconds since the epoch */
    uint8_t port;
    uint8_t mid; /* module id */
    uint8_t eid; /* event id */
    uint8_t log_type;
    uint8_t log_num_ints;
    uint8_t rsvd;
    uint16_t misc;
    union {
        char string_log[TVA_PLOG_DATA_LEN];
        uint32_t int_log[TVA_PLOG_MAX_INTS];
    } log_entry;
} tva_plog_rec_t;
TVA_CHECK_SIZE(tva_plog_rec_t, 48);
TVA_CHECK_OFF(tva_plog_rec_t, misc, 14);
TVA_CHECK_OFF(tva_plog_rec_t, log_entry, 16);

typedef struct tva_plog_s {
    /* The signature takes 8 bytes, plog_enabled 8, 7 reserved bytes to 16, then ticks at 16, head
       20, tail 22 and records from 24: 24 + 256 × 48 = 12312. */
    char plog_sig[TVA_PLOG_SIG_LEN]; /* TVA_PLOG_SIG when valid */
    uint8_t plog_enabled;
    uint8_t rsvd[7];
    uint32_t ticks;
    /* head and tail index plog_recs in a ring of 256; e.g. head 250 and tail 4 cover records
       250..255 and 0..3, 10 in all. */
    uint16_t head; /* first record */
    uint16_t tail; /* one past the last record; equal to head: empty */
    tva_plog_rec_t plog_recs[TVA_PLOG_NUM_RECS];
} tva_plog_t;
TVA_CHECK_SIZE(tva_plog_t, 12312);
TVA_CHECK_OFF(tva_plog_t, ticks, 16);
TVA_CHECK_OFF(tva_plog_t, head, 20);
TVA_CHECK_OFF(tva_plog_t, plog_recs, 24);

/* Dump requests as sent: the header, then the room buf_ptr points to. */
#define TVA_DEBUG_TRC_SIZE 65568  /* traces, saved state, driver state */
/* Each dump request puts its buffer right after the 32-byte header: 32 + 65568 = 65600 for traces,
   32 + 16384 = 16416 for one core piece. */
#define TVA_DEBUG_CORE_SIZE 16384 /* one piece of a firmware core */
typedef struct tva_debug_trc_req_s {
    tva_ioctl_debug_t hdr;
    uint8_t buf[TVA_DEBUG_TRC_SIZE];
} tva_debug_trc_req_t;
TVA_CHECK_SIZE(tva_debug_trc_req_t, 65600);
typedef struct tva_debug_core_req_s {
    tva_ioctl_debug_t hdr;
    uint8_t buf[TVA_DEBUG_CORE_SIZE];
} tva_debug_core_req_t;
TVA_CHECK_SIZE(tva_debug_core_req_t, 16416);
typedef struct tva_debug_plog_req_s {
    tva_ioctl_debug_t hdr;
    tva_plog_t plog;
} tva_debug_plog_req_t;
/* 32 + 12312 = 12344. */
TVA_CHECK_SIZE(tva_debug_plog_req_t, 32 + 12312);

/* ---- port ---------------------------------------------------------------------- */

enum tva_port_states {
    /* The port states start at 1. */
    TVA_PORT_ST_UNINIT = 1,
    TVA_PORT_ST_ENABLING_QWAIT = 2,
    TVA_PORT_ST_ENABLING = 3,
    TVA_PORT_ST_LINKDOWN = 4,
    TVA_PORT_ST_LINKUP = 5,
    TVA_PORT_ST_DISABLING_QWAIT = 6,
    TVA_PORT_ST_DISABLING = 7,
    TVA_PORT_ST_DISABLED = 8,
    TVA_PORT_ST_STOPPED = 9,
    TVA_PORT_ST_IOCDOWN = 10,
    TVA_PORT_ST_IOCDIS = 11,
    TVA_PORT_ST_FWMISMATCH = 12,
    TVA_PORT_ST_PREBOOT_DISABLED = 13,
    TVA_PORT_ST_TOGGLING_QWAIT = 14,
    TVA_PORT_ST_FAA_MISCONFIG = 15,
    TVA_PORT_ST_DPORT = 16,
};

enum tva_port_type {
    TVA_PORT_TYPE_UNKNOWN = 1,
    TVA_PORT_TYPE_NPORT = 5,
    TVA_PORT_TYPE_NLPORT = 6,
    TVA_PORT_TYPE_LPORT = 20,
    TVA_PORT_TYPE_P2P = 21,
    TVA_PORT_TYPE_VPORT = 22,
};

typedef struct tva_qos_bw_s {
    /* One flag byte and one byte each for high, medium and low: 4 bytes. */
    uint8_t qos_bw_set;
    uint8_t high;
    uint8_t med;
    uint8_t low;
} tva_qos_bw_t;
TVA_CHECK_SIZE(tva_qos_bw_t, 4);

typedef struct tva_port_cfg_s {
    /* Single bytes surround maxfrsize at 6; path_tov sits at 16, q_depth at 18 and qos_bw at 20:
       24. */
    uint8_t topology;
    uint8_t speed;
    uint8_t trunked;
    uint8_t qos_enabled;
    uint8_t cfg_hardalpa;
    uint8_t hardalpa;
    uint16_t maxfrsize;
    uint8_t rx_bbcredit;
    uint8_t tx_bbcredit;
    uint8_t ratelimit;
    uint8_t trl_def_speed;
    uint8_t bb_scn;
    uint8_t bb_scn_state;
    uint8_t faa_state;
    uint8_t rsvd;
    uint16_t path_tov;
    uint16_t q_depth;
    tva_qos_bw_t qos_bw;
} tva_port_cfg_t;
TVA_CHECK_SIZE(tva_port_cfg_t, 24);
TVA_CHECK_OFF(tva_port_cfg_t, maxfrsize, 6);
TVA_CHECK_OFF(tva_port_cfg_t, path_tov, 16);
TVA_CHECK_OFF(tva_port_cfg_t, qos_bw, 20);

typedef struct tva_port_attr_s {
    /* Four 8-byte WWNs fill 0..31; cos_supported is at 32, rsvd at 36 and port_symname at 40. */
    wwn_t nwwn;
    wwn_t pwwn;
    wwn_t factorynwwn;
    wwn_t factorypwwn;
    uint32_t cos_supported;
    uint32_t rsvd;
    char port_symname[256];
    /* The symbolic name ends at 296: speed_supported at 296, pbind_enabled at 300, pport_cfg at
       304. */
    uint32_t speed_supported; /* enum tva_port_speed */
    uint32_t pbind_enabled;
    tva_port_cfg_t pport_cfg;
    /* After the 24-byte config: port_state at 328, speed 332, topology 336, beacon 340,
       link_e2e_beacon 344, bbsc_op_status 348, pid 352. */
    uint32_t port_state; /* enum tva_port_states */
    uint32_t speed;
    uint32_t topology;
    uint32_t beacon;
    uint32_t link_e2e_beacon;
    uint32_t bbsc_op_status;
    uint32_t pid; /* first byte in memory is the most significant */
    uint32_t port_type; /* enum tva_port_type */
    uint32_t loopback;
    uint32_t authfail;
    /* fcoe_vlan at 368 and six reserved bytes end at 376. */
    uint16_t fcoe_vlan;
    uint8_t rsvd1[6];
} tva_port_attr_t;
TVA_CHECK_SIZE(tva_port_attr_t, 376);
TVA_CHECK_OFF(tva_port_attr_t, port_symname, 40);
TVA_CHECK_OFF(tva_port_attr_t, pport_cfg, 304);
TVA_CHECK_OFF(tva_port_attr_t, port_state, 328);
TVA_CHECK_OFF(tva_port_attr_t, pid, 352);
TVA_CHECK_OFF(tva_port_attr_t, fcoe_vlan, 368);

typedef struct tva_ioctl_port_attr_s {
    /* 8 + 376 = 384. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_port_attr_t attr;
} tva_ioctl_port_attr_t;
TVA_CHECK_SIZE(tva_ioctl_port_attr_t, 384);

typedef struct tva_ioctl_port_cfg_topo_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* topo at 8 and a reserved word pad the record to 16. */
    uint32_t topo; /* enum tva_port_topology */
    uint32_t rsvd1;
} tva_ioctl_port_cfg_topo_t;
TVA_CHECK_SIZE(tva_ioctl_port_cfg_topo_t, 16);

typedef struct tva_ioctl_port_cfg_speed_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* speed at 8 and a reserved word: 16. */
    uint32_t speed; /* enum tva_port_speed */
    uint32_t rsvd1;
} tva_ioctl_port_cfg_speed_t;
TVA_CHECK_SIZE(tva_ioctl_port_cfg_speed_t, 16);

typedef struct tva_ioctl_port_alpa_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    /* One alpa byte at 8 and seven reserved bytes: 16. */
    uint8_t alpa;
    uint8_t rsvd1[7];
} tva_ioctl_port_alpa_t;
TVA_CHECK_SIZE(tva_ioctl_port_alpa_t, 16);

/* Node identification data of the port (RNID). */
typedef struct tva_port_rnid_s {
    /* format at 0, port_type 4, pwwn 8, nwwn 16, vendor_id 24, asso_type 40, num_attached 44: 48. */
    uint32_t format;
    uint32_t port_type;
    wwn_t pwwn;
    wwn_t nwwn;
    char vendor_id[16];
    uint32_t asso_type;
    uint32_t num_attached;
} tva_port_rnid_t;
TVA_CHECK_SIZE(tva_port_rnid_t, 48);

typedef struct tva_ioctl_port_rnid_s {
    /* 8 + 48 = 56. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_port_rnid_t rnid;
} tva_ioctl_port_rnid_t;
TVA_CHECK_SIZE(tva_ioctl_port_rnid_t, 56);

typedef struct tva_port_cfg_mode_s {
    /* Two 16-bit counts and a 32-bit mode: 8. */
    uint16_t max_pf;
    uint16_t max_vf;
    uint32_t mode; /* enum tva_mode_s */
} tva_port_cfg_mode_t;
TVA_CHECK_SIZE(tva_port_cfg_mode_t, 8);

typedef struct tva_ioctl_port_cfg_mode_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t instance; /* port number */
    /* The port number in the slot at 6 takes the place of a reserved field: 8 + 8 = 16. */
    tva_port_cfg_mode_t cfg;
} tva_ioctl_port_cfg_mode_t;
TVA_CHECK_SIZE(tva_ioctl_port_cfg_mode_t, 16);

enum tva_trunk_state {
    TVA_TRUNK_DISABLED = 0,
    TVA_TRUNK_ONLINE = 1,
    TVA_TRUNK_OFFLINE = 2,
};

enum tva_trunk_link_state {
    /* 1 is up; 2..5 are down, each with a different reason. */
    TVA_TRUNK_LINK_STATE_UP = 1,
    TVA_TRUNK_LINK_STATE_DN_LINKDN = 2,
    TVA_TRUNK_LINK_STATE_DN_GRP_MIS = 3,
    TVA_TRUNK_LINK_STATE_DN_SPD_MIS = 4,
    TVA_TRUNK_LINK_STATE_DN_MODE_MIS = 5,
};

typedef struct tva_trunk_link_attr_s {
    /* trunk_wwn at 0, fctl 8, link_state 12, speed 16, deskew 20: 24. */
    wwn_t trunk_wwn;
    uint32_t fctl;
    uint32_t link_state; /* enum tva_trunk_link_state */
    uint32_t speed;
    uint32_t deskew; /* ns */
} tva_trunk_link_attr_t;
TVA_CHECK_SIZE(tva_trunk_link_attr_t, 24);

typedef struct tva_trunk_attr_s {
    /* Four words, then two link records: 16 + 2 × 24 = 64. */
    uint32_t state; /* enum tva_trunk_state */
    uint32_t speed;
    uint32_t port_id;
    uint32_t rsvd;
    tva_trunk_link_attr_t link_attr[2];
} tva_trunk_attr_t;
TVA_CHECK_SIZE(tva_trunk_attr_t, 64);

typedef struct tva_ioctl_trunk_attr_s {
    /* 8 + 64 = 72. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_trunk_attr_t attr;
} tva_ioctl_trunk_attr_t;
TVA_CHECK_SIZE(tva_ioctl_trunk_attr_t, 72);

typedef struct tva_faa_attr_s {
    /* An 8-byte WWN, two state bytes and six reserved bytes: 16. */
    wwn_t faa;
    uint8_t faa_state;   /* 1 enabled, 2 disabled */
    uint8_t pwwn_source; /* 1 factory, 2 blade system, 3 fabric */
    uint8_t rsvd[6];
} tva_faa_attr_t;
TVA_CHECK_SIZE(tva_faa_attr_t, 16);

typedef struct tva_ioctl_faa_attr_s {
    /* 8 + 16 = 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_faa_attr_t faa_attr;
} tva_ioctl_faa_attr_t;
TVA_CHECK_SIZE(tva_ioctl_faa_attr_t, 24);

/* FCoE / QoS port statistics: the 360-byte union tva_fcport_stats_t. */
typedef struct tva_ioctl_fcport_stats_s {
    /* 8 + 360 = 368. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_fcport_stats_t stats;
} tva_ioctl_fcport_stats_t;
TVA_CHECK_SIZE(tva_ioctl_fcport_stats_t, 368);
/* The QoS statistics request carries the same record (its code announces 80
 * bytes; the sender moves the whole record). */
typedef tva_ioctl_fcport_stats_t tva_ioctl_qos_stats_t;

/* ---- CEE (DCB), SFP-less Ethernet port ------------------------------------- */

enum tva_cee_status_e {
    CEE_UP = 0,
    CEE_PHY_UP = 1,
    CEE_LOOPBACK = 2,
    CEE_PHY_DOWN = 3,
};

typedef struct tva_cee_lldp_str_s {
    /* sub_type, len, two reserved bytes and 128 value bytes: 132. */
    uint8_t sub_type;
    uint8_t len;
    uint8_t rsvd[2];
    uint8_t value[128];
} tva_cee_lldp_str_t;
TVA_CHECK_SIZE(tva_cee_lldp_str_t, 132);

typedef struct tva_cee_lldp_cfg_s {
    /* Six strings take 6 × 132 = 792, then two 16-bit fields: 796. Those fields give the struct
       2-byte alignment. */
    tva_cee_lldp_str_t chassis_id;
    tva_cee_lldp_str_t port_id;
    tva_cee_lldp_str_t port_desc;
    tva_cee_lldp_str_t sys_name;
    tva_cee_lldp_str_t sys_desc;
    tva_cee_lldp_str_t mgmt_addr;
    uint16_t time_to_live;
    uint16_t enabled_system_cap;
} tva_cee_lldp_cfg_t;
TVA_CHECK_SIZE(tva_cee_lldp_cfg_t, 796);

typedef struct tva_cee_dcbx_cfg_s {
    /* 8 + 8 + 6 + 2 bytes, all single bytes: 24. */
    uint8_t pgid[8];
    uint8_t pg_percentage[8];
    uint8_t pfc_primap;
    uint8_t fcoe_primap;
    uint8_t iscsi_primap;
    uint8_t dcbx_version;
    uint8_t lls_fcoe;
    uint8_t lls_lan;
    uint8_t rsvd[2];
} tva_cee_dcbx_cfg_t;
TVA_CHECK_SIZE(tva_cee_dcbx_cfg_t, 24);

typedef struct tva_cee_attr_s {
    /* lldp_remote starts at 2 by its 2-byte alignment; 2 + 796 = 798 for dcbx_remote, + 24 = 822
       for src_mac, then link_speed 828, nw_priority 829 and filler from 830 to 832. */
    uint8_t cee_status; /* enum tva_cee_status_e */
    uint8_t error_reason;
    tva_cee_lldp_cfg_t lldp_remote;
    tva_cee_dcbx_cfg_t dcbx_remote;
    mac_t src_mac;
    uint8_t link_speed;
    uint8_t nw_priority;
    uint8_t filler[2];
} tva_cee_attr_t;
TVA_CHECK_SIZE(tva_cee_attr_t, 832);
TVA_CHECK_OFF(tva_cee_attr_t, dcbx_remote, 798);
TVA_CHECK_OFF(tva_cee_attr_t, src_mac, 822);

/* DCB attributes (832 bytes) and statistics (72 bytes) are read into a data
 * area after this 24-byte header. */
typedef struct tva_ioctl_cee_attr_s {
    /* The same 24-byte shape as the port statistics header, with the size field named bufsz. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t bufsz;
    uint32_t rsvd1;
    uint64_t buf_ptr;
} tva_ioctl_cee_attr_t;
TVA_CHECK_SIZE(tva_ioctl_cee_attr_t, 24);
TVA_CHECK_OFF(tva_ioctl_cee_attr_t, buf_ptr, 16);
/* The DCB statistics use the same header. */
typedef tva_ioctl_cee_attr_t tva_ioctl_cee_stats_t;

typedef struct tva_ethport_attr_s {
    /* Four words: 16. */
    uint32_t mtu;
    uint32_t speed_supported;
    uint32_t port_state;
    uint32_t speed;
} tva_ethport_attr_t;
TVA_CHECK_SIZE(tva_ethport_attr_t, 16);

typedef struct tva_ioctl_ethport_attr_s {
    /* 8 + 16 = 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ethport_attr_t attr;
} tva_ioctl_ethport_attr_t;
TVA_CHECK_SIZE(tva_ioctl_ethport_attr_t, 24);

typedef struct tva_ioctl_ethport_stats_s {
    /* 8 + 592 = 600. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ethport_stats_t stats;
} tva_ioctl_ethport_stats_t;
TVA_CHECK_SIZE(tva_ioctl_ethport_stats_t, 600);

typedef struct tva_ethport_cfg_s {
    /* Seven words: 28. */
    uint32_t mtu;
    uint32_t speed;
    uint32_t port_state;
    uint32_t pause_tx;
    uint32_t pause_rx;
    uint32_t rss_enabled;
    uint32_t rsvd;
} tva_ethport_cfg_t;
TVA_CHECK_SIZE(tva_ethport_cfg_t, 28);

typedef struct tva_ioctl_ethport_cfg_s {
    /* 8 + 28 = 36. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ethport_cfg_t cfg;
} tva_ioctl_ethport_cfg_t;
TVA_CHECK_SIZE(tva_ioctl_ethport_cfg_t, 36);

/* ---- flash, PHY, FRU, manufacturing ------------------------------------------ */

/* Manufacturing block; multi-byte numbers marked big-endian are stored so. */
typedef struct tva_mfg_block_s {
    /* version at 0, mfg_sig 1..3, mfgsize 4, u16_chksum 6, tvrn_serialnum 8, tvrn_partnum 20,
       mfg_day 36, mfg_month 37. */
    uint8_t version;
    uint8_t mfg_sig[3];
    uint16_t mfgsize;
    uint16_t u16_chksum;
    char tvrn_serialnum[12];
    char tvrn_partnum[16];
    uint8_t mfg_day;
    uint8_t mfg_month;
    /* Bytes 0x01 0x02 here read as 0x0102 = 258; a little-endian host must swap them before use. */
    uint16_t mfg_year; /* big-endian */
    /* mfg_wwn at 40, num_wwn 48, mfg_speeds 49, rsv 50; the supplier fields from 52 take 12 + 24 +
       24 + 8 bytes up to 120. */
    wwn_t mfg_wwn;
    uint8_t num_wwn;
    uint8_t mfg_speeds;
    uint8_t rsv[2];
    uint8_t supplier_id[12];
    uint8_t supplier_partnum[24];
    uint8_t supplier_serialnum[24];
    uint8_t supplier_revision[8];
    /* mfg_mac fills 120..125, then num_mac 126 and rsv2 127, leaving card_type aligned at 128. */
    mac_t mfg_mac;
    uint8_t num_mac;
    uint8_t rsv2;
    uint32_t card_type; /* big-endian */
    /* Eight one-byte fields fill 132..139, media sits at 140, initial_mode 148, 84 reserved bytes
       156..239, and md5_chksum 240..255. */
    uint8_t cap_nic;
    uint8_t cap_cna;
    uint8_t cap_hba;
    uint8_t cap_fc16g;
    uint8_t cap_sriov;
    uint8_t cap_mezz;
    uint8_t rsv3;
    uint8_t mfg_nports;
    uint8_t media[8];
    char initial_mode[8];
    uint8_t rsv4[84];
    uint8_t md5_chksum[16];
} tva_mfg_block_t;
TVA_CHECK_SIZE(tva_mfg_block_t, 256);
TVA_CHECK_OFF(tva_mfg_block_t, tvrn_serialnum, 8);
TVA_CHECK_OFF(tva_mfg_block_t, mfg_year, 38);
TVA_CHECK_OFF(tva_mfg_block_t, mfg_wwn, 40);
TVA_CHECK_OFF(tva_mfg_block_t, supplier_id, 52);
TVA_CHECK_OFF(tva_mfg_block_t, mfg_mac, 120);
TVA_CHECK_OFF(tva_mfg_block_t, card_type, 128);
TVA_CHECK_OFF(tva_mfg_block_t, cap_nic, 132);
TVA_CHECK_OFF(tva_mfg_block_t, cap_mezz, 137);
TVA_CHECK_OFF(tva_mfg_block_t, mfg_nports, 139);
TVA_CHECK_OFF(tva_mfg_block_t, media, 140);
TVA_CHECK_OFF(tva_mfg_block_t, initial_mode, 148);
TVA_CHECK_OFF(tva_mfg_block_t, md5_chksum, 240);

/* Packed: the driver takes it 276 bytes long, asic_block at offset 264. */
typedef struct __attribute__((packed)) tva_ioctl_flash_mfg_s {
    /* asic_block sits at 8 + 256 = 264 and asic_blen at 272, so the data ends at 276. Unpacked, a
       compiler that aligns uint64_t to 8 would pad the size to 280. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_mfg_block_t mfg_block;
    uint64_t asic_block; /* address of the ASIC block after the record, or 0 */
    uint32_t asic_blen;
} tva_ioctl_flash_mfg_t;
TVA_CHECK_SIZE(tva_ioctl_flash_mfg_t, 276);
TVA_CHECK_OFF(tva_ioctl_flash_mfg_t, asic_block, 264);
TVA_CHECK_OFF(tva_ioctl_flash_mfg_t, asic_blen, 272);

/* PHY firmware request; the data follows. */
typedef struct tva_ioctl_phy_s {
    /* instance at 6 names the port; the 64-bit bufsz and buf_ptr sit at 8 and 16: 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t instance; /* port number */
    uint64_t bufsz;
    uint64_t buf_ptr;
} tva_ioctl_phy_t;
TVA_CHECK_SIZE(tva_ioctl_phy_t, 24);

typedef struct tva_phy_attr_s {
    /* Seven words: 28. */
    uint32_t status; /* 0 good, 1 does not exist, 2 bad */
    uint32_t length;
    uint32_t fw_ver;
    uint32_t an_status;
    uint32_t pma_pmd_status;
    uint32_t pma_pmd_signal;
    uint32_t pcs_status;
} tva_phy_attr_t;
TVA_CHECK_SIZE(tva_phy_attr_t, 28);

typedef struct tva_ioctl_phy_attr_s {
    /* 8 + 28 = 36. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t instance;
    tva_phy_attr_t attr;
} tva_ioctl_phy_attr_t;
TVA_CHECK_SIZE(tva_ioctl_phy_attr_t, 36);

typedef struct tva_ioctl_phy_stats_s {
    /* 8 + 32 = 40. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t instance;
    tva_phy_stats_t stats;
} tva_ioctl_phy_stats_t;
TVA_CHECK_SIZE(tva_ioctl_phy_stats_t, 40);

/* One transfer moves at most this many bytes through data; the area limit TVA_FRUVPD_MAX_AREA, 1
   << 20 = 1,048,576 bytes, is 256 such chunks. */
#define TVA_FRUVPD_CHUNK 4096
/* The largest FRU VPD area the library accepts from a driver: a FRU VPD
 * EEPROM holds a few kilobytes, and a larger size would only have the area
 * allocated and read a chunk at a time for nothing. */
#define TVA_FRUVPD_MAX_AREA (1u << 20)

typedef struct tva_ioctl_fruvpd_s {
    /* offset at 8, len at 12, data at 16: 16 + 4096 = 4112. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t offset;
    uint32_t len;
    uint8_t data[TVA_FRUVPD_CHUNK];
} tva_ioctl_fruvpd_t;
TVA_CHECK_SIZE(tva_ioctl_fruvpd_t, 4112);
TVA_CHECK_OFF(tva_ioctl_fruvpd_t, data, 16);

typedef struct tva_ioctl_fruvpd_max_size_s {
    /* 8 + 4 = 12. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t max_size;
} tva_ioctl_fruvpd_max_size_t;
TVA_CHECK_SIZE(tva_ioctl_fruvpd_max_size_t, 12);

/* Temperature-FRU transfer: up to 64 bytes at an offset. */
#define TVA_TFRU_DATA_SIZE 64
typedef struct tva_ioctl_tfru_s {
    /* 16 + 64 = 80. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t offset;
    uint32_t len;
    uint8_t data[TVA_TFRU_DATA_SIZE];
} tva_ioctl_tfru_t;
TVA_CHECK_SIZE(tva_ioctl_tfru_t, 80);

/* ---- boot settings ------------------------------------------------------------- */

typedef struct tva_boot_bootlun_s {
    /* An 8-byte WWN and 8 LUN bytes: 16. */
    wwn_t pwwn;
    uint8_t lun[8]; /* wire order */
} tva_boot_bootlun_t;
TVA_CHECK_SIZE(tva_boot_bootlun_t, 16);

/* tva_boot_cfg_t holds 4 boot LUNs and 4 discovered ones; the pre-boot record holds 8. */
#define TVA_BOOT_BLUNS 4
#define TVA_PBC_BLUNS 8

typedef struct tva_boot_cfg_s {
    /* version at 0, chksum 2, enable 4, speed 5, topology 6, bootopt 7, nbluns 8, bootup_delay 12,
       blun 16, blun_disc 80: 144. */
    uint8_t version;
    uint8_t rsvd1;
    uint16_t chksum;
    uint8_t enable;
    uint8_t speed;
    uint8_t topology;
    uint8_t bootopt;
    uint32_t nbluns;
    uint8_t bootup_delay;
    uint8_t rsvd2[3];
    tva_boot_bootlun_t blun[TVA_BOOT_BLUNS];
    tva_boot_bootlun_t blun_disc[TVA_BOOT_BLUNS];
} tva_boot_cfg_t;
TVA_CHECK_SIZE(tva_boot_cfg_t, 144);
TVA_CHECK_OFF(tva_boot_cfg_t, blun, 16);
TVA_CHECK_OFF(tva_boot_cfg_t, blun_disc, 80);

typedef struct tva_ioctl_boot_s {
    /* 8 + 144 = 152. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_boot_cfg_t cfg;
} tva_ioctl_boot_t;
TVA_CHECK_SIZE(tva_ioctl_boot_t, 152);

typedef struct tva_boot_pbc_s {
    /* Four bytes, a 32-bit nbluns, then 8 × 16: 136. */
    uint8_t enable;
    uint8_t speed;
    uint8_t topology;
    uint8_t rsvd1;
    uint32_t nbluns;
    tva_boot_bootlun_t pblun[TVA_PBC_BLUNS];
} tva_boot_pbc_t;
TVA_CHECK_SIZE(tva_boot_pbc_t, 136);

typedef struct tva_ioctl_preboot_s {
    /* 8 + 136 = 144. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_boot_pbc_t cfg;
} tva_ioctl_preboot_t;
TVA_CHECK_SIZE(tva_ioctl_preboot_t, 144);

typedef struct tva_ethboot_cfg_s {
    /* 8 bytes. */
    uint8_t version;
    uint8_t rsvd1;
    uint16_t chksum;
    uint8_t enable;
    uint8_t rsvd2;
    uint16_t vlan;
} tva_ethboot_cfg_t;
TVA_CHECK_SIZE(tva_ethboot_cfg_t, 8);

typedef struct tva_ioctl_ethboot_s {
    /* 8 + 8 = 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ethboot_cfg_t cfg;
} tva_ioctl_ethboot_t;
TVA_CHECK_SIZE(tva_ioctl_ethboot_t, 16);

/* ---- storage function (IOC FC) settings, PCI functions -------------------------- */

typedef struct tva_iocfc_intr_attr_s {
    /* latency at 4 comes before delay at 6; tval_iocfc_intr_set fills both by name, so their order
       matters only for the layout. */
    uint8_t coalesce;
    uint8_t rsvd[3];
    uint16_t latency; /* us */
    uint16_t delay;   /* us */
} tva_iocfc_intr_attr_t;
TVA_CHECK_SIZE(tva_iocfc_intr_attr_t, 8);

typedef struct tva_iocfc_cfg_s {
    /* Eleven counts and 3 reserved words: 14 × 4 = 56. */
    uint32_t num_cqs;
    uint32_t num_ioim_reqs;
    uint32_t num_tskim_reqs;
    uint32_t num_fwtio_reqs;
    uint32_t num_fcxp_reqs;
    uint32_t num_uf_bufs;
    uint32_t num_rports;
    uint32_t num_lports;
    uint32_t num_sgpgs;
    uint32_t num_sboot_tgts;
    uint32_t num_sboot_luns;
    uint32_t rsvd[3];
} tva_iocfc_cfg_t;
TVA_CHECK_SIZE(tva_iocfc_cfg_t, 56);

typedef struct tva_iocfc_attr_s {
    /* 56 + 8 = 64. */
    tva_iocfc_cfg_t config;
    tva_iocfc_intr_attr_t intr_attr;
} tva_iocfc_attr_t;
TVA_CHECK_SIZE(tva_iocfc_attr_t, 64);

typedef struct tva_ioctl_iocfc_attr_s {
    /* tval_iocfc_get_attr copies iocfc_attr out of this record: 8 + 64 = 72. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_iocfc_attr_t iocfc_attr;
} tva_ioctl_iocfc_attr_t;
TVA_CHECK_SIZE(tva_ioctl_iocfc_attr_t, 72);

typedef struct tva_ioctl_iocfc_intr_s {
    /* 8 + 8 = 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_iocfc_intr_attr_t attr;
} tva_ioctl_iocfc_intr_t;
TVA_CHECK_SIZE(tva_ioctl_iocfc_intr_t, 16);

typedef struct tva_vhba_attr_s {
    /* nwwn at 0, pwwn 8, pid 16, io_profile 20, plog_enabled 24, path_tov 28, 2 reserved bytes:
       32. */
    wwn_t nwwn;
    wwn_t pwwn;
    uint32_t pid;
    uint32_t io_profile;
    uint32_t plog_enabled;
    uint16_t path_tov; /* seconds */
    uint8_t rsvd[2];
} tva_vhba_attr_t;
TVA_CHECK_SIZE(tva_vhba_attr_t, 32);

typedef struct tva_ioctl_vhba_attr_s {
    uint32_t status;
    uint16_t tvad_num;
    /* tval_vhba_get_attr fills this pcifn_id slot from the handle. */
    uint16_t pcifn_id;
    tva_vhba_attr_t attr;
} tva_ioctl_vhba_attr_t;
TVA_CHECK_SIZE(tva_ioctl_vhba_attr_t, 40);

typedef struct tva_ioctl_pcifn_s {
    /* status at 0, tvad_num 4, pcifn_id 6, bw_min 8, bw_max 10, port 12, rsvd0 13, pcifn_class 14,
       and 8 reserved bytes to 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t pcifn_id; /* out for create */
    /* Example: bw_min 10 means 1 Gbit/s. */
    uint16_t bw_min;   /* units of 100 Mbit/s */
    uint16_t bw_max;
    uint8_t port;
    uint8_t rsvd0;
    uint16_t pcifn_class; /* TVA_PCI_CLASS_* */
    uint8_t rsvd[8];
} tva_ioctl_pcifn_t;
TVA_CHECK_SIZE(tva_ioctl_pcifn_t, 24);
TVA_CHECK_OFF(tva_ioctl_pcifn_t, bw_min, 8);
TVA_CHECK_OFF(tva_ioctl_pcifn_t, port, 12);

/* Virtual NIC attributes (39,056 bytes): its transmit and receive
 * functions with their queues and MAC lists. */
#define TVA_VNIC_MAX_TXF 8
#define TVA_VNIC_MAX_TXQ 8
#define TVA_VNIC_MAX_RXF 16
#define TVA_VNIC_MAX_RXP 16
#define TVA_VNIC_MAX_RXQ 2
#define TVA_VNIC_MAX_MACS 64

/* offloads bits */
#define TVA_VNIC_OFFLOAD_TX_IPV4_CSUM 0x1
#define TVA_VNIC_OFFLOAD_TX_TCP_CSUM 0x2
#define TVA_VNIC_OFFLOAD_TX_UDP_CSUM 0x4
#define TVA_VNIC_OFFLOAD_RX_IPV4_CSUM 0x8
#define TVA_VNIC_OFFLOAD_RX_TCP_CSUM 0x10
#define TVA_VNIC_OFFLOAD_RX_UDP_CSUM 0x20
#define TVA_VNIC_OFFLOAD_LSO 0x40
#define TVA_VNIC_NO_ISCSI_PRIO 0xFFFF

typedef struct tva_vnic_txq_info_s {
    /* Six words: 24. */
    uint32_t id;
    uint32_t hw_id;
    uint32_t msix_vector;
    uint32_t priority;
    uint32_t q_depth;
    uint32_t rsvd;
} tva_vnic_txq_info_t;
TVA_CHECK_SIZE(tva_vnic_txq_info_t, 24);

typedef struct tva_vnic_txf_info_s {
    /* 16 + 8 × 24 = 208. */
    uint32_t id;
    uint32_t hw_id;
    uint32_t os_id;
    uint32_t num_txq;
    tva_vnic_txq_info_t txq_info[TVA_VNIC_MAX_TXQ];
} tva_vnic_txf_info_t;
TVA_CHECK_SIZE(tva_vnic_txf_info_t, 208);

typedef struct tva_vnic_rxq_info_s {
    /* Four words: 16. */
    uint32_t id;
    uint32_t hw_id;
    uint32_t buf_size;
    uint32_t q_depth;
} tva_vnic_rxq_info_t;
TVA_CHECK_SIZE(tva_vnic_rxq_info_t, 16);

typedef struct tva_vnic_rxp_info_s {
    /* 16 + 2 × 16 = 48. */
    uint32_t cq_id;
    uint32_t hw_cq_id;
    uint32_t msix_vector;
    uint32_t num_rxq;
    tva_vnic_rxq_info_t rxq_info[TVA_VNIC_MAX_RXQ];
} tva_vnic_rxp_info_t;
TVA_CHECK_SIZE(tva_vnic_rxp_info_t, 48);

typedef struct tva_vnic_mac_vlan_s {
    /* A 6-byte MAC, 2 reserved bytes and a 32-bit VLAN: 12. */
    mac_t mac;
    uint16_t rsvd;
    uint32_t vlan;
} tva_vnic_mac_vlan_t;
TVA_CHECK_SIZE(tva_vnic_mac_vlan_t, 12);

typedef struct tva_vnic_rxf_info_s {
    /* id at 0, hw_id 4, os_id 8, num_ucmac 12; ucmac_list at 16 + 64 × 6 = 400 puts num_ucmac_vlan
       at 400 and its list at 404. */
    uint32_t id;
    uint32_t hw_id;
    uint32_t os_id;
    uint32_t num_ucmac;
    mac_t ucmac_list[TVA_VNIC_MAX_MACS];
    uint32_t num_ucmac_vlan;
    tva_vnic_mac_vlan_t ucmac_vlan_list[TVA_VNIC_MAX_MACS];
    /* 404 + 64 × 12 = 1172 for num_mcmac; mcmac_list at 1176 + 384 = 1560 for the four status
       bytes. */
    uint32_t num_mcmac;
    mac_t mcmac_list[TVA_VNIC_MAX_MACS];
    uint8_t promisc_status;
    uint8_t default_status;
    uint8_t vlan_filter_status;
    uint8_t rss_status;
    /* num_rxp sits at 1564 and rxp_info at 1568: 1568 + 16 × 48 = 2336. */
    uint32_t num_rxp;
    tva_vnic_rxp_info_t rxp_info[TVA_VNIC_MAX_RXP];
} tva_vnic_rxf_info_t;
TVA_CHECK_SIZE(tva_vnic_rxf_info_t, 2336);
TVA_CHECK_OFF(tva_vnic_rxf_info_t, ucmac_vlan_list, 404);
TVA_CHECK_OFF(tva_vnic_rxf_info_t, rxp_info, 1568);

typedef struct tva_vnic_attr_s {
    /* Six 16-bit fields and 4 reserved bytes put txf_info at 16. */
    uint16_t mtu;
    uint16_t iscsi_prio; /* TVA_VNIC_NO_ISCSI_PRIO: none */
    uint16_t def_nw_prio;
    uint16_t num_txf;
    uint16_t num_rxf;
    uint16_t offloads; /* TVA_VNIC_OFFLOAD_* */
    uint8_t rsvd[4];
    /* 16 + 8 × 208 = 1680 for rxf_info; 1680 + 16 × 2336 = 39056. */
    tva_vnic_txf_info_t txf_info[TVA_VNIC_MAX_TXF];
    tva_vnic_rxf_info_t rxf_info[TVA_VNIC_MAX_RXF];
} tva_vnic_attr_t;
#define TVA_VNIC_ATTR_SIZE 39056
TVA_CHECK_SIZE(tva_vnic_attr_t, TVA_VNIC_ATTR_SIZE);
TVA_CHECK_OFF(tva_vnic_attr_t, txf_info, 16);
TVA_CHECK_OFF(tva_vnic_attr_t, rxf_info, 1680);

/* Virtual NIC attributes / statistics: data area of bufsz bytes after the
 * 24-byte header. */
typedef struct tva_ioctl_vnic_attr_s {
    /* The same 24-byte shape as the other data-area headers, but with pcifn_id in the slot at 6
       and a 64-bit bufsz at 8. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t pcifn_id;
    uint64_t bufsz;
    uint64_t buf_ptr;
} tva_ioctl_vnic_attr_t;
TVA_CHECK_SIZE(tva_ioctl_vnic_attr_t, 24);
typedef tva_ioctl_vnic_attr_t tva_ioctl_vnic_stats_t;

/* ---- logical, remote and virtual ports, nexus ----------------------------------- */

enum tva_lport_state {
    TVA_LPORT_UNINIT = 0,
    TVA_LPORT_FDISC = 1,
    TVA_LPORT_ONLINE = 2,
    TVA_LPORT_OFFLINE = 3,
};

enum tva_lport_role {
    /* Role values are bits 1, 2 and 4; TVA_LPORT_ROLE_FCP_MAX, 5, equals initiator | IP over FC. */
    TVA_LPORT_ROLE_FCP_IM = 1,
    TVA_LPORT_ROLE_FCP_TM = 2,
    TVA_LPORT_ROLE_FCP_IPFC = 4,
    TVA_LPORT_ROLE_FCP_MAX = 5,
};

#define TVA_SYMNAME_MAXLEN 128

typedef struct tva_lport_cfg_s {
    /* pwwn at 0, nwwn 8, sym_name 16, node_sym_name 144, roles 272, un 276, preboot_vp 280, tag
       284, synth_fc 300: 304. */
    wwn_t pwwn;
    wwn_t nwwn;
    char sym_name[TVA_SYMNAME_MAXLEN];
    char node_sym_name[TVA_SYMNAME_MAXLEN];
    uint32_t roles; /* enum tva_lport_role */
    uint8_t un[4];
    uint32_t preboot_vp;
    uint8_t tag[16];
    uint32_t synth_fc;
} tva_lport_cfg_t;
TVA_CHECK_SIZE(tva_lport_cfg_t, 304);
TVA_CHECK_OFF(tva_lport_cfg_t, sym_name, 16);
TVA_CHECK_OFF(tva_lport_cfg_t, roles, 272);
TVA_CHECK_OFF(tva_lport_cfg_t, tag, 284);

typedef struct tva_lport_attr_s {
    /* state at 0, pid 4, port_cfg 8 to 312, port_type 312, loopback 316, fabric_name 320,
       fabric_ip_addr 328, fpma_mac 344, authfail 350: 352. */
    uint32_t state; /* enum tva_lport_state */
    uint32_t pid;
    tva_lport_cfg_t port_cfg;
    uint32_t port_type; /* enum tva_port_type */
    uint32_t loopback;
    wwn_t fabric_name;
    char fabric_ip_addr[16];
    mac_t fpma_mac;
    uint16_t authfail;
} tva_lport_attr_t;
TVA_CHECK_SIZE(tva_lport_attr_t, 352);
TVA_CHECK_OFF(tva_lport_attr_t, port_cfg, 8);
TVA_CHECK_OFF(tva_lport_attr_t, fabric_name, 320);
TVA_CHECK_OFF(tva_lport_attr_t, authfail, 350);

typedef struct tva_ioctl_lport_attr_s {
    /* An 8-byte header and pwwn make 16: 16 + 352 = 368. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    tva_lport_attr_t port_attr;
} tva_ioctl_lport_attr_t;
TVA_CHECK_SIZE(tva_ioctl_lport_attr_t, 368);

typedef struct tva_ioctl_lport_stats_s {
    /* 16 + 248 = 264. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    tva_lport_stats_t port_stats;
} tva_ioctl_lport_stats_t;
TVA_CHECK_SIZE(tva_ioctl_lport_stats_t, 264);

typedef struct tva_ioctl_lport_iostats_s {
    /* 16 + 216 = 232. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    tva_itnim_iostats_t iostats;
} tva_ioctl_lport_iostats_t;
TVA_CHECK_SIZE(tva_ioctl_lport_iostats_t, 232);

typedef struct tva_ioctl_lport_reset_stats_s {
    /* Header and pwwn only: 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
} tva_ioctl_lport_reset_stats_t;
TVA_CHECK_SIZE(tva_ioctl_lport_reset_stats_t, 16);

typedef struct tva_rport_qualifier_s {
    /* WWN, pid and a reserved word: 16. */
    wwn_t pwwn;
    uint32_t pid;
    uint32_t rsvd;
} tva_rport_qualifier_t;
TVA_CHECK_SIZE(tva_rport_qualifier_t, 16);

/* Remote port list; nrports qualifiers follow the header. */
typedef struct tva_ioctl_lport_get_rports_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    uint64_t rbuf_ptr;
    /* rbuf_ptr sits at 16 and nrports at 24. The caller sets the room and the driver returns the
       count; e.g. room 32 and count 5 leave the first 5 qualifiers valid. */
    uint32_t nrports; /* in: room, out: count */
    uint32_t rsvd;
} tva_ioctl_lport_get_rports_t;
TVA_CHECK_SIZE(tva_ioctl_lport_get_rports_t, 32);
TVA_CHECK_OFF(tva_ioctl_lport_get_rports_t, rbuf_ptr, 16);
TVA_CHECK_OFF(tva_ioctl_lport_get_rports_t, nrports, 24);

/* Logical port list; nports WWNs follow the header. */
typedef struct tva_ioctl_fabric_get_lports_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    /* buf_ptr at 8 and nports at 16 make 24, with the same room-in, count-out use of nports. */
    uint64_t buf_ptr;
    uint32_t nports; /* in: room, out: count */
    uint32_t rsvd;
} tva_ioctl_fabric_get_lports_t;
TVA_CHECK_SIZE(tva_ioctl_fabric_get_lports_t, 24);

enum tva_rport_state {
    TVA_RPORT_UNINIT = 0,
    TVA_RPORT_OFFLINE = 1,
    TVA_RPORT_PLOGI = 2,
    TVA_RPORT_ONLINE = 3,
    TVA_RPORT_PLOGI_RETRY = 4,
    TVA_RPORT_NSQUERY = 5,
    TVA_RPORT_ADISC = 6,
    TVA_RPORT_LOGO = 7,
    TVA_RPORT_LOGORCV = 8,
    TVA_RPORT_NSDISC = 9,
    TVA_RPORT_FC4_OFF_PLOGI = 10,
    TVA_RPORT_PLOGI_PENDING = 11,
    TVA_RPORT_FC4_OFF_DELETE = 12,
    TVA_RPORT_DELETE_PENDING = 13,
};

enum tva_rport_function {
    TVA_RPORT_INITIATOR = 1,
    TVA_RPORT_TARGET = 2,
};

enum tva_qos_priority {
    TVA_QOS_UNKNOWN = 0,
    TVA_QOS_HIGH = 1,
    TVA_QOS_MED = 2,
    TVA_QOS_LOW = 3,
};

typedef struct tva_rport_symname_s {
    char symname[256]; /* up to 255 characters */
} tva_rport_symname_t;

typedef struct tva_rport_qos_attr_s {
    /* A priority byte, 3 reserved bytes and a 32-bit flow id: 8. */
    uint8_t qos_priority; /* enum tva_qos_priority */
    uint8_t rsvd[3];
    uint32_t qos_flow_id;
} tva_rport_qos_attr_t;
TVA_CHECK_SIZE(tva_rport_qos_attr_t, 8);

typedef struct tva_rport_attr_s {
    /* nwwn at 0, pwwn 8, cos_supported 16, pid 20, df_sz 24, state 28, fc_cos 32, cisc 36, symname
       40 to 296, scsi_function 296, qos_attr 300, curr_speed 308, trl_enforced 312, assigned_speed
       316: 320. */
    wwn_t nwwn;
    wwn_t pwwn;
    uint32_t cos_supported;
    uint32_t pid;
    uint32_t df_sz;
    uint32_t state; /* enum tva_rport_state */
    uint32_t fc_cos;
    uint32_t cisc;
    tva_rport_symname_t symname;
    uint32_t scsi_function; /* enum tva_rport_function */
    tva_rport_qos_attr_t qos_attr;
    uint32_t curr_speed;
    uint32_t trl_enforced;
    uint32_t assigned_speed;
} tva_rport_attr_t;
TVA_CHECK_SIZE(tva_rport_attr_t, 320);
TVA_CHECK_OFF(tva_rport_attr_t, symname, 40);
TVA_CHECK_OFF(tva_rport_attr_t, scsi_function, 296);
TVA_CHECK_OFF(tva_rport_attr_t, assigned_speed, 316);

typedef struct tva_ioctl_rport_attr_s {
    /* pwwn at 8, rpwwn 16, pid 24, rsvd 28, attr 32: 32 + 320 = 352. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    wwn_t rpwwn;
    uint32_t pid;
    uint32_t rsvd;
    tva_rport_attr_t attr;
} tva_ioctl_rport_attr_t;
TVA_CHECK_SIZE(tva_ioctl_rport_attr_t, 352);
TVA_CHECK_OFF(tva_ioctl_rport_attr_t, attr, 32);

typedef struct tva_ioctl_rport_stats_s {
    /* 24 + 264 = 288. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    wwn_t rpwwn;
    tva_rport_stats_t stats;
} tva_ioctl_rport_stats_t;
TVA_CHECK_SIZE(tva_ioctl_rport_stats_t, 288);

typedef struct tva_ioctl_rport_reset_stats_s {
    /* Header and two WWNs: 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    wwn_t rpwwn;
} tva_ioctl_rport_reset_stats_t;
TVA_CHECK_SIZE(tva_ioctl_rport_reset_stats_t, 24);

/* Remote port add / remove (persistent remote port of a logical port). */
typedef struct tva_ioctl_rport_s {
    /* Header and two WWNs: 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t pwwn;
    wwn_t rpwwn;
} tva_ioctl_rport_t;
TVA_CHECK_SIZE(tva_ioctl_rport_t, 24);

typedef struct tva_ioctl_rport_set_speed_s {
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    /* speed at 8 and a reserved word come before the WWNs, putting pwwn at 16 and rpwwn at 24: 32. */
    uint32_t speed; /* enum tva_port_speed */
    uint32_t rsvd;
    wwn_t pwwn;
    wwn_t rpwwn;
} tva_ioctl_rport_set_speed_t;
TVA_CHECK_SIZE(tva_ioctl_rport_set_speed_t, 32);
TVA_CHECK_OFF(tva_ioctl_rport_set_speed_t, pwwn, 16);

typedef struct tva_ioctl_itnim_itnstats_s {
    /* 24 + 48 = 72. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t lpwwn;
    wwn_t rpwwn;
    tva_itnim_stats_t itnstats;
} tva_ioctl_itnim_itnstats_t;
TVA_CHECK_SIZE(tva_ioctl_itnim_itnstats_t, 72);

typedef struct tva_ioctl_itnim_iostats_s {
    /* 24 + 216 = 240. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t lpwwn;
    wwn_t rpwwn;
    tva_itnim_iostats_t iostats;
} tva_ioctl_itnim_iostats_t;
TVA_CHECK_SIZE(tva_ioctl_itnim_iostats_t, 240);

#define TVA_IOBUCKET_MAX 14

typedef struct tva_itnim_latency_s {
    /* Four arrays of 14 × 8 bytes: 4 × 112 = 448. */
    uint64_t min[TVA_IOBUCKET_MAX];
    uint64_t max[TVA_IOBUCKET_MAX];
    uint64_t count[TVA_IOBUCKET_MAX];
    uint64_t avg[TVA_IOBUCKET_MAX];
} tva_itnim_latency_t;
TVA_CHECK_SIZE(tva_itnim_latency_t, 448);

typedef struct tva_itnim_ioprofile_s {
    /* Four words (16) + 14 × 4 = 72 for io_latency, + 448 = 520. */
    uint32_t clock_res_mul;
    uint32_t clock_res_div;
    uint32_t index;
    uint32_t io_profile_start_time;
    uint32_t iocomps[TVA_IOBUCKET_MAX];
    tva_itnim_latency_t io_latency;
} tva_itnim_ioprofile_t;
TVA_CHECK_SIZE(tva_itnim_ioprofile_t, 520);
TVA_CHECK_OFF(tva_itnim_ioprofile_t, io_latency, 72);

typedef struct tva_ioctl_itnim_ioprofile_s {
    /* 24 + 520 = 544. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t lpwwn;
    wwn_t rpwwn;
    tva_itnim_ioprofile_t ioprofile;
} tva_ioctl_itnim_ioprofile_t;
TVA_CHECK_SIZE(tva_ioctl_itnim_ioprofile_t, 544);

typedef struct tva_ioctl_itnim_reset_stats_s {
    /* Header and two WWNs: 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t lpwwn;
    wwn_t rpwwn;
} tva_ioctl_itnim_reset_stats_t;
TVA_CHECK_SIZE(tva_ioctl_itnim_reset_stats_t, 24);

typedef struct tva_ioctl_fcpim_qdepth_s {
    /* q_depth in the slot at 6 plus eight reserved bytes: 16. */
    TVA_PAYLOAD_HDR_U16(q_depth);
    uint8_t rsvd[8];
} tva_ioctl_fcpim_qdepth_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_qdepth_t, 16);

typedef struct tva_ioctl_fcpim_modstats_s {
    /* 8 + 216 = 224. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_itnim_iostats_t modstats;
} tva_ioctl_fcpim_modstats_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_modstats_t, 224);

typedef struct tva_ioctl_fcpim_del_itn_stats_s {
    /* 8 + 32 = 40. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_fcpim_del_itn_stats_t modstats;
} tva_ioctl_fcpim_del_itn_stats_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_del_itn_stats_t, 40);

typedef struct tva_defs_fcpim_throttle_s {
    /* Four 16-bit values: 8. */
    uint16_t max_value;
    uint16_t cur_value;
    uint16_t cfg_value;
    uint16_t rsvd;
} tva_defs_fcpim_throttle_t;
TVA_CHECK_SIZE(tva_defs_fcpim_throttle_t, 8);

typedef struct tva_ioctl_fcpim_throttle_s {
    /* 8 + 8 = 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_defs_fcpim_throttle_t throttle;
} tva_ioctl_fcpim_throttle_t;
TVA_CHECK_SIZE(tva_ioctl_fcpim_throttle_t, 16);

enum tva_vport_state {
    /* TVA_VPORT_CREATED and TVA_VPORT_OFFLINE share 1. tval_vport_get_state_name names 0..11 and
       returns "Unknown" for 12 and above. */
    TVA_VPORT_UNINIT = 0,
    TVA_VPORT_CREATED = 1,
    TVA_VPORT_OFFLINE = 1,
    TVA_VPORT_FDISC_SEND = 2,
    TVA_VPORT_FDISC = 3,
    TVA_VPORT_FDISC_RETRY = 4,
    TVA_VPORT_FDISC_RSP_WAIT = 5,
    TVA_VPORT_ONLINE = 6,
    TVA_VPORT_DELETING = 7,
    TVA_VPORT_CLEANUP = 8,
    TVA_VPORT_LOGO_SEND = 9,
    TVA_VPORT_LOGO = 10,
    TVA_VPORT_ERROR = 11,
    TVA_VPORT_MAX_STATE = 12,
};

typedef struct tva_vport_attr_s {
    /* 352 + 2 words = 360. */
    tva_lport_attr_t port_attr;
    uint32_t vport_state; /* enum tva_vport_state */
    uint32_t rsvd;
} tva_vport_attr_t;
TVA_CHECK_SIZE(tva_vport_attr_t, 360);

typedef struct tva_ioctl_vport_create_s {
    /* vpwwn at 8 and port_cfg at 16 make 16 + 304 = 320; tval_vport_create copies the caller's
       whole cfg into port_cfg. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t vpwwn;
    tva_lport_cfg_t port_cfg; /* pwwn, nwwn (0: the function's own), sym_name */
} tva_ioctl_vport_create_t;
TVA_CHECK_SIZE(tva_ioctl_vport_create_t, 320);
TVA_CHECK_OFF(tva_ioctl_vport_create_t, port_cfg, 16);

typedef struct tva_ioctl_vport_s {
    /* 8 + 2 × 8 = 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t vpwwn;
    wwn_t vnwwn;
} tva_ioctl_vport_t;
TVA_CHECK_SIZE(tva_ioctl_vport_t, 24);

typedef struct tva_ioctl_vport_attr_s {
    /* 16 + 360 = 376. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t vpwwn;
    tva_vport_attr_t vport_attr;
} tva_ioctl_vport_attr_t;
TVA_CHECK_SIZE(tva_ioctl_vport_attr_t, 376);

typedef struct tva_ioctl_vport_stats_s {
    /* 16 + 328 = 344. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t vpwwn;
    tva_vport_stats_t vport_stats;
} tva_ioctl_vport_stats_t;
TVA_CHECK_SIZE(tva_ioctl_vport_stats_t, 344);

typedef struct tva_ioctl_vport_reset_stats_s {
    /* Header and vpwwn: 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    wwn_t vpwwn;
} tva_ioctl_vport_reset_stats_t;
TVA_CHECK_SIZE(tva_ioctl_vport_reset_stats_t, 16);

typedef struct tva_ioctl_vf_stats_s {
    /* tval_vf_get_stats fills this vf_id slot at 6: 8 + 48 = 56. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t vf_id;
    tva_vf_stats_t stats;
} tva_ioctl_vf_stats_t;
TVA_CHECK_SIZE(tva_ioctl_vf_stats_t, 56);

/* ---- QoS, rate limiting, authentication -------------------------------------- */

enum tva_qos_state {
    TVA_QOS_DISABLED = 0,
    TVA_QOS_ONLINE = 1,
    TVA_QOS_OFFLINE = 2,
};

typedef struct tva_qos_attr_s {
    /* state at 0, 3 reserved bytes, total_bb_cr 4, qos_bw 8, qos_bw_op 12: 16. */
    uint8_t state; /* enum tva_qos_state */
    uint8_t rsvd[3];
    uint32_t total_bb_cr;
    tva_qos_bw_t qos_bw;
    tva_qos_bw_t qos_bw_op;
} tva_qos_attr_t;
TVA_CHECK_SIZE(tva_qos_attr_t, 16);

typedef struct tva_ioctl_qos_attr_s {
    /* 8 + 16 = 24. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_qos_attr_t attr;
} tva_ioctl_qos_attr_t;
TVA_CHECK_SIZE(tva_ioctl_qos_attr_t, 24);

#define TVA_QOS_VC_MAX 16

typedef struct tva_qos_vc_info_s {
    /* Four bytes per virtual channel. */
    uint8_t vc_credit;
    uint8_t borrow_credit;
    uint8_t priority;
    uint8_t resvd;
} tva_qos_vc_info_t;
TVA_CHECK_SIZE(tva_qos_vc_info_t, 4);

typedef struct tva_qos_vc_attr_s {
    /* 2 + 2 + 4 + 16 × 4 = 72. */
    uint16_t total_vc_count;
    uint16_t shared_credit;
    uint32_t elp_opmode_flags;
    tva_qos_vc_info_t vc_info[TVA_QOS_VC_MAX];
} tva_qos_vc_attr_t;
TVA_CHECK_SIZE(tva_qos_vc_attr_t, 72);

typedef struct tva_ioctl_qos_vc_attr_s {
    /* 8 + 72 = 80. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_qos_vc_attr_t attr;
} tva_ioctl_qos_vc_attr_t;
TVA_CHECK_SIZE(tva_ioctl_qos_vc_attr_t, 80);

typedef struct tva_ioctl_qos_bw_s {
    /* 8 + 4 = 12. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_qos_bw_t qos_bw;
} tva_ioctl_qos_bw_t;
TVA_CHECK_SIZE(tva_ioctl_qos_bw_t, 12);

typedef struct tva_ioctl_trl_speed_s {
    /* 8 + 4 = 12. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t speed; /* enum tva_port_speed */
} tva_ioctl_trl_speed_t;
TVA_CHECK_SIZE(tva_ioctl_trl_speed_t, 12);

enum tva_auth_status {
    TVA_AUTH_STATUS_NONE = 0,
    TVA_AUTH_UNINIT = 1,
    TVA_AUTH_NEG_SEND = 2,
    TVA_AUTH_CHAL_WAIT = 3,
    TVA_AUTH_NEG_RETRY = 4,
    TVA_AUTH_REPLY_SEND = 5,
    TVA_AUTH_STATUS_WAIT = 6,
    TVA_AUTH_SUCCESS = 7,
    TVA_AUTH_FAILED = 8,
    TVA_AUTH_STATUS_UNKNOWN = 9,
};

enum tva_auth_algo {
    TVA_AUTH_ALGO_MD5 = 1,
    TVA_AUTH_ALGO_SHA1 = 2,
    TVA_AUTH_ALGO_MS = 3,
    TVA_AUTH_ALGO_SM = 4,
};

enum tva_auth_group {
    /* Group values are bits 1, 2, 4 and 8; 0 is the null group and 256 stands for all groups. */
    TVA_AUTH_GROUP_DHNULL = 0,
    TVA_AUTH_GROUP_DH768 = 1,
    TVA_AUTH_GROUP_DH1024 = 2,
    TVA_AUTH_GROUP_DH1280 = 4,
    TVA_AUTH_GROUP_DH1536 = 8,
    TVA_AUTH_GROUP_ALL = 256,
};

typedef struct tva_auth_attr_s {
    /* Five words and one byte make 21, padded to 24. */
    uint32_t status; /* enum tva_auth_status */
    uint32_t algo;   /* enum tva_auth_algo */
    uint32_t dh_grp; /* enum tva_auth_group */
    uint32_t rjt_code;
    uint32_t rjt_code_exp;
    uint8_t secret_set;
    uint8_t resv[3];
} tva_auth_attr_t;
TVA_CHECK_SIZE(tva_auth_attr_t, 24);

typedef struct tva_ioctl_auth_attr_s {
    /* 8 + 24 = 32. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_auth_attr_t attr;
} tva_ioctl_auth_attr_t;
TVA_CHECK_SIZE(tva_ioctl_auth_attr_t, 32);

typedef struct tva_ioctl_auth_stats_s {
    /* 8 + 56 = 64. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_auth_stats_t stats;
} tva_ioctl_auth_stats_t;
TVA_CHECK_SIZE(tva_ioctl_auth_stats_t, 64);

/* Policy, algorithm, group and secret source: one 32-bit value. */
typedef struct tva_ioctl_auth_value_s {
    /* value at 8 and a reserved word: 16. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    uint32_t value;
    uint32_t rsvd1;
} tva_ioctl_auth_value_t;
TVA_CHECK_SIZE(tva_ioctl_auth_value_t, 16);
/* The policy, algorithm, group and secret source requests share this one layout. */
typedef tva_ioctl_auth_value_t tva_ioctl_auth_policy_t;
typedef tva_ioctl_auth_value_t tva_ioctl_auth_algo_t;
typedef tva_ioctl_auth_value_t tva_ioctl_auth_group_t;
typedef tva_ioctl_auth_value_t tva_ioctl_auth_secretsource_t;

#define TVA_AUTH_SECRET_MAX 256

typedef struct tva_ioctl_auth_secretstring_s {
    uint32_t status;
    uint16_t tvad_num;
    /* length in the slot at 6 counts characters; each character takes one 32-bit word of secret. */
    uint16_t length; /* characters */
    /* 8 + 256 × 4 = 1032 for text, + 256 = 1288. Each enciphered value is below
       TVA_AUTH_SECRET_MODULUS, so it fits its 32-bit word. */
    uint32_t secret[TVA_AUTH_SECRET_MAX]; /* enciphered characters */
    char text[TVA_AUTH_SECRET_MAX];
} tva_ioctl_auth_secretstring_t;
TVA_CHECK_SIZE(tva_ioctl_auth_secretstring_t, 1288);
TVA_CHECK_OFF(tva_ioctl_auth_secretstring_t, secret, 8);
TVA_CHECK_OFF(tva_ioctl_auth_secretstring_t, text, 1032);

/* ---- IP over FC (sent on /dev/tvaipfc) ----------------------------------------- */

typedef struct tva_ipfc_attr_s {
    /* Two words and a 64-byte name: 72. */
    uint32_t enabled;
    uint32_t mtu;
    char eth_name[64];
} tva_ipfc_attr_t;
TVA_CHECK_SIZE(tva_ipfc_attr_t, 72);

typedef struct tva_ioctl_ipfc_attr_s {
    /* attr at 8 and a trailing reserved word: 8 + 72 + 4 = 84. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ipfc_attr_t attr;
    uint32_t rsvd1;
} tva_ioctl_ipfc_attr_t;
TVA_CHECK_SIZE(tva_ioctl_ipfc_attr_t, 84);

typedef struct tva_ioctl_ipfc_stats_s {
    /* 8 + 40 = 48. */
    uint32_t status;
    uint16_t tvad_num;
    uint16_t rsvd;
    tva_ipfc_stats_t stats;
} tva_ioctl_ipfc_stats_t;
TVA_CHECK_SIZE(tva_ioctl_ipfc_stats_t, 48);

/* (new payload layouts go above this line) */

#include "tva_request_table.h"

#endif
