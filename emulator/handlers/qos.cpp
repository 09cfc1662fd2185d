/* Quality of service of an FC port.
 *
 * Scenario keys of an FC function: "qos_enabled" (default false) and
 * "qos_bw" ([high, medium, low] percent, default [60, 30, 10]). */
#include "tvasim.h"

namespace tvasim {

namespace {

void qos_get_attr(Request &r, tva_ioctl_qos_attr_t &p)
{
    Function &fn = *r.fn;
    if (fn.type != FnType::FC) {
        p.status = TVA_STATUS_QOS_FC_ONLY;
        return;
    }
    tva_qos_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof a);
    const bool on = fn.setting("qos_enabled", false);
    a.state = !on ? TVA_QOS_DISABLED : link_up(fn) ? TVA_QOS_ONLINE : TVA_QOS_OFFLINE;
    a.total_bb_cr = 64;
    uint8_t bw[3] = {60, 30, 10};
    if (const json *j = fn.find("qos_bw"); j && j->is_array() && j->size() == 3)
        for (size_t i = 0; i < 3; i++)
            if ((*j)[i].is_number_unsigned())
                bw[i] = static_cast<uint8_t>(std::min<uint32_t>((*j)[i].get<uint32_t>(), 100));
    a.qos_bw = {1, bw[0], bw[1], bw[2]};
    if (a.state == TVA_QOS_ONLINE)
        a.qos_bw_op = a.qos_bw;
}

TVASIM_HANDLER(QOS_GET_ATTR, qos_get_attr);

} // namespace

} // namespace tvasim
