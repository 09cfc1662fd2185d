/* Port attribute and port statistics requests.
 *
 * Scenario keys of a function read here (all optional): "link" ("up" or
 * "down", default up), "port_symname", "cos_supported". Live settings of the
 * function: "enabled" (false: the port is disabled), "speed", "topology",
 * "maxfrsize". The statistics are the port's traffic (traffic()) since the
 * last reset_traffic(fn, "port"). */
#include <cstring>

#include "tvasim.h"

namespace tvasim {

namespace {

bool port_enabled(const Function &fn)
{
    return fn.setting(key::port_enabled, true);
}

uint32_t max_speed(const Function &fn)
{
    return fn.type == FnType::FC ? fn.adapter->max_speed : static_cast<uint32_t>(TVA_PORT_SPEED_10GBPS);
}

void port_get_attr(Request &req, tva_ioctl_port_attr_t &p)
{
    Function &fn = *req.fn;
    if (!fn.storage()) {
        p.status = TVA_STATUS_CMD_NOTSUPP;
        return;
    }
    tva_port_attr_t &a = p.attr;
    std::memset(&a, 0, sizeof a);
    a.nwwn = to_wwn_t(fn.nwwn);
    a.pwwn = to_wwn_t(fn.pwwn);
    a.factorynwwn = to_wwn_t(fn.factory_nwwn);
    a.factorypwwn = to_wwn_t(fn.factory_pwwn);
    a.cos_supported = fn.setting<uint32_t>(key::cos_supported, 8);
    std::string symname = fn.setting<std::string>(key::port_symname, "");
    if (symname.empty())
        symname = fn.adapter->model + " port " + std::to_string(fn.port);
    put_str(a.port_symname, symname);
    a.speed_supported = max_speed(fn);
    a.pport_cfg.topology = fn.setting<uint8_t>(key::topology, TVA_PORT_TOPOLOGY_AUTO);
    a.pport_cfg.speed = fn.setting<uint8_t>(key::speed, TVA_PORT_SPEED_AUTO);
    a.pport_cfg.maxfrsize = fn.setting<uint16_t>(key::maxfrsize, 2112);
    a.pport_cfg.path_tov = 30;
    a.pport_cfg.q_depth = 32;
    bool up = link_up(fn);
    a.port_state = !port_enabled(fn) ? TVA_PORT_ST_DISABLED : up ? TVA_PORT_ST_LINKUP : TVA_PORT_ST_LINKDOWN;
    if (up) {
        uint32_t cfg = a.pport_cfg.speed;
        a.speed = (cfg == TVA_PORT_SPEED_AUTO || cfg == 0 || cfg > a.speed_supported) ? a.speed_supported : cfg;
        a.topology = TVA_PORT_TOPOLOGY_P2P;
        a.port_type = TVA_PORT_TYPE_NPORT;
        uint8_t *pid = reinterpret_cast<uint8_t *>(&a.pid);
        pid[0] = static_cast<uint8_t>(fn.fcid >> 16);
        pid[1] = static_cast<uint8_t>(fn.fcid >> 8);
        pid[2] = static_cast<uint8_t>(fn.fcid);
    } else {
        a.speed = TVA_PORT_SPEED_UNKNOWN;
        a.topology = TVA_PORT_TOPOLOGY_NONE;
        a.port_type = TVA_PORT_TYPE_UNKNOWN;
    }
    a.fcoe_vlan = fn.type == FnType::FCoE ? 1002 : 0;
}

void port_get_stats(Request &req, tva_ioctl_port_stats_t &p)
{
    /* The record follows the header when the sender moved it along, else it
     * is the sender's memory at buf_ptr. */
    uint8_t *out = req.data_area(sizeof p, offsetof(tva_ioctl_port_stats_t, buf_ptr), TVA_PORT_STATS_SIZE);
    if (!out) {
        p.status = TVA_STATUS_EINVAL;
        return;
    }
    const Function &fn = *req.fn;
    /* What the port carried since its statistics were last reset. */
    const Traffic t = traffic_since_reset(fn, "port");
    tva_port_stats_t s;
    std::memset(&s, 0, sizeof s);
    if (fn.type == FnType::FC) {
        s.fc.secs_reset = static_cast<uint64_t>(t.seconds);
        s.fc.tx_frames = t.tx_frames;
        s.fc.tx_words = t.tx_words;
        s.fc.rx_frames = t.rx_frames;
        s.fc.rx_words = t.rx_words;
        s.fc.lip_count = 0;
        s.fc.nos_count = t.link_downs;
        s.fc.ols_count = t.link_ups;
        s.fc.lr_count = t.link_ups + t.link_downs;
        s.fc.lrr_count = t.link_ups;
        s.fc.link_failures = t.link_failures;
        s.fc.loss_of_syncs = t.loss_of_sync;
        s.fc.loss_of_signals = t.loss_of_signal;
        s.fc.err_enc_out = t.invalid_tx_words;
    } else {
        s.eth.secs_reset = static_cast<uint64_t>(t.seconds);
        s.eth.tx_packets = t.tx_frames;
        s.eth.tx_bytes = t.tx_words * 4;
        s.eth.rx_packets = t.rx_frames;
        s.eth.rx_bytes = t.rx_words * 4;
        /* a little multicast and broadcast chatter in small frames; the
         * rest full-sized */
        s.eth.tx_mcast_packets = t.tx_frames / 500;
        s.eth.tx_bcast_packets = t.tx_frames / 1000;
        s.eth.rx_mcast_packets = t.rx_frames / 400;
        s.eth.rx_bcast_packets = t.rx_frames / 1200;
        s.eth.frame_64 =
            s.eth.tx_mcast_packets + s.eth.tx_bcast_packets + s.eth.rx_mcast_packets + s.eth.rx_bcast_packets;
        s.eth.frame_1024_1518 = t.tx_frames + t.rx_frames - s.eth.frame_64;
    }
    std::memcpy(out, &s, sizeof s);
}

TVASIM_HANDLER(PORT_GET_ATTR, port_get_attr);
TVASIM_HANDLER(PORT_GET_STATS, port_get_stats);

} // namespace

bool link_up(const Function &fn)
{
    return port_enabled(fn) && fn.setting<std::string>(key::link, "up") != "down";
}

} // namespace tvasim
