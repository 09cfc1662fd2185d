#!/bin/sh
# usage: scripts/fuzz-run.sh [BUILD_DIR] [TARGET...]
#
# Runs each fuzz target of BUILD_DIR (default build-fuzz, made by `make fuzz`)
# for FUZZ_TIME seconds (default 300) from its checked-in seed corpus, and
# prints per target the executions, the coverage reached (edges and
# features), the inputs it added and its findings. New inputs collect in
# BUILD_DIR/fuzz-work/TARGET/corpus, not in the source tree. A finding (crash,
# leak, time-out, out of memory) stops that target; its input is copied into
# the target's corpus directory as crash-<sha1>, so its replay test (ctest
# -L fuzz) runs it from then on: fix the fault, keep the file.
set -u
bld=${1:-build-fuzz}
[ $# -gt 0 ] && shift
time=${FUZZ_TIME:-300}
list=$bld/fuzz/targets.txt
if [ ! -f "$list" ]; then
    echo "fuzz-run: no $list; run make fuzz first" >&2
    exit 2
fi
# Absolute: some targets change their working directory.
bld=$(cd "$bld" && pwd)

found=0
printf '%-16s %12s %8s %8s %7s  %s\n' target executions edges features added findings
while read -r name corpus; do
    if [ $# -gt 0 ]; then
        case " $* " in *" $name "*) ;; *) continue ;; esac
    fi
    bin=$bld/fuzz/$name
    work=$bld/fuzz-work/$name
    rm -rf "$work"
    mkdir -p "$work/corpus"
    "$bin" -max_total_time="$time" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/corpus" "$corpus" >"$work/log" 2>&1
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
    added=$(sed -n 's/^stat::new_units_added: *//p' "$work/log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$work/log" | tail -n 1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$work/log" | tail -n 1 | cut -d' ' -f2)
    findings=""
    for f in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
        [ -f "$f" ] || continue
        sum=$(sha1sum "$f" | cut -c1-12)
        cp "$f" "$corpus/crash-$sum"
        findings="$findings $(basename "$f" | cut -d- -f1) -> $corpus/crash-$sum"
        found=$((found + 1))
    done
    printf '%-16s %12s %8s %8s %7s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${added:-?}" \
        "${findings:-none}"
done <"$list"
if [ "$found" -gt 0 ]; then
    echo "fuzz-run: $found finding(s); logs in $bld/fuzz-work/<target>/log" >&2
    exit 1
fi
