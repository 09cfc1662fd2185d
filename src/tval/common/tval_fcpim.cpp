/* Initiator mode requests: LUN masking, profiling, tuning. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "tval_config.h"
#include "tval_fcpim.h"
#include "tval_rport.h"
#include "tval_transport.h"

int tval_fcpim_lunmask_query(tval_t *ioc, tva_ioctl_fcpim_lunmask_query_t *out)
{
    // out is written only when the request succeeds; on failure it keeps whatever the caller had.
    if (!out)
        return TVA_STATUS_EINVAL;
    tva_ioctl_fcpim_lunmask_query_t p = {};
    int rc = tval_send<TVA_IOCTL_FCPIM_LUNMASK_QUERY>(ioc, &p);
    if (rc == TVA_STATUS_OK)
        *out = p;
    return rc;
}

int tval_fcpim_fast_failover(tval_t *ioc, uint32_t seconds)
{
    // The range is checked before anything is sent, so a bad value touches neither the driver nor
    // the saved configuration.
    if (seconds > TVAL_FCPIM_PATHTOV_MAX)
        return TVA_STATUS_EINVAL_TOV;
    tva_ioctl_fcpim_t p = {};
    p.path_tov = static_cast<uint16_t>(seconds);
    int rc = tval_send<TVA_IOCTL_FCPIM_FAST_FAILOVER>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    // The saved configuration is updated only after the driver has taken the new timeout; a failed
    // send leaves both as they were.
    return tval_config_update([&] { tval_config_fcpim(ioc, static_cast<uint16_t>(seconds)); });
}

int tval_fcpim_qdepth(tval_t *ioc, uint32_t depth)
{
    if (depth > TVAL_FCPIM_QDEPTH_MAX)
        return TVA_STATUS_EINVAL_QDEPTH;
    // Same order as the failover timeout: range check, send, then save.
    tva_ioctl_fcpim_qdepth_t p = {};
    p.q_depth = static_cast<uint16_t>(depth);
    int rc = tval_send<TVA_IOCTL_FCPIM_QDEPTH>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_config_update([&] { tval_config_qdepth(ioc, static_cast<uint16_t>(depth)); });
}

int tval_fcpim_get_modstats(tval_t *ioc, const tval_stats_t **desc, tva_itnim_iostats_t *iostats)
{
    // The module stats request carries no input, so the fill step does nothing.
    return tval_get_stats<TVA_IOCTL_FCPIM_GET_MODSTATS>(ioc, [](auto &) {}, desc, iostats,
                                                        &tva_ioctl_fcpim_modstats_t::modstats, &tval_tva_itnim_iostats);
}

int tval_fcpim_clr_modstats(tval_t *ioc)
{
    tva_ioctl_fcpim_modstatsclr_t p = {};
    return tval_send<TVA_IOCTL_FCPIM_CLR_MODSTATS>(ioc, &p);
}

int tval_fcpim_profile_on(tval_t *ioc)
{
    tva_ioctl_fcpim_profile_t p = {};
    return tval_send<TVA_IOCTL_FCPIM_PROFILE_ON>(ioc, &p);
}

int tval_fcpim_profile_off(tval_t *ioc)
{
    tva_ioctl_fcpim_profile_t p = {};
    return tval_send<TVA_IOCTL_FCPIM_PROFILE_OFF>(ioc, &p);
}

int tval_fcpim_throttle_query(tval_t *ioc, tva_defs_fcpim_throttle_t *throttle)
{
    return tval_get<TVA_IOCTL_FCPIM_THROTTLE_QUERY>(ioc, throttle, &tva_ioctl_fcpim_throttle_t::throttle);
}

int tval_fcpim_throttle_set(tval_t *ioc, uint16_t value)
{
    tva_ioctl_fcpim_throttle_t p = {};
    // Only cfg_value is set; the other throttle fields go out as zero.
    p.throttle.cfg_value = value;
    return tval_send<TVA_IOCTL_FCPIM_THROTTLE_SET>(ioc, &p);
}

namespace {

/* Writes text into the sysfs attribute path through the shell, when the
 * attribute exists. The path holds only numbers of our own making. */
void sysfs_echo(const char *text, const char *path)
{
    struct stat st;
    // A missing attribute is skipped silently. So is a command that would not fit in 128 bytes, so
    // a cut-off command is never run; the shell's result is ignored.
    if (::stat(path, &st) != 0)
        return;
    char cmd[128];
    int n = std::snprintf(cmd, sizeof(cmd), "echo %s > %s", text, path);
    if (n < 0 || static_cast<size_t>(n) >= sizeof(cmd))
        return;
    (void)!std::system(cmd);
}

/* The host rescans every target of the remote port's SCSI host. */
void notify_rescan(tval_t *ioc, wwn_t lpwwn, wwn_t rpwwn)
{
    uint32_t host, bus, target;
    if (tval_rport_get_scsi_address(ioc, 0, lpwwn, rpwwn, &host, &bus, &target) != TVA_STATUS_OK)
        return;
    char path[64];
    int n = std::snprintf(path, sizeof(path), "/sys/class/scsi_host/host%u/scan", host);
    if (n < 0 || static_cast<size_t>(n) >= sizeof(path))
        return;
    // "- - -" asks the kernel to scan all channels, targets and LUNs of that host; the quotes keep
    // the shell from splitting it.
    sysfs_echo("'- - -'", path);
}

