/* Diagnostics of a port or adapter, the SFP and D-port state, register
 * reads and writes (the debug file system on this platform) and adapter
 * memory reads, and SCSI commands to remote LUNs. */
#include <cstdlib>
#include <cstring>

#include "tval_adapter.h"
#include "tval_be.h"
#include "tval_diag.h"
#include "tval_port.h"
#include "tval_transport.h"

/* ---- self tests ------------------------------------------------------------ */

int tval_diag_loopback(tval_t *ioc, uint32_t opmode, uint32_t speed, uint32_t count, uint32_t pattern,
                       tva_diag_loopback_result_t *result)
{
    // Every check that needs no driver call comes first, so a bad argument, an unsupported mode or
    // a speed above the 16 Gbps code fails before the port mode, the trunk state or the test
    // itself is touched.
    if (!ioc || !result)
        return TVA_STATUS_EINVAL;
    if (opmode != TVA_PORT_OPMODE_LB_INT && opmode != TVA_PORT_OPMODE_LB_EXT && opmode != TVA_PORT_OPMODE_LB_CBL)
        return TVA_STATUS_CMD_NOTSUPP;
    // Internal loopback is allowed only when the port reports HBA mode; any other mode gives
    // TVA_STATUS_LB_INT_HBA_ONLY, and a failed mode query returns its own status.
    if (opmode == TVA_PORT_OPMODE_LB_INT) {
        int mode = 0;
        int rc = tval_port_mode_get(ioc, 1, &mode);
        if (rc != TVA_STATUS_OK)
            return rc;
        if (mode != TVA_MODE_HBA)
            return TVA_STATUS_LB_INT_HBA_ONLY;
    }
    if (speed > TVA_PORT_SPEED_16GBPS)
        return TVA_STATUS_EINVAL;
    /* a trunk loops through both ports: none of them may carry traffic */
    int rc = tval_trunk_get_ports_state(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_diag_loopback_t p = {};
    p.opmode = opmode;
    p.speed = speed;
    /* this request alone takes count and pattern most significant byte first */
    tval_put_be32(reinterpret_cast<uint8_t *>(&p.lpcnt), count);
    tval_put_be32(reinterpret_cast<uint8_t *>(&p.pat), pattern);
    // The result is copied out before the reply status is checked, so the caller sees the counters
    // of a run that the driver reports as failed.
    rc = tval_send_raw<TVA_IOCTL_DIAG_LOOPBACK>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    *result = p.result;
    return tval_reply_status(TVA_IOCTL_DIAG_LOOPBACK, &p);
}

int tval_diag_eth_loopback(tval_t *ioc, uint32_t opmode, uint32_t count, uint32_t pattern,
                           tva_diag_loopback_result_t *result)
{
    if (!result)
        return TVA_STATUS_EINVAL;
    if (opmode != TVA_PORT_OPMODE_LB_EXT && opmode != TVA_PORT_OPMODE_LB_CBL)
        return TVA_STATUS_CMD_NOTSUPP;
    // Unlike the Fibre Channel loopback, the count and pattern go in host order, and only the
    // external and cable modes are accepted.
    tva_ioctl_diag_ll_loopback_t p = {};
    p.opmode = opmode;
    p.lpcnt = count;
    p.pat = pattern;
    int rc = tval_send_raw<TVA_IOCTL_DIAG_ETH_LOOPBACK>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    *result = p.result;
    return tval_reply_status(TVA_IOCTL_DIAG_ETH_LOOPBACK, &p);
}

int tval_diag_fwping(tval_t *ioc, uint32_t count, uint32_t pattern, tva_diag_fwping_result_t *result)
{
    // The lambda fills the request before it is sent, and the member pointer names the field that
    // is copied into result on success.
    return tval_get<TVA_IOCTL_DIAG_FWPING>(
        ioc,
        [&](tva_ioctl_diag_fwping_t &p) {
            p.cnt = count;
            p.pattern = pattern;
        },
        result, &tva_ioctl_diag_fwping_t::result);
}

int tval_diag_queuetest(tval_t *ioc, uint32_t queue, tva_diag_qtest_result_t *result)
{
    if (!ioc || !result)
        return TVA_STATUS_EINVAL;
    // Adapters of the LL type do not take the queue test, so the request is never sent for them.
    if (ioc->ioc_type == TVA_IOC_TYPE_LL)
        return TVA_STATUS_CMD_NOTSUPP;
    return tval_get<TVA_IOCTL_DIAG_QUEUETEST>(
        ioc, [queue](tva_ioctl_diag_qtest_t &p) { p.queue = queue; }, result, &tva_ioctl_diag_qtest_t::result);
}

int tval_diag_memtest(tval_t *ioc, uint32_t pattern, tva_diag_memtest_result_t *result)
{
    if (!result)
        return TVA_STATUS_EINVAL;
    tva_ioctl_diag_memtest_t p = {};
    p.pat = pattern;
    // As in the loopback tests, the result is handed back even when the reply status then reports
    // an error.
    int rc = tval_send_raw<TVA_IOCTL_DIAG_MEMTEST>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    *result = p.result;
    return tval_reply_status(TVA_IOCTL_DIAG_MEMTEST, &p);
}

/* ---- registers and adapter memory ------------------------------------------------ */

int tval_diag_regread(tval_t *ioc, uint32_t address, uint32_t nwords, uint32_t *buf, int force)
{
    // A zero word count may come with a null buffer; otherwise buf must hold nwords 32-bit words,
    // which the driver writes through buf_ptr.
    if (!buf && nwords)
        return TVA_STATUS_EINVAL;
    tva_ioctl_diag_regread_t req = {};
    req.off = address;
    req.nwords = nwords;
    req.force = force ? 1 : 0;
    req.buf_ptr = reinterpret_cast<uintptr_t>(buf);
    return tval_send<TVA_IOCTL_DIAG_REGREAD>(ioc, &req);
}

int tval_diag_regwrite(tval_t *ioc, uint32_t address, uint32_t value, int force)
{
    tva_ioctl_diag_regwrite_t req = {};
    req.off = address;
    req.word = value;
    req.force = force ? 1 : 0;
    return tval_send<TVA_IOCTL_DIAG_REGWRITE>(ioc, &req);
}

int tval_diag_memread(tval_t *ioc, uint64_t *base, uint32_t nwords, uint64_t offset, uint32_t *buf)
{
    // The limit keeps the record plus the words within 32 bits, so the length cast at the send is
    // exact; base is read here and overwritten with the address the driver returns.
    if (!base || (nwords && !buf) || nwords > (UINT32_MAX - sizeof(tva_ioctl_diag_kva_t)) / 4)
        return TVA_STATUS_EINVAL;
    /* The words follow the record in the same allocation. */
    size_t len = static_cast<size_t>(nwords) * 4;
    auto *req = static_cast<tva_ioctl_diag_kva_t *>(calloc(1, sizeof(tva_ioctl_diag_kva_t) + len));
    if (!req)
        return TVA_STATUS_FAILED;
    uint8_t *data = reinterpret_cast<uint8_t *>(req) + sizeof(*req);
    req->uLength = nwords;
    req->kva_address = *base;
    req->uAddress = offset;
    req->buf_ptr = reinterpret_cast<uintptr_t>(data);
    int rc = tval_send<TVA_IOCTL_DIAG_MEMREAD>(ioc, req, static_cast<uint32_t>(len));
    if (rc == TVA_STATUS_OK) {
        *base = req->kva_address;
        // With nwords 0, len is 0 and buf may be null, so the copy is skipped.
        if (len)
            memcpy(buf, data, len);
    }
    free(req);
    return rc;
}

int tval_sfp_media(tval_t *ioc, uint32_t *media)
{
    return tval_get<TVA_IOCTL_SFP_MEDIA>(ioc, media, &tva_ioctl_sfp_media_t::media);
}

int tval_sfp_speed(tval_t *ioc, uint32_t speed)
{
    tva_ioctl_sfp_speed_t p = {};
    p.speed = speed;
    return tval_send<TVA_IOCTL_SFP_SPEED>(ioc, &p);
}

int tval_diag_dport_get_state(tval_t *ioc, uint32_t *state)
{
    return tval_get<TVA_IOCTL_DIAG_DPORT_GET_STATE>(ioc, state, &tva_ioctl_diag_dport_get_state_t::state);
}

/* ---- temperature ------------------------------------------------------------ */

double tval_diag_junction_temp(uint16_t device_id, uint16_t raw)
{
    // Only the low 10 bits are used, so r lies in 0..1023; for example, with the default formula r
    // = 512 gives 0.2196 * 512 - 77.209, about 35.2 degrees.
    const double r = raw & 0x3ff;
    switch (device_id) {
    case TVA_PCI_DEVICE_GEN2_REV2:
        return -0.00007 * r * r + 0.7981 * r - 277.3;
    case TVA_PCI_DEVICE_GEN2_CNA:
    case TVA_PCI_DEVICE_GEN2_FC:
        return -0.000253 * r * r + 0.965671 * r - 315.850429;
    default:
        return 0.2196 * r - 77.209;
    }
}

double tval_diag_board_temp(uint16_t raw)
{
    /* signed, in units of 1/256 degree; the sensor resolves half degrees */
    return static_cast<double>(static_cast<int16_t>(raw) >> 7) / 2.0;
}

int tval_diag_tsensor_query(tval_t *ioc, tva_diag_showtemp_t *showtemp)
{
    if (!showtemp)
        return TVA_STATUS_EINVAL;
    tva_ioctl_diag_get_temp_t p = {};
    int rc = tval_send<TVA_IOCTL_DIAG_TSENSOR_QUERY>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The adapter's PCI device id chooses the junction formula, so the attributes are fetched
    // after the sensor reply; a failure of either call leaves showtemp unchanged.
    tva_ioc_attr_t attr;
    rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_diag_showtemp_t t = {};
    t.status = p.result.status;
    t.ts_junc = p.result.ts_junc;
    t.ts_brd = p.result.ts_brd;
    // A reading whose flag is clear keeps the zero it got at initialisation.
    if (t.ts_junc)
        t.junc_temp = tval_diag_junction_temp(attr.pci_attr.device_id, p.result.temp);
    if (t.ts_brd)
        t.brd_temp = tval_diag_board_temp(p.result.brd_temp);
    *showtemp = t;
    return TVA_STATUS_OK;
}

/* ---- SFP, LEDs, beacons, D-port --------------------------------------------- */

int tval_diag_sfp_query(tval_t *ioc, sfp_mem_t *sfp)
{
    if (!sfp)
        return TVA_STATUS_EINVAL;
    tva_ioctl_diag_sfp_t p = {};
    int rc = tval_send<TVA_IOCTL_DIAG_SFP_QUERY>(ioc, &p);
    // An unsupported SFP still returns its memory contents, together with TVA_STATUS_SFP_UNSUPP.
    if (rc == TVA_STATUS_OK || rc == TVA_STATUS_SFP_UNSUPP)
        *sfp = p.sfp;
    return rc;
}

namespace {

/* The five readings, raw. */
struct sfp_raw {
    // Temperature is the only signed reading; the five are big-endian 16-bit pairs at bytes 0, 2,
    // 4, 6 and 8 of the diagnostic area.
    int16_t temp;
    uint16_t volt, curr, tx_power, rx_power;
};

sfp_raw sfp_raw_readings(const sfp_mem_t *sfp)
{
    const uint8_t *d = sfp->diag_ext.diag;
    return {static_cast<int16_t>(tval_get_be16(d)), static_cast<uint16_t>(tval_get_be16(d + 2)),
            static_cast<uint16_t>(tval_get_be16(d + 4)), static_cast<uint16_t>(tval_get_be16(d + 6)),
            static_cast<uint16_t>(tval_get_be16(d + 8))};
}

/* slope (unsigned fixed point 8.8) * reading + offset (signed) */
double sfp_linear(const uint8_t cal[4], double reading)
{
    // The slope is 8.8 fixed point: cal bytes 01 00 give 1.0, and with a zero offset the reading
    // passes through unchanged.
    const double slope = tval_get_be16(cal) / 256.0;
    const double offset = static_cast<int16_t>(tval_get_be16(cal + 2));
    return slope * reading + offset;
}

float sfp_be_float(const uint8_t *p)
{
    // The four bytes are a big-endian IEEE single; memcpy moves the bits into a float without
    // breaking aliasing rules.
    const uint32_t bits = tval_get_be32(p);
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

} // namespace

void tval_sfp_internal_readings(const sfp_mem_t *sfp, tval_sfp_readings_t *out)
{
    if (!sfp || !out)
        return;
    const sfp_raw r = sfp_raw_readings(sfp);
    /* whole degrees in the high byte, 1/256 in the low one */
    out->temp = static_cast<float>(r.temp >> 8) + static_cast<float>(r.temp & 0xff) / 256.0f;
    // Current doubles to microamperes and then converts to milliamperes; voltage goes from 100 uV
    // steps to volts; each power is divided by 10 in integer arithmetic, giving whole microwatts,
    // and then by 1000, giving milliwatts.
    out->curr = static_cast<float>(r.curr * 2) / 1000.0f;        /* 2 uA units */
    out->volt = static_cast<float>(r.volt * 100) / 1000000.0f;   /* 100 uV units */
    out->rx_power = static_cast<float>(r.rx_power / 10) / 1000.0f; /* 0.1 uW units */
    out->tx_power = static_cast<float>(r.tx_power / 10) / 1000.0f;
}

void tval_sfp_external_readings(const sfp_mem_t *sfp, tval_sfp_readings_t *out)
{
    if (!sfp || !out)
        return;
    const sfp_raw r = sfp_raw_readings(sfp);
    const sfp_diag_base_t &cal = sfp->diag_base;
    /* each calibrated value is in the unit of the internal reading */
    out->temp = sfp_linear(cal.temp, r.temp) / 256.0;
    out->volt = sfp_linear(cal.volt, r.volt) * 100e-6;
    out->curr = sfp_linear(cal.tx_i, r.curr) * 2e-3;
    out->tx_power = sfp_linear(cal.tx_pwr, r.tx_power) / 10000.0;
    /* receive power: a polynomial of degree 4, Rx_PWR(4) stored first */
    double p = 0;
    // Horner's rule: the first stored coefficient ends up multiplied by the fourth power of the
    // reading and the last one is added alone.
    for (int i = 0; i < 5; i++)
        p = p * r.rx_power + sfp_be_float(&cal.rx_pwr[4 * i]);
    out->rx_power = p / 10000.0;
}

int tval_ioc_is_mezz(tval_t *ioc, int *mezz)
{
    if (!mezz)
        return TVA_STATUS_EINVAL;
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc == TVA_STATUS_OK)
        *mezz = attr.adapter_attr.is_mezz ? 1 : 0;
    return rc;
}

int tval_diag_led_test(tval_t *ioc, tva_diag_ledtest_t *ledtest)
{
    if (!ledtest)
        return TVA_STATUS_EINVAL;
    tva_ioctl_diag_led_t p = {};
    p.ledtest = *ledtest;
    return tval_send<TVA_IOCTL_DIAG_LED_TEST>(ioc, &p);
}

static int tval_diag_beacon(tval_t *ioc, int on, int link, uint32_t seconds)
{
    tva_ioctl_diag_beacon_t p = {};
    p.beacon = on ? 1 : 0;
    p.link_e2e_beacon = link ? 1 : 0;
    p.second = seconds;
    return tval_send<TVA_IOCTL_DIAG_BEACON_LPORT>(ioc, &p);
}

int tval_diag_beacon_lport(tval_t *ioc, int on, uint32_t seconds)
{
    tva_port_attr_t attr;
    int rc = tval_port_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // An end-to-end link beacon blocks any change, and asking for the state the port already has
    // is refused rather than sent again.
    if (attr.link_e2e_beacon)
        return TVA_STATUS_LBEACON_ON;
    if (on && attr.beacon)
        return TVA_STATUS_BEACON_ON;
    if (!on && !attr.beacon)
        return TVA_STATUS_BEACON_OFF;
    return tval_diag_beacon(ioc, on, 0, seconds);
}

int tval_diag_beacon_swport(tval_t *ioc, int on, uint32_t seconds)
{
    // The link flag follows on, and no current state is checked on this path.
    return tval_diag_beacon(ioc, on, on, seconds);
}

int tval_diag_dport_enable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_DIAG_DPORT_ENABLE>(ioc);
}

