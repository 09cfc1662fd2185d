/* SCSI commands to a remote LUN through its SCSI generic node. */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <scsi/sg.h>
#include <sys/ioctl.h>

#include "tval_be.h"
#include "tval_linux.h"
#include "tval_transport.h"

namespace {

const uint8_t op_report_luns = 0xa0;
const uint8_t scsi_status_good = 0;

/* Operation codes that only send data to the device. */
bool is_data_out(uint8_t opcode)
{
    // Only these write-type opcodes send data alone. Every other opcode is set up for transfer in
    // both directions.
    switch (opcode) {
    case 0x0a: /* WRITE(6) */
    case 0x10: /* WRITE FILEMARKS */
    case 0x2a: /* WRITE(10) */
    case 0x8a: /* WRITE(16) */
    case 0xaa: /* WRITE(12) */
        return true;
    default:
        return false;
    }
}

bool lun_is_masked_in(const tva_lunmask_cfg_t &cfg, wwn_t lpwwn, wwn_t rpwwn, const uint8_t *lun)
{
    // LUN 0 (eight zero bytes) always passes, so the host can always address the target.
    static const uint8_t lun0[8] = {};
    if (std::memcmp(lun, lun0, 8) == 0)
        return true;
    for (const tva_lun_mask_t &e : cfg.lun_list) {
        // An entry matches only when it is active, names this exact local and remote port pair,
        // and holds all 8 LUN bytes.
        if (e.state == TVA_LUNMASK_ENTRY_ACTIVE && e.lp_wwn == lpwwn && e.rp_wwn == rpwwn &&
            std::memcmp(e.lun, lun, 8) == 0)
            return true;
    }
    return false;
}

/* With LUN masking enabled, the host sees LUN 0 and the masked-in LUNs of
 * this port pair only. */
void filter_report_luns(tval_t *ioc, const tva_ioctl_scsi_t *pt, uint8_t *data)
{
    // A REPORT LUNS answer begins with a 4-byte big-endian list length and 4 reserved bytes, so
    // anything under 8 bytes has no list to filter.
    if (pt->iosz < 8)
        return;
    tva_ioctl_fcpim_lunmask_query_t q;
    // If the mask cannot be queried or is not enabled, the answer is left untouched.
    if (tval_fcpim_lunmask_query(ioc, &q) != TVA_STATUS_OK ||
        q.lun_mask.status != TVA_LUNMASK_ENABLED)
        return;
    const uint32_t len = tval_get_be32(data);
    // A list longer than the buffer holds is left unfiltered. The check is done in 64 bits so that
    // len + 8 cannot wrap.
    if (uint64_t(len) + 8 > pt->iosz)
        return;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < len / 8; i++) {
        const uint8_t *lun = data + 8 + 8 * size_t(i);
        if (lun_is_masked_in(q.lun_mask, pt->lpwwn, pt->rpwwn, lun)) {
            // Kept entries are packed toward the front. kept never passes i, so memmove handles
            // the case where source and target are the same.
            std::memmove(data + 8 + 8 * size_t(kept), lun, 8);
            kept++;
        }
    }
    // The length becomes the kept entries' bytes, and the tail of the buffer is zeroed. Example:
    // iosz 40 and len 32 give 4 entries; keeping 2 sets the length to 16 and zeroes bytes 24 to
    // 39.
    tval_put_be32(data, kept * 8);
    std::memset(data + 8 + 8 * size_t(kept), 0, pt->iosz - 8 - 8 * size_t(kept));
}

} // namespace

