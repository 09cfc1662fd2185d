#!/bin/bash
# usage: manpage_test.sh TVCLI-DOCGEN CLASS-TEXTS TVCLI.8 [PAGE...]
#
# tvcli(8) as man shows it lists exactly the commands of tvcli's command
# table, with the table's identifier kind, function kind and word count, and
# has a paragraph for every class. No page makes man complain.
set -u
docgen=$1
texts=$2
page=$3
shift 2
table=src/cli/src/tvclitable.cpp
rebuild="the page is written from the table by packaging/tvcli_docgen.cpp when tvcli is built: rebuild (cmake --build build --target tva_docs)"

tmp=$(mktemp -d /tmp/manpage-test.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT

"$docgen" list | awk -F'\t' '{ w = $5 == $6 ? $5 : $5 "-" $6; print $1 "|" $2 "|" $3 "|" $4 "|" w }' |
    sort >"$tmp/table" || exit 1
[ -s "$tmp/table" ] || { echo "tvcli-docgen lists no command" >&2; exit 1; }

# The COMMANDS section: a class heading ("   name"), then its table rows
# ("|--command | identifier | function | words |").
LC_ALL=C MANWIDTH=250 man -l "$page" 2>/dev/null | col -bx |
    awk '/^[A-Z]/ { inside = ($0 == "COMMANDS"); next }
         !inside { next }
         /^   [^ ]+$/ { cls = substr($0, 4); next }
         /^ *\|--/ {
             n = split($0, f, "|")
             for (i = 2; i <= 5; i++) gsub(/^ +| +$/, "", f[i])
             print cls "|" f[2] "|" f[3] "|" f[4] "|" f[5]
         }' | sort >"$tmp/page"

failed=0
for p in "$@"; do
    err=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$p" 2>&1 >/dev/null)
    if [ -n "$err" ]; then
        failed=1
        echo "man complains about $p:" >&2
        echo "$err" >&2
    fi
done
missing=$(comm -23 "$tmp/table" "$tmp/page")
extra=$(comm -13 "$tmp/table" "$tmp/page")
if [ -n "$missing" ]; then
    failed=1
    echo "tvcli(8) lacks these rows of the command table ($table), as class|command|identifier|function|words:" >&2
    sed 's/^/    /' <<<"$missing" >&2
    echo "  $rebuild" >&2
fi
if [ -n "$extra" ]; then
    failed=1
    echo "tvcli(8) lists rows that the command table ($table) does not have:" >&2
    sed 's/^/    /' <<<"$extra" >&2
    echo "  $rebuild" >&2
fi

# Every class has its paragraph; no paragraph describes a class the table lacks.
cut -d'|' -f1 "$tmp/table" | sort -u >"$tmp/classes"
awk '/^@class / { name = $2; next }
     name != "" && NF { print name; name = "" }' "$texts" | sort -u >"$tmp/described"
for c in $(comm -23 "$tmp/classes" "$tmp/described"); do
    failed=1
    echo "class \"$c\" of the command table has no paragraph in tvcli(8): add to $texts" >&2
    echo "    @class $c" >&2
    echo "    <what the class is for, in a few sentences of scdoc>" >&2
done
for c in $(comm -13 "$tmp/classes" "$tmp/described"); do
    failed=1
    echo "$texts describes class \"$c\", which the command table does not have: remove its @class paragraph" >&2
done

echo "$(wc -l <"$tmp/table") commands in the table, $(wc -l <"$tmp/page") in tvcli(8)"
exit $failed
