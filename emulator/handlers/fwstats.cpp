/* Firmware statistics: the 912-byte record of the IOC, port and module
 * counters, and its reset.
 *
 * Every counter is set by name through the shared record, never through the
 * library's descriptor tables, so that a table entry at a wrong offset
 * prints a neighbour's value. Counter n (in field order) starts at n and
 * grows while the port's link is up, at the rate of the port's traffic
 * (traffic_since_reset, "rate" 0 holds them still); the reset makes them all
 * start again from 0. */
#include "tvasim.h"

namespace tvasim {
namespace {

/* Values of the counters in field order. */
class Counters {
public:
    // fresh_ is false once the firmware statistics have been reset, which drops the per-counter
    // position offset. seconds_ is the link-up time already multiplied by the traffic rate, and
    // one instance shares it across every counter of a single reply.
    Counters(bool fresh, double seconds) : fresh_(fresh), seconds_(seconds) {}
    // Each call yields the value of the next field in fill order. A new instance per reply is what
    // makes numbering start again at 1, so reusing one instance across replies would shift every
    // start value and rate.
    uint32_t operator()()
    {
        // Incremented before use, so the first field filled gets n = 1, not 0.
        n_++;
        /* most counters move, each at its own pace; every fifth one (the
         * error counters of a healthy port) stays */
        double per_second = n_ % 5 == 0 ? 0.0 : static_cast<double>(n_ % 7 + 1);
        // The rate comes from n alone. Multiples of 5 get 0; any other n gets n % 7 + 1, so 1 to 7
        // per second. With seconds = 10: n = 3 fresh gives 3 + floor(10 × 4) = 43, n = 5 gives
        // just 5, and after a reset n = 3 gives 40. The double product is truncated toward zero
        // before the offset is added.
        uint64_t v = (fresh_ ? n_ : 0) + static_cast<uint64_t>(seconds_ * per_second);
        // The conversion keeps the low 32 bits of the sum, so a long or fast window wraps around
        // rather than saturating.
        return static_cast<uint32_t>(v);
    }

private:
    // Set from the negated fwstats_reset setting: true until IOC_RESET_FWSTATS has run for this
    // function.
    bool fresh_;
    // Zero when the rate is 0 or the link has not been up since the window started; every counter
    // then shows only its offset, or 0 after a reset.
    double seconds_;
    // Position of the last counter handed out; it starts at 0 and only ever grows within one
    // instance.
    uint64_t n_ = 0;
};

// The order of the assignments is the numbering: moving, inserting or dropping one shifts n, and
// with it the start value and rate, of every later field. The IOC, IOCFC, I/O, FPG and PHYSM
// counters take n = 1 to 130 for every function type. Only one of the FC and FCoE blocks runs, and
// Ethernet runs neither, so everything after that block is numbered from where it stopped.
void fill_fw_stats(tva_fw_stats_t &s, FnType type, Counters &c)
{
    // The IOC counters take n = 1 to 6; enable_reqs starts at 1 and grows 2 per scaled second,
    // while dbg_dump (n = 5) never moves.
    s.ioc_stats.enable_reqs = c();
    s.ioc_stats.disable_reqs = c();
    s.ioc_stats.get_attr_reqs = c();
    s.ioc_stats.dbg_sync = c();
    s.ioc_stats.dbg_dump = c();
    s.ioc_stats.unknown_reqs = c();
    // IOCFC counters take n = 7 to 11; cfg_reqs at n = 7 grows 1 per scaled second.
    s.iocfc_stats.cfg_reqs = c();
    s.iocfc_stats.updq_reqs = c();
    s.iocfc_stats.ic_reqs = c();
    s.iocfc_stats.set_intr_reqs = c();
    s.iocfc_stats.unknown_reqs = c();
    // Initiator I/O counters take n = 12 to 63, so io_reqs starts at 12 and grows 6 per scaled
    // second.
    s.io_stats.ioim_stats.io_reqs = c();
    s.io_stats.ioim_stats.read_reqs = c();
    s.io_stats.ioim_stats.write_reqs = c();
    s.io_stats.ioim_stats.ctrl_reqs = c();
    s.io_stats.ioim_stats.io_comps = c();
    s.io_stats.ioim_stats.io_errors = c();
    s.io_stats.ioim_stats.host_aborts = c();
    s.io_stats.ioim_stats.host_cleanups = c();
    s.io_stats.ioim_stats.fw_aborts = c();
    s.io_stats.ioim_stats.io_timeouts = c();
    s.io_stats.ioim_stats.abort_timeouts = c();
    s.io_stats.ioim_stats.rsp_good = c();
    s.io_stats.ioim_stats.rsp_check_cond = c();
    s.io_stats.ioim_stats.rsp_busy = c();
    s.io_stats.ioim_stats.rsp_qfull = c();
    s.io_stats.ioim_stats.rsp_resv_conflict = c();
    s.io_stats.ioim_stats.rsp_other = c();
    s.io_stats.ioim_stats.rsp_underrun = c();
    s.io_stats.ioim_stats.rsp_overrun = c();
    s.io_stats.ioim_stats.rsp_proto_err = c();
    s.io_stats.ioim_stats.rsp_sense_err = c();
    s.io_stats.ioim_stats.rsp_resid_inval = c();
    s.io_stats.ioim_stats.xfer_rdy_recvd = c();
    s.io_stats.ioim_stats.xfer_rdy_ooo = c();
    s.io_stats.ioim_stats.xfer_rdy_inval = c();
    s.io_stats.ioim_stats.data_frames_tx = c();
    s.io_stats.ioim_stats.data_frames_rx = c();
    s.io_stats.ioim_stats.data_dma_err = c();
    s.io_stats.ioim_stats.data_lost = c();
    s.io_stats.ioim_stats.frames_dropped = c();
    s.io_stats.ioim_stats.frames_unknown = c();
    s.io_stats.ioim_stats.seq_init_waits = c();
    s.io_stats.ioim_stats.seq_retries = c();
    s.io_stats.ioim_stats.seq_aborts = c();
    s.io_stats.ioim_stats.rec_sent = c();
    s.io_stats.ioim_stats.rec_timeouts = c();
    s.io_stats.ioim_stats.rec_rsp_inval = c();
    s.io_stats.ioim_stats.srr_sent = c();
    s.io_stats.ioim_stats.srr_rejected = c();
    s.io_stats.ioim_stats.conf_reqs = c();
    s.io_stats.ioim_stats.tgt_aborted = c();
    s.io_stats.ioim_stats.tmf_sent = c();
    s.io_stats.ioim_stats.tmf_comps = c();
    s.io_stats.ioim_stats.tmf_failures = c();
    s.io_stats.ioim_stats.class2_frames = c();
    s.io_stats.ioim_stats.cpu_owned_frames = c();
    s.io_stats.ioim_stats.len_errors = c();
    s.io_stats.ioim_stats.seq_len_errors = c();
    s.io_stats.ioim_stats.ooo_frames = c();
    s.io_stats.ioim_stats.unexp_frames = c();
    s.io_stats.ioim_stats.data_oor = c();
    s.io_stats.ioim_stats.int_errors = c();
    // Target I/O counters take n = 64 to 99.
    s.io_stats.tio_stats.cmds_recvd = c();
    s.io_stats.tio_stats.read_cmds = c();
    s.io_stats.tio_stats.write_cmds = c();
    s.io_stats.tio_stats.ctrl_cmds = c();
    s.io_stats.tio_stats.cmds_dropped = c();
    s.io_stats.tio_stats.cmds_rejected = c();
    s.io_stats.tio_stats.cmds_busy = c();
    s.io_stats.tio_stats.xfer_rdy_sent = c();
    s.io_stats.tio_stats.data_frames_tx = c();
    s.io_stats.tio_stats.data_frames_rx = c();
    s.io_stats.tio_stats.rsp_sent = c();
    s.io_stats.tio_stats.rsp_good = c();
    s.io_stats.tio_stats.rsp_check_cond = c();
    s.io_stats.tio_stats.rsp_failed = c();
    s.io_stats.tio_stats.abts_recvd = c();
    s.io_stats.tio_stats.abts_acc = c();
    s.io_stats.tio_stats.abts_rjt = c();
    s.io_stats.tio_stats.tmf_recvd = c();
    s.io_stats.tio_stats.tmf_abort_task = c();
    s.io_stats.tio_stats.tmf_abort_task_set = c();
    s.io_stats.tio_stats.tmf_clear_task_set = c();
    s.io_stats.tio_stats.tmf_lun_reset = c();
    s.io_stats.tio_stats.tmf_target_reset = c();
    s.io_stats.tio_stats.tmf_unsupported = c();
    s.io_stats.tio_stats.io_timeouts = c();
    s.io_stats.tio_stats.io_cleanups = c();
    s.io_stats.tio_stats.seq_errors = c();
    s.io_stats.tio_stats.len_errors = c();
    s.io_stats.tio_stats.ooo_frames = c();
    s.io_stats.tio_stats.dup_frames = c();
    s.io_stats.tio_stats.unexp_frames = c();
    s.io_stats.tio_stats.resource_waits = c();
    s.io_stats.tio_stats.conf_recvd = c();
    s.io_stats.tio_stats.conf_timeouts = c();
    s.io_stats.tio_stats.host_aborts = c();
    s.io_stats.tio_stats.int_errors = c();
    // Port FPG counters take n = 100 to 125; intr_events at n = 100 is a multiple of 5 and stays
    // at its offset.
    s.port_stats.fpg_stats.intr_events = c();
    s.port_stats.fpg_stats.intr_spurious = c();
    s.port_stats.fpg_stats.intr_errors = c();
    s.port_stats.fpg_stats.enable_reqs = c();
    s.port_stats.fpg_stats.disable_reqs = c();
    s.port_stats.fpg_stats.linkup_events = c();
    s.port_stats.fpg_stats.linkdown_events = c();
    s.port_stats.fpg_stats.linkup_sent = c();
    s.port_stats.fpg_stats.linkdown_sent = c();
    s.port_stats.fpg_stats.speed_changes = c();
    s.port_stats.fpg_stats.topology_changes = c();
    s.port_stats.fpg_stats.los_events = c();
    s.port_stats.fpg_stats.lossync_events = c();
    s.port_stats.fpg_stats.lip_events = c();
    s.port_stats.fpg_stats.loop_init_events = c();
    s.port_stats.fpg_stats.loop_timeouts = c();
    s.port_stats.fpg_stats.nos_recvd = c();
    s.port_stats.fpg_stats.ols_recvd = c();
    s.port_stats.fpg_stats.lr_recvd = c();
    s.port_stats.fpg_stats.lrr_recvd = c();
    s.port_stats.fpg_stats.nos_sent = c();
    s.port_stats.fpg_stats.ols_sent = c();
    s.port_stats.fpg_stats.lr_sent = c();
    s.port_stats.fpg_stats.lrr_sent = c();
    s.port_stats.fpg_stats.bbcr_resets = c();
    s.port_stats.fpg_stats.sfp_events = c();
    // Module counters take n = 126 to 130, the last positions shared by all function types.
    s.port_stats.physm_stats.module_inserts = c();
    s.port_stats.physm_stats.module_removes = c();
    s.port_stats.physm_stats.module_bad = c();
    s.port_stats.physm_stats.module_unsupp = c();
    s.port_stats.physm_stats.module_errors = c();
    /* the port member of the function's kind; none for Ethernet */
    if (type == FnType::FC) {
        // The FC block takes n = 131 to 188, 58 counters.
        s.port_stats.fc_port.fc_stats.snsm_stats.neg_started = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.neg_completed = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.neg_failed = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.neg_retries = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.neg_timeouts = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.speed_1g = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.speed_2g = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.speed_4g = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.speed_8g = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.speed_16g = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.speed_fixed = c();
        s.port_stats.fc_port.fc_stats.snsm_stats.sfp_not_ready = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.online_events = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.offline_events = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.los_events = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.lossync_events = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.lf_events = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.nos_recvd = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.ols_recvd = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.lr_recvd = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.lrr_recvd = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.nos_sent = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.ols_sent = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.lr_sent = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.lrr_sent = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.rx_timeouts = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.tx_timeouts = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.bb_credit_zero = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.idle_recvd = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.arb_recvd = c();
        s.port_stats.fc_port.fc_stats.lksm_stats.unknown_prim = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lip_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lip_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lip_f7f7_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lip_f8f7_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lip_reset_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lism_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lism_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lifa_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lifa_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lipa_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lipa_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lihs_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lihs_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lisa_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lisa_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lirp_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lirp_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lilp_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.lilp_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.loop_init_done = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.loop_init_fail = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.loop_timeouts = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.arb_won = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.arb_lost = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.opn_sent = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.opn_recvd = c();
        s.port_stats.fc_port.fc_stats.lpsm_stats.cls_recvd = c();
    } else if (type == FnType::FCoE) {
        // The FCoE block takes n = 131 to 154, so its 24 counters get the same start values and
        // rates as the first 24 FC counters.
        s.port_stats.fc_port.fcoe_stats.fcoe_stats.frames_tx = c();
        s.port_stats.fc_port.fcoe_stats.fcoe_stats.frames_rx = c();
        s.port_stats.fc_port.fcoe_stats.fcoe_stats.bytes_tx = c();
        s.port_stats.fc_port.fcoe_stats.fcoe_stats.bytes_rx = c();
        s.port_stats.fc_port.fcoe_stats.fcoe_stats.frames_dropped = c();
        s.port_stats.fc_port.fcoe_stats.fcoe_stats.frame_errors = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.vlan_req_sent = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.vlan_notify_recvd = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.vlan_timeouts = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.disc_sol_sent = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.disc_adv_recvd = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.disc_unsol_recvd = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.disc_timeouts = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.flogi_sent = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.flogi_acc = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.flogi_rjt = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.fdisc_sent = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.fdisc_acc = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.logo_sent = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.logo_recvd = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.clr_vlink_recvd = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.ka_sent = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.ka_missed = c();
        s.port_stats.fc_port.fcoe_stats.fip_stats.fcf_lost = c();
    }
    // exchanges_started is n = 189 on FC at 1 per second, n = 155 on FCoE where it stays still,
    // and n = 131 on Ethernet at 6 per second. The same field therefore reports a different start
    // and pace depending on the function's kind.
    s.fcxchg_stats.exchanges_started = c();
    s.fcxchg_stats.exchanges_aborted = c();
    s.lps_stats.login_reqs = c();
    s.trunk_stats.emt_recvd = c();
    s.trunk_stats.emt_accepted = c();
    s.trunk_stats.emt_rejected = c();
    s.trunk_stats.linkups = c();
    s.trunk_stats.linkdowns = c();
    s.trunk_stats.misgrp = c();
    s.trunk_stats.deskew_errors = c();
    s.advsm_stats.elp_sent = c();
    s.advsm_stats.elp_recvd = c();
    s.advsm_stats.elp_acc_sent = c();
    s.advsm_stats.elp_rjt_sent = c();
    s.advsm_stats.elp_acc_recvd = c();
    s.advsm_stats.elp_rjt_recvd = c();
    s.advsm_stats.elp_timeouts = c();
    s.advsm_stats.elp_retries = c();
    s.macmod_stats.frames_tx = c();
    s.macmod_stats.frames_rx = c();
    s.macmod_stats.pause_tx = c();
    s.macmod_stats.pause_rx = c();
    s.macmod_stats.crc_errors = c();
    s.macmod_stats.len_errors = c();
    s.macmod_stats.drops = c();
    s.macmod_stats.resets = c();
    s.macmod_stats.link_events = c();
    s.ctmod_stats.reqs = c();
    s.ctmod_stats.rsps = c();
    s.ctmod_stats.rejects = c();
    s.ctmod_stats.timeouts = c();
    s.ctmod_stats.errors = c();
    // The last counter: n = 221 on FC, 187 on FCoE and 163 on Ethernet.
    s.ethsndrcv_stats.msgs = c();
}

void ioc_get_fwstats(Request &r, tva_ioctl_ioc_fwstats_t &p)
{
    // A sender's buffer shorter than TVA_FW_STATS_SIZE is refused before any data area is
    // requested; otherwise data_area is asked for exactly that many bytes at the request's buf_ptr
    // field.
    uint8_t *out = p.buf_size < TVA_FW_STATS_SIZE
                       ? nullptr
                       : r.data_area(sizeof p, offsetof(tva_ioctl_ioc_fwstats_t, buf_ptr), TVA_FW_STATS_SIZE);
    // Both a short buffer and a data area that cannot be had end in EINVAL, with nothing written
    // out.
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    Function &f = *r.fn;
    /* the time the link was up since the last reset, at the traffic's rate */
    const Traffic t = traffic_since_reset(f, "fwstats");
    // fwstats_reset defaults to false, so before any reset the counters carry their position
    // offset. Using seconds_up rather than seconds means time with the link down adds nothing: 120
    // s up at rate 0.5 gives 60 scaled seconds.
    Counters c(!f.setting(key::fwstats_reset, false), t.seconds_up * t.rate);
    tva_fw_stats_t s;
    // Zeroing first leaves the per-kind fields of the other kinds, and any part of the record not
    // named in fill_fw_stats, at 0.
    std::memset(&s, 0, sizeof s);
    fill_fw_stats(s, f.type, c);
    // The record is built in a local and copied out whole, so the caller's buffer is written in
    // one step after every field is set.
    std::memcpy(out, &s, sizeof s);
}

// Restarts the "fwstats" traffic window and sets the flag that drops the position offset. Nothing
// in this file clears the flag, so every later read here starts each counter from 0 plus its
// growth.
void ioc_reset_fwstats(Request &r, tva_ioctl_gen_t &)
{
    reset_traffic(*r.fn, "fwstats");
    r.fn->set(key::fwstats_reset, true);
}

TVASIM_HANDLER(IOC_GET_FWSTATS, ioc_get_fwstats);
TVASIM_HANDLER(IOC_RESET_FWSTATS, ioc_reset_fwstats);

} // namespace
} // namespace tvasim
