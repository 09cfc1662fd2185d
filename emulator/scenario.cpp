/*
 * Turns a JSON scenario into the emulated host and keeps its changing state between runs.
 * load_scenario builds each adapter and its PCI functions, deriving missing WWNs, MACs and names
 * from PCI addresses, and numbers SCSI hosts. SanBuilder then lays out switches, ISLs, zones and
 * fabric ports and gives each storage function its remote ports and LUNs, and block devices are
 * named last. Every check throws Bad with a dotted path to the value, and load_scenario turns that
 * into an error and an empty host. load_state and save_state must follow load_scenario, matching
 * saved entries to adapters by serial and to functions by PCI address.
 */
#include "scenario.h"
#include "sim.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <cctype>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "tval_model.h"
#include "vpd_image.h"

namespace tvasim {

// A complete scenario in the format load_scenario reads. It has an FC adapter with two ports, one
// of which lists a remote target with three LUNs, and a converged adapter with two FCoE and two
// Ethernet functions. The fabric has four switches joined into two fabrics by the ISLs 1/0-3/0 and
// 2/0-4/0, plus one fabric-level target, one fabric-level initiator and a single zone. That zone
// lets the function at 0000:0a:00.1 (domain 2) see the target at domain 4, because both switches
// share a fabric.
const char *const default_scenario = R"json({
  "adapters": [
    {
      "serial": "TVA1234567",
      "name": "tva-hba-1",
      "model": "M12",
      "cap_bm": 1,
      "trunk_capable": true,
      "max_speed": 16,
      "hw_ver": "Rev-C",
      "fw_ver": "3.2.3.0",
      "optrom_ver": "3.2.3.0",
      "bios_ver": "3.2.3.0",
      "efi_ver": "3.2.3.0",
      "ob_ver": "3.2.3.0",
      "driver_ver": "3.2.3.0",
      "vpd": { "data": "PN:Telvarn-M12 SN:TVA1234567" },
      "functions": [
        { "pci": "0000:0a:00.0", "type": "fc", "port": 0, "device_id": "0x0013", "ssid": "0x0015", "host": 3,
          "pwwn": "10:00:00:16:57:0a:00:00", "nwwn": "20:00:00:16:57:0a:00:00", "fcid": "0x010100",
          "rports": [
            { "pwwn": "50:06:01:60:3b:20:00:01", "nwwn": "50:06:01:60:bb:20:00:01", "fcid": "0x010200",
              "target": 0, "luns": [0, 1, 2] }
          ] },
        { "pci": "0000:0a:00.1", "type": "fc", "port": 1, "device_id": "0x0013", "ssid": "0x0015", "host": 4,
          "pwwn": "10:00:00:16:57:0a:00:01", "nwwn": "20:00:00:16:57:0a:00:01", "fcid": "0x020100" }
      ]
    },
    {
      "serial": "TVA7654321",
      "name": "tva-cna-2",
      "model": "M11",
      "cap_bm": 2,
      "cna_capable": true,
      "max_speed": 10,
      "hw_ver": "Rev-B",
      "fw_ver": "3.2.3.0",
      "optrom_ver": "3.2.3.0",
      "bios_ver": "3.2.3.0",
      "efi_ver": "3.2.3.0",
      "ob_ver": "3.2.3.0",
      "driver_ver": "3.2.3.0",
      "vpd": { "data": "PN:Telvarn-M11 SN:TVA7654321" },
      "functions": [
        { "pci": "0000:0b:00.0", "type": "fcoe", "port": 0, "device_id": "0x0014", "ssid": "0x0016", "host": 5,
          "pwwn": "10:00:00:16:57:0b:00:00", "nwwn": "20:00:00:16:57:0b:00:00", "mac": "00:16:57:0b:00:00",
          "fcid": "0x030100" },
        { "pci": "0000:0b:00.1", "type": "fcoe", "port": 1, "device_id": "0x0014", "ssid": "0x0016", "host": 6,
          "pwwn": "10:00:00:16:57:0b:00:01", "nwwn": "20:00:00:16:57:0b:00:01", "mac": "00:16:57:0b:00:01",
          "fcid": "0x040100" },
        { "pci": "0000:0b:00.2", "type": "eth", "port": 0, "device_id": "0x0014", "ssid": "0x0016",
          "mac": "00:16:57:0b:00:02", "eth_name": "eth2" },
        { "pci": "0000:0b:00.3", "type": "eth", "port": 1, "device_id": "0x0014", "ssid": "0x0016",
          "mac": "00:16:57:0b:00:03", "eth_name": "eth3" }
      ]
    }
  ],
  "fabric": {
    "switches": [
      { "name": "san-a-edge", "domain": 1, "wwn": "10:00:00:05:33:a1:00:01", "ports": 24 },
      { "name": "san-b-edge", "domain": 2, "wwn": "10:00:00:05:33:b2:00:02", "ports": 24 },
      { "name": "san-a-core", "domain": 3, "wwn": "10:00:00:05:33:a3:00:03", "ports": 48 },
      { "name": "san-b-core", "domain": 4, "wwn": "10:00:00:05:33:b4:00:04", "ports": 48 }
    ],
    "isls": [ { "from": "1/0", "to": "3/0" }, { "from": "2/0", "to": "4/0" } ],
    "ports": [
      { "pwwn": "50:06:01:68:3b:20:00:01", "nwwn": "50:06:01:60:bb:20:00:01", "fcid": "0x040200",
        "symname": "TELVARN EMUARRAY SPB-0", "node_symname": "EMUARRAY-01", "luns": [0, 1] },
      { "pwwn": "21:00:00:24:ff:4c:10:01", "nwwn": "20:00:00:24:ff:4c:10:01", "fcid": "0x030400",
        "roles": ["initiator"], "symname": "backup-server-01 HBA port 0" }
    ],
    "zones": [
      { "name": "srv1_port1_array_spb", "members": ["10:00:00:16:57:0a:00:01", "50:06:01:68:3b:20:00:01"] }
    ]
  }
})json";

namespace {

// Every scenario check throws this type and load_scenario reports its text. scenario_bytes catches
// only this type, so other exceptions still pass through there.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/* A value that becomes one component of a file name (state files, device
 * nodes, sysfs entries) must stay one: no "/", not "." or "..", no NUL. */
void file_name_part(const std::string &v, const std::string &what)
{
    // Names over 200 characters are refused too. The values checked include serials (used in flash
    // file names), sg and block node names, and Ethernet interface names.
    if (v.empty() || v == "." || v == ".." || v.find('/') != std::string::npos ||
        v.find('\0') != std::string::npos || v.size() > 200)
        throw Bad(what + ": \"" + v + "\" cannot name a file (it must not be empty, \".\" or \"..\", "
                  "or hold \"/\")");
}

// Reads a non-negative integer from a JSON number or from text parsed by std::stoull with base 0,
// so "0x0013" gives 19 and "010" gives 8 as octal. The whole text must be consumed, so "12 "
// fails, and floats, booleans and null fail as well. `what` names the value in the error.
uint64_t num(const json &j, const std::string &what)
{
    if (j.is_number_unsigned() || j.is_number_integer()) {
        // A negative signed JSON integer is refused before the unsigned read, which would
        // otherwise wrap it.
        if (j.is_number_integer() && j.get<int64_t>() < 0)
            throw Bad(what + ": negative number");
        return j.get<uint64_t>();
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        size_t pos = 0;
        uint64_t v = 0;
        try {
            v = std::stoull(s, &pos, 0);
        } catch (...) {
            throw Bad(what + ": not a number: \"" + s + "\"");
        }
        if (pos != s.size())
            throw Bad(what + ": not a number: \"" + s + "\"");
        return v;
    }
    throw Bad(what + ": number expected");
}

// Leaves `out` at its default when the key is absent, so callers preset defaults before calling.
template <class T> void opt_num(const json &o, const char *key, T &out, const std::string &ctx)
{
    auto it = o.find(key);
    if (it == o.end())
        return;
    uint64_t v = num(*it, ctx + "." + key);
    // The value must fit T: 300 read into a uint8_t field fails as out of range.
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        throw Bad(ctx + "." + key + ": out of range");
    out = static_cast<T>(v);
}

// An absent key keeps the preset value. A present key of any JSON type other than text is an
// error, not ignored.
void opt_str(const json &o, const char *key, std::string &out, const std::string &ctx)
{
    auto it = o.find(key);
    if (it == o.end())
        return;
    if (!it->is_string())
        throw Bad(ctx + "." + key + ": text expected");
    out = it->get<std::string>();
}

void opt_bool(const json &o, const char *key, bool &out, const std::string &ctx)
{
    auto it = o.find(key);
    if (it == o.end())
        return;
    if (!it->is_boolean())
        throw Bad(ctx + "." + key + ": true or false expected");
    out = it->get<bool>();
}