int tval_diag_dport_disable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_DIAG_DPORT_DISABLE>(ioc);
}

/* ---- SCSI commands ------------------------------------------------------------ */

namespace {

const uint8_t op_test_unit_ready = 0x00;
const uint8_t op_inquiry = 0x12;
const uint8_t op_read_capacity = 0x25;
const uint8_t op_read10 = 0x28;
const uint8_t op_service_action_in = 0x9e;
const uint8_t sa_read_capacity16 = 0x10;
const uint8_t op_report_luns = 0xa0;

// Every command here is sent with a fixed 0 in the argument after the CDB; the caller's sense room
// is passed through unchanged.
int scsi_read_cmd(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], const uint8_t cdb[16],
                  void *buf, uint32_t len, uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    return tval_scsi_cmnd(ioc, vf, lpwwn, rpwwn, lun, cdb, 0, buf, len, scsi_status, sns, sns_len);
}

} // namespace

int tval_scsi_inquiry(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], void *buf,
                      uint16_t alloc, uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    uint8_t cdb[16] = {op_inquiry};
    // INQUIRY takes its allocation length in bytes 3 and 4, big-endian, and the same value bounds
    // the data buffer.
    tval_put_be16(&cdb[3], alloc);
    return scsi_read_cmd(ioc, vf, lpwwn, rpwwn, lun, cdb, buf, alloc, scsi_status, sns, sns_len);
}

