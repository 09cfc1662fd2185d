/* Whole-adapter operations (enable, disable, name, personality mode,
 * clean-up) and the PCI function configuration. */
#include <cstring>
#include <unistd.h>

#include "tva_ioctl.h"
#include "tval_adapter.h"
#include "tval_config.h"
#include "tval_flash.h"
#include "tval_transport.h"

namespace {

// Number of one-second polls wait_for_state makes, so a function gets about 20 seconds to reach
// the wanted state.
constexpr int kStatePolls = 20;

/* Calls f(ioc) for every function of the adapter: ports by number, slots
 * in order. A non-zero result of f ends the walk and is returned. */
template <class F> int for_each_function(tval_adapter_t *ad, F f)
{
    // A null adapter or port gives no calls and the walk returns 0. Functions the port cannot
    // return are skipped without ending the walk.
    for (int pn = 0; ad && pn < ad->port_count; pn++) {
        tval_port_t *port = tval_adapter_get_port(ad, pn);
        for (int s = 0; port && s < port->ioc_count; s++) {
            tval_t *ioc = tval_port_get_ioc(port, s);
            if (!ioc)
                continue;
            if (int rc = f(ioc))
                return rc;
        }
    }
    return 0;
}

bool in_state(tval_t *ioc, uint32_t state)
{
    tva_ioc_attr_t attr;
    // A failed attribute read counts as not being in the state, so callers cannot tell the two
    // cases apart.
    return tval_ioc_get_attr(ioc, &attr) == TVA_STATUS_OK && attr.state == state;
}

/* The driver answers at once and gets there in the background. */
int wait_for_state(tval_t *ioc, uint32_t state)
{
    // Sleeps before each check, so even a function already in the state costs one second; after 20
    // misses TVA_STATUS_FAILED is returned.
    for (int i = 0; i < kStatePolls; i++) {
        sleep(1);
        if (in_state(ioc, state))
            return TVA_STATUS_OK;
    }
    return TVA_STATUS_FAILED;
}

tval_t *first_function_of(const tval_t *ioc)
{
    // Resolves the adapter by the function's ad_id and returns that adapter's first function.
    return tval_adapter_get_first_ioc(tval_adapter_get_by_idx(ioc->ad_id));
}

} // namespace

/* ---- enable and disable ------------------------------------------------------ */

int tval_adapter_is_enabled(int idx)
{
    tval_adapter_t *ad = tval_adapter_get_by_idx(idx);
    if (!ad)
        return 0;
    // Only the first function of each port is checked, while tval_adapter_is_disabled checks every
    // function.
    for (int pn = 0; pn < ad->port_count; pn++) {
        tval_port_t *port = tval_adapter_get_port(ad, pn);
        if (!port)
            continue;
        tval_t *ioc = tval_port_get_first_ioc(port);
        if (!ioc || !in_state(ioc, TVA_IOC_OPERATIONAL))
            return 0;
    }
    return 1;
}

int tval_adapter_is_disabled(int idx)
{
    tval_adapter_t *ad = tval_adapter_get_by_idx(idx);
    if (!ad)
        return 0;
    // The lambda returns 1 at the first function not disabled, which stops the walk; a zero result
    // means every function visited was disabled.
    return for_each_function(ad, [](tval_t *ioc) { return in_state(ioc, TVA_IOC_DISABLED) ? 0 : 1; }) == 0;
}

int tval_ioc_enable(tval_t *ioc)
{
    int rc = tval_send_gen<TVA_IOCTL_IOC_ENABLE>(ioc);
    // The enable request only starts the change; on success the call blocks in wait_for_state
    // until the function reads OPERATIONAL or the polls run out.
    return rc != TVA_STATUS_OK ? rc : wait_for_state(ioc, TVA_IOC_OPERATIONAL);
}

int tval_ioc_disable(tval_t *ioc)
{
    int rc = tval_send_gen<TVA_IOCTL_IOC_DISABLE>(ioc);
    return rc != TVA_STATUS_OK ? rc : wait_for_state(ioc, TVA_IOC_DISABLED);
}