// An absent key or empty text leaves `out` unchanged, so a WWN that is still zero later means "not
// given" and lets callers derive one.
void opt_wwn(const json &o, const char *key, Wwn &out, const std::string &ctx)
{
    std::string s;
    opt_str(o, key, s, ctx);
    if (!s.empty() && !parse_wwn(s, out))
        throw Bad(ctx + "." + key + ": bad WWN \"" + s + "\"");
}

// Follows the same rule as opt_wwn for MAC addresses: only non-empty text is parsed.
void opt_mac(const json &o, const char *key, Mac &out, const std::string &ctx)
{
    std::string s;
    opt_str(o, key, s, ctx);
    if (!s.empty() && !parse_mac(s, out))
        throw Bad(ctx + "." + key + ": bad MAC \"" + s + "\"");
}

// All-zero identities stand for values the scenario did not give, and load_function and the SAN
// code fill or refuse them on this test.
bool zero(const Wwn &w)
{
    for (auto b : w)
        if (b)
            return false;
    return true;
}
bool zero(const Mac &m)
{
    for (auto b : m)
        if (b)
            return false;
    return true;
}

// Text becomes its bytes unchanged. For hex, whitespace is dropped and the digits are read in
// pairs, so {"hex": "0a 0B"} gives 0x0a, 0x0b. Empty hex gives an empty list, which some callers
// refuse.
std::vector<uint8_t> bytes_of(const json &j, const std::string &ctx)
{
    /* text, or {"hex": "0a0b..."} */
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        return {s.begin(), s.end()};
    }
    if (j.is_object() && j.contains("hex") && j["hex"].is_string()) {
        std::string h = j["hex"].get<std::string>();
        std::vector<uint8_t> out;
        std::string digits;
        for (char c : h)
            if (!isspace(static_cast<unsigned char>(c)))
                digits += c;
        // Checked before the pair loop, so digits[i + 1] always exists inside it.
        if (digits.size() % 2)
            throw Bad(ctx + ": odd number of hex digits");
        for (size_t i = 0; i < digits.size(); i += 2) {
            if (!isxdigit(static_cast<unsigned char>(digits[i])) || !isxdigit(static_cast<unsigned char>(digits[i + 1])))
                throw Bad(ctx + ": bad hex digit");
            out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
        }
        return out;
    }
    throw Bad(ctx + ": text or {\"hex\": ...} expected");
}

/* "roles": ["target"], ["initiator"] or both; default a target. */
void load_roles(const json &o, bool &target, bool &initiator, const std::string &ctx)
{
    // An absent key keeps the caller's defaults. A present list replaces both flags, so
    // ["initiator"] alone clears the target role. Repeated entries are accepted.
    auto it = o.find("roles");
    if (it == o.end())
        return;
    if (!it->is_array() || it->empty())
        throw Bad(ctx + ".roles: a list of \"target\" and \"initiator\" expected");
    target = initiator = false;
    for (const json &r : *it) {
        if (r == "target")
            target = true;
        else if (r == "initiator")
            initiator = true;
        else
            throw Bad(ctx + ".roles: \"target\" or \"initiator\" expected");
    }
}

// Each entry is either a bare LUN number or an object with details. Every entry is checked and
// appended, and one without an sg name takes one from the running counter when next_sg is not
// negative. With next_sg at 1, [0, 1, 2] yields sg1, sg2, sg3 and leaves next_sg at 4; a caller
// passes -1 to hand out no sg names.
void load_luns(const json &lt, std::vector<Lun> &out, const std::string &rc, int &next_sg)
{
    if (!lt.is_array())
        throw Bad(rc + ".luns: list expected");
    for (size_t k = 0; k < lt.size(); ++k) {
        const json &l = lt[k];
        std::string lc = rc + ".luns[" + std::to_string(k) + "]";
        Lun lun;
        if (l.is_object()) {
            // The whole object is kept so later code can read keys this loader does not.
            lun.raw = l;
            opt_num(l, "lun", lun.lun, lc);
            opt_str(l, "sg", lun.sg, lc);
            opt_str(l, "block", lun.block, lc);
            opt_str(l, "vendor", lun.vendor, lc);
            opt_str(l, "product", lun.product, lc);
            opt_str(l, "revision", lun.revision, lc);
            opt_num(l, "blocks", lun.blocks, lc);
            opt_num(l, "block_size", lun.block_size, lc);
            opt_num(l, "device_type", lun.device_type, lc);
            opt_num(l, "qualifier", lun.qualifier, lc);
            // SCSI peripheral device types are five bits and qualifiers three bits, hence the
            // limits 31 and 7.
            if (lun.device_type > 0x1f || lun.qualifier > 7)
                throw Bad(lc + ": device_type 0 to 31 and qualifier 0 to 7 expected");
        } else {
            lun.lun = num(l, lc);
        }
        // These checks also run for bare numbers, which rely on the Lun defaults for blocks and
        // block_size.
        if (lun.lun > 16383)
            throw Bad(lc + ".lun: 0 to 16383 expected");
        if (lun.blocks == 0 || (lun.block_size != 512 && lun.block_size != 4096))
            throw Bad(lc + ": blocks above 0 and block_size 512 or 4096 expected");
        if (lun.sg.empty() && next_sg >= 0)
            lun.sg = "sg" + std::to_string(next_sg++);
        // Names are checked only after defaulting, because they become device file names.
        if (!lun.sg.empty())
            file_name_part(lun.sg, lc + ".sg");
        if (!lun.block.empty())
            file_name_part(lun.block, lc + ".block");
        out.push_back(std::move(lun));
    }
}

/* The PHY modules of an adapter (handlers/phy.cpp reads them): one object
 * for every port, or a list with one object per port number. */
void check_phy(const json &j, const std::string &ctx)
{
    // Only validates: nothing is stored here, and the phy JSON stays in the adapter's raw object
    // for its handlers. Numeric fields may be numbers or numeric text, as num accepts.
    auto one = [](const json &p, const std::string &c) {
        if (!p.is_object())
            throw Bad(c + ": object expected");
        for (const char *k : {"status", "an_status", "pma_pmd_status", "pma_pmd_signal", "pcs_status", "fw_ver",
                              "write_status", "write_ms", "read_extra"})
            if (p.contains(k))
                (void)num(p[k], c + "." + k);
        for (const char *k : {"write_corrupts"})
            if (p.contains(k) && !p[k].is_boolean())
                throw Bad(c + "." + k + ": true or false expected");
        // The image is decoded only to check that it is not empty; the bytes are then discarded.
        if (p.contains("image") && bytes_of(p["image"], c + ".image").empty())
            throw Bad(c + ".image: empty");
        if (p.contains("stats") && !p["stats"].is_object())
            throw Bad(c + ".stats: object expected");
    };
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            one(j[i], ctx + "[" + std::to_string(i) + "]");
    else
        one(j, ctx);
}

/* A generated VPD image: {"product": text, "keywords": [["V0", data], ...],
 * "rv_adjust": n} for the PCI format, {"fields": {"Part_Number": text, ...}}
 * for the OEM layouts of vendors 1 to 3. */
std::vector<uint8_t> vpd_image(const json &v, int vendor, const std::string &ctx)
{
    // Called only when the vpd object has "keywords" or "fields", and "fields" wins when both are
    // present. Errors reported by the builders come back in err and are raised as Bad with the
    // context.
    std::vector<uint8_t> out;
    std::string err;
    if (v.contains("fields")) {
        const json &f = v["fields"];
        if (!f.is_object())
            throw Bad(ctx + ".fields: object expected");
        std::vector<std::pair<std::string, std::string>> fields;
        // Fields reach the builder in the JSON object's iteration order.
        for (auto it = f.begin(); it != f.end(); ++it) {
            if (!it->is_string())
                throw Bad(ctx + ".fields." + it.key() + ": text expected");
            fields.emplace_back(it.key(), it->get<std::string>());
        }
        if (!build_oem_vpd(vendor, fields, out, err))
            throw Bad(ctx + ".fields: " + err);
        return out;
    }
    std::string product;
    opt_str(v, "product", product, ctx);
    // Reached only when "fields" is absent, and load_adapter calls this function only when one of
    // the two keys exists, so "keywords" is present here.
    const json &k = v["keywords"];
    if (!k.is_array())
        throw Bad(ctx + ".keywords: list expected");
    std::vector<VpdKeyword> keywords;
    for (size_t i = 0; i < k.size(); ++i) {
        std::string kc = ctx + ".keywords[" + std::to_string(i) + "]";
        if (!k[i].is_array() || k[i].size() != 2 || !k[i][0].is_string())
            throw Bad(kc + ": [\"XX\", data] expected");
        keywords.push_back({k[i][0].get<std::string>(), bytes_of(k[i][1], kc)});
    }
    // rv_adjust may be negative, so it is read as a signed integer and not through num, which
    // refuses negatives.
    int64_t adjust = 0;
    if (v.contains("rv_adjust")) {
        if (!v["rv_adjust"].is_number_integer())
            throw Bad(ctx + ".rv_adjust: number expected");
        adjust = v["rv_adjust"].get<int64_t>();
    }
    if (!build_pci_vpd(product, keywords, static_cast<int>(adjust), out, err))
        throw Bad(ctx + ": " + err);
    return out;
}

