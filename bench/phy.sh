#!/bin/sh
# phy --update -a on 1, 4 and 16 converged adapters (two ports each) on the
# emulated host, with a 64 KiB image: wall time, time per port and the 16:1
# ratio. Ports are updated one after the other (write, then read back), so
# the time grows with the port count; a second series gives every PHY write
# 20 ms, as a slow PHY takes, to show that growth without the host's noise.
# usage: sh bench/phy.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -x "$f" ] || { echo "bench/phy.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-phy.XXXXXX)
trap 'rm -rf "$work"' EXIT

# 64 KiB whose bytes XOR to 0: the same 32 KiB twice
head -c 32768 /dev/urandom > "$work/half"
cat "$work/half" "$work/half" > "$work/phy.img"

scenario() { # N WRITE_MS -> N converged adapters with two FCoE ports each
    n=$1; ms=$2; i=0
    f="$work/s$n-$ms.json"
    printf '{ "adapters": [' > "$f"
    while [ $i -lt "$n" ]; do
        bus=$(printf '%02x' $((i + 16)))
        [ $i -gt 0 ] && printf ',' >> "$f"
        printf '{ "serial": "TVC%07d", "model": "M11", "cap_bm": 2, "cna_capable": true, "phy": { "write_ms": %d }, "functions": [' "$i" "$ms" >> "$f"
        printf '{ "pci": "0000:%s:00.0", "type": "fcoe", "port": 0, "device_id": "0x0014", "pwwn": "10:00:00:16:57:%s:00:00", "nwwn": "20:00:00:16:57:%s:00:00" },' "$bus" "$bus" "$bus" >> "$f"
        printf '{ "pci": "0000:%s:00.1", "type": "fcoe", "port": 1, "device_id": "0x0014", "pwwn": "10:00:00:16:57:%s:00:01", "nwwn": "20:00:00:16:57:%s:00:01" }] }' "$bus" "$bus" "$bus" >> "$f"
        i=$((i + 1))
    done
    printf '] }\n' >> "$f"
}

# The update itself, timed inside the emulated host.
update_time() {
    scenario "$1" "$2"
    (cd "$work" && "$bin/tvasim" run --scenario "s$1-$2.json" -- /bin/sh -c '
        s=$(date +%s.%N)
        "$0" phy --update -a phy.img >out.txt 2>err.txt || { echo "exit $?" >&2; cat out.txt err.txt >&2; exit 1; }
        e=$(date +%s.%N)
        echo "$s $e" | awk "{ printf \"%.3f\", \$2 - \$1 }"' "$bin/tvcli") 2>/dev/null
}

for ms in 0 20; do
    echo "phy --update -a, 64 KiB image, PHY write $ms ms (wall seconds)"
    t1=$(update_time 1 $ms); echo "   1 adapter  (2 ports):  $t1" | awk '{ printf "%s  %.1f ms per port\n", $0, $NF * 1000 / 2 }'
    t4=$(update_time 4 $ms); echo "   4 adapters (8 ports):  $t4" | awk '{ printf "%s  %.1f ms per port\n", $0, $NF * 1000 / 8 }'
    t16=$(update_time 16 $ms); echo "  16 adapters (32 ports): $t16" | awk '{ printf "%s  %.1f ms per port\n", $0, $NF * 1000 / 32 }'
    echo "$t1 $t16" | awk '{ printf "  ratio 16:1: %.1f (ports are updated in turn: 16 would be linear)\n", $2 / $1 }'
done
