#!/bin/sh
# port --list on emulated hosts of 1, 8 and 32 adapters (two-port FC HBAs
# and two-port converged adapters in turn): rows printed (a row per port,
# and verbose one per PCI function), the driver requests the list sends
# besides the adapter scan's, and wall time of one run, each also per row.
# Per row they should stay flat as the host grows; the growth lines say by
# how much the totals grow from 1 to 32 adapters.
# usage: sh bench/port.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -x "$f" ] || { echo "bench/port.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-port.XXXXXX)
trap 'rm -rf "$work"' EXIT

scenario() { # N adapters: even ones M12 FC HBAs (2 ports), odd ones M11 CNAs (2 FCoE + 2 Ethernet)
    n=$1 i=0
    printf '{ "adapters": ['
    while [ $i -lt "$n" ]; do
        bus=$(printf '%02x' $((i + 16)))
        [ $i -gt 0 ] && printf ','
        if [ $((i % 2)) -eq 0 ]; then
            printf '{ "serial": "TVP%07d", "model": "M12", "trunk_capable": true, "functions": [' "$i"
            printf '{ "pci": "0000:%s:00.0", "type": "fc", "port": 0, "fcid": "0x%s0100" },' "$bus" "$bus"
            printf '{ "pci": "0000:%s:00.1", "type": "fc", "port": 1, "fcid": "0x%s0200" }] }' "$bus" "$bus"
        else
            printf '{ "serial": "TVP%07d", "model": "M11", "cap_bm": 2, "cna_capable": true, "max_speed": 10, "functions": [' "$i"
            printf '{ "pci": "0000:%s:00.0", "type": "fcoe", "port": 0, "fcid": "0x%s0100" },' "$bus" "$bus"
            printf '{ "pci": "0000:%s:00.1", "type": "fcoe", "port": 1, "fcid": "0x%s0200" },' "$bus" "$bus"
            printf '{ "pci": "0000:%s:00.2", "type": "eth", "port": 0 },' "$bus"
            printf '{ "pci": "0000:%s:00.3", "type": "eth", "port": 1 }] }' "$bus"
        fi
        i=$((i + 1))
    done
    printf '] }\n'
}

# "ms rows requests scan_requests" of port --list (or of what $2 names).
measure() { # N [option]
    n=$1
    t=$(cd "$work" && "$bin/tvasim" run --scenario "s$n.json" -- /bin/sh -c '
        s=$(date +%s%N)
        for i in 1 2 3 4 5; do "$@" >/dev/null || exit 1; done
        e=$(date +%s%N)
        echo $(( (e - s) / 5000000 ))' sh "$bin/tvcli" port --list $2 2>/dev/null)
    rows=$(cd "$work" && "$bin/tvasim" run --scenario "s$n.json" -- "$bin/tvcli" port --list $2 2>/dev/null |
        grep -c '^ *[0-9]')
    all=$(cd "$work" && "$bin/tvasim" run --trace --scenario "s$n.json" -- "$bin/tvcli" port --list $2 2>&1 >/dev/null |
        grep -c '^tvasim: ')
    # the scan's own requests: those of a command that sends nothing else
    scan=$(cd "$work" && "$bin/tvasim" run --trace --scenario "s$n.json" -- "$bin/tvcli" port --bfs_list 1 2>&1 >/dev/null |
        grep -c '^tvasim: ')
    echo "$t $rows $((all - scan)) $scan"
}

for opt in "" -terse; do
    echo "port --list ${opt:--verbose} (rows, list requests, per row, scan requests, wall ms per run, per row)"
    for n in 1 8 32; do
        scenario "$n" > "$work/s$n.json"
        # shellcheck disable=SC2086
        set -- $(measure "$n" $opt)
        echo "$n $1 $2 $3 $4" | awk '{ printf "  %2d adapters: %4d rows  %5d requests  %5.2f per row  %4d scan  %5d ms  %5.2f ms per row\n",
            $1, $3, $4, $4 / $3, $5, $2, $2 / $3 }'
        eval "ms$n=$1 rows$n=$2 rq$n=$3"
    done
    echo "$ms1 $ms32 $rq1 $rq32 $rows1 $rows32" | awk '{ m = $1 > 0 ? $1 : 1;
        printf "  growth 32:1: rows %.1f, requests %.1f, time %.1f\n", $6 / $5, $4 / $3, $2 / m }'
done