/* 0000:0a:00.0: domain, bus, device, function in lower-case hex */
bool is_pci_address(const std::string &s)
{
    // Checks the fixed shape one character at a time. Each x must be a digit or a lower-case a to
    // f, and every other position must match exactly, so "0000:0A:00.0" and "0:0a:00.0" are both
    // refused.
    static const char shape[] = "xxxx:xx:xx.x";
    if (s.size() != sizeof(shape) - 1)
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (shape[i] == 'x' ? !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) : c != shape[i])
            return false;
    }
    return true;
}

// Builds one PCI function of adapter a from its object and appends it twice: to the adapter's
// pointer list, and to the host's list, which owns it. Identities left out are derived from the
// bus, device and function digits of the address. Remote ports listed under the function are read
// with their LUNs, and next_sg advances for their sg names. Checks across functions, such as SCSI
// host numbers and switch ports, are left to later passes.
void load_function(Host &h, Adapter &a, const json &o, const std::string &ctx, int &next_sg)
{
    if (!o.is_object())
        throw Bad(ctx + ": object expected");
    auto f = std::make_unique<Function>();
    f->adapter = &a;
    f->raw = o;
    f->settings = json::object();
    opt_str(o, "pci", f->pci, ctx);
    if (!is_pci_address(f->pci))
        throw Bad(ctx + ".pci: PCI address like 0000:0a:00.0 expected, got \"" + f->pci + "\"");
    // Duplicates are found among all functions loaded so far on the host, across adapters.
    if (h.by_pci(f->pci))
        throw Bad(ctx + ".pci: " + f->pci + " used twice");
    // The function number is the last hex digit of the address: "0000:0b:00.3" gives 3.
    f->pcifn = static_cast<int>(std::stoul(f->pci.substr(f->pci.size() - 1), nullptr, 16));
    std::string type = "fc";
    opt_str(o, "type", type, ctx);
    if (type == "fc")
        f->type = FnType::FC;
    else if (type == "fcoe")
        f->type = FnType::FCoE;
    else if (type == "eth")
        f->type = FnType::Eth;
    else
        throw Bad(ctx + ".type: \"fc\", \"fcoe\" or \"eth\" expected");
    opt_num(o, "port", f->port, ctx);
    opt_num(o, "vendor_id", f->vendor_id, ctx);
    opt_num(o, "device_id", f->device_id, ctx);
    opt_num(o, "ssvid", f->ssvid, ctx);
    opt_num(o, "ssid", f->ssid, ctx);
    // The default class follows the type just read, using the PCI class code for a Fibre Channel
    // controller or an Ethernet controller. It is set before "class" is read so the scenario can
    // override it.
    f->pci_class = f->storage() ? 0x0c0400 : 0x020000;
    opt_num(o, "class", f->pci_class, ctx);
    opt_num(o, "instance", f->instance, ctx);
    opt_num(o, "state", f->state, ctx);
    opt_num(o, "fcid", f->fcid, ctx);
    opt_num(o, "max_vports", f->max_vports, ctx);
    // Vports are numbered in list order from 0.
    if (auto vs = o.find("vports"); vs != o.end()) {
        if (!vs->is_array())
            throw Bad(ctx + ".vports: a list expected");
        for (const json &v : *vs) {
            const std::string vc = ctx + ".vports[" + std::to_string(f->vports.size()) + "]";
            if (!v.is_object() || !v.contains("pwwn"))
                throw Bad(vc + ": an object with a pwwn expected");
            Vport vp;
            opt_wwn(v, "pwwn", vp.pwwn, vc);
            opt_wwn(v, "nwwn", vp.nwwn, vc);
            opt_str(v, "symname", vp.symname, vc);
            opt_bool(v, "preboot", vp.preboot, vc);
            opt_bool(v, "synth_fc", vp.synth_fc, vc);
            // A missing node name is the port name with its first byte set to 0x20, so pwwn
            // 10:00:00:16:57:0a:00:00 gives nwwn 20:00:00:16:57:0a:00:00.
            if (vp.nwwn == Wwn{}) {
                vp.nwwn = vp.pwwn;
                vp.nwwn[0] = 0x20;
            }
            vp.number = static_cast<int>(f->vports.size());
            f->vports.push_back(vp);
        }
    }
    // "switch" is only checked here; attach_functions reads it later from raw.
    if (o.contains("switch") && !f->storage())
        throw Bad(ctx + ".switch: only storage functions attach to a switch");
    opt_bool(o, "bound", f->bound, ctx);
    opt_bool(o, "host_entry", f->has_host_entry, ctx);
    std::string node = "bsg";
    opt_str(o, "node", node, ctx);
    if (node != "bsg" && node != "legacy")
        throw Bad(ctx + ".node: \"bsg\" or \"legacy\" expected");
    f->legacy_node = node == "legacy";
    // When absent, host keeps its default and number_functions assigns it later.
    if (f->storage()) {
        if (o.contains("host"))
            opt_num(o, "host", f->host, ctx);
    } else if (o.contains("host")) {
        throw Bad(ctx + ".host: only storage functions have a SCSI host");
    }
    opt_wwn(o, "pwwn", f->pwwn, ctx);
    opt_wwn(o, "nwwn", f->nwwn, ctx);
    // Factory identities default to the given ones. Copying before the factory keys are read lets
    // the scenario override them separately.
    f->factory_pwwn = f->pwwn;
    f->factory_nwwn = f->nwwn;
    opt_wwn(o, "factory_pwwn", f->factory_pwwn, ctx);
    opt_wwn(o, "factory_nwwn", f->factory_nwwn, ctx);
    opt_mac(o, "mac", f->mac, ctx);
    f->factory_mac = f->mac;
    opt_mac(o, "factory_mac", f->factory_mac, ctx);
    f->current_mac = f->mac;
    opt_mac(o, "current_mac", f->current_mac, ctx);
    opt_str(o, "port_name", f->port_name, ctx);
    opt_str(o, "eth_name", f->eth_name, ctx);

    /* Identities a scenario leaves out are derived from the address. */
    unsigned bus = static_cast<unsigned>(std::stoul(f->pci.substr(5, 2), nullptr, 16));
    unsigned dev = static_cast<unsigned>(std::stoul(f->pci.substr(8, 2), nullptr, 16));
    // Derived identities put bus, device and function in the last three bytes. For 0000:0b:00.1
    // the pwwn becomes 10:00:00:16:57:0b:00:01 and the nwwn 20:00:00:16:57:0b:00:01, as in the
    // default scenario. Factory values that are still zero copy these.
    if (f->type != FnType::Eth) {
        if (zero(f->pwwn))
            f->pwwn = {0x10, 0x00, 0x00, 0x16, 0x57, uint8_t(bus), uint8_t(dev), uint8_t(f->pcifn)};
        if (zero(f->nwwn))
            f->nwwn = {0x20, 0x00, 0x00, 0x16, 0x57, uint8_t(bus), uint8_t(dev), uint8_t(f->pcifn)};
        if (zero(f->factory_pwwn))
            f->factory_pwwn = f->pwwn;
        if (zero(f->factory_nwwn))
            f->factory_nwwn = f->nwwn;
    }
    // FCoE and Ethernet functions carry MACs. A missing one becomes 00:16:57 followed by bus,
    // device and function, and the factory and current MACs follow it when not given.
    if (f->type != FnType::FC) {
        if (zero(f->mac))
            f->mac = {0x00, 0x16, 0x57, uint8_t(bus), uint8_t(dev), uint8_t(f->pcifn)};
        if (zero(f->factory_mac))
            f->factory_mac = f->mac;
        if (zero(f->current_mac))
            f->current_mac = f->mac;
    }
    // The default name counts every function already on the host, across adapters, so the sixth
    // function loaded gets eth5.
    if (f->type == FnType::Eth && f->eth_name.empty())
        f->eth_name = "eth" + std::to_string(h.functions.size());
    // Linux interface names hold at most 15 characters plus the terminating NUL.
    if (f->eth_name.size() >= 16)
        throw Bad(ctx + ".eth_name: at most 15 characters");
    if (!f->eth_name.empty())
        file_name_part(f->eth_name, ctx + ".eth_name");
    // For adapter "tva-cna-2", port 1 gives "tva-cna-2-port1", or "tva-cna-2-port1-eth" for an
    // Ethernet function.
    if (f->port_name.empty())
        f->port_name = a.name + "-port" + std::to_string(f->port) + (f->type == FnType::Eth ? "-eth" : "");

    if (auto it = o.find("rports"); it != o.end()) {
        if (!f->storage() || !it->is_array())
            throw Bad(ctx + ".rports: a list on a storage function expected");
        // Target numbers run on from the previous remote port. Without "target" keys a list gets
        // 0, 1, 2, and a port given target 5 makes the next default 6.
        int t = 0;
        for (size_t i = 0; i < it->size(); ++i) {
            const json &r = (*it)[i];
            std::string rc = ctx + ".rports[" + std::to_string(i) + "]";
            if (!r.is_object())
                throw Bad(rc + ": object expected");
            RemotePort rp;
            rp.raw = r;
            rp.target = t;
            opt_wwn(r, "pwwn", rp.pwwn, rc);
            opt_wwn(r, "nwwn", rp.nwwn, rc);
            // A remote port must have a port WWN; its node WWN may stay zero.
            if (zero(rp.pwwn))
                throw Bad(rc + ".pwwn: required");
            opt_num(r, "fcid", rp.fcid, rc);
            opt_num(r, "channel", rp.channel, rc);
            opt_num(r, "target", rp.target, rc);
            opt_bool(r, "online", rp.online, rc);
            t = rp.target + 1;
            load_roles(r, rp.target_role, rp.initiator_role, rc);
            // Listed LUNs draw sg names from the shared counter, so they are numbered before the
            // LUNs derive_views adds from the fabric.
            if (auto lt = r.find("luns"); lt != r.end())
                load_luns(*lt, rp.luns, rc, next_sg);
            f->rports.push_back(std::move(rp));
        }
    }
    // The adapter keeps a raw pointer while the host's unique_ptr owns the function, so the
    // function keeps its address as the vector grows.
    a.functions.push_back(f.get());
    h.functions.push_back(std::move(f));
}

