#!/bin/sh
# Fleet discovery with Ansible: wall time of deploy/ansible/discover.yml on
# 1, 8 and 32 emulated servers (the test fleet's hosts, repeated) with forks 8,
# the time per server, and how the total grows against one server. The first
# run stages the package on every server; the second finds it in place.
# usage: sh bench/ansible_discover.sh [BUILD_DIR] [SIZES]
bld=$(cd "${1:-build}" && pwd) || exit 1
sizes=${2:-1 8 32}
src=$(cd "$(dirname "$0")/.." && pwd)
command -v ansible-playbook >/dev/null || { echo "ansible_discover.sh: install ansible-core (scripts/install-deps.sh)" >&2; exit 1; }
tmp=$(mktemp -d /tmp/ansiblebench.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT
TVA_SOURCE_DIR=$src TVA_BINARY_DIR=$bld TVA_ANSIBLE_FORKS=8 PYTHONDONTWRITEBYTECODE=1 \
PYTHONPATH=$src/tests/ansible /usr/bin/python3 - "$tmp" $sizes <<'PY'
import os, sys, time
import fleet

why = fleet.missing_prerequisite()
if why:
    sys.exit("ansible_discover.sh: " + why)
scratch, sizes = sys.argv[1], [int(n) for n in sys.argv[2:]]
names = sorted(fleet.FLEET)
print("%-6s %-6s %10s %14s %8s" % ("hosts", "run", "wall (s)", "per host (s)", "growth"))
base = {}
for n in sizes:
    hosts = {"b%03d" % i: [] for i in range(n)}
    scenarios = {h: os.path.join(fleet.FLEET_DIR, names[i % len(names)] + ".json") for i, h in enumerate(hosts)}
    f = fleet.Fleet(os.path.join(scratch, str(n)), hosts=hosts, scenarios=scenarios)
    for run in ("stage", "again"):
        t = time.monotonic()
        rc, out, recap = f.playbook("discover.yml")
        wall = time.monotonic() - t
        if rc != 0 or len(recap) != n:
            sys.exit("discover.yml on %d hosts failed (exit %d):\n%s" % (n, rc, out[-3000:]))
        base.setdefault(run, wall)
        print("%-6d %-6s %10.1f %14.2f %7.1fx" % (n, run, wall, wall / n, wall / base[run]))
PY
