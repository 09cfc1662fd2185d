#!/bin/sh
# Requests per second through the bsg path under the emulated host with 1 and
# 16 threads, and one request's cost against a bare SG_IO to the same handler;
# then one thread to one adapter against 16 threads to 16 adapters (the
# adapters work at the same time, each taking the firmware's time per request).
# usage: sh bench/transport.sh [BUILD_DIR] [SECONDS_PER_FIGURE]
bld=${1:-build}
secs=${2:-2}
bin=$bld/bin
[ -x "$bin/tvasim" ] && [ -x "$bld/bench/transport_bench" ] || {
    echo "transport.sh: build tvasim and transport_bench first" >&2
    exit 1
}
"$bin/tvasim" run --time-scale 1 -- "$bld/bench/transport_bench" "$secs" || exit 1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
{
    printf '{"adapters": ['
    i=0
    while [ $i -lt 16 ]; do
        [ $i -gt 0 ] && printf ','
        printf '{"serial": "TVR%07d", "functions": [{"pci": "0000:%02x:00.0", "host": %d}]}' $i $((i + 16)) $((i + 16))
        i=$((i + 1))
    done
    printf ']}\n'
} > "$tmp/s16.json"
nodes=""
i=16
while [ $i -lt 32 ]; do nodes="$nodes /dev/bsg/fc_host$i"; i=$((i + 1)); done
# shellcheck disable=SC2086
"$bin/tvasim" run --time-scale 1 --scenario "$tmp/s16.json" -- "$bld/bench/transport_bench" "$secs" $nodes