// Reads one adapter. index counts from 1, while error paths count from 0. Defaults are filled for
// serial, name, model and versions, and VPD, FRU VPD and flash contents are decoded before the
// functions load. The adapter is moved into the host first so each function's back pointer is
// valid, and if a function throws, load_scenario clears the host. Port count, hardware path and
// model text are settled after the functions, since they depend on them.
void load_adapter(Host &h, const json &o, int index, int &next_sg)
{
    std::string ctx = "adapters[" + std::to_string(index - 1) + "]";
    if (!o.is_object())
        throw Bad(ctx + ": object expected");
    auto a = std::make_unique<Adapter>();
    a->index = index;
    a->raw = o;
    a->settings = json::object();
    opt_str(o, "serial", a->serial, ctx);
    // The first adapter without a serial gets TVA1000001 and the second TVA1000002. The serial
    // names flash files, hence the file name check.
    if (a->serial.empty())
        a->serial = "TVA" + std::to_string(1000000 + index);
    file_name_part(a->serial, ctx + ".serial");
    opt_str(o, "name", a->name, ctx);
    if (a->name.empty())
        a->name = "tva-adapter-" + std::to_string(index);
    /* "model" names a model of the family by its tag; "card_type" alone
     * stands for a card the family does not know */
    std::string tag;
    opt_str(o, "model", tag, ctx);
    opt_num(o, "card_type", a->card_type, ctx);
    // A model tag fixes card_type; an explicit card_type that disagrees with it is refused, not
    // overridden.
    if (!tag.empty()) {
        const tval_model_t *m = tval_model_by_tag(tag.c_str());
        if (!m)
            throw Bad(ctx + ".model: \"" + tag + "\" is no model tag (M01 to M18, no M15)");
        if (o.contains("card_type") && a->card_type != m->card_type)
            throw Bad(ctx + ".card_type: model " + tag + " has card type " + std::to_string(m->card_type));
        a->card_type = m->card_type;
    }
    opt_str(o, "model_descr", a->model_descr, ctx);
    opt_str(o, "manufacturer", a->manufacturer, ctx);
    opt_str(o, "hwpath", a->hwpath, ctx);
    opt_str(o, "hw_ver", a->hw_ver, ctx);
    opt_str(o, "fw_ver", a->fw_ver, ctx);
    opt_str(o, "optrom_ver", a->optrom_ver, ctx);
    opt_str(o, "bios_ver", a->bios_ver, ctx);
    opt_str(o, "efi_ver", a->efi_ver, ctx);
    opt_str(o, "ob_ver", a->ob_ver, ctx);
    opt_str(o, "driver_ver", a->driver_ver, ctx);
    opt_str(o, "os_type", a->os_type, ctx);
    opt_str(o, "chip_rev", a->chip_rev, ctx);
    opt_num(o, "max_speed", a->max_speed, ctx);
    opt_num(o, "asic_rev", a->asic_rev, ctx);
    opt_num(o, "pcie_gen", a->pcie_gen, ctx);
    opt_num(o, "pcie_lanes", a->pcie_lanes, ctx);
    opt_num(o, "cap_bm", a->cap_bm, ctx);
    opt_bool(o, "cna_capable", a->cna_capable, ctx);
    opt_bool(o, "trunk_capable", a->trunk_capable, ctx);
    opt_bool(o, "is_mezz", a->is_mezz, ctx);
    opt_bool(o, "prototype", a->prototype, ctx);
    opt_num(o, "mfg_day", a->mfg_day, ctx);
    opt_num(o, "mfg_month", a->mfg_month, ctx);
    opt_num(o, "mfg_year", a->mfg_year, ctx);
    // "data" wins over generated images, and without any of the three keys the VPD stays as it
    // was. The 512-byte limit applies whatever the source.
    if (auto it = o.find("vpd"); it != o.end()) {
        if (!it->is_object())
            throw Bad(ctx + ".vpd: object expected");
        opt_num(*it, "version", a->vpd_version, ctx + ".vpd");
        opt_num(*it, "vendor", a->vpd_vendor, ctx + ".vpd");
        if (it->contains("data"))
            a->vpd = bytes_of((*it)["data"], ctx + ".vpd.data");
        else if (it->contains("keywords") || it->contains("fields"))
            a->vpd = vpd_image(*it, a->vpd_vendor, ctx + ".vpd");
        if (a->vpd.size() > 512)
            throw Bad(ctx + ".vpd.data: at most 512 bytes");
    }
    /* the FRU VPD area as bytes for its handlers (text or {"hex": ...} here) */
    if (auto it = o.find("fru_vpd"); it != o.end())
        a->raw["fru_vpd"] = bytes_of(*it, ctx + ".fru_vpd");
    // fixed_status records whether the scenario set a status. Data may be shorter than the
    // partition but not longer, judged against size as read or as defaulted.
    if (auto it = o.find("flash"); it != o.end()) {
        if (!it->is_array())
            throw Bad(ctx + ".flash: list expected");
        for (size_t i = 0; i < it->size(); ++i) {
            const json &p = (*it)[i];
            std::string pc = ctx + ".flash[" + std::to_string(i) + "]";
            if (!p.is_object())
                throw Bad(pc + ": object expected");
            Partition part;
            opt_num(p, "type", part.type, pc);
            opt_num(p, "instance", part.instance, pc);
            opt_num(p, "offset", part.offset, pc);
            opt_num(p, "size", part.size, pc);
            opt_str(p, "version", part.version, pc);
            part.fixed_status = p.contains("status");
            opt_num(p, "status", part.status, pc);
            if (p.contains("data"))
                part.data = bytes_of(p["data"], pc + ".data");
            if (part.data.size() > part.size)
                throw Bad(pc + ".data: larger than the partition");
            a->flash.push_back(std::move(part));
        }
    }
    if (auto it = o.find("phy"); it != o.end())
        check_phy(*it, ctx + ".phy");
    // At least one function is required, because hwpath and nports below read from the function
    // list.
    auto fit = o.find("functions");
    if (fit == o.end() || !fit->is_array() || fit->empty())
        throw Bad(ctx + ".functions: a non-empty list expected");
    // The reference is taken before the move. The Adapter object stays where it is, because only
    // its unique_ptr moves.
    Adapter &ar = *a;
    h.adapters.push_back(std::move(a));
    for (size_t i = 0; i < fit->size(); ++i)
        load_function(h, ar, (*fit)[i], ctx + ".functions[" + std::to_string(i) + "]", next_sg);
    // Without a hwpath, the first function's PCI address stands in.
    if (ar.hwpath.empty())
        ar.hwpath = ar.functions.front()->pci;
    // nports defaults to the highest port number plus one, whatever the count of functions: four
    // functions on ports 0 and 1 give 2.
    int maxport = 0;
    for (auto *f : ar.functions)
        maxport = std::max(maxport, f->port);
    if (!o.contains("nports"))
        ar.nports = static_cast<uint8_t>(maxport + 1);
    else
        opt_num(o, "nports", ar.nports, ctx);
    // The model text comes from the card type table, or "card type N" when the type is unknown;
    // model_descr falls back the same way.
    const tval_model_t *model = tval_model_by_card_type(ar.card_type);
    ar.model = model ? model->model_descr : "card type " + std::to_string(ar.card_type);
    if (ar.model_descr.empty())
        ar.model_descr = model ? model->model_descr : "Telvarn adapter, " + ar.model;
    if (ar.driver_ver.empty())
        ar.driver_ver = "3.2.3.0";
}

