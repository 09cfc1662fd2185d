/*
 * Diagnostics of a port or adapter: loopbacks, queue and memory tests,
 * temperature sensors, the SFP transceiver, LEDs, beacons and the
 * diagnostic port; register and adapter memory access; and the SCSI
 * commands the utility sends to remote LUNs.
 *
 * Every operation returns a tva_status_t: the transport's status when the
 * request did not reach the driver, else the driver's.
 */
#ifndef TVAL_DIAG_H
#define TVAL_DIAG_H

#include <cstdint>

#include "tva_ioctl.h"
#include "tva_status.h"
#include "tval.h"

/* ---- self tests ----------------------------------------------------------- */

/* FC frame loopback. NORMAL, LB_SLW and LB_NLINT are not supported here;
 * LB_INT needs the port to run in HBA mode (TVA_STATUS_LB_INT_HBA_ONLY); a
 * speed above 16 is TVA_STATUS_EINVAL; a trunked adapter needs all its
 * ports disabled. The result is copied out whenever the request reached the
 * driver, so that a failed test still shows its frame counts. */
int tval_diag_loopback(tval_t *ioc, uint32_t opmode, uint32_t speed, uint32_t count, uint32_t pattern,
                       tva_diag_loopback_result_t *result);
/* Ethernet (LL data path) loopback: LB_EXT or LB_CBL only. The result as
 * for the FC loopback. */
int tval_diag_eth_loopback(tval_t *ioc, uint32_t opmode, uint32_t count, uint32_t pattern,
                           tva_diag_loopback_result_t *result);
/* PCI loopback between host and firmware; result copied on status 0. */
int tval_diag_fwping(tval_t *ioc, uint32_t count, uint32_t pattern, tva_diag_fwping_result_t *result);
/* Queue test of CPE queue 0..3, or of all queues for a larger number.
 * TVA_STATUS_CMD_NOTSUPP for an Ethernet function. */
int tval_diag_queuetest(tval_t *ioc, uint32_t queue, tva_diag_qtest_result_t *result);
/* Memory test; the result (the failure record) is copied whenever the
 * request reached the driver. */
int tval_diag_memtest(tval_t *ioc, uint32_t pattern, tva_diag_memtest_result_t *result);

/* ---- registers and adapter memory ------------------------------------------------ */

/* Reads nwords 32-bit registers from address on into buf (room for nwords
 * words). force asks the driver to read even where it would refuse. */
int tval_diag_regread(tval_t *ioc, uint32_t address, uint32_t nwords, uint32_t *buf, int force);
int tval_diag_regwrite(tval_t *ioc, uint32_t address, uint32_t value, int force);

/* Reads nwords words of adapter memory at offset into buf and returns the
 * memory base in *base; with 0 words and no buffer only the base. Words
 * are copied out on status 0 only. */
int tval_diag_memread(tval_t *ioc, uint64_t *base, uint32_t nwords, uint64_t offset, uint32_t *buf);

/* ---- temperature ------------------------------------------------------------ */

typedef struct tva_diag_showtemp_s {
    uint32_t status; /* the sensors' own status, 0 when the readings are valid */
    uint8_t ts_junc; /* junction sensor present */
    uint8_t ts_brd;  /* board sensor present */
    double junc_temp; /* degrees Celsius */
    double brd_temp;
} tva_diag_showtemp_t;

/* Reads the sensors and converts them for the function's PCI device. */
int tval_diag_tsensor_query(tval_t *ioc, tva_diag_showtemp_t *showtemp);
/* The conversions: the junction sensor's 10-bit raw value by PCI device id,
 * the board sensor's signed 16-bit reading. */
double tval_diag_junction_temp(uint16_t device_id, uint16_t raw);
double tval_diag_board_temp(uint16_t raw);

/* ---- SFP, LEDs, beacons, D-port -------------------------------------------- */

/* Media code of the port's SFP (0..5, named by tval_get_sfp_media); set only
 * on status 0. An SFP the adapter does not support answers
 * TVA_STATUS_SFP_UNSUPP. */
int tval_sfp_media(tval_t *ioc, uint32_t *media);
/* 0 when the SFP supports the speed (enum tva_port_speed), else the
 * driver's status (TVA_STATUS_UNSUPP_SPEED, TVA_STATUS_SFP_UNSUPP). */
int tval_sfp_speed(tval_t *ioc, uint32_t speed);
/* The D-port state (enum tva_dport_state); set only on status 0. */
int tval_diag_dport_get_state(tval_t *ioc, uint32_t *state);

/* The 248 bytes of SFP memory. An SFP the adapter does not support answers
 * TVA_STATUS_SFP_UNSUPP with its memory read all the same: the memory is
 * copied for that status too. */
int tval_diag_sfp_query(tval_t *ioc, sfp_mem_t *sfp);