int tval_scsi_readcapacity(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], void *buf,
                           uint32_t len, uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    uint8_t cdb[16] = {op_read_capacity};
    return scsi_read_cmd(ioc, vf, lpwwn, rpwwn, lun, cdb, buf, len, scsi_status, sns, sns_len);
}

int tval_scsi_readcapacity16(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                             void *buf, uint32_t alloc, uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    uint8_t cdb[16] = {op_service_action_in, sa_read_capacity16};
    // The 16-byte form uses service action 0x10 in byte 1 and a 32-bit allocation length in bytes
    // 10 to 13.
    tval_put_be32(&cdb[10], alloc);
    return scsi_read_cmd(ioc, vf, lpwwn, rpwwn, lun, cdb, buf, alloc, scsi_status, sns, sns_len);
}

int tval_scsi_testunitready(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                            uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    uint8_t cdb[16] = {op_test_unit_ready};
    return scsi_read_cmd(ioc, vf, lpwwn, rpwwn, lun, cdb, nullptr, 0, scsi_status, sns, sns_len);
}

int tval_scsi_read10(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8], uint32_t lba,
                     uint16_t blocks, void *buf, uint32_t len, uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    uint8_t cdb[16] = {op_read10};
    // The block address fills bytes 2 to 5 and the block count bytes 7 and 8; len is the buffer
    // size and is not derived from blocks.
    tval_put_be32(&cdb[2], lba);
    tval_put_be16(&cdb[7], blocks);
    return scsi_read_cmd(ioc, vf, lpwwn, rpwwn, lun, cdb, buf, len, scsi_status, sns, sns_len);
}