int tval_adapter_enable(int idx)
{
    tval_adapter_t *ad = tval_adapter_get_by_idx(idx);
    if (!ad)
        return TVA_STATUS_FAILED;
    // A fully enabled adapter returns here without any request being sent.
    if (tval_adapter_is_enabled(idx))
        return TVA_STATUS_AD_IS_ENABLE;
    int functions = 0, already = 0, failure = TVA_STATUS_OK;
    // Every function is tried even after a failure, because the lambda always returns 0; failure
    // ends up holding the last code that was neither OK nor ENABLED.
    for_each_function(ad, [&](tval_t *ioc) {
        int rc = tval_ioc_enable(ioc);
        functions++;
        if (rc == TVA_STATUS_IOC_ENABLED)
            already++;
        else if (rc != TVA_STATUS_OK)
            failure = rc;
        return 0;
    });
    // Only when every function answered TVA_STATUS_IOC_ENABLED is the adapter reported as already
    // enabled; 4 functions with 3 already enabled and 1 newly enabled return TVA_STATUS_OK.
    if (functions > 0 && already == functions)
        return TVA_STATUS_AD_IS_ENABLE;
    return failure;
}

int tval_adapter_disable(int idx)
{
    tval_adapter_t *ad = tval_adapter_get_by_idx(idx);
    if (!ad)
        return TVA_STATUS_FAILED;
    int failure = TVA_STATUS_OK;
    // As with enabling, all functions get the request and the last non-zero code is returned.
    for_each_function(ad, [&](tval_t *ioc) {
        if (int rc = tval_ioc_disable(ioc))
            failure = rc;
        return 0;
    });
    return failure;
}

/* ---- name ------------------------------------------------------------------- */

static int set_name(int idx, const char *name)
{
    // idx is compared with the adapter count using <=, so indices here run from 1 to the count.
    tval_adapter_t *ad = idx <= tval_adapter_get_count() ? tval_adapter_get_by_idx(idx) : nullptr;
    if (!ad)
        return TVA_STATUS_NO_ADAPTER;
    if (!name)
        return TVA_STATUS_EINVAL;
    tva_ioctl_ioc_set_adapter_name_t p = {};
    // At most sizeof(p.name) - 1 bytes are taken and p was zeroed, so the name sent is always
    // terminated; a longer name is cut short.
    size_t len = strnlen(name, sizeof(p.name) - 1);
    memcpy(p.name, name, len);
    // The same payload goes to every function; the first non-OK send ends the walk and leaves the
    // cached name and the config file untouched.
    int rc = for_each_function(ad, [&](tval_t *ioc) {
        // Reset before each send so each function's request starts from OK rather than whatever
        // the previous send left in the payload.
        p.status = TVA_STATUS_OK;
        return tval_send<TVA_IOCTL_ADAPTER_SET_NAME>(ioc, &p);
    });
    if (rc != TVA_STATUS_OK)
        return rc;
    memset(ad->name, 0, sizeof(ad->name));
    // The cached copy is cleared, then bounded by its own size as well, in case ad->name is
    // shorter than the payload's name.
    memcpy(ad->name, p.name, len < sizeof(ad->name) ? len : sizeof(ad->name) - 1);

    const char *path = tval_get_cfg_path();
    rc = tval_config_load(path);
    if (rc != TVA_STATUS_OK)
        return rc;
    // An adapter not yet in the config file, keyed by serial number, gets an entry before its name
    // is set.
    if (tval_config_ad_lookup(ad->serial_num) < 0)
        tval_config_ad_add(ad->serial_num);
    tval_config_ad_name(idx, p.name);
    /* The driver has the name now; a file that keeps the old one is a
     * failure, not a success. */
    return tval_config_sync(path);
}

int tval_adapter_set_name(int idx, const char *name)
{
    // Cleared first so a stale error from an earlier call cannot survive; afterwards it holds this
    // call's result.
    tval_set_last_error(TVA_STATUS_OK);
    int rc = set_name(idx, name);
    tval_set_last_error(rc);
    return rc;
}

/* ---- personality mode ------------------------------------------------------- */