/* The module's five readings in degrees Celsius, volts, milliamperes and
 * milliwatts: as the module calibrated them itself (internal calibration),
 * or from the raw readings and the calibration constants of its
 * diagnostic page (external calibration, SFF-8472). */
typedef struct tval_sfp_readings_s {
    double temp;
    double volt;
    double curr;
    double tx_power;
    double rx_power;
} tval_sfp_readings_t;
void tval_sfp_internal_readings(const sfp_mem_t *sfp, tval_sfp_readings_t *out);
void tval_sfp_external_readings(const sfp_mem_t *sfp, tval_sfp_readings_t *out);

/* *mezz = 1 for a mezzanine card's function, from its IOC attributes. */
int tval_ioc_is_mezz(tval_t *ioc, int *mezz);

/* LED control: led a bit map of LEDs 0..2, cmd 0 off, 1 on, 3 blink,
 * color 0 green, 1 amber, freq blinks per 10 seconds. */
#define TVAL_LED_OFF 0
#define TVAL_LED_ON 1
#define TVAL_LED_BLINK 3
#define TVAL_LED_GREEN 0
#define TVAL_LED_AMBER 1
int tval_diag_led_test(tval_t *ioc, tva_diag_ledtest_t *ledtest);

/* The port beacon for seconds (0: until turned off). TVA_STATUS_BEACON_ON
 * when it is on already, TVA_STATUS_BEACON_OFF when it is off already,
 * TVA_STATUS_LBEACON_ON while the link beacon is on. */
int tval_diag_beacon_lport(tval_t *ioc, int on, uint32_t seconds);
/* Port and link beacon together, as the switch side of a link beacon. */
int tval_diag_beacon_swport(tval_t *ioc, int on, uint32_t seconds);

/* Diagnostic port mode. */
int tval_diag_dport_enable(tval_t *ioc);
int tval_diag_dport_disable(tval_t *ioc);

/* ---- SCSI commands to a remote LUN --------------------------------------------
 *
 * Sent through the SCSI pass-through (tval_scsi_cmnd) from local port lpwwn
 * to LUN lun (8 bytes, wire order) of remote port rpwwn in virtual fabric
 * vf. On entry *sns_len is the room at sns; on return the sense bytes
 * written. The result is the pass-through's: a command answered with a
 * CHECK CONDITION carries sense data, which the pass-through reports as
 * TVA_STATUS_FAILED with the SCSI status set. */
#define TVAL_SCSI_SENSE_LEN 256
#define TVAL_SCSI_INQUIRY_LEN 128
#define TVAL_SCSI_RC10_LEN 8
#define TVAL_SCSI_RC16_LEN 32
/* REPORT LUNS: the first allocation, and the largest list read. */
#define TVAL_SCSI_REPORT_LUNS_ALLOC 816
#define TVAL_SCSI_REPORT_LUNS_MAX (1024u * 1024u)

int tval_scsi_inquiry(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], void *buf,
                      uint16_t alloc, uint8_t *scsi_status, void *sns, uint32_t *sns_len);
/* READ CAPACITY(10): 8 bytes at buf, last LBA and block length. */
int tval_scsi_readcapacity(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], void *buf,
                           uint32_t len, uint8_t *scsi_status, void *sns, uint32_t *sns_len);
/* READ CAPACITY(16), service action 0x10, alloc bytes at buf. */
int tval_scsi_readcapacity16(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                             void *buf, uint32_t alloc, uint8_t *scsi_status, void *sns, uint32_t *sns_len);
int tval_scsi_testunitready(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                            uint8_t *scsi_status, void *sns, uint32_t *sns_len);
/* READ(10) of blocks blocks from lba into len bytes at buf. */
int tval_scsi_read10(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], uint32_t lba,
                     uint16_t blocks, void *buf, uint32_t len, uint8_t *scsi_status, void *sns, uint32_t *sns_len);
/* REPORT LUNS to LUN lun. *list is allocated here (the caller frees it) and
 * *alloc is its size in bytes. A list longer than the first allocation is
 * asked for again with room for the length it claimed (at most
 * TVAL_SCSI_REPORT_LUNS_MAX). The length in the answer is the target's
 * claim: entries beyond (*alloc - 8) / 8 are not in the buffer. On a
 * failure that left no answer *list is null. */
int tval_scsi_reportluns(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                         uint8_t **list, uint32_t *alloc, uint8_t *scsi_status, void *sns, uint32_t *sns_len);
/* The number of LUN entries of a REPORT LUNS answer that lie in its
 * buffer of alloc bytes. */
uint32_t tval_scsi_lun_count(const uint8_t *list, uint32_t alloc);
/* Additional sense code and qualifier of fixed or descriptor sense data;
 * 0 when the sense is too short. */
void tval_scsi_sense_code(const uint8_t *sns, uint32_t len, uint8_t *asc, uint8_t *ascq);

#endif
