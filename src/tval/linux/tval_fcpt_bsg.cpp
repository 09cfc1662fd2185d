/* FC ELS and common-transport pass-through over the FC transport's bsg
 * ELS / CT requests. */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <linux/bsg.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "tval_linux.h"
#include "tval_transport.h"

namespace {

/* Bytes of the common-transport preamble at the start of a CT request. */
const uint32_t ct_preamble_len = 12;

/* The record the driver reads beside the request block is announced by a
 * 32-bit address, so it must live below 4 GiB. */
class low_record {
public:
    // After construction the record is either zero-filled or null. Callers must test get() for
    // null, which covers a failed mapping, a failed allocation and an address above 4 GiB.
    low_record()
    {
#ifdef MAP_32BIT
        // MAP_32BIT asks the kernel for an address in the low range, and an anonymous mapping
        // comes back zero-filled.
        void *p = ::mmap(nullptr, sizeof(tva_bsg_fcpt_t), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        if (p != MAP_FAILED)
            rec_ = static_cast<tva_bsg_fcpt_t *>(p);
#else
        // The heap may hand out any address, so the range check below decides whether this record
        // can be used.
        rec_ = static_cast<tva_bsg_fcpt_t *>(std::calloc(1, sizeof(tva_bsg_fcpt_t)));
        malloced_ = true;
#endif
        // A record above 4 GiB cannot be named by the 32-bit payload field, so it is given back
        // and get() then returns null.
        if (rec_ && reinterpret_cast<uintptr_t>(rec_) > UINT32_MAX)
            release();
    }
    ~low_record() { release(); }
    low_record(const low_record &) = delete;
    low_record &operator=(const low_record &) = delete;
    tva_bsg_fcpt_t *get() const { return rec_; }

private:
    // Frees with the call that matches how the record was obtained, then clears rec_ so that a
    // later call, such as the destructor's, does nothing.
    void release()
    {
        if (rec_) {
            if (malloced_)
                std::free(rec_);
            else
                ::munmap(rec_, sizeof(tva_bsg_fcpt_t));
        }
        rec_ = nullptr;
    }
    tva_bsg_fcpt_t *rec_ = nullptr;
    bool malloced_ = false;
};

// Turns a 64-bit address field of a request into a pointer; a field of 0 gives a null pointer.
void *user_ptr(uint64_t addr)
{
    return reinterpret_cast<void *>(static_cast<uintptr_t>(addr));
}

/* Opens the node the exchange goes through: the remote port's bsg node when
 * there is a destination port, else the function's own. */
int open_passthru_node(tval_t *ioc, const tva_ioctl_fcpt_t *pt, tval_fd &fd)
{
    // With no destination port, the exchange goes through the function's own node (its devpath).
    if (pt->dpwwn == 0)
        return tval_open_devpath(ioc, fd);
    uint32_t host = 0, bus = 0, target = 0;
    int rc = tval_rport_get_scsi_address(ioc, pt->vf_id, pt->lpwwn, pt->dpwwn, &host, &bus, &target);
    if (rc != TVA_STATUS_OK)
        return rc;
    char path[64];
    tval_snprintf(path, sizeof(path), "/dev/bsg/rport-%u:%u-%u", host, bus, target);
    // The node is looked for under /dev/bsg first and under /dev otherwise. The second path gets
    // no check of its own, and a failure to open it shows in fd.ok().
    if (::access(path, F_OK) != 0)
        tval_snprintf(path, sizeof(path), "/dev/rport-%u:%u-%u", host, bus, target);
    fd.reset(tval_open_node(path));
    if (!fd.ok()) {
        std::printf("Opening file %s failed\n", path);
        return TVA_STATUS_FAILED;
    }
    return TVA_STATUS_OK;
}

} // namespace

int tval_fcpt_bsg_ioctl(tval_t *ioc, tva_ioctl_fcpt_t *pt)
{
    // Byte 8 of the frame header is the FC-4 type. Only ELS and CT exchanges are passed on.
    const uint8_t type = pt->fchs[8];
    const bool to_rport = pt->dpwwn != 0;
    void *req = user_ptr(pt->reqbuf_ptr);
    if (type != TVA_FC_TYPE_ELS && type != TVA_FC_TYPE_CT)
        return TVA_STATUS_FAILED;
    // A non-zero request or response size needs a non-null address to go with it.
    if ((pt->reqsz && !req) || (pt->rspsz && !pt->rspbuf_ptr))
        return TVA_STATUS_EINVAL;
    // A CT request must hold at least the 12-byte preamble, which is copied into the request block
    // below.
    if (type == TVA_FC_TYPE_CT && pt->reqsz < ct_preamble_len)
        return TVA_STATUS_FAILED;

    tva_bsg_request_block_t block;
    std::memset(&block, 0, sizeof(block));
    if (type == TVA_FC_TYPE_ELS) {
        // An ELS to a remote port goes through that port's node. Without one it is a host ELS sent
        // without login, addressed by frame header bytes 1 to 3 (the destination address).
        block.req.msgcode = to_rport ? TVA_FC_BSG_RPT_ELS : TVA_FC_BSG_HST_ELS_NOLOGIN;
        if (!to_rport)
            std::memcpy(block.req.rqst_data.h_els.port_id, &pt->fchs[1], 3);
    } else if (to_rport) {
        block.req.msgcode = TVA_FC_BSG_RPT_CT;
        // The first 12 request bytes (the CT preamble) go into the block, while the whole request
        // is still sent as data-out.
        std::memcpy(&block.req.rqst_data.r_ct.preamble_word0, req, ct_preamble_len);
    } else {
        block.req.msgcode = TVA_FC_BSG_HST_CT;
        std::memcpy(block.req.rqst_data.h_ct.port_id, &pt->fchs[1], 3);
        std::memcpy(&block.req.rqst_data.h_ct.preamble_word0, req, ct_preamble_len);
    }

    tval_fd fd;
    int rc = open_passthru_node(ioc, pt, fd);
    if (rc != TVA_STATUS_OK)
        return rc;

    low_record holder;
    tva_bsg_fcpt_t *rec = holder.get();
    if (!rec)
        return TVA_STATUS_ENOMEM;
    // The status and every field not set below start at zero.
    std::memset(rec, 0, sizeof(*rec));
    rec->vf_id = pt->vf_id;
    rec->lpwwn = pt->lpwwn;
    rec->dpwwn = pt->dpwwn;
    rec->tsecs = pt->tsecs;
    rec->cts = pt->cts;
    rec->cos = pt->cos;
    std::memcpy(rec->fchs, pt->fchs, sizeof(rec->fchs));
    block.data.payload_len = sizeof(tva_bsg_fcpt_t);
    // The cast to 32 bits loses nothing, because low_record only hands out addresses below 4 GiB.
    block.data.payload = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(rec));

