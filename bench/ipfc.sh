#!/bin/sh
# ipfc --enable, a setting the driver takes and /etc/tva.conf records, with
# the file holding 1, 32 and 128 port records (the first the host's port,
# the others ports of other hosts, each with a WWN, a speed, an IP over FC
# switch and an authentication policy). Prints the wall time per command,
# that of ipfc --query (the same adapter scan and one request, no
# configuration cycle), the configuration cycle's share of the first
# (their difference over the first), and the bytes of the file written.
# Each time is the fastest of RUNS runs.
# The cycle reads and writes the whole file, so its share should grow with
# the records but stay a small part of a command.
# usage: sh bench/ipfc.sh [BUILD_DIR] [RUNS]
set -e
bld=$(cd "${1:-build}" && pwd)
runs=${2:-20}
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -x "$f" ] || { echo "bench/ipfc.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-ipfc.XXXXXX)
trap 'rm -rf "$work"' EXIT

cat > "$work/host.json" <<'JSON'
{ "traffic": { "rate": 0 },
  "adapters": [ { "serial": "TVB0000001", "model": "M12",
    "functions": [ { "pci": "0000:0a:00.0", "type": "fc", "port": 0,
                     "pwwn": "10:00:00:16:57:0a:00:00" } ] } ] }
JSON

conf() { # N records
    n=$1 i=0
    while [ $i -lt "$n" ]; do
        if [ $i -eq 0 ]; then wwn=10:00:00:16:57:0a:00:00
        else wwn=$(printf '10:00:00:16:57:%02x:%02x:01' $((i / 256)) $((i % 256))); fi
        printf 'tva%d-port-wwn = "%s";\n' $i "$wwn"
        printf 'tva%d-port-speed = 4;\n' $i
        printf 'tva%d-ipfc-enable = "FALSE";\n' $i
        printf 'tva%d-auth-policy = "on";\n' $i
        i=$((i + 1))
    done
}

# microseconds of the fastest run of tvcli with the given words (the least
# disturbed by other work on the machine), on a file of N records
measure() { # N words...
    n=$1
    shift
    rm -rf "$work/st"
    mkdir -p "$work/st/root/etc"
    conf "$n" > "$work/st/root/etc/tva.conf"
    (cd "$work" && "$bin/tvasim" run --scenario host.json --state st -- /bin/sh -c '
        runs=$1; shift
        i=0
        while [ $i -lt "$runs" ]; do
            s=$(date +%s%N); "$@" >/dev/null || exit 1; e=$(date +%s%N)
            echo $(( (e - s) / 1000 ))
            i=$((i + 1))
        done' sh "$runs" "$bin/tvcli" "$@" 2>/dev/null) | sort -n | head -1
}

echo "ipfc --enable on a /etc/tva.conf of N port records ($runs runs each)"
printf '%8s %12s %12s %14s %10s\n' records enable_us query_us config_share file_bytes
for n in 1 32 128; do
    en=$(measure "$n" ipfc --enable 1/0)
    bytes=$(wc -c < "$work/st/root/etc/tva.conf")
    grep -q '^tva0-ipfc-enable' "$work/st/root/etc/tva.conf" &&
        { echo "bench/ipfc.sh: the setting was not recorded" >&2; exit 1; }
    q=$(measure "$n" ipfc --query 1/0)
    share=$(awk -v a="$en" -v b="$q" 'BEGIN { printf "%.1f%%", (a > 0 ? 100 * (a - b) / a : 0) }')
    printf '%8d %12d %12d %14s %10d\n' "$n" "$en" "$q" "$share" "$bytes"
done
