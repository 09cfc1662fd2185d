#!/bin/sh
# Virtual ports created and then deleted in a row, 1, 16 and 64 of them on
# one FC function (each create and delete rewrites /etc/tva.conf, which
# grows with the ports): wall ms per create and per delete, and their growth
# from 1 to 64 ports. Then vnic --stats (a 78 KB payload) against
# vhba --query: ms per run of each and their ratio.
# usage: sh bench/vport.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -x "$f" ] || { echo "bench/vport.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-vport.XXXXXX)
trap 'rm -rf "$work"' EXIT

cat > "$work/s.json" <<'JSON'
{ "traffic": { "rate": 0 },
  "adapters": [
    { "serial": "TVB0000001", "model": "M12", "functions": [
      { "pci": "0000:0a:00.0", "type": "fc", "port": 0, "fcid": "0x010100", "max_vports": 255 } ] },
    { "serial": "TVB0000002", "model": "M11", "functions": [
      { "pci": "0000:0b:00.0", "type": "fcoe", "port": 0, "fcid": "0x020100" },
      { "pci": "0000:0b:00.2", "type": "eth", "port": 0, "eth_name": "eth2" } ] } ] }
JSON

# N -> "create_ms_per_port delete_ms_per_port"
measure() {
    (cd "$work" && "$bin/tvasim" run --scenario s.json -- /bin/sh -c '
        n=$1 tvcli=$2 i=0
        s=$(date +%s%N)
        while [ $i -lt "$n" ]; do
            "$tvcli" vport --create 1/0 $(printf "21:00:00:16:57:0a:%02x:%02x" $((i / 256)) $((i % 256))) -s "vp$i" >/dev/null || exit 1
            i=$((i + 1))
        done
        m=$(date +%s%N)
        i=0
        while [ $i -lt "$n" ]; do
            "$tvcli" vport --delete 1/0 $(printf "21:00:00:16:57:0a:%02x:%02x" $((i / 256)) $((i % 256))) >/dev/null || exit 1
            i=$((i + 1))
        done
        e=$(date +%s%N)
        awk -v c=$((m - s)) -v d=$((e - m)) -v n="$n" "BEGIN { printf \"%.2f %.2f\n\", c / n / 1e6, d / n / 1e6 }"' \
        sh "$1" "$bin/tvcli")
}

echo "vport create and delete in a row (ports, ms per create, ms per delete)"
first=""
for n in 1 16 64; do
    set -- $(measure "$n")
    printf '  %3d ports: %8s ms/create %8s ms/delete\n' "$n" "$1" "$2"
    [ -n "$first" ] || first="$1 $2"
    last="$1 $2"
done
set -- $first $last
awk -v c1="$1" -v d1="$2" -v c2="$3" -v d2="$4" \
    'BEGIN { printf "  growth 1 -> 64 ports: create x%.2f, delete x%.2f per port\n", c2 / c1, d2 / d1 }'

runs=20
permean() { # COMMAND... -> ms per run
    (cd "$work" && "$bin/tvasim" run --scenario s.json -- /bin/sh -c '
        runs=$1; shift
        s=$(date +%s%N); i=0
        while [ $i -lt "$runs" ]; do "$@" >/dev/null || exit 1; i=$((i + 1)); done
        e=$(date +%s%N)
        awk -v t=$((e - s)) -v r="$runs" "BEGIN { printf \"%.2f\n\", t / r / 1e6 }"' sh "$runs" "$@")
}
st=$(permean "$bin/tvcli" vnic --stats 2/0/2)
qu=$(permean "$bin/tvcli" vhba --query 2/0)
echo "vnic --stats against vhba --query ($runs runs each)"
echo "  vnic --stats: $st ms/run, vhba --query: $qu ms/run"
awk -v a="$st" -v b="$qu" 'BEGIN { printf "  ratio: %.2f\n", a / b }'