    sg_io_v4 hdr;
    tval_bsg_header(&hdr, &block, pt->reqbuf_ptr, pt->reqsz, pt->rspbuf_ptr, pt->rspsz);

    if (::ioctl(fd.get(), SG_IO, &hdr) < 0)
        return tval_get_status(errno);
    // The driver's answer status comes back in the record, not in the sg_io_v4 header.
    pt->status = rec->status;
    // din_resid is the unfilled part of the response room. rspsz is lowered by it, with 0 as the
    // floor: rspsz 256 and din_resid 40 give 216, while din_resid 300 gives 0.
    if (hdr.din_resid > 0)
        pt->rspsz -= static_cast<uint32_t>(hdr.din_resid) < pt->rspsz ? static_cast<uint32_t>(hdr.din_resid)
                                                                      : pt->rspsz;
    return TVA_STATUS_OK;
}

int tval_fcpt(tval_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, uint32_t tsecs, uint32_t cts,
              uint32_t cos, const uint8_t fchs[24], void *req_buf, uint32_t req_len, void *rsp_buf,
              uint32_t *rsp_len)
{
    if (!ioc || !fchs || !rsp_len || (*rsp_len && !rsp_buf) || (req_len && !req_buf))
        return TVA_STATUS_EINVAL;
    const uint32_t room = *rsp_len;
    // A single calloc holds the payload with room response bytes right behind it, and all of it
    // starts zeroed.
    const size_t total = sizeof(tva_ioctl_fcpt_t) + room;
    auto *buf = static_cast<uint8_t *>(std::calloc(1, total));
    if (!buf)
        return TVA_STATUS_ENOMEM;
    auto *pt = reinterpret_cast<tva_ioctl_fcpt_t *>(buf);
    uint8_t *rsp_area = buf + sizeof(tva_ioctl_fcpt_t);
    pt->vf_id = vf_id;
    pt->lpwwn = lpwwn;
    pt->dpwwn = rpwwn;
    // The nexus flag is set exactly when a remote port is named.
    pt->nport_nexus_needed = rpwwn != 0;
    pt->tsecs = tsecs;
    pt->cts = cts;
    pt->cos = cos;
    std::memcpy(pt->fchs, fchs, TVA_FCHS_SIZE);
    pt->reqsz = req_len;
    pt->rspsz = room;
    pt->reqbuf_ptr = reinterpret_cast<uintptr_t>(req_buf);
    // With no room the response address is 0, which keeps the (rspsz && !rspbuf_ptr) check of the
    // send path from failing.
    pt->rspbuf_ptr = room ? reinterpret_cast<uintptr_t>(rsp_area) : 0;

    /* A rejected exchange still has an answer (the reject and its reason),
     * so the response is handed back whenever the transport worked. */
    int rc = tval_send_raw<TVA_IOCTL_FCPT>(ioc, pt);
    uint32_t n = 0;
    if (rc == TVA_STATUS_OK) {
        // At most room bytes are copied back, whatever size the answer reports. With room 512 and
        // a reported 128, 128 bytes are copied.
        n = pt->rspsz < room ? pt->rspsz : room;
        if (n)
            std::memcpy(rsp_buf, rsp_area, n);
        // Once the transport worked, the payload's status is the result. Otherwise rc keeps the
        // transport status and *rsp_len becomes 0.
        rc = static_cast<int>(pt->status);
    }
    *rsp_len = n;
    std::free(buf);
    return rc;
}
