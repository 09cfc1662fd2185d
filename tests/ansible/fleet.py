"""A fleet of emulated servers on this machine for the Ansible role: every
host is a local connection whose fccomp commands run inside its own
`tvasim run --state DIR --scenario FILE`, with everything it keeps (state,
package copy, reboot marker) under one scratch directory."""

import hashlib
import json
import os
import re
import shutil
import subprocess

SOURCE_DIR = os.environ.get("TVA_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
BINARY_DIR = os.environ.get("TVA_BINARY_DIR", os.path.join(SOURCE_DIR, "build"))
ANSIBLE_DIR = os.path.join(SOURCE_DIR, "deploy", "ansible")
FLEET_DIR = os.path.join(SOURCE_DIR, "tests", "ansible", "fleet")
TVASIM = os.path.join(BINARY_DIR, "bin", "tvasim")
PACKAGE = os.path.join(BINARY_DIR, "package")
FORKS = os.environ.get("TVA_ANSIBLE_FORKS", "4")

# The test fleet: host -> faults. Scenario files are fleet/<host>.json.
FLEET = {
    "tvh01": [],
    "tvh02": [],
    "tvh03": [],
    # the flash read-back of the second adapter differs
    "tvh04": ["0xc0184351@0000:0b:00.0=corrupt"],
    "tvh05": [],
    "tvh06": [],
    "tvh07": [],
    "tvh08": [],
}

RECAP = re.compile(r"^(\S+)\s+: ok=(\d+)\s+changed=(\d+)\s+unreachable=(\d+)\s+failed=(\d+)\s+"
                   r"skipped=(\d+)\s+rescued=(\d+)\s+ignored=(\d+)", re.M)


def missing_prerequisite():
    """Why the fleet cannot run here, or None."""
    for path in (TVASIM, os.path.join(PACKAGE, "fccomp"), os.path.join(PACKAGE, "tva_boot_fw")):
        if not os.path.exists(path):
            return "%s is not built (make package)" % path
    if shutil.which("ansible-playbook") is None:
        return "ansible-playbook is not installed (scripts/install-deps.sh)"
    return None




class Fleet:
    def __init__(self, scratch, hosts=None, scenarios=None, package=PACKAGE):
        """hosts: name -> faults (default: FLEET); scenarios: name -> scenario
        file (default: fleet/<name>.json); package: the package directory."""
        self.scratch = scratch
        self.hosts = dict(FLEET if hosts is None else hosts)
        self.scenarios = scenarios or {}
        self.reports = os.path.join(scratch, "reports")
        self.inventory = os.path.join(scratch, "inventory.yml")
        os.makedirs(scratch, exist_ok=True)
        lines = ["all:", "  vars:",
                 "    ansible_connection: local",
                 "    ansible_python_interpreter: /usr/bin/python3",
                 "    telvarn_firmware_become: false",
                 "    telvarn_firmware_package_dir: %s" % json.dumps(package),
                 "    telvarn_firmware_report_dir: %s" % json.dumps(self.reports),
                 "  hosts:"]
        # JSON texts are YAML flow scalars: paths need no further quoting.
        for name, faults in self.hosts.items():
            scenario = self.scenarios.get(name, os.path.join(FLEET_DIR, name + ".json"))
            prefix = [TVASIM, "run", "--state", self.state(name), "--scenario", scenario]
            for f in faults:
                prefix += ["--fault", f]
            prefix.append("--")
            lines += ["    %s:" % name,
                      "      telvarn_firmware_command_prefix: %s" % json.dumps(prefix),
                      "      telvarn_firmware_remote_dir: %s" % json.dumps(self.remote_dir(name)),
                      "      telvarn_firmware_log_path: %s" % json.dumps(self.log_path(name)),
                      "      telvarn_firmware_reboot_marker: %s" % json.dumps(self.marker(name)),
                      "      telvarn_firmware_check_dir: %s" % json.dumps(self.home(name))]
            os.makedirs(self.home(name), exist_ok=True)
        with open(self.inventory, "w") as f:
            f.write("\n".join(lines) + "\n")

    def home(self, host):
        return os.path.join(self.scratch, host)

    def state(self, host):
        return os.path.join(self.home(host), "state")

    def remote_dir(self, host):
        return os.path.join(self.home(host), "pkg")

    def log_path(self, host):
        return os.path.join(self.state(host), "root", "var", "zqm", "Component.log")

    def marker(self, host):
        return os.path.join(self.home(host), "reboot-required")

    def playbook(self, name, *args):
        """Runs deploy/ansible/NAME with the fleet's inventory; returns the
        exit status, the whole output and the recap (host -> counters)."""
        env = dict(os.environ)
        env.update({
            "ANSIBLE_CONFIG": os.path.join(self.scratch, "ansible.cfg"),
            "ANSIBLE_HOME": os.path.join(self.scratch, "ansible-home"),
            "ANSIBLE_LOCAL_TEMP": os.path.join(self.scratch, "ansible-home", "tmp"),
            "ANSIBLE_FORKS": FORKS,
            "ANSIBLE_NOCOLOR": "1",
            "ANSIBLE_RETRY_FILES_ENABLED": "0",
            "ANSIBLE_STDOUT_CALLBACK": "default",
            "ANSIBLE_PYTHON_INTERPRETER": "/usr/bin/python3",
        })
        with open(env["ANSIBLE_CONFIG"], "w") as f:
            f.write("[defaults]\n")
        p = subprocess.run(["ansible-playbook", "-i", self.inventory, os.path.join(ANSIBLE_DIR, name)] + list(args),
                           cwd=self.scratch, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True, timeout=600)
        with open(os.path.join(self.scratch, "ansible-%s.log" % name), "a") as f:
            f.write(p.stdout)
        recap = {}
        for m in RECAP.finditer(p.stdout):
            recap[m.group(1)] = dict(zip(("ok", "changed", "unreachable", "failed", "skipped", "rescued", "ignored"),
                                         (int(g) for g in m.groups()[1:])))
        return p.returncode, p.stdout, recap

    def failures(self, out):
        """What went wrong in a playbook's output: each failed task with its
        heading, then the recap; the whole output is in ansible-NAME.log."""
        keep, task, failing = [], "", False
        for line in out.splitlines():
            if line.startswith(("TASK [", "PLAY ", "RUNNING HANDLER [")):
                task, failing = line, False
            if line.startswith(("fatal:", "failed:", "ERROR!")):
                keep.append(task)
                failing = True
            if failing or line.startswith("PLAY RECAP") or RECAP.match(line):
                keep.append(line)
        return "\n".join(keep) + "\n(whole output: %s)" % os.path.join(self.scratch, "ansible-*.log")

    def read(self, *parts):
        with open(os.path.join(*parts)) as f:
            return f.read()

    def report(self, name):
        return self.read(self.reports, name)

    def log(self, host):
        return self.read(self.log_path(host)) if os.path.exists(self.log_path(host)) else ""

    def flash_runs(self, host):
        return self.log(host).count("Executing flash engine:")

    def snapshot(self, host):
        """Digest of every file that the host keeps (its emulated state and its
        package copy), by relative path."""
        out = {}
        for top in (self.state(host), self.remote_dir(host)):
            for d, _, files in os.walk(top):
                for fn in files:
                    p = os.path.join(d, fn)
                    with open(p, "rb") as f:
                        out[os.path.relpath(p, self.scratch)] = hashlib.sha256(f.read()).hexdigest()
        return out

    def flash_files(self, host):
        return {k: v for k, v in self.snapshot(host).items() if "/state/flash/" in k}
