#!/bin/sh
# fcdiag --scsitest on a target with 1, 64 and 512 LUNs: time, SCSI commands
# and driver requests per LUN, and how the time per LUN grows with the LUNs;
# then PCI loopbacks per second against a bare request. Real hardware time
# (--time-scale 1): each LUN answers in 150 us, the firmware in 200 us.
# usage: sh bench/diag.sh [BUILD_DIR] [SECONDS_PER_FIGURE]
bld=${1:-build}
secs=${2:-2}
bin=$bld/bin
[ -x "$bin/tvasim" ] && [ -x "$bin/tvcli" ] && [ -x "$bld/bench/diag_bench" ] || {
    echo "diag.sh: build tvasim, tvcli and diag_bench first" >&2
    exit 1
}
bin=$(cd "$bin" && pwd)
tmp=$(mktemp -d /tmp/diagbench.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT

scenario() { # luns
    printf '{ "adapters": [ { "serial": "BENCH00001", "model": "M12", "functions": [\n'
    printf '    { "pci": "0000:10:00.0", "type": "fc", "host": 3, "pwwn": "10:00:00:16:57:10:00:00", "switch": 1 } ] } ],\n'
    printf '  "fabric": { "ports": [ { "pwwn": "50:00:00:00:be:00:00:01", "switch": 1, "luns": ['
    i=0
    while [ "$i" -lt "$1" ]; do
        [ "$i" -gt 0 ] && printf ','
        printf '%d' "$i"
        i=$((i + 1))
    done
    printf '] } ] } }\n'
}

printf '%6s %9s %9s %12s %14s\n' LUNs seconds ms/LUN "SCSI/LUN" "requests/LUN"
first=""
for n in 1 64 512; do
    scenario "$n" > "$tmp/s$n.json"
    "$bin/tvasim" run --time-scale 1 --trace --scenario "$tmp/s$n.json" -- sh -c \
        'start=$(date +%s.%N); '"$bin"'/tvcli fcdiag --scsitest 1/0 50:00:00:00:be:00:00:01 > /dev/null; rc=$?
         echo "$start $(date +%s.%N)" > '"$tmp"'/time; exit $rc' 2> "$tmp/trace" ||
        { echo "diag.sh: the test of $n LUNs failed" >&2; continue; }
    read -r t0 t1 < "$tmp/time"
    scsi=$(grep -c ' SCSI_CMND ' "$tmp/trace")
    all=$(grep -c '^tvasim: ' "$tmp/trace")
    awk -v n="$n" -v t0="$t0" -v t1="$t1" -v scsi="$scsi" -v all="$all" 'BEGIN {
        s = t1 - t0; printf "%6d %9.3f %9.2f %12.2f %14.2f\n", n, s, 1000 * s / n, scsi / n, all / n }' |
        tee -a "$tmp/rows"
done
awk 'NR == 1 { f = $3 } END { if (f > 0) printf "time per LUN at %d LUNs / at %d: %.2f\n", $1, 1, $3 / f }' "$tmp/rows"

scenario 1 > "$tmp/s.json"
"$bin/tvasim" run --time-scale 1 --scenario "$tmp/s.json" -- "$bld/bench/diag_bench" "$secs"
