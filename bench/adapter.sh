#!/bin/sh
# Adapter commands on the emulated host.
#  1. adapter --list and adapter --query 1 on 1, 8 and 32 two-port adapters:
#     driver requests in all and per adapter, wall time, growth 32:1 (the
#     scan asks every function, so both grow with the adapters; per adapter
#     they should stay flat).
#  2. fruvpd --read of a 64 KiB FRU VPD area (16 chunks) against copying a
#     64 KiB file, 8 times each.
# usage: bench/adapter.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -x "$f" ] || { echo "bench/adapter.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-adapter.XXXXXX)
trap 'rm -rf "$work"' EXIT

scenario() { # N -> N two-port M12 adapters with a 64 KiB FRU VPD area
    n=$1; i=0
    printf '{ "adapters": [' > "$work/s$n.json"
    while [ $i -lt "$n" ]; do
        bus=$(printf '%02x' $((i + 16)))
        [ $i -gt 0 ] && printf ',' >> "$work/s$n.json"
        printf '{ "serial": "TVB%07d", "model": "M12", "card_type": 12, "model_descr": "Telvarn-M12", "fru_vpd_size": 65536,' "$i" >> "$work/s$n.json"
        printf ' "vpd": { "vendor": 8, "product": "Telvarn-M12", "keywords": [["V0", ""], ["PN", "TVM12"], ["SN", "TVB%07d"]] }, "functions": [' "$i" >> "$work/s$n.json"
        printf '{ "pci": "0000:%s:00.0", "type": "fc", "port": 0, "device_id": "0x0022" },' "$bus" >> "$work/s$n.json"
        printf '{ "pci": "0000:%s:00.1", "type": "fc", "port": 1, "device_id": "0x0022" }] }' "$bus" >> "$work/s$n.json"
        i=$((i + 1))
    done
    printf '] }\n' >> "$work/s$n.json"
}

# Wall milliseconds of 5 runs of the command inside one emulated host, then
# the requests one run sends (from a traced run).
measure() { # N words...
    n=$1; shift
    t=$(cd "$work" && "$bin/tvasim" run --scenario "s$n.json" -- /bin/sh -c '
        s=$(date +%s%N)
        for i in 1 2 3 4 5; do "$@" >/dev/null || exit 1; done
        e=$(date +%s%N)
        echo $(( (e - s) / 5000000 ))' sh "$bin/tvcli" "$@" 2>/dev/null)
    r=$(cd "$work" && "$bin/tvasim" run --trace --scenario "s$n.json" -- "$bin/tvcli" "$@" 2>&1 >/dev/null |
        grep -c '^tvasim: ')
    echo "$t $r"
}

for cmd in "adapter --list" "adapter --query 1"; do
    echo "$cmd (requests, requests per adapter, wall ms per run)"
    for n in 1 8 32; do
        scenario "$n"
        # shellcheck disable=SC2086
        set -- $(measure "$n" $cmd)
        printf '  %2d adapters: %5d requests  %6.1f per adapter  %5d ms\n' "$n" "$2" "$(echo "$2 $n" | awk '{ print $1 / $2 }')" "$1"
        eval "ms$n=$1 rq$n=$2"
    done
    echo "$ms1 $ms32 $rq1 $rq32" | awk '{ m = $1 > 0 ? $1 : 1; printf "  growth 32:1: requests %.1f, time %.1f\n", $4 / $3, $2 / m }'
done

echo "fruvpd --read of 64 KiB, 8 times, against copying a 64 KiB file"
scenario 1
(cd "$work" && head -c 65536 /dev/urandom > copy-src.bin && "$bin/tvasim" run --scenario s1.json -- /bin/sh -c '
    s=$(date +%s%N)
    for i in 1 2 3 4 5 6 7 8; do "$0" fruvpd --read 1 fru.bin >/dev/null || exit 1; done
    m=$(date +%s%N)
    for i in 1 2 3 4 5 6 7 8; do cat copy-src.bin > copy.bin; done
    e=$(date +%s%N)
    echo "$s $m $e" | awk "{ u = (\$2 - \$1) / 8e6; c = (\$3 - \$2) / 8e6; if (c <= 0) c = 1e-3;
        printf \"  fruvpd --read: %.1f ms per 64 KiB (16 chunks)\n  plain copy:    %.2f ms\n  ratio:         %.0f\n\", u, c, u / c }"' "$bin/tvcli") 2>/dev/null
