#!/bin/sh
# port --perf on emulated hosts of 1, 8 and 32 ports (two-port FC HBAs):
# the monitor's own time per sample (reading every column and printing the
# line, the sleep taken out by the fast-clock preload, which makes sleep()
# return after a millisecond) and that time as a share of the default
# one-second interval. It should stay a small fraction of the interval and
# grow no faster than the ports.
# usage: sh bench/perf.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
fast=$bld/tests/libboot_fastclock.so
for f in "$bin/tvasim" "$bin/tvcli" "$fast"; do
    [ -e "$f" ] || { echo "bench/perf.sh: $f missing (build tvasim, tvcli and boot_fastclock)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-perf.XXXXXX)
trap 'rm -rf "$work"' EXIT
samples=50

scenario() { # N FC ports on two-port HBAs (the last one has one port when N is odd)
    n=$1 i=0
    printf '{ "traffic": { "rate": 1 }, "adapters": ['
    while [ $((2 * i)) -lt "$n" ]; do
        bus=$(printf '%02x' $((i + 16)))
        [ $i -gt 0 ] && printf ','
        printf '{ "serial": "TVP%07d", "model": "M12", "functions": [' "$i"
        printf '{ "pci": "0000:%s:00.0", "type": "fc", "port": 0, "fcid": "0x%s0100" }' "$bus" "$bus"
        [ $((2 * i + 1)) -lt "$n" ] &&
            printf ', { "pci": "0000:%s:00.1", "type": "fc", "port": 1, "fcid": "0x%s0200" }' "$bus" "$bus"
        printf '] }'
        i=$((i + 1))
    done
    printf '] }\n'
}

# wall ms of one run with `samples` samples, less the one with a single one
run_ms() { # scenario count
    (cd "$work" && LD_PRELOAD=$fast "$bin/tvasim" run --scenario "$1" -- /bin/sh -c '
        s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N); echo $(( (e - s) / 1000 ))' \
        sh "$bin/tvcli" port --perf all -c "$2" 2>/dev/null)
}

echo "port --perf all: monitor time per sample outside the sleep, and its share of a 1 s interval"
for ports in 1 8 32; do
    scenario "$ports" > "$work/s$ports.json"
    one=$(run_ms "s$ports.json" 1)
    many=$(run_ms "s$ports.json" $samples)
    echo "$ports $one $many $samples" | awk '{ us = ($3 - $2) / ($4 - 1); if (us < 0) us = 0;
        printf "  %2d ports: %7.1f us per sample  %5.2f us per port  %.4f%% of the interval\n",
            $1, us, us / $1, us / 1e6 * 100 }'
done
