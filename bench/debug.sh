#!/bin/sh
# Debug dump throughput on the emulated host: debug --fcoresave of 1, 16 and
# 64 MiB firmware cores (pieces of 16 KiB) and debug --dtrc (64 KiB driver
# trace, 64 times), each against a plain copy of the same bytes inside the
# same emulated host, as a ratio (dump time / copy time).
# usage: bench/debug.sh [BUILD_DIR]
set -e
bld=$(cd "${1:-build}" && pwd)
bin=$bld/bin
for f in "$bin/tvasim" "$bin/tvcli"; do
    [ -e "$f" ] || { echo "bench/debug.sh: $f missing (build tvasim and tvcli)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/bench-debug.XXXXXX)
trap 'rm -rf "$work"' EXIT

scenario() { # core bytes -> one FC function with a core of that size
    printf '{ "adapters": [ { "serial": "TVB0000001", "model": "M03", "functions": [
        { "pci": "0000:10:00.0", "type": "fc", "port": 0, "pwwn": "10:00:00:16:57:10:00:00",
          "fw_core": { "size": %s } } ] } ] }\n' "$1" > "$work/s.json"
}

# Times REPEAT dumps of one command, then REPEAT copies of the file it wrote,
# inside one run of the emulated host.
measure() { # label mib repeat dump-words...
    label=$1 mib=$2 repeat=$3
    shift 3
    (cd "$work" && "$bin/tvasim" run --scenario s.json -- /bin/sh -c '
        tvcli=$1 label=$2 mib=$3 repeat=$4
        shift 4
        s=$(date +%s.%N)
        i=0; while [ $i -lt "$repeat" ]; do "$tvcli" "$@" out.bin || exit 1; i=$((i + 1)); done
        m=$(date +%s.%N)
        i=0; while [ $i -lt "$repeat" ]; do cat out.bin > copy.bin; i=$((i + 1)); done
        e=$(date +%s.%N)
        echo "$s $m $e" | awk -v l="$label" -v mib="$mib" -v n="$repeat" "{ d = \$2 - \$1; c = \$3 - \$2;
            if (c <= 0) c = 1e-6;
            printf \"  %-22s %7.1f MiB/s   copy %8.1f MiB/s   ratio %6.1f\n\", l, mib * n / d, mib * n / c, d / c }"
    ' sh "$bin/tvcli" "$label" "$mib" "$repeat" "$@") 2>/dev/null
}

echo "debug dumps against copying the same bytes (ratio: dump time / copy time)"
for mib in 1 16 64; do
    scenario $((mib * 1048576))
    measure "--fcoresave ${mib} MiB" "$mib" 1 debug --fcoresave 1/0
done
scenario 49152
measure "--dtrc 64 KiB x 64" 0.0625 64 debug --dtrc 1/0
