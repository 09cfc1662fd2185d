"""Filters of the telvarn_firmware role: reading fccomp discovery documents
and turning the per-server results into the fleet report.

They run on the controller. A discovery document comes from a server, so it
is parsed with a real XML parser and anything unexpected is an error, never a
guess. Every text that comes from a server is returned marked unsafe, so
Ansible never evaluates template syntax in it (a version string read from an
adapter could hold "{{ ... }}")."""

import csv
import io
import xml.etree.ElementTree as ET
from xml.parsers import expat

try:
    from ansible.errors import AnsibleFilterError
    from ansible.utils.unsafe_proxy import wrap_var
except ImportError:  # the unit tests load this file without Ansible
    class AnsibleFilterError(Exception):
        pass

    def wrap_var(value):
        return value

ACTIONS = ("upgrade", "rewrite", "downgrade")
CSV_COLUMNS = ("host", "device_id", "product", "active_version", "packaged_version", "action")


def _value(elem, tag, where):
    child = elem.find(tag)
    if child is None:
        raise AnsibleFilterError("discovery document: %s has no <%s>" % (where, tag))
    return child.get("value", "")


def _no_dtd(*_args):
    # A discovery document never declares a DTD; entity tricks have no place here.
    raise AnsibleFilterError("discovery document: a DOCTYPE is not allowed")


def telvarn_firmware_discovery(text):
    """Parses a discovery document into {'status', 'devices'}: one device
    entry per firmware item, with the packaged version under 'version'.
    'status' is 'no_supported_adapter' when the document lists no device."""
    if not isinstance(text, (str, bytes)):
        text = str(text)
    guard = expat.ParserCreate()
    guard.StartDoctypeDeclHandler = _no_dtd
    try:
        guard.Parse(text, True)
        root = ET.fromstring(text)
    except (expat.ExpatError, ET.ParseError) as err:
        raise AnsibleFilterError("discovery document is not well-formed XML: %s" % err)
    if root.tag != "qv_rom_discovery":
        raise AnsibleFilterError("discovery document: root element is <%s>, not <qv_rom_discovery>" % root.tag)
    devices_elem = root.find("devices")
    if devices_elem is None:
        raise AnsibleFilterError("discovery document: no <devices> element")
    devices = []
    for n, dev in enumerate(devices_elem.findall("device"), 1):
        where = "device %d" % n
        device_id = _value(dev, "device_id", where)
        product = _value(dev, "product_id", where)
        for item in dev.findall("fw_item"):
            action = _value(item, "action", where)
            if action not in ACTIONS:
                raise AnsibleFilterError("discovery document: %s has the unknown action %r" % (where, action))
            devices.append({
                "device_id": device_id,
                "product": product,
                "type": _value(item, "type", where),
                "active_version": _value(item, "active_version", where),
                "version": _value(item, "version", where),
                "action": action,
            })
    return wrap_var({"status": "ok" if devices else "no_supported_adapter", "devices": devices})


def _result_of(host, hostvars):
    try:
        result = hostvars[host].get("telvarn_firmware_discovery")
    except KeyError:
        result = None
    if not isinstance(result, dict) or result.get("status") not in ("ok", "no_supported_adapter", "failed"):
        return {"status": "failed", "devices": [], "message": "no discovery result (unreachable?)"}
    return result


def telvarn_firmware_fleet_report(hosts, hostvars):
    """The fleet report of the hosts, in the order given: 'csv' (one line per
    firmware item; a host without a supported adapter or whose discovery failed
    has one line with the action 'none' or 'failed'), 'summary' (lines) and
    'counts'."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(CSV_COLUMNS)
    counts = {a: 0 for a in ACTIONS}
    unsupported, failed = [], []
    adapters = 0
    for host in hosts:
        result = _result_of(host, hostvars)
        if result["status"] == "failed":
            failed.append(host)
            writer.writerow((host, "", "", "", "", "failed"))
            continue
        devices = sorted(result.get("devices") or [],
                         key=lambda d: (d["device_id"], d["product"], d["active_version"], d["version"], d["action"]))
        if not devices:
            unsupported.append(host)
            writer.writerow((host, "", "", "", "", "none"))
            continue
        for d in devices:
            adapters += 1
            counts[d["action"]] += 1
            writer.writerow((host, d["device_id"], d["product"], d["active_version"], d["version"], d["action"]))

    def hostlist(names):
        return "%d%s" % (len(names), " (%s)" % ", ".join(names) if names else "")

    summary = [
        "%d hosts, %d adapters" % (len(hosts), adapters),
        "adapters to upgrade: %d" % counts["upgrade"],
        "adapters to rewrite: %d" % counts["rewrite"],
        "adapters to downgrade: %d" % counts["downgrade"],
        "hosts with no supported adapter: %s" % hostlist(unsupported),
        "hosts that failed: %s" % hostlist(failed),
    ]
    return wrap_var({
        "csv": out.getvalue(),
        "summary": summary,
        "counts": dict(counts, hosts=len(hosts), adapters=adapters,
                       no_supported_adapter=len(unsupported), failed=len(failed)),
    })


def telvarn_firmware_describe(device):
    """One line for an operator: id, product, active -> packaged (action)."""
    return wrap_var("%s %s: %s -> %s (%s)" % (device["device_id"], device["product"], device["active_version"] or "-",
                                              device["version"] or "-", device["action"]))


class FilterModule(object):
    def filters(self):
        return {
            "telvarn_firmware_describe": telvarn_firmware_describe,
            "telvarn_firmware_discovery": telvarn_firmware_discovery,
            "telvarn_firmware_fleet_report": telvarn_firmware_fleet_report,
        }