// Checks that given SCSI host numbers are unique among storage functions, then numbers the rest
// upward from one past the highest given, or from 3 when none is given. With hosts 3 and 4 given,
// the next two unnumbered functions get 5 and 6. A negative host counts as not given.
void number_functions(Host &h)
{
    /* SCSI hosts not given are numbered after the highest given one. */
    std::set<int> hosts;
    int next = 0;
    for (auto &f : h.functions)
        if (f->storage() && f->host >= 0) {
            if (!hosts.insert(f->host).second)
                throw Bad("SCSI host " + std::to_string(f->host) + " used twice");
            next = std::max(next, f->host + 1);
        }
    if (next == 0)
        next = 3;
    for (auto &f : h.functions)
        if (f->storage() && f->host < 0)
            f->host = next++;
}

/* sysfs names: LUN block devices get sdb, sdc, ..., sdz, sdaa, ... */
void number_blocks(Host &h)
{
    // Names given in the scenario are reserved first, so generated names skip them. This runs
    // after the SAN is built, so remote ports derived from the fabric get names too. Only LUNs of
    // ports with the target role get one.
    std::set<std::string> taken;
    for (auto &f : h.functions)
        for (auto &r : f->rports)
            for (auto &l : r.luns)
                if (!l.block.empty())
                    taken.insert(l.block);
    int next = 1;
    // Maps n to base-26 letters with no zero digit: 1 gives sdb, 25 gives sdz and 26 gives sdaa.
    // Counting starts at 1, so sda is never handed out.
    auto name = [](int n) {
        std::string s;
        for (++n; n > 0; n = (n - 1) / 26)
            s.insert(s.begin(), char('a' + (n - 1) % 26));
        return "sd" + s;
    };
    for (auto &f : h.functions)
        for (auto &r : f->rports)
            for (auto &l : r.luns)
                if (l.block.empty() && r.target_role) {
                    while (taken.count(name(next)))
                        ++next;
                    l.block = name(next++);
                }
}


/* ---- the SAN: switches, ISLs, zones, the ports behind them ------------------ */

Wwn switch_wwn(int domain)
{
    // The default switch WWN ends in the domain byte: domain 3 gives 10:00:00:05:33:00:00:03.
    return {0x10, 0x00, 0x00, 0x05, 0x33, 0x00, 0x00, uint8_t(domain)};
}

/* "D/P": domain and port of an ISL end. */
std::pair<int, int> isl_end(const json &j, const std::string &ctx)
{
    // Splits at the first slash and reads each side with num, so "0x3/0" works like "3/0" and
    // returns {3, 0}. Domains must be 1 to 239 and ports 0 to 255.
    if (!j.is_string())
        throw Bad(ctx + ": \"DOMAIN/PORT\" expected");
    std::string t = j.get<std::string>();
    auto slash = t.find('/');
    if (slash == std::string::npos)
        throw Bad(ctx + ": \"DOMAIN/PORT\" expected, got \"" + t + "\"");
    uint64_t d = num(json(t.substr(0, slash)), ctx), p = num(json(t.substr(slash + 1)), ctx);
    if (d < 1 || d > 239 || p > 255)
        throw Bad(ctx + ": domain 1-239 and port 0-255 expected");
    return {int(d), int(p)};
}

// Builds the host's SAN from the top-level "fabric" object and the functions already loaded. It
// writes straight into h.san and into each function's switch, port, fcid and remote-port list. It
// also advances the caller's sg counter for LUNs derived from the fabric.
class SanBuilder {
public:
    // A missing fabric counts as empty. Switches then appear only when functions and remote ports
    // name domains.
    SanBuilder(Host &h, const json &top, int &next_sg) : h_(h), san_(h.san), next_sg_(next_sg)
    {
        auto it = top.find("fabric");
        if (it != top.end()) {
            if (!it->is_object())
                throw Bad("fabric: object expected");
            fab_ = *it;
        } else {
            fab_ = json::object();
        }
    }

    // The steps depend on their order. Listed switches must exist before anything names a domain.
    // Functions take their switch ports before ISLs and SAN ports, so a clash is reported against
    // the later item. Fabrics are joined before zones and views ask which fabric a switch is in.
    // Implicit zones come from legacy_ports, and register_ports reads the link state that
    // derive_views sets.
    void build()
    {
        san_.switches.clear();
        san_.isls.clear();
        san_.zones.clear();
        san_.ports.clear();
        san_.ns.clear();
        explicit_switches_ = fab_.contains("switches");
        load_switches();
        attach_functions();
        load_isls();
        join_fabrics();
        legacy_ports();
        fabric_ports();
        load_zones();
        derive_views();
        register_ports();
    }

private:
    // Returns the switch index for a domain. With a switch list in the scenario an unknown domain
    // is an error. Without one, a switch named switch-N with the default WWN is created on first
    // mention.
    int switch_of_domain(int domain, const std::string &ctx)
    {
        int i = san_.switch_by_domain(domain);
        if (i >= 0)
            return i;
        if (explicit_switches_)
            throw Bad(ctx + ": no switch with domain " + std::to_string(domain));
        Switch sw;
        sw.domain = domain;
        sw.name = "switch-" + std::to_string(domain);
        sw.wwn = switch_wwn(domain);
        san_.switches.push_back(sw);
        return int(san_.switches.size() - 1);
    }

    // Domains must be 1 to 239 and unique. Name and WWN default to switch-N and switch_wwn(N)
    // before the scenario's values are read.
    void load_switches()
    {
        if (!explicit_switches_)
            return;
        const json &l = fab_["switches"];
        if (!l.is_array())
            throw Bad("fabric.switches: list expected");
        for (size_t i = 0; i < l.size(); ++i) {
            std::string c = "fabric.switches[" + std::to_string(i) + "]";
            if (!l[i].is_object())
                throw Bad(c + ": object expected");
            Switch sw;
            sw.raw = l[i];
            opt_num(l[i], "domain", sw.domain, c);
            if (sw.domain < 1 || sw.domain > 239)
                throw Bad(c + ".domain: 1 to 239 expected");
            if (san_.switch_by_domain(sw.domain) >= 0)
                throw Bad(c + ".domain: " + std::to_string(sw.domain) + " used twice");
            sw.name = "switch-" + std::to_string(sw.domain);
            opt_str(l[i], "name", sw.name, c);
            sw.wwn = switch_wwn(sw.domain);
            opt_wwn(l[i], "wwn", sw.wwn, c);
            opt_num(l[i], "ports", sw.nports, c);
            opt_bool(l[i], "beacon", sw.beacon, c);
            san_.switches.push_back(sw);
        }
    }

    /* A port number on a switch, taken once. */
    void take(int sw, int port, const std::string &ctx)
    {
        // Valid ports run from 0 to nports - 1 of that switch. used_ holds (switch index, port)
        // pairs, so each port is taken once across functions, ISLs and SAN ports.
        if (port < 0 || port >= san_.switches[size_t(sw)].nports)
            throw Bad(ctx + ": switch " + san_.switches[size_t(sw)].name + " has no port " + std::to_string(port));
        if (!used_.insert({sw, port}).second)
            throw Bad(ctx + ": port " + std::to_string(port) + " of switch " + san_.switches[size_t(sw)].name +
                      " used twice");
    }
    int free_port(int sw, const std::string &ctx)
    {
        // Searches from port 1 upward, so port 0 is used only when named, as the default
        // scenario's ISLs do.
        for (int p = 1; p < san_.switches[size_t(sw)].nports; ++p)
            if (!used_.count({sw, p}))
                return p;
        throw Bad(ctx + ": switch " + san_.switches[size_t(sw)].name + " has no free port");
    }

    /* Storage functions sit on the switch their "switch" (domain) or their
     * port id names; one without either is on no fabric. */
    void attach_functions()
    {
        // The domain comes from "switch", else from the top byte of fcid, so 0x010100 gives domain
        // 1, with port 1 from the middle byte. A function given only a switch gets the fcid domain
        // << 16 | port << 8, so domain 2 with port 5 gives 0x020500.
        for (auto &fp : h_.functions) {
            Function &f = *fp;
            if (!f.storage())
                continue;
            std::string c = "function " + f.pci;
            // With neither key the domain stays 0 and the function is skipped, staying on no
            // switch.
            int domain = 0;
            opt_num(f.raw, "switch", domain, c);
            if (!domain && f.fcid)
                domain = int(f.fcid >> 16);
            if (!domain)
                continue;
            f.sw = switch_of_domain(domain, c);
            // When "switch" names a domain other than the fcid's, the fcid's port byte is ignored
            // and the port comes from "switch_port" or the first free one.
            int port = f.fcid && int(f.fcid >> 16) == domain ? int((f.fcid >> 8) & 0xff) : -1;
            opt_num(f.raw, "switch_port", port, c);
            if (port < 0)
                port = free_port(f.sw, c);
            take(f.sw, port, c);
            f.swport = port;
            // Only a missing fcid is composed; a given one is kept as it is.
            if (!f.fcid)
                f.fcid = uint32_t(domain) << 16 | uint32_t(port) << 8;
        }
    }