int tval_scsi_passthru_ioctl(tval_t *ioc, tva_ioctl_scsi_t *pt)
{
    tva_itnim_attr_t itn;
    // The port pair's attributes are read first, to see whether the remote port is online.
    int rc = tval_itnim_get_attr(ioc, pt->vf_id, pt->lpwwn, pt->rpwwn, &itn);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (itn.state != TVA_ITNIM_ONLINE) {
        // An offline nexus is reported in the payload status, while the transport itself still
        // returns OK.
        pt->status = TVA_STATUS_NO_FCPIM_NEXUS;
        return TVA_STATUS_OK;
    }
    uint32_t host = 0, bus = 0, target = 0;
    rc = tval_rport_get_scsi_address(ioc, pt->vf_id, pt->lpwwn, pt->rpwwn, &host, &bus, &target);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The LUN number is taken from the first two LUN bytes: 00 05 gives 5, and 40 05 gives 0x4005.
    const int lun = (pt->lun[0] << 8) | pt->lun[1];

    char path[TVAL_DEVPATH_LEN] = "";
    tval_fd fd;
    if (tval_get_rport_lun_sg(int(host), int(bus), int(target), lun, path, sizeof(path)) == TVA_STATUS_OK)
        fd.reset(tval_open_node(path));
    if (!fd.ok()) {
        std::printf("Opening file %s failed\n", path);
        return TVA_STATUS_FAILED;
    }

    uint8_t *data = reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(pt->iobuf_ptr));
    if (pt->iosz && !data)
        return TVA_STATUS_EINVAL;
    sg_io_hdr_t hdr;
    std::memset(&hdr, 0, sizeof(hdr));
    hdr.interface_id = 'S';
    hdr.dxfer_direction = is_data_out(pt->cdb[0]) ? SG_DXFER_TO_DEV : SG_DXFER_TO_FROM_DEV;
    hdr.cmd_len = sizeof(pt->cdb);
    hdr.cmdp = pt->cdb;
    hdr.dxfer_len = pt->iosz;
    hdr.dxferp = data;
    /* the header holds at most 255 sense bytes: a larger room is not none */
    hdr.mx_sb_len = static_cast<unsigned char>(pt->snssz > 255 ? 255 : pt->snssz);
    // With no sense room the sense pointer is null, even if the caller passed an address.
    hdr.sbp = hdr.mx_sb_len ? reinterpret_cast<unsigned char *>(static_cast<uintptr_t>(pt->snsbuf_ptr)) : nullptr;
    hdr.timeout = TVAL_SCSI_TIMEOUT_MS;
    // A non-zero sense room with a null address is refused before the command is sent.
    if (hdr.mx_sb_len && !hdr.sbp)
        return TVA_STATUS_EINVAL;

    if (::ioctl(fd.get(), SG_IO, &hdr) < 0)
        return tval_get_status(errno);
    // The SG node is closed before the LUN-mask query in the filter issues a request of its own.
    fd.reset();
    // Only host and driver status decide the payload status. A SCSI status such as CHECK CONDITION
    // still gives status OK and is reported in scsi_status.
    pt->status = (hdr.host_status == 0 && hdr.driver_status == 0) ? TVA_STATUS_OK : TVA_STATUS_FAILED;
    pt->scsi_status = hdr.status;
    pt->snssz = hdr.sb_len_wr;
    if (pt->cdb[0] == op_report_luns && pt->status == TVA_STATUS_OK && hdr.status == scsi_status_good)
        filter_report_luns(ioc, pt, data);
    return TVA_STATUS_OK;
}

int tval_scsi_cmnd(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8],
                   const uint8_t cdb[16], int write, void *buf, uint32_t bufsz, uint8_t *scsi_status,
                   void *sns_buf, uint32_t *sns_len)
{
    if (!lun || !cdb || (bufsz && !buf))
        return TVA_STATUS_EINVAL;
    tva_ioctl_scsi_t pt = {};
    pt.vf_id = vf_id;
    pt.lpwwn = lpwwn;
    pt.rpwwn = rpwwn;
    std::memcpy(pt.lun, lun, sizeof(pt.lun));
    std::memcpy(pt.cdb, cdb, sizeof(pt.cdb));
    pt.write = write ? 1 : 0;
    pt.iosz = bufsz;
    pt.iobuf_ptr = reinterpret_cast<uintptr_t>(buf);
    // The sense room is 0 unless both the buffer and its length pointer are given.
    pt.snssz = (sns_buf && sns_len) ? *sns_len : 0;
    pt.snsbuf_ptr = reinterpret_cast<uintptr_t>(sns_buf);

    /* A failed command still carries its SCSI status and sense data, which
     * the caller needs to tell why. */
    int rc = tval_send_raw<TVA_IOCTL_SCSI_CMND>(ioc, &pt);
    if (rc != TVA_STATUS_OK)
        return rc;
    if (scsi_status)
        *scsi_status = pt.scsi_status;
    if (sns_len)
        *sns_len = pt.snssz;
    // Once the transport worked, the command's own status is returned, after the SCSI status and
    // sense length have been handed back.
    return static_cast<int>(pt.status);
}