int tval_ioc_check_device(tval_t *ioc, uint16_t device_id)
{
    tva_ioc_attr_t attr;
    int rc = tval_ioc_get_attr(ioc, &attr);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Any other device id yields TVA_STATUS_FEATURE_NOT_SUPPORTED rather than a generic failure.
    return attr.pci_attr.device_id == device_id ? TVA_STATUS_OK : TVA_STATUS_FEATURE_NOT_SUPPORTED;
}

int tval_verify_mode_change(tval_t *ioc, int mode)
{
    // Mode changes are only considered on the GEN2_REV2 device; the capability word is then read
    // from flash.
    int rc = tval_ioc_check_device(ioc, TVA_PCI_DEVICE_GEN2_REV2);
    if (rc != TVA_STATUS_OK)
        return rc;
    uint32_t cap = 0;
    rc = tval_flash_read_adapter_capability(ioc, &cap);
    if (rc != TVA_STATUS_OK)
        return rc;
    switch (mode) {
    case TVA_MODE_HBA:
        // HBA mode is allowed if either the 16G FC bit or the HBA bit is set; unknown modes are
        // always rejected.
        return cap & (TVAL_CAP_FC16G | TVAL_CAP_HBA) ? TVA_STATUS_OK : TVA_STATUS_UNSUPP_MODE;
    case TVA_MODE_CNA:
        return cap & TVAL_CAP_CNA ? TVA_STATUS_OK : TVA_STATUS_UNSUPP_MODE;
    case TVA_MODE_NIC:
        return cap & TVAL_CAP_NIC ? TVA_STATUS_OK : TVA_STATUS_UNSUPP_MODE;
    default:
        return TVA_STATUS_UNSUPP_MODE;
    }
}

int tval_adapter_cleanup(tval_t *ioc)
{
    if (!ioc)
        return TVA_STATUS_EINVAL;
    tval_adapter_t *ad = tval_adapter_get_by_idx(ioc->ad_id);
    // Ports are cleaned from the highest number down to 0. The first failing tval_conf_cleanup
    // stops the rest and skips the flash clear. With no adapter found, only the flash config is
    // cleared.
    for (int pn = ad ? ad->port_count - 1 : -1; pn >= 0; pn--) {
        tval_port_t *port = tval_adapter_get_port(ad, pn);
        if (!port)
            continue;
        if (int rc = tval_conf_cleanup(port))
            return rc;
    }
    return tval_flash_clr_cfg(ioc);
}

int tval_adapter_cfg_mode(tval_t *ioc, tva_adapter_cfg_mode_t *cfg, int force)
{
    if (!ioc || !cfg)
        return TVA_STATUS_EINVAL;
    // The mode is checked against device and capability before anything is sent, so an unsupported
    // mode changes nothing.
    int rc = tval_verify_mode_change(ioc, (int)cfg->mode);
    if (rc != TVA_STATUS_OK)
        return rc;
    tva_ioctl_adapter_cfg_mode_t p = {};
    p.cfg = *cfg;
    /* A request that never reached the driver changed nothing: the
     * clean-up must not run then. */
    rc = tval_send<TVA_IOCTL_ADAPTER_CFG_MODE>(ioc, &p);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Without force, the old per-port and flash configuration stays in place after the mode
    // change.
    return force ? tval_adapter_cleanup(ioc) : TVA_STATUS_OK;
}

/* ---- PCI function configuration ------------------------------------------------ */

int tval_pcifn_cfg_get(tval_t *ioc, tva_ablk_cfg_t *cfg)
{
    if (!ioc || !cfg)
        return TVA_STATUS_EINVAL;
    // The configuration is read only from an operational function; otherwise that check's status
    // is returned.
    int rc = tval_ioc_require_operational(ioc);
    if (rc != TVA_STATUS_OK)
        return rc;
    return tval_get<TVA_IOCTL_PCIFN_CFG_GET>(ioc, cfg, &tva_ioctl_pcifn_cfg_t::pcifn_cfg);
}