    // Both ends are resolved to switch indexes, creating switches when none are listed, and both
    // ports are taken. An ISL therefore cannot share a port with a function or another ISL, and
    // one whose ends are on the same switch is refused.
    void load_isls()
    {
        auto it = fab_.find("isls");
        if (it == fab_.end())
            return;
        if (!it->is_array())
            throw Bad("fabric.isls: list expected");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string c = "fabric.isls[" + std::to_string(i) + "]";
            const json &o = (*it)[i];
            if (!o.is_object() || !o.contains("from") || !o.contains("to"))
                throw Bad(c + ": {\"from\": \"D/P\", \"to\": \"D/P\"} expected");
            auto [da, pa] = isl_end(o["from"], c + ".from");
            auto [db, pb] = isl_end(o["to"], c + ".to");
            San::Isl isl{switch_of_domain(da, c), pa, switch_of_domain(db, c), pb};
            if (isl.a == isl.b)
                throw Bad(c + ": an ISL joins two switches");
            take(isl.a, pa, c);
            take(isl.b, pb, c);
            san_.isls.push_back(isl);
        }
    }

    /* Switches joined by ISLs form one fabric. */
    void join_fabrics()
    {
        // Labels each switch with its own index, then keeps giving both ends of every ISL the
        // smaller label until nothing changes, so each connected group ends with the lowest index
        // in it. With domains 1 to 4 at indexes 0 to 3 and the ISLs 1-3 and 2-4, the labels become
        // 0, 1, 0, 1.
        for (size_t i = 0; i < san_.switches.size(); ++i)
            san_.switches[i].fabric = int(i);
        for (bool changed = true; changed;) {
            changed = false;
            for (auto &l : san_.isls) {
                int &fa = san_.switches[size_t(l.a)].fabric, &fb = san_.switches[size_t(l.b)].fabric;
                if (fa != fb) {
                    fa = fb = std::min(fa, fb);
                    changed = true;
                }
            }
        }
    }

    /* A SAN port for a remote port listed under a function: on the switch
     * its port id names (else the function's), zoned with that function. */
    void legacy_ports()
    {
        // Each remote port listed under a function becomes one SanPort, shared by pwwn: a second
        // function listing the same pwwn reuses the first port, and its own entry takes that
        // port's fcid and LUN disks. A port with no fcid, under a function on no switch, stays off
        // every switch. Each listing also records a two-member zone of the function and the remote
        // port, so the pair still see each other under explicit zoning.
        for (auto &fp : h_.functions)
            for (auto &r : fp->rports) {
                std::string c = "function " + fp->pci + " remote port " + wwn_str(r.pwwn);
                SanPort *p = san_.port_by_pwwn(r.pwwn);
                if (!p) {
                    auto np = std::make_unique<SanPort>();
                    p = np.get();
                    p->pwwn = r.pwwn;
                    p->nwwn = r.nwwn;
                    p->fcid = r.fcid;
                    p->raw = r.raw;
                    p->target_role = r.target_role;
                    p->initiator_role = r.initiator_role;
                    p->luns = r.luns;
                    port_details(*p, r.raw, c);
                    // The remote port's fcid picks its switch, created if need be, so 0x010200
                    // puts it on domain 1 at port 2.
                    p->sw = r.fcid ? switch_of_domain(int(r.fcid >> 16), c) : fp->sw;
                    if (p->sw >= 0) {
                        p->swport = r.fcid ? int((r.fcid >> 8) & 0xff) : free_port(p->sw, c);
                        take(p->sw, p->swport, c);
                        if (!p->fcid)
                            p->fcid = uint32_t(san_.switches[size_t(p->sw)].domain) << 16 | uint32_t(p->swport) << 8;
                    }
                    // Disks are made once per SAN port. Each listing copies the disk handles by
                    // LUN index below, so all functions listing the port share the same disks.
                    for (auto &l : p->luns)
                        l.disk = new_lun_disk(l);
                    // The port starts offline and turns online only when the listing that creates
                    // it marks it online.
                    offline_.insert(p);
                    if (r.online)
                        offline_.erase(p);
                    san_.ports.push_back(std::move(np));
                }
                r.port = p;
                r.fcid = p->fcid;
                // Only as many LUNs as both lists hold are linked; any further LUNs in the
                // function's list are left as they are.
                for (size_t k = 0; k < r.luns.size() && k < p->luns.size(); ++k)
                    r.luns[k].disk = p->luns[k].disk;
                implicit_.push_back({fp->pwwn, r.pwwn});
            }
    }

    // Reads the name and link details shared by listed and fabric-level ports. "echo" may be a
    // boolean or the text "silent", which turns echo off and sets echo_silent. Roles must be set
    // before the call, because the default symbolic name depends on the target role.
    void port_details(SanPort &p, const json &o, const std::string &c)
    {
        if (!o.is_object())
            return;
        opt_str(o, "symname", p.symname, c);
        opt_str(o, "node_symname", p.node_symname, c);
        opt_num(o, "maxframe", p.maxframe, c);
        opt_num(o, "speed", p.speed, c);
        if (auto e = o.find("echo"); e != o.end() && e->is_string()) {
            if (*e != "silent")
                throw Bad(c + ".echo: true, false or \"silent\" expected");
            p.echo = false;
            p.echo_silent = true;
        } else {
            opt_bool(o, "echo", p.echo, c);
        }
        // This range is checked whether or not maxframe was given.
        if (p.maxframe < 256 || p.maxframe > 2112)
            throw Bad(c + ".maxframe: 256 to 2112 expected");
        if (p.symname.empty())
            p.symname = p.target_role ? "TELVARN EMUARRAY port " + wwn_str(p.pwwn) : "host initiator " + wwn_str(p.pwwn);
    }

    // Reads ports listed at the fabric level. The pwwn is required and must be unique across SAN
    // ports already made, including those from legacy_ports, and across host functions; nwwn
    // defaults to pwwn. The switch comes from "switch", else the fcid's domain. The port comes
    // from "port", else the fcid's middle byte, else the first free one.
    void fabric_ports()
    {
        auto it = fab_.find("ports");
        if (it == fab_.end())
            return;
        if (!it->is_array())
            throw Bad("fabric.ports: list expected");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string c = "fabric.ports[" + std::to_string(i) + "]";
            const json &o = (*it)[i];
            if (!o.is_object())
                throw Bad(c + ": object expected");
            auto p = std::make_unique<SanPort>();
            p->raw = o;
            opt_wwn(o, "pwwn", p->pwwn, c);
            opt_wwn(o, "nwwn", p->nwwn, c);
            if (zero(p->pwwn))
                throw Bad(c + ".pwwn: required");
            if (san_.port_by_pwwn(p->pwwn) || h_.by_pwwn(p->pwwn))
                throw Bad(c + ".pwwn: " + wwn_str(p->pwwn) + " used twice");
            if (zero(p->nwwn))
                p->nwwn = p->pwwn;
            load_roles(o, p->target_role, p->initiator_role, c);
            port_details(*p, o, c);
            opt_num(o, "fcid", p->fcid, c);
            int domain = p->fcid ? int(p->fcid >> 16) : 0;
            opt_num(o, "switch", domain, c);
            if (!domain)
                throw Bad(c + ": \"switch\" (a domain) or \"fcid\" expected");
            p->sw = switch_of_domain(domain, c);
            int port = p->fcid ? int((p->fcid >> 8) & 0xff) : -1;
            opt_num(o, "port", port, c);
            if (port < 0)
                port = free_port(p->sw, c);
            take(p->sw, port, c);
            p->swport = port;
            if (!p->fcid)
                p->fcid = uint32_t(domain) << 16 | uint32_t(port) << 8;
            // These LUNs get no sg names (no_sg_ is -1); each function that sees the port gets its
            // own in derive_views.
            if (auto lt = o.find("luns"); lt != o.end())
                load_luns(*lt, p->luns, c, no_sg_);
            // Checked once roles and LUNs are both read: an initiator-only port with LUNs is
            // refused.
            if (!p->target_role && !p->luns.empty())
                throw Bad(c + ".luns: only a target has LUNs");
            for (auto &l : p->luns)
                l.disk = new_lun_disk(l);
            // Fabric-level ports default to online, while listed remote ports start offline unless
            // marked online.
            bool online = true;
            opt_bool(o, "online", online, c);
            if (!online)
                offline_.insert(p.get());
            // fabric_level_ keeps raw pointers into san_.ports; each SanPort keeps its address as
            // the vector of unique_ptrs grows.
            fabric_level_.push_back(p.get());
            san_.ports.push_back(std::move(p));
        }
    }

    // Explicit zones are lists of WWNs, and the pairwise zones from legacy_ports are added in
    // every case. Only when the fabric has no "zones" key at all does each fabric get an extra
    // zone of its fabric-level ports and functions; an empty "zones" list still counts as zoning.
    // In the default scenario zoning is on, and the fabric-level initiator at 0x030400 shares no
    // zone with any function.
    void load_zones()
    {
        auto it = fab_.find("zones");
        zoning_ = it != fab_.end();
        if (zoning_) {
            if (!it->is_array())
                throw Bad("fabric.zones: list expected");
            for (size_t i = 0; i < it->size(); ++i) {
                std::string c = "fabric.zones[" + std::to_string(i) + "]";
                const json &z = (*it)[i];
                if (!z.is_object() || !z.contains("members") || !z["members"].is_array())
                    throw Bad(c + ": {\"name\": ..., \"members\": [WWN, ...]} expected");
                std::vector<Wwn> m;
                for (const json &w : z["members"]) {
                    Wwn x{};
                    if (!w.is_string() || !parse_wwn(w.get<std::string>(), x))
                        throw Bad(c + ".members: WWNs expected");
                    m.push_back(x);
                }
                san_.zones.push_back(std::move(m));
            }
        }
        for (auto &z : implicit_)
            san_.zones.push_back(z);
        /* Without zoning, ports given at the fabric level see every port of
         * their fabric: one zone of them all per fabric. */
        if (!zoning_)
            for (size_t fab = 0; fab < san_.switches.size(); ++fab) {
                std::vector<Wwn> all;
                for (auto *p : fabric_level_)
                    if (san_.switches[size_t(p->sw)].fabric == int(fab))
                        all.push_back(p->pwwn);
                if (all.empty())
                    continue;
                for (auto &f : h_.functions)
                    if (f->sw >= 0 && san_.switches[size_t(f->sw)].fabric == int(fab))
                        all.push_back(f->pwwn);
                san_.zones.push_back(std::move(all));
            }
    }

    /* Every storage function sees the fabric-level ports of its fabric that
     * share a zone with it, after the ones listed under it. */
    void derive_views()
    {
        // For each function on a switch, every fabric-level port on the same fabric that
        // zoned_together pairs with it is appended as a remote port, numbered on from the highest
        // listed target. Each copy takes the port's LUNs, disk handles included, with fresh sg
        // names from the shared counter. In the default scenario the function at 0000:0a:00.1
        // gains target 0 with LUNs 0 and 1 as sg4 and sg5, after sg1 to sg3 of the other port.
        for (auto &fp : h_.functions) {
            Function &f = *fp;
            if (f.sw < 0)
                continue;
            int next_target = 0;
            for (auto &r : f.rports)
                next_target = std::max(next_target, r.target + 1);
            for (SanPort *p : fabric_level_) {
                if (san_.switches[size_t(p->sw)].fabric != san_.switches[size_t(f.sw)].fabric ||
                    !san_.zoned_together(f.pwwn, p->pwwn))
                    continue;
                RemotePort r;
                r.pwwn = p->pwwn;
                r.nwwn = p->nwwn;
                r.fcid = p->fcid;
                r.target = next_target++;
                r.target_role = p->target_role;
                r.initiator_role = p->initiator_role;
                r.port = p;
                r.raw = p->raw;
                r.luns = p->luns;
                for (auto &l : r.luns)
                    l.sg = "sg" + std::to_string(next_sg_++);
                f.rports.push_back(std::move(r));
            }
        }
        // A function whose link setting reads "down" is marked down from time 0. A remote port is
        // online only while the link is up and its SAN port is not in offline_.
        for (auto &fp : h_.functions) {
            bool up = fp->setting<std::string>(key::link, "up") != "down";
            if (!up)
                fp->down_since = 0;
            for (auto &r : fp->rports)
                r.online = up && !offline_.count(r.port);
        }
    }

    // Fills the name server with one entry per function on a switch, registered as an FCP
    // initiator. Its symbolic port name joins model, firmware and driver versions. One entry per
    // SAN port on a switch follows.
    void register_ports()
    {
        for (auto &fp : h_.functions) {
            Function &f = *fp;
            if (f.sw < 0)
                continue;
            NsEntry e;
            e.pwwn = f.pwwn;
            e.nwwn = f.nwwn;
            e.fcid = f.fcid;
            e.sw = f.sw;
            e.swport = f.swport;
            // A function counts as online while down_since is negative; derive_views sets 0 for a
            // down link.
            e.online = f.down_since < 0;
            e.fc4_types[2] = 0x01; /* FCP */
            e.fc4_features = 0x02; /* initiator */
            Adapter &a = *f.adapter;
            e.spn = a.model + " FW:v" + a.fw_ver + " DRVR:v" + a.driver_ver;
            e.snn = a.name;
            san_.ns.push_back(e);
        }
        for (auto &p : san_.ports) {
            if (p->sw < 0)
                continue;
            NsEntry e;
            e.pwwn = p->pwwn;
            e.nwwn = p->nwwn;
            e.fcid = p->fcid;
            e.sw = p->sw;
            e.swport = p->swport;
            e.online = !offline_.count(p.get());
            e.fc4_types[2] = 0x01;
            // Bit 0 marks a target and bit 1 an initiator, so a port with both roles registers 3.
            e.fc4_features = uint8_t((p->target_role ? 1 : 0) | (p->initiator_role ? 2 : 0));
            e.spn = p->symname;
            e.snn = p->node_symname;
            san_.ns.push_back(e);
        }
    }

    Host &h_;
    San &san_;
    int &next_sg_;
    int no_sg_ = -1; /* templates get no node names; their paths do */
    json fab_;
    bool explicit_switches_ = false, zoning_ = false;
    // (switch index, port) pairs already taken; see take.
    std::set<std::pair<int, int>> used_;
    // Two-member zones, each pairing a function with a remote port listed under it, which
    // load_zones adds to the SAN.
    std::vector<std::vector<Wwn>> implicit_;
    std::vector<SanPort *> fabric_level_;
    // SAN ports currently offline. Listed ports start here until marked online; fabric-level ports
    // enter only when marked offline.
    std::set<SanPort *> offline_;
};

} // namespace

