"""The telvarn_firmware role and its playbooks on a fleet of emulated
servers (fleet.py): discovery report, staged update, idempotence, check
mode; and the role's document parsing on its own.

ctest runs one test per process:
    python3 -m unittest test_fleet.FleetPlaybooks.test_discovery_report"""

import importlib.util
import os
import shutil
import unittest

import fleet

PLUGIN = os.path.join(fleet.ANSIBLE_DIR, "roles", "telvarn_firmware", "filter_plugins", "telvarn_firmware.py")
_spec = importlib.util.spec_from_file_location("telvarn_firmware_filters", PLUGIN)
filters = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(filters)

HEADER = "host,device_id,product,active_version,packaged_version,action\n"
HBA, CNA = "1657.0013.1657.0015,Telvarn-M12", "1657.0014.1657.0016,Telvarn-M11"

# The fleet as fleet/*.json describes it, against the package's 3.3.0.0.
FLEET_CSV = HEADER + "".join(line + "\n" for line in [
    "tvh01,%s,3.2.3.0,3.3.0.0,upgrade" % HBA,
    "tvh02,%s,3.3.0.0,3.3.0.0,rewrite" % CNA,
    "tvh03,,,,,none",
    "tvh04,%s,3.1.0.0,3.3.0.0,upgrade" % HBA,
    "tvh04,%s,3.1.0.0,3.3.0.0,upgrade" % HBA,
    "tvh05,%s,3.3.0.0,3.3.0.0,rewrite" % HBA,
    "tvh05,%s,3.1.0.0,3.3.0.0,upgrade" % CNA,
    "tvh06,%s,3.4.0.0,3.3.0.0,downgrade" % HBA,
    "tvh07,%s,2.9.1.0,3.3.0.0,upgrade" % HBA,
    "tvh07,%s,2.9.1.0,3.3.0.0,upgrade" % HBA,
    "tvh08,%s,3.0.0.0,3.3.0.0,upgrade" % HBA,
    "tvh08,%s,3.2.3.0,3.3.0.0,upgrade" % CNA,
])

FLEET_SUMMARY = """8 hosts, 11 adapters
adapters to upgrade: 8
adapters to rewrite: 2
adapters to downgrade: 1
hosts with no supported adapter: 1 (tvh03)
hosts that failed: 0
"""

# Hosts the default update reaches with an upgrade due; the rest have none.
UPGRADABLE = ["tvh01", "tvh04", "tvh05", "tvh07", "tvh08"]


def document(devices, root="qv_rom_discovery", extra=""):
    """A discovery document in fccomp's layout; devices: (id, product,
    [(packaged, active, action)...])."""
    out = ['<?xml version="1.0"?>', extra, '<%s version="2.0.0.0">' % root,
           '  <type value="Fibre Channel Adapter"/>', '  <devices>']
    for dev_id, product, items in devices:
        out += ["    <device>", '      <device_id value="%s"/>' % dev_id, '      <product_id value="%s"/>' % product,
                '      <busnumber value=""/>', '      <funcnumber value=""/>']
        for version, active, action in items:
            out += ["      <fw_item>", '        <type value="Boot BIOS ROM"/>', '        <version value="%s"/>' % version,
                    '        <active_version value="%s"/>' % active, '        <action value="%s"/>' % action,
                    "      </fw_item>"]
        out.append("    </device>")
    out += ["  </devices>", "</%s>" % root]
    return "\n".join(out) + "\n"


