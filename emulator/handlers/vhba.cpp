/* Virtual HBA requests.
 *
 * Scenario keys of a function (optional): "io_profile" (bool). The port
 * log's enabled flag is the log's own (handlers/debug.cpp). */
#include "tvasim.h"

namespace tvasim {

namespace {

void vhba_get_attr(Request &r, tva_ioctl_vhba_attr_t &p)
{
    Function &f = *r.fn;
    if (!f.storage()) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    tva_vhba_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof(a));
    a.nwwn = to_wwn_t(f.nwwn);
    a.pwwn = to_wwn_t(f.pwwn);
    uint8_t *pid = reinterpret_cast<uint8_t *>(&a.pid);
    pid[0] = static_cast<uint8_t>(f.fcid >> 16);
    pid[1] = static_cast<uint8_t>(f.fcid >> 8);
    pid[2] = static_cast<uint8_t>(f.fcid);
    a.io_profile = f.setting("io_profile", false) ? 1 : 0;
    a.plog_enabled = plog_enabled(f) ? 1 : 0;
    a.path_tov = 30;
}

TVASIM_HANDLER(VHBA_GET_ATTR, vhba_get_attr);

} // namespace

} // namespace tvasim