int tval_scsi_reportluns(tval_t *ioc, uint16_t vf, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                         uint8_t **list, uint32_t *alloc, uint8_t *scsi_status, void *sns, uint32_t *sns_len)
{
    if (!list || !alloc)
        return TVA_STATUS_EINVAL;
    *list = nullptr;
    *alloc = 0;
    // The caller's sense room is saved so that every pass starts with the full room, not what an
    // earlier pass may have left in *sns_len.
    const uint32_t sns_room = sns_len ? *sns_len : 0;
    uint32_t size = TVAL_SCSI_REPORT_LUNS_ALLOC;
    for (int pass = 0;; pass++) {
        auto *buf = static_cast<uint8_t *>(std::calloc(1, size));
        if (!buf)
            return TVA_STATUS_ENOMEM;
        uint8_t cdb[16] = {op_report_luns};
        // The allocation length goes in bytes 6 to 9 and matches the buffer just allocated.
        tval_put_be32(&cdb[6], size);
        if (sns_len)
            *sns_len = sns_room;
        uint8_t status = 0;
        int rc = scsi_read_cmd(ioc, vf, lpwwn, rpwwn, lun, cdb, buf, size, &status, sns, sns_len);
        if (scsi_status)
            *scsi_status = status;
        /* The length counts the entries after the 8-byte header; taken in 64
         * bits, a length near 4 GiB cannot wrap below the buffer's size. */
        const uint64_t want = uint64_t(tval_get_be32(buf)) + 8;
        // Only a clean first pass that reports more data than fits is retried, once, with the
        // wanted size capped at TVAL_SCSI_REPORT_LUNS_MAX; for example, a list length of 4096
        // wants 4104 bytes.
        if (pass == 0 && rc == TVA_STATUS_OK && status == 0 && want > size) {
            std::free(buf);
            size = want > TVAL_SCSI_REPORT_LUNS_MAX ? TVAL_SCSI_REPORT_LUNS_MAX : static_cast<uint32_t>(want);
            continue;
        }
        // A transport failure without a SCSI status frees the buffer; when a SCSI status is
        // present the buffer is handed back with rc so the caller can read it and must free it.
        if (rc != TVA_STATUS_OK && status == 0) {
            std::free(buf);
            return rc;
        }
        *list = buf;
        *alloc = size;
        return rc;
    }
}

uint32_t tval_scsi_lun_count(const uint8_t *list, uint32_t alloc)
{
    if (!list || alloc < 8)
        return 0;
    // The header counts bytes, so 64 gives 8 entries; with alloc 40 only 4 entries fit after the
    // header, and 4 is returned.
    const uint32_t claimed = tval_get_be32(list) / 8;
    const uint32_t room = (alloc - 8) / 8;
    return claimed < room ? claimed : room;
}

void tval_scsi_sense_code(const uint8_t *sns, uint32_t len, uint8_t *asc, uint8_t *ascq)
{
    uint8_t a = 0, q = 0;
    if (sns && len > 0) {
        // Masking bit 7 keeps the response code: the fixed formats carry the codes at bytes 12 and
        // 13, the descriptor formats at bytes 2 and 3, and anything shorter or unknown gives
        // zeros.
        const uint8_t code = sns[0] & 0x7f;
        if ((code == 0x70 || code == 0x71) && len >= 14) {
            a = sns[12];
            q = sns[13];
        } else if ((code == 0x72 || code == 0x73) && len >= 4) {
            a = sns[2];
            q = sns[3];
        }
    }
    if (asc)
        *asc = a;
    if (ascq)
        *ascq = q;
}