class DiscoveryDocuments(unittest.TestCase):
    """The role's filters on documents and results made here."""

    def test_items_of_a_document(self):
        doc = document([("1657.0013.1657.0015", "TV&amp;825", [("3.3.0.0", "3.2.3.0", "upgrade")]),
                        ("1657.0014.1657.0016", "Telvarn-M11", [("3.3.0.0", "a,&quot;{{ x }}&quot;", "downgrade"),
                                                            ("3.3.0.0", "3.3.0.0", "rewrite")])])
        r = filters.telvarn_firmware_discovery(doc)
        self.assertEqual(r["status"], "ok")
        self.assertEqual([(d["device_id"], d["product"], d["active_version"], d["version"], d["action"])
                          for d in r["devices"]],
                         [("1657.0013.1657.0015", "TV&825", "3.2.3.0", "3.3.0.0", "upgrade"),
                          ("1657.0014.1657.0016", "Telvarn-M11", 'a,"{{ x }}"', "3.3.0.0", "downgrade"),
                          ("1657.0014.1657.0016", "Telvarn-M11", "3.3.0.0", "3.3.0.0", "rewrite")])
        self.assertEqual(filters.telvarn_firmware_discovery(document([])),
                         {"status": "no_supported_adapter", "devices": []})

    def test_documents_that_are_refused(self):
        good = document([("1657.0013.1657.0015", "Telvarn-M12", [("3.3.0.0", "3.2.3.0", "upgrade")])])
        cases = {
            "not XML": ("fccomp: error", "not well-formed"),
            "cut short": (good[:len(good) // 2], "not well-formed"),
            "another root": (document([], root="qvdeploy_fchba_reference"), "root element"),
            "no devices": ('<qv_rom_discovery version="2.0.0.0"/>', "no <devices>"),
            "unknown action": (good.replace('"upgrade"', '"flash"'), "unknown action"),
            "item without action": (good.replace('<action value="upgrade"/>', ""), "has no <action>"),
            "entity expansion": (document([], extra='<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa">'
                                                    '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'),
                                 "DOCTYPE"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name):
                with self.assertRaisesRegex(filters.AnsibleFilterError, message):
                    filters.telvarn_firmware_discovery(text)

    def test_fleet_report(self):
        hostvars = {
            "b": {"telvarn_firmware_discovery": filters.telvarn_firmware_discovery(document([
                ("1657.0014.1657.0016", "Telvarn-M11", [("3.3.0.0", "3.3.0.0", "rewrite")]),
                ("1657.0013.1657.0015", "TV, &quot;825&quot;", [("3.3.0.0", "3.2.3.0", "upgrade")])]))},
            "a": {"telvarn_firmware_discovery": {"status": "no_supported_adapter", "devices": []}},
            "c": {"telvarn_firmware_discovery": {"status": "failed", "devices": [], "message": "x"}},
            "d": {},  # no result at all: unreachable
            "e": {"telvarn_firmware_discovery": {"status": "running", "devices": []}},  # stopped half-way
        }
        r = filters.telvarn_firmware_fleet_report(["b", "a", "c", "d", "e"], hostvars)
        self.assertEqual(r["csv"], HEADER + 'b,1657.0013.1657.0015,"TV, ""825""",3.2.3.0,3.3.0.0,upgrade\n'
                                            "b,1657.0014.1657.0016,Telvarn-M11,3.3.0.0,3.3.0.0,rewrite\n"
                                            "a,,,,,none\nc,,,,,failed\nd,,,,,failed\ne,,,,,failed\n")
        self.assertEqual(r["summary"], ["5 hosts, 2 adapters", "adapters to upgrade: 1", "adapters to rewrite: 1",
                                        "adapters to downgrade: 0", "hosts with no supported adapter: 1 (a)",
                                        "hosts that failed: 3 (c, d, e)"])


class FleetPlaybooks(unittest.TestCase):
    """The playbooks on the emulated fleet, each test in its own scratch
    directory (kept when the test fails)."""

    def setUp(self):
        why = fleet.missing_prerequisite()
        if why:
            self.skipTest(why)
        root = os.environ.get("TVA_ANSIBLE_SCRATCH", os.path.join(fleet.BINARY_DIR, "tests", "ansible", "scratch"))
        self.scratch = os.path.join(root, self._testMethodName)
        shutil.rmtree(self.scratch, ignore_errors=True)
        os.makedirs(self.scratch)

    def tearDown(self):
        result = self._outcome.result
        if all(test is not self for test, _ in result.errors + result.failures):
            shutil.rmtree(self.scratch, ignore_errors=True)

    def assertRecap(self, recap, changed=None, failed=()):
        """Every host of recap: changed (set of hosts; None: not checked) or
        not, failed or not."""
        for host, counts in recap.items():
            if changed is not None:
                self.assertEqual(counts["changed"] > 0, host in changed, "changed on %s" % host)
            self.assertEqual(counts["failed"] > 0, host in failed, "failed on %s" % host)
            self.assertEqual(counts["unreachable"], 0, host)

    def test_discovery_report(self):
        f = fleet.Fleet(self.scratch)
        rc, out, recap = f.playbook("discover.yml")
        self.assertEqual(rc, 0, f.failures(out))
        self.assertEqual(sorted(recap), sorted(fleet.FLEET))
        self.assertEqual(f.report("fleet.csv"), FLEET_CSV)
        self.assertEqual(f.report("fleet-summary.txt"), FLEET_SUMMARY)
        for line in FLEET_SUMMARY.splitlines():
            self.assertIn('"%s"' % line, out)
        for host in fleet.FLEET:
            self.assertIn("<qv_rom_discovery", f.report(os.path.join("discovery", host + ".xml")))
            self.assertEqual(f.flash_runs(host), 0, host)
            self.assertFalse(os.path.exists(f.marker(host)), host)

    def test_update_stops_at_the_failing_batch(self):
        f = fleet.Fleet(self.scratch)
        rc, out, recap = f.playbook("update.yml")
        self.assertNotEqual(rc, 0, out)
        # Batches [tvh01], [tvh02], [tvh03, tvh04], [tvh05..tvh08]: the third
        # holds the failing flash and ends the roll-out.
        self.assertEqual(out.count("PLAY [Roll out the Telvarn adapter boot code]"), 3, out)
        self.assertEqual(sorted(recap), ["tvh01", "tvh02", "tvh03", "tvh04"])
        self.assertRecap(recap, failed={"tvh04"})  # all changed: the package was staged
        for host, runs in (("tvh01", 1), ("tvh02", 0), ("tvh03", 0), ("tvh04", 1)):
            self.assertEqual(f.flash_runs(host), runs, host)
        self.assertTrue(os.path.exists(f.marker("tvh01")))
        self.assertFalse(os.path.exists(f.marker("tvh04")))
        self.assertIn("nothing to upgrade (rewrite): fccomp is not run", out)
        self.assertIn("no supported adapter: fccomp is not run", out)
        # The failure carries the log's tail; the whole log is on the controller.
        self.assertIn('"msg": "fccomp exited with 7 (failure).\\nLast lines of %s (whole log in %s):\\n'
                      % (f.log_path("tvh04"), os.path.join(f.reports, "logs", "tvh04", "Component.log")), out)
        self.assertIn("ERROR: Operation failed \\n\\nBoot code successfully updated for 1 out of 2 adapters", out)
        self.assertIn("Flash Engine exit code: 1\\nFlash complete [7]\"", out)
        self.assertEqual(f.report(os.path.join("logs", "tvh04", "Component.log")), f.log("tvh04"))
        # Later batches never started: nothing of theirs exists.
        for host in ("tvh05", "tvh06", "tvh07", "tvh08"):
            self.assertEqual(f.snapshot(host), {}, host)

        rc, out, recap = f.playbook("discover.yml")
        self.assertEqual(rc, 0, f.failures(out))
        after = FLEET_CSV.replace("tvh01,%s,3.2.3.0,3.3.0.0,upgrade" % HBA, "tvh01,%s,3.3.0.0,3.3.0.0,rewrite" % HBA)
        # tvh04: the adapter with the good read-back was written, the other not;
        # fccomp offers both again since the last update did not complete.
        after = after.replace("tvh04,%s,3.1.0.0,3.3.0.0,upgrade\n" % HBA * 2,
                              "tvh04,%s,3.1.0.0,3.3.0.0,upgrade\ntvh04,%s,3.3.0.0,3.3.0.0,upgrade\n" % (HBA, HBA))
        self.assertEqual(f.report("fleet.csv"), after)

    def test_second_update_changes_nothing(self):
        f = fleet.Fleet(self.scratch)
        rc, out, recap = f.playbook("update.yml", "--limit", "!tvh04")
        self.assertEqual(rc, 0, f.failures(out))
        flashed = set(UPGRADABLE) - {"tvh04"}
        self.assertRecap(recap)
        before = {}
        for host in recap:
            self.assertEqual(f.flash_runs(host), 1 if host in flashed else 0, host)
            self.assertEqual(os.path.exists(f.marker(host)), host in flashed, host)
            before[host] = f.flash_files(host)
        self.assertEqual(bool(before["tvh01"]), True)

        rc, out, recap = f.playbook("update.yml", "--limit", "!tvh04")
        self.assertEqual(rc, 0, f.failures(out))
        self.assertRecap(recap, changed=set())
        for host in recap:
            self.assertEqual(f.flash_runs(host), 1 if host in flashed else 0, host)
            self.assertEqual(f.flash_files(host), before[host], host)
        self.assertIn("nothing to upgrade (rewrite, rewrite): fccomp is not run", out)

    def test_check_mode_flashes_nothing(self):
        f = fleet.Fleet(self.scratch)
        rc, out, recap = f.playbook("update.yml", "--check")
        self.assertEqual(rc, 0, f.failures(out))
        self.assertEqual(sorted(recap), sorted(fleet.FLEET))
        self.assertRecap(recap, changed=set(UPGRADABLE))
        self.assertIn('"would flash:",\n        "1657.0013.1657.0015 Telvarn-M12: 3.2.3.0 -> 3.3.0.0 (upgrade)"\n', out)
        for host in fleet.FLEET:
            self.assertEqual(f.flash_runs(host), 0, host)
            self.assertEqual(f.flash_files(host), {}, host)
            self.assertFalse(os.path.exists(f.marker(host)), host)
            self.assertFalse(os.path.exists(f.remote_dir(host)), host)
            # the scratch copy the check discovered from is gone
            self.assertEqual(sorted(os.listdir(f.home(host))), ["state"], host)

    def test_flash_that_leaves_another_version_fails(self):
        # A package whose catalogue names a version its boot image does not hold.
        package = os.path.join(self.scratch, "package")
        shutil.copytree(fleet.PACKAGE, package)
        ref = os.path.join(package, "reference.xml")
        with open(ref) as fh:
            text = fh.read()
        with open(ref, "w") as fh:
            fh.write(text.replace('<bios value="3.3.0.0"/>', '<bios value="3.4.0.0"/>'))
        f = fleet.Fleet(self.scratch, hosts={"tvh01": []}, package=package)
        rc, out, recap = f.playbook("update.yml")
        self.assertNotEqual(rc, 0, out)
        self.assertRecap(recap, changed={"tvh01"}, failed={"tvh01"})
        self.assertIn("after the flash the active version differs from the packaged one: "
                      "1657.0013.1657.0015 Telvarn-M12: 3.3.0.0 -> 3.4.0.0 (upgrade)", out)
        self.assertEqual(f.flash_runs("tvh01"), 1)
        self.assertTrue(os.path.exists(f.marker("tvh01")))

    def test_discovery_failures_and_odd_texts(self):
        odd = os.path.join(self.scratch, "odd.json")
        with open(odd, "w") as fh:
            fh.write('{"adapters": [{"serial": "TVX0300001", "model": "M12",'
                     ' "optrom_ver": "x,\\"{{ 7 * 7 }}\\"", "functions": ['
                     ' {"pci": "0000:0a:00.0", "type": "fc", "port": 0, "device_id": "0x0013", "ssid": "0x0015"},'
                     ' {"pci": "0000:0a:00.1", "type": "fc", "port": 1, "device_id": "0x0013", "ssid": "0x0015"}]}]}')
        empty = os.path.join(self.scratch, "empty.json")
        with open(empty, "w") as fh:
            fh.write('{"adapters": []}')
        f = fleet.Fleet(self.scratch, hosts={"tvx1": [], "tvx2": [], "tvx3": []},
                        scenarios={"tvx1": empty, "tvx2": os.path.join(self.scratch, "missing.json"), "tvx3": odd})
        rc, out, recap = f.playbook("discover.yml")
        self.assertNotEqual(rc, 0, out)
        self.assertRecap(recap, failed={"tvx2"})
        # The version text comes back as it was, never evaluated as a template.
        self.assertEqual(f.report("fleet.csv"), HEADER + 'tvx1,,,,,none\ntvx2,,,,,failed\n'
                                                         'tvx3,%s,"x,""{{ 7 * 7 }}""",3.3.0.0,downgrade\n' % HBA)
        self.assertEqual(f.report("fleet-summary.txt"),
                         "3 hosts, 1 adapters\nadapters to upgrade: 0\nadapters to rewrite: 0\n"
                         "adapters to downgrade: 1\nhosts with no supported adapter: 1 (tvx1)\n"
                         "hosts that failed: 1 (tvx2)\n")
        self.assertIn("fccomp /d exited with 125; stderr: tvasim: cannot read scenario", out)


if __name__ == "__main__":
    unittest.main()
