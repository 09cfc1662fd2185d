/* The core of tvasim: the umockdev testbed with the sysfs tree and the served
 * nodes, request dispatch, fault injection, and the run of one command. */
#ifndef TVASIM_SIM_H
#define TVASIM_SIM_H

#include <functional>
#include <string>
#include <vector>

#include "tvasim.h"

namespace tvasim {

/* --fault REQUEST[@PCI]=ACTION[:VALUE][,times=N][,after=N] (README.md);
 * REQUEST is a request name of the list (PORT_GET_ATTR) or a code. */
struct Fault {
    uint32_t code = 0; /* 0: every code */
    std::string pci;   /* empty: every function */
    enum class Kind { Status, Errno, Delay, Corrupt } kind = Kind::Status;
    long value = 0;
    long times = -1; /* -1: always */
    long after = 0;  /* matching requests let through first */
    long seen = 0;
};
bool parse_fault(const std::string &spec, Fault &out, std::string &err);

/* What the faults say about one request: errno to fail it with, payload
 * status to answer instead of the handler, delay, corruption of the answer. */
struct FaultOutcome {
    int err = 0;
    bool status_set = false;
    uint32_t status = 0;
    long delay_ms = 0;
    bool corrupt = false;
};
FaultOutcome check_faults(uint32_t code, const Function *fn);
void set_faults(std::vector<Fault> faults);

/* Serving one request: begin_request checks the faults; after waiting
 * delay_ms the caller calls finish_request on the adapter's thread, which
 * runs the handler of req.code (payload status 26 when none), or fails the
 * request as the faults say. */
FaultOutcome begin_request(Request &req);
void finish_request(Request &req, const FaultOutcome &fo);

/* --trace: every request served is printed on standard error (path,
 * function, request name, and the status or errno it was answered with). */
void set_trace(bool on);
void trace_request(const Request &req);
void trace(Request::Path path, const Function *fn, uint32_t code, int err, uint32_t status);
const char *errno_name(int e); /* "ENOTTY", or "?" */

/* Adapters at work (workers.cpp): every adapter runs its requests on its
 * own thread, one after the other; the main loop only talks to umockdev.
 * post queues fn on the adapter's thread; run_on runs it there and waits;
 * post_main and run_on_main do the same for the main loop. */
void start_workers();
void stop_workers(); /* drains every queue, then ends the threads */
void post(Adapter &a, std::function<void()> fn);
void run_on(Adapter &a, const std::function<void()> &fn);
void post_main(std::function<void()> fn, long delay_ms = 0);
void run_on_main(const std::function<void()> &fn);
void set_time_scale(double s);

/* Storage function whose driver instance is n. */
Function *storage_by_instance(int n);

/* The data of a LUN (scsi.cpp): a sparse store, shared by the paths to it,
 * kept in DIR/luns/ with --state. */
std::shared_ptr<LunDisk> new_lun_disk(const Lun &l);
bool load_lun_data(Host &h, const std::string &dir, std::string &err);
bool save_lun_data(Host &h, const std::string &dir, std::string &err);

/* Link events (san.cpp): --fault link_down:PORT@MS[,for=MS] and
 * link_up:PORT@MS, and the scenario's "events" timeline. PORT is a storage
 * function's PCI address or WWN, or the WWN of a port of the SAN. */
struct LinkEvent {
    long at_ms = 0;
    std::string port;
    bool up = false;
};
bool is_link_event(const std::string &spec);
bool parse_link_event(const std::string &spec, std::vector<LinkEvent> &out, std::string &err);
bool scenario_events(Host &h, std::vector<LinkEvent> &out, std::string &err);
bool check_link_events(Host &h, const std::vector<LinkEvent> &events, std::string &err);
void schedule_link_events(const std::vector<LinkEvent> &events);
/* Applies one event now; the states follow on the adapters' threads. */
void link_event(const LinkEvent &e);

/* Counting what the host's commands move on a port (adapter's thread). */
void count_exchange(Function &f, size_t out_bytes, size_t in_bytes, int kind); /* kind: 0 control, 1 input, 2 output */
/* Traffic state kept with --state. */
json traffic_state(const Function &f);
void load_traffic_state(Function &f, const json &j);

/* SCSI command on a LUN's generic node (scsi.cpp). */
struct ScsiCmd {
    Function *fn;
    RemotePort *rport;
    Lun *lun;
    const uint8_t *cdb;
    size_t cdb_len;
    uint8_t *data;  /* data buffer, len bytes */
    size_t len;
    bool to_device;
    uint8_t status = 0;      /* SCSI status */
    uint8_t host_status = 0; /* DID_ code: 0 ok, 0x01 no connect (the target is gone) */
    double duration_ms = 0;  /* the emulated time the command took */
    uint8_t sense[32] = {};
    size_t sense_len = 0;
    size_t resid = 0;
};
void scsi_command(ScsiCmd &c);

/* FC ELS / CT exchange (san.cpp): the request and the room
 * for the answer; returns the answer length or -errno. rport null for
 * exchanges sent through the host node (to the port id did). status is the
 * driver's status of the pass-through (an exchange that timed out). */
struct FcExchange {
    Function *fn;
    RemotePort *rport;
    uint32_t msgcode;
    uint32_t did;
    uint8_t els_code;
    const uint8_t *req;
    size_t req_len;
    uint8_t *rsp;
    size_t rsp_len;
    uint32_t status = 0;
};
long fc_exchange(FcExchange &x);

/* The debug-file-system and sysfs files that answer what is written. */
bool start_files(const std::string &mountpoint, std::string &err);
void stop_files();
/* regrd / regwr */
std::string reg_read(Function &fn, uint32_t offset, uint32_t count, int &err);
int reg_write(Function &fn, uint32_t offset, uint32_t value);
/* vport_create / vport_delete on host hn: 0 or an errno. */
int vport_create(int hn, const std::string &text);
int vport_delete(int hn, const std::string &text);
/* Symbolic names the command wrote to virtual ports' sysfs files. */
void refresh_vport_names();
void sysfs_write(const std::string &rel, const std::string &text); /* under the testbed root */
/* The host's SCSI layer: "C T L" written to hostH/scan (each a number or
 * "-") adds the LUN paths of the matching targets that are missing and that
 * the LUN mask exposes; "1" written to H:C:T:L/device/delete removes that
 * device. 0 or an errno; both leave a line in kScsiRecord. */
inline constexpr char kScsiRecord[] = "/var/log/tvasim/scsi.log";
int scsi_host_scan(int hn, const std::string &text);
int scsi_device_delete(const std::string &hctl, const std::string &text);
Function *scsi_device_fn(const std::string &hctl); /* null once it is gone */
/* Whether the function's LUN mask lets the host see the LUN (lunmask.cpp). */
bool lun_exposed(const Function &f, const RemotePort &r, const Lun &l);

/* The ethtool requests of the preload shim. */
bool start_ethtool_server(const std::string &sock_path, std::string &err);
void stop_ethtool_server();

} // namespace tvasim

#endif