/* The host drops the SCSI device of the LUN (never LUN 0, which carries
 * the target's REPORT LUNS). */
void notify_remove(tval_t *ioc, wwn_t lpwwn, wwn_t rpwwn, const uint8_t lun[8])
{
    // For example, bytes 0x01 0x02 give 258, the number written into the sysfs device name.
    const unsigned number = static_cast<unsigned>(lun[0]) * 256 + lun[1];
    if (number == 0)
        return;
    uint32_t host, bus, target;
    if (tval_rport_get_scsi_address(ioc, 0, lpwwn, rpwwn, &host, &bus, &target) != TVA_STATUS_OK)
        return;
    char path[64];
    int n = std::snprintf(path, sizeof(path), "/sys/class/scsi_device/%u:%u:%u:%u/device/delete", host, bus,
                          target, number);
    if (n < 0 || static_cast<size_t>(n) >= sizeof(path))
        return;
    sysfs_echo("1", path);
}

/* Sends an add or delete; *reached is set when the request got to the
 * driver, whatever it answered. */
template <uint32_t Code>
int lunmask_entry(tval_t *ioc, uint16_t vf, wwn_t *lpwwn, wwn_t rpwwn, const uint8_t lun[8], bool *reached)
{
    *reached = false;
    // These returns come before *reached can become true, so the add path does not rescan.
    if (!lpwwn || !lun)
        return TVA_STATUS_EINVAL;
    tva_ioctl_fcpim_lunmask_t p = {};
    p.vf_id = vf;
    p.pwwn = *lpwwn;
    p.rpwwn = rpwwn;
    std::memcpy(p.lun, lun, sizeof(p.lun));
    // A transport failure returns here; the driver's own answer is read from p.status and judged
    // by tval_reply_status below.
    int rc = tval_send_raw<Code>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    *reached = true;
    // The caller's *lpwwn takes the port WWN from the reply only when the driver reports success;
    // the notify helpers then address that port.
    if (p.status == TVA_STATUS_OK)
        *lpwwn = p.pwwn;
    return tval_reply_status(Code, &p);
}

} // namespace

int tval_fcpim_lunmask_enable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_FCPIM_LUNMASK_ENABLE>(ioc);
}

int tval_fcpim_lunmask_disable(tval_t *ioc)
{
    return tval_send_gen<TVA_IOCTL_FCPIM_LUNMASK_DISABLE>(ioc);
}

int tval_fcpim_lunmask_add(tval_t *ioc, uint16_t vf, wwn_t *lpwwn, wwn_t rpwwn, const uint8_t lun[8])
{
    bool reached;
    int rc = lunmask_entry<TVA_IOCTL_FCPIM_LUNMASK_ADD>(ioc, vf, lpwwn, rpwwn, lun, &reached);
    /* a rescan exposes nothing the mask does not, so a refused add may
     * rescan too */
    if (reached)
        notify_rescan(ioc, *lpwwn, rpwwn);
    return rc;
}

int tval_fcpim_lunmask_delete(tval_t *ioc, uint16_t vf, wwn_t *lpwwn, wwn_t rpwwn, const uint8_t lun[8])
{
    bool reached;
    int rc = lunmask_entry<TVA_IOCTL_FCPIM_LUNMASK_DELETE>(ioc, vf, lpwwn, rpwwn, lun, &reached);
    /* a device whose entry the driver kept stays: it may be in use */
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_fcpim_lunmask_query_t q;
    // Device removal follows only a successful delete, and only while masking is enabled.
    int qrc = tval_fcpim_lunmask_query(ioc, &q);
    if (qrc != TVA_STATUS_OK)
        return qrc;
    if (q.lun_mask.status == TVA_LUNMASK_ENABLED)
        notify_remove(ioc, *lpwwn, rpwwn, lun);
    return rc;
}

int tval_fcpim_lunmask_clear(tval_t *ioc)
{
    tva_ioctl_fcpim_lunmask_query_t q;
    // The list is read before clearing because the clear empties it; its entries name the devices
    // to drop.
    int rc = tval_fcpim_lunmask_query(ioc, &q);
    if (rc != TVA_STATUS_OK)
        return rc;
    rc = tval_send_gen<TVA_IOCTL_FCPIM_LUNMASK_CLEAR>(ioc);
    /* only a list the driver emptied takes the devices with it */
    if (rc != TVA_STATUS_OK || q.lun_mask.status != TVA_LUNMASK_ENABLED)
        return rc;
    for (const tva_lun_mask_t &e : q.lun_mask.lun_list)
        if (e.state == TVA_LUNMASK_ENTRY_ACTIVE)
            notify_remove(ioc, e.lp_wwn, e.rp_wwn, e.lun);
    return rc;
}