// Replaces the host's configuration with the parsed scenario text. Adapters load in order with one
// sg counter, starting at first_sg (default 1), which SanBuilder goes on using. SCSI hosts are
// numbered before the SAN is built and block names after it, so fabric-derived LUNs get block
// names. Any failure, from the JSON parser or a check, sets err with a "scenario: " prefix, leaves
// the host with no adapters, functions or SAN, and returns false.
bool load_scenario(Host &h, const std::string &text, std::string &err)
{
    h.adapters.clear();
    h.functions.clear();
    h.globals = json::object();
    try {
        json j = json::parse(text);
        if (!j.is_object() || !j.contains("adapters") || !j["adapters"].is_array())
            throw Bad("a top-level object with an \"adapters\" list expected");
        int next_sg = 1;
        if (j.contains("first_sg"))
            next_sg = static_cast<int>(num(j["first_sg"], "first_sg"));
        int idx = 1;
        for (const auto &a : j["adapters"])
            load_adapter(h, a, idx++, next_sg);
        number_functions(h);
        SanBuilder(h, j, next_sg).build();
        number_blocks(h);
        if (j.contains("globals") && j["globals"].is_object())
            h.globals = j["globals"];
        // options keeps every top-level key except the adapter list, including fabric, globals and
        // first_sg, for code that reads them later.
        h.options = j;
        h.options.erase("adapters");
        return true;
    } catch (const json::exception &e) {
        err = std::string("scenario: ") + e.what();
    } catch (const std::exception &e) {
        err = std::string("scenario: ") + e.what();
    }
    // Clears what a partial load built, including any SAN.
    h.adapters.clear();
    h.functions.clear();
    h.san = San{};
    return false;
}

/* ---- state kept across runs --------------------------------------------- */

