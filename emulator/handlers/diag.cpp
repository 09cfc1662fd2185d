/* Diagnostics of a port: the SFP and the diagnostic port state.
 *
 * Scenario keys of a function: "sfp_media" (0 to 5: --, cu, lw, sw, el, us;
 * or "unsupported", an SFP the adapter refuses: its requests answer status
 * 10; default 3), "sfp_speeds" (the speeds the SFP takes, default every
 * speed up to the port's highest), "dport_state" (0 disabled, 1 disabling,
 * 2 enabling, 3 enabled). */
#include "tvasim.h"

namespace tvasim {

namespace {

bool sfp_unsupported(const Function &fn)
{
    return fn.setting<std::string>("sfp_media", "") == "unsupported";
}

void sfp_media(Request &r, tva_ioctl_sfp_media_t &p)
{
    if (sfp_unsupported(*r.fn)) {
        p.status = TVA_STATUS_SFP_UNSUPP;
        return;
    }
    p.media = r.fn->setting<uint32_t>("sfp_media", 3);
}

void sfp_speed(Request &r, tva_ioctl_sfp_speed_t &p)
{
    Function &fn = *r.fn;
    if (sfp_unsupported(fn)) {
        p.status = TVA_STATUS_SFP_UNSUPP;
        return;
    }
    if (p.speed == TVA_PORT_SPEED_AUTO)
        return;
    const json *speeds = fn.find("sfp_speeds");
    bool ok = false;
    if (speeds && speeds->is_array()) {
        for (const json &s : *speeds)
            ok = ok || (s.is_number_unsigned() && s.get<uint32_t>() == p.speed);
    } else {
        uint32_t top = fn.type == FnType::FC ? fn.adapter->max_speed : static_cast<uint32_t>(TVA_PORT_SPEED_10GBPS);
        ok = p.speed <= top;
    }
    if (!ok)
        p.status = TVA_STATUS_UNSUPP_SPEED;
}

void dport_get_state(Request &r, tva_ioctl_diag_dport_get_state_t &p)
{
    p.state = r.fn->setting<uint32_t>("dport_state", TVA_DPORT_ST_DISABLED);
}

TVASIM_HANDLER(SFP_MEDIA, sfp_media);
TVASIM_HANDLER(SFP_SPEED, sfp_speed);
TVASIM_HANDLER(DIAG_DPORT_GET_STATE, dport_get_state);

} // namespace

} // namespace tvasim
