#!/bin/sh
# rport --list with 1, 64 and 1024 remote ports on one FC function: rows
# printed, the driver requests the list sends besides the adapter scan's
# (one list request and one attribute request per row), and wall time of
# one run, each also per row. Per row they should stay flat; the growth
# lines say by how much the totals grow from 1 to 1024 remote ports.
# usage: sh bench/rport.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -x "$f" ] || { echo "bench/rport.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-rport.XXXXXX)
trap 'rm -rf "$work"' EXIT

scenario() { # N remote ports (initiators: no LUNs to build) listed under one FC function, 250 a switch
    n=$1 i=0
    printf '{ "traffic": { "rate": 0 }, "fabric": { "switches": ['
    d=1
    while [ $d -le 6 ]; do
        [ $d -gt 1 ] && printf ','
        printf '{ "domain": %d, "wwn": "10:00:00:05:33:00:00:%02x", "ports": 256 }' $d $d
        d=$((d + 1))
    done
    printf '], "isls": [{ "from": "1/251", "to": "2/251" }, { "from": "1/252", "to": "3/252" },'
    printf '{ "from": "1/253", "to": "4/253" }, { "from": "1/254", "to": "5/254" }, { "from": "1/255", "to": "6/255" }] },'
    printf '"adapters": [ { "serial": "TVB0000001", "model": "M12", "functions": ['
    printf '{ "pci": "0000:0a:00.0", "type": "fc", "port": 0, "fcid": "0x01fa00", "rports": ['
    while [ $i -lt "$n" ]; do
        [ $i -gt 0 ] && printf ','
        printf '{ "pwwn": "21:00:00:24:ff:%02x:%02x:01", "fcid": "0x%02x%02x00", "roles": ["initiator"] }' \
            $((i / 256)) $((i % 256)) $((i / 250 + 2)) $((i % 250))
        i=$((i + 1))
    done
    printf '] } ] } ] }\n'
}

measure() { # N -> "ms rows requests scan_requests"
    n=$1
    t=$(cd "$work" && "$bin/tvasim" run --scenario "s$n.json" -- /bin/sh -c '
        s=$(date +%s%N)
        for i in 1 2 3; do "$@" >/dev/null || exit 1; done
        e=$(date +%s%N)
        echo $(( (e - s) / 3000000 ))' sh "$bin/tvcli" rport --list 1/0 2>/dev/null)
    rows=$(cd "$work" && "$bin/tvasim" run --scenario "s$n.json" -- "$bin/tvcli" rport --list 1/0 2>/dev/null |
        grep -c '^[0-9a-f]\{6\} ')
    all=$(cd "$work" && "$bin/tvasim" run --trace --scenario "s$n.json" -- "$bin/tvcli" rport --list 1/0 2>&1 >/dev/null |
        grep -c '^tvasim: ')
    scan=$(cd "$work" && "$bin/tvasim" run --trace --scenario "s$n.json" -- "$bin/tvcli" lport --bfs_list 1/0 2>&1 >/dev/null |
        grep -c '^tvasim: ')
    # lport --bfs_list sends the lport list and one attribute request besides the scan
    echo "$t $rows $((all - scan + 2)) $((scan - 2))"
}

echo "rport --list (rows, list requests, per row, scan requests, wall ms per run, per row)"
first=""
for n in 1 64 1024; do
    scenario "$n" > "$work/s$n.json"
    set -- $(measure "$n")
    ms=$1 rows=$2 req=$3 scan=$4
    printf '  %5d remote ports: %5d rows  %5d requests  %s per row  %3d scan  %6d ms  %s ms per row\n' \
        "$n" "$rows" "$req" "$(awk -v a="$req" -v b="$rows" 'BEGIN { printf "%.2f", a / b }')" "$scan" "$ms" \
        "$(awk -v a="$ms" -v b="$rows" 'BEGIN { printf "%.3f", a / b }')"
    [ -n "$first" ] || first="$ms $rows"
    last="$ms $rows"
done
set -- $first $last
awk -v m1="$1" -v r1="$2" -v m2="$3" -v r2="$4" 'BEGIN {
    printf "  growth 1 -> 1024: rows x%.0f, time x%.1f, time per row x%.2f\n", r2 / r1, m2 / m1, (m2 / r2) / (m1 / r1) }'