namespace {

/* A link that went down in an earlier run is still down: the logins and the
 * name server follow the kept state. */
void follow_links(Host &h)
{
    // Runs after the kept state has been read, so down_since reflects that state. A function
    // updates its name server entry only when the entry at its fcid carries its pwwn. Each remote
    // port follows its SAN port's name server entry. One without an entry uses the "online" key of
    // its scenario object, which counts as true when missing.
    for (auto &f : h.functions) {
        bool up = f->down_since < 0;
        if (NsEntry *e = h.san.ns_by_fcid(f->fcid); e && e->pwwn == f->pwwn)
            e->online = up;
        for (auto &r : f->rports) {
            NsEntry *e = r.port ? h.san.ns_by_pwwn(r.port->pwwn) : nullptr;
            r.online = up && (e ? e->online : !r.raw.is_object() || r.raw.value("online", true));
        }
    }
}

// Builds dir/flash/<serial>-<type>-<instance>.bin, so serial TVA1234567, type 2, instance 0 gives
// dir/flash/TVA1234567-2-0.bin. load_state and save_state both name files through it.
std::string flash_file(const std::string &dir, const Adapter &a, const Partition &p)
{
    return dir + "/flash/" + a.serial + "-" + std::to_string(p.type) + "-" + std::to_string(p.instance) + ".bin";
}

} // namespace

// Reads the whole file in binary mode and returns false only when the file cannot be opened.
bool read_file(const std::string &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Overlays what save_state wrote in dir onto a host already loaded from its scenario. Adapters are
// matched by serial and functions by PCI address, and saved entries with no match are ignored.
// Fields absent from an entry keep the scenario values. A missing state file counts as a first run
// and succeeds. A JSON type error becomes err and false, and the host then keeps whatever was
// applied before it.
bool load_state(Host &h, const std::string &dir, std::string &err)
{
    std::string text;
    if (!read_file(dir + "/tvasim-state.json", text))
        return true; /* first run with this directory */
    try {
        json j = json::parse(text);
        // Moves epoch_ back by the saved uptime, so time measured from it carries on from the last
        // run.
        if (j.contains("uptime"))
            h.epoch_ -= j["uptime"].get<double>();
        if (j.contains("globals") && j["globals"].is_object())
            h.globals = j["globals"];
        for (auto &a : h.adapters) {
            auto it = j["adapters"].find(a->serial);
            if (it == j["adapters"].end())
                continue;
            const json &s = *it;
            a->name = s.value("name", a->name);
            a->fw_ver = s.value("fw_ver", a->fw_ver);
            a->optrom_ver = s.value("optrom_ver", a->optrom_ver);
            a->bios_ver = s.value("bios_ver", a->bios_ver);
            a->efi_ver = s.value("efi_ver", a->efi_ver);
            a->ob_ver = s.value("ob_ver", a->ob_ver);
            if (s.contains("settings"))
                a->settings = s["settings"];
            if (s.contains("vpd"))
                a->vpd = s["vpd"].get<std::vector<uint8_t>>();
            if (s.contains("flash")) {
                // A saved partition the scenario lacks is added. Its bytes come from its own file,
                // and when that file cannot be read the partition keeps its current data.
                for (const auto &p : s["flash"]) {
                    uint32_t type = p["type"], inst = p["instance"];
                    Partition *part = a->partition(type, inst);
                    if (!part) {
                        a->flash.push_back({});
                        part = &a->flash.back();
                        part->type = type;
                        part->instance = inst;
                    }
                    part->offset = p.value("offset", part->offset);
                    part->size = p.value("size", part->size);
                    part->version = p.value("version", part->version);
                    std::string data;
                    if (read_file(flash_file(dir, *a, *part), data))
                        part->data.assign(data.begin(), data.end());
                }
            }
        }
        // Traffic state is restored before follow_links checks the links. Saved vports replace the
        // scenario's list as a whole.
        for (auto &f : h.functions) {
            auto it = j["functions"].find(f->pci);
            if (it == j["functions"].end())
                continue;
            const json &s = *it;
            f->port_name = s.value("port_name", f->port_name);
            if (s.contains("traffic"))
                load_traffic_state(*f, s["traffic"]);
            f->state = s.value("state", f->state);
            // A saved MAC that fails to parse is not reported here.
            if (s.contains("current_mac"))
                parse_mac(s["current_mac"].get<std::string>(), f->current_mac);
            if (s.contains("settings"))
                f->settings = s["settings"];
            if (s.contains("vports")) {
                f->vports.clear();
                for (const auto &v : s["vports"]) {
                    Vport vp;
                    parse_wwn(v["pwwn"].get<std::string>(), vp.pwwn);
                    parse_wwn(v["nwwn"].get<std::string>(), vp.nwwn);
                    vp.symname = v.value("symname", "");
                    vp.number = v.value("number", 0);
                    vp.preboot = v.value("preboot", false);
                    vp.synth_fc = v.value("synth_fc", false);
                    f->vports.push_back(vp);
                }
            }
        }
        // Links are re-evaluated only after every function's state is in; the per-LUN data then
        // loads and decides the result.
        follow_links(h);
        return load_lun_data(h, dir, err);
    } catch (const std::exception &e) {
        err = "state " + dir + "/tvasim-state.json: " + e.what();
        return false;
    }
}

// Writes everything load_state reads back. For each adapter serial: versions, settings, VPD and
// flash layout. For each PCI address: port name, state, current MAC, traffic, settings and vports.
// Each flash image gets its own file, and the JSON file comes last, after save_lun_data. Every
// file is written under a .tmp name and renamed over the old one, so the old file is replaced in
// one step. The first failure stops the save with err set.
bool save_state(Host &h, const std::string &dir, std::string &err)
{
    json j;
    j["uptime"] = h.uptime();
    j["globals"] = h.globals;
    j["adapters"] = json::object();
    j["functions"] = json::object();
    // An existing flash directory is accepted; dir itself must already exist.
    if (mkdir((dir + "/flash").c_str(), 0755) != 0 && errno != EEXIST) {
        err = "cannot create " + dir + "/flash";
        return false;
    }
    for (auto &a : h.adapters) {
        json s;
        s["name"] = a->name;
        s["fw_ver"] = a->fw_ver;
        s["optrom_ver"] = a->optrom_ver;
        s["bios_ver"] = a->bios_ver;
        s["efi_ver"] = a->efi_ver;
        s["ob_ver"] = a->ob_ver;
        s["settings"] = a->settings;
        s["vpd"] = a->vpd;
        s["flash"] = json::array();
        for (auto &p : a->flash) {
            s["flash"].push_back({{"type", p.type}, {"instance", p.instance}, {"offset", p.offset},
                                  {"size", p.size}, {"version", p.version}});
            std::string path = flash_file(dir, *a, p);
            std::ofstream out(path + ".tmp", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char *>(p.data.data()), static_cast<std::streamsize>(p.data.size()));
            out.close();
            // The stream is checked after close, so a failed write or flush is reported before the
            // rename.
            if (!out || rename((path + ".tmp").c_str(), path.c_str()) != 0) {
                err = "cannot write " + path;
                return false;
            }
        }
        j["adapters"][a->serial] = s;
    }
    for (auto &f : h.functions) {
        json s;
        s["port_name"] = f->port_name;
        s["state"] = f->state;
        s["current_mac"] = mac_str(f->current_mac);
        s["traffic"] = traffic_state(*f);
        s["settings"] = f->settings;
        s["vports"] = json::array();
        for (auto &v : f->vports)
            s["vports"].push_back({{"pwwn", wwn_str(v.pwwn)}, {"nwwn", wwn_str(v.nwwn)},
                                   {"symname", v.symname}, {"number", v.number},
                                   {"preboot", v.preboot}, {"synth_fc", v.synth_fc}});
        j["functions"][f->pci] = s;
    }
    if (!save_lun_data(h, dir, err))
        return false;
    std::string path = dir + "/tvasim-state.json";
    std::ofstream out(path + ".tmp", std::ios::trunc);
    out << j.dump(2) << "\n";
    out.close();
    if (!out || rename((path + ".tmp").c_str(), path.c_str()) != 0) {
        err = "cannot write " + path;
        return false;
    }
    return true;
}

// Lets handlers decode text or {"hex": ...} values by the loader's rules. Only the loader's own
// check failures return false.
bool scenario_bytes(const json &j, std::vector<uint8_t> &out)
{
    try {
        out = bytes_of(j, "");
        return true;
    } catch (const Bad &) {
        return false;
    }
}

// Looser than num. Negative integers are cast to unsigned and wrap, and text goes through strtoull
// with base 0 without checking what follows: "0x10" gives 16, "12abc" gives 12 and "abc" gives 0.
// Only values that are neither numbers nor text return false.
bool scenario_num(const json &j, uint64_t &out)
{
    if (j.is_number_unsigned())
        out = j.get<uint64_t>();
    else if (j.is_number_integer())
        out = static_cast<uint64_t>(j.get<int64_t>());
    else if (j.is_string())
        out = std::strtoull(j.get<std::string>().c_str(), nullptr, 0);
    else
        return false;
    return true;
}

// Returns def when j is not an object, when the key is missing, or when its value is neither a
// number nor text.
uint64_t scenario_num(const json &j, const char *k, uint64_t def)
{
    if (!j.is_object())
        return def;
    const auto it = j.find(k);
    uint64_t v;
    return it != j.end() && scenario_num(*it, v) ? v : def;
}

} // namespace tvasim