int tval_verify_cfg_pcifn_id(tval_t *ioc, int port, int pcifn)
{
    if (!ioc)
        return TVA_STATUS_FAILED;
    tva_ablk_cfg_t cfg;
    int rc = tval_pcifn_cfg_get(ioc, &cfg);
    if (rc != TVA_STATUS_OK)
        return rc;
    // Checked after the read, so an out-of-range pcifn still costs one driver call.
    if (pcifn < 0 || pcifn >= TVA_ABLK_MAX_PFS)
        return TVA_STATUS_INV_PCIFN;
    // Looks in instance 1 of the configuration; the entry must be valid and belong to the given
    // port.
    const tva_ablk_cfg_pf_t &e = cfg.inst[1].pf_cfg[pcifn];
    if (!e.valid || e.port_id != port)
        return TVA_STATUS_INV_PCIFN;
    return TVA_STATUS_OK;
}

int tval_pcifn_get_bandwidth(tval_t *ioc, int *min, int *max)
{
    if (!min || !max)
        return TVA_STATUS_EINVAL;
    // The configuration is read through the adapter's first function, while the entry used is the
    // one for this function's own pcifn_id, in instance 0.
    tval_t *first = ioc ? first_function_of(ioc) : nullptr;
    if (!first)
        return TVA_STATUS_FAILED;
    tva_ablk_cfg_t cfg;
    int rc = tval_pcifn_cfg_get(first, &cfg);
    if (rc != TVA_STATUS_OK)
        return rc;
    *min = -1;
    *max = -1;
    // With an out-of-range pcifn_id or an invalid entry, both outputs stay -1 and the call still
    // returns OK.
    if (ioc->pcifn_id >= 0 && ioc->pcifn_id < TVA_ABLK_MAX_PFS) {
        const tva_ablk_cfg_pf_t &e = cfg.inst[0].pf_cfg[ioc->pcifn_id];
        if (e.valid) {
            *min = e.bw_min;
            *max = e.bw_max;
        }
    }
    return TVA_STATUS_OK;
}

int tval_convert_bw(const char *text, int *value)
{
    if (!text)
        return TVA_STATUS_FAILED;
    if (!value)
        return TVA_STATUS_EINVAL;
    size_t len = strlen(text);
    // A trailing G multiplies by 1000, M or no suffix leaves Mbit/s as is, and % switches to a
    // plain percentage. The suffix is dropped before parsing.
    unsigned mult = 1;
    bool percent = false;
    if (len > 0) {
        switch (text[len - 1]) {
        case 'G': mult = 1000; len--; break;
        case 'M': len--; break;
        case '%': percent = true; len--; break;
        default: break;
        }
    }
    if (len == 0)
        return TVA_STATUS_INVALID_BW;

    /* Mbit/s (or percent), with the digits after the point scaled by the
     * multiplier; anything above 10000 is out of range before it could
     * wrap. */
    unsigned long whole = 0, frac = 0, frac_scale = mult;
    unsigned frac_digits = 0;
    bool point = false;
    for (size_t i = 0; i < len; i++) {
        char c = text[i];
        // A point is accepted once, not in a percentage and not as the last character. Any other
        // point fails the digit check.
        if (c == '.' && !point && !percent && i + 1 < len) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return TVA_STATUS_INVALID_BW;
        if (point) {
            // The digits after the point may number at most mult / 10. For Mbit/s that is none
            // (mult / 10 is 0), so "1.5M" is rejected; with G each digit takes the next lower
            // place of 1000.
            if (++frac_digits > mult / 10)
                return TVA_STATUS_INVALID_BW;
            frac_scale /= 10;
            frac += (unsigned long)(c - '0') * frac_scale;
        } else {
            whole = whole * 10 + (unsigned long)(c - '0');
            if (whole > 10000)
                return TVA_STATUS_INVALID_BW;
        }
    }
    // Worked values: "1.5G" gives whole 1, frac 500, v 1500 and a result of 15. "500M" gives 5,
    // "250M" fails the multiple-of-100 check, "50%" gives 50, and "11G" gives 110 and fails the
    // limit of 100.
    unsigned long v = whole * mult + frac;
    if (!percent) {
        if (v % 100 != 0)
            return TVA_STATUS_INVALID_BW;
        // Values without % are returned in units of 100 Mbit/s, so 10G maps to 100.
        v /= 100;
    }
    if (v > 100)
        return TVA_STATUS_INVALID_BW;
    *value = (int)v;
    return TVA_STATUS_OK;
}
