#!/bin/bash
# usage: completion_test.sh TVCLI-DOCGEN COMPLETION-SCRIPT
#
# Types command lines with Tab into an interactive bash on a pseudo-terminal,
# with bash-completion and the generated tvcli completion loaded, so that
# readline, bash's word splitting and the completion function work as they do
# for an operator. For each line it records what the completion function
# offered and the line as readline left it.
set -u
docgen=$(realpath "$1")
completion=$(realpath "$2")
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] || { echo "SKIP: bash-completion is not installed"; exit 77; }

tmp=$(mktemp -d /tmp/completion-test.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT

# A tvcli that lists two adapters as "tvcli adapter --list" does: the first
# named lab-hba with two ports, the second without a name.
mkdir "$tmp/bin" "$tmp/cwd"
cat >"$tmp/bin/tvcli" <<'EOF'
#!/bin/sh
[ "$1 $2" = "adapter --list" ] || exit 1
line=------------------------------------------------------------------------
echo $line
echo "AD#  NP  HW-path        Type   Model-Info    Serial-num   Name"
echo $line
printf '%2d   %1d   %-13s  %-6s %-12s  %-11s  %-15s\n' 1 2 0000:0a:00.0 HBA Telvarn-M12 TVA1234567 lab-hba
printf '%2d   %1d   %-13s  %-6s %-12s  %-11s  %-15s\n' 2 2 0000:0b:00.0 CNA Telvarn-M11 TVA7654321 --
echo $line
EOF
chmod +x "$tmp/bin/tvcli"
touch "$tmp/cwd/tva_boot_fw"

log=$tmp/log
cat >"$tmp/rc" <<EOF
PS1='RE''ADY> '
PATH=$tmp/bin:\$PATH
cd $tmp/cwd
source $bash_completion
source $completion
# What the completion function offered, each time bash calls it.
_tvcli_recorded() { _tvcli "\$@"; echo "R:\$(printf ' %s' "\${COMPREPLY[@]}")" >>$log; }
complete -F _tvcli_recorded tvcli
# Ctrl-T: the line as it stands.
bind -x '"\C-t": echo "L:\$READLINE_LINE" >>$log'
EOF

# Line, then Tab, then Ctrl-T, then Ctrl-U to clear it for the next one.
cases=(
    "tvcli fl"
    "tvcli sh"
    "tvcli flash --"
    "tvcli port --stats"
    "tvcli nosuch --"
    "tvcli flash --query "
    "tvcli port --query 2/"
    "tvcli flash --query 0000:0b"
    "tvcli flash --query 1 "
    "tvcli boot --update tva_b"
)
keys=
for c in "${cases[@]}"; do
    keys+="$c"$'\t\x14\x15'
done

# One interactive session: prompt, keys, exit. The coprocess's descriptors
# are copied at once, since bash forgets them when the coprocess ends.
session() {
    : >"$log"
    coproc SH { TERM=dumb INPUTRC=/dev/null script -qec "bash --norc --noprofile -i" /dev/null 2>&1; }
    local pid=$SH_PID to from
    exec {to}>&"${SH[1]}" {from}<&"${SH[0]}"
    printf 'source %s\n' "$tmp/rc" >&"$to"
    # Typed ahead before readline runs, the keys would meet the terminal's
    # line editing: wait for the prompt, then type them all.
    local out= ch deadline=$((SECONDS + 30))
    while [[ $out != *"READY> "* ]] && ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        IFS= read -r -t 1 -N 1 ch <&"$from" && out+=$ch
    done
    if [[ $out != *"READY> "* ]]; then
        kill "$pid" 2>/dev/null
        exec {to}>&- {from}<&-
        echo "no prompt from the interactive bash: $out" >&2
        return 1
    fi
    printf '%s' "$keys" >&"$to"
    printf 'exit\n' >&"$to"
    deadline=$((SECONDS + 30))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        IFS= read -r -t 1 -N 1000 ch <&"$from"
    done
    kill "$pid" 2>/dev/null
    exec {to}>&- {from}<&-
    return 0
}
# A pseudo-terminal session can fail to start on a loaded machine; that is
# the harness, not the completion, so it gets two more tries.
session || session || session || exit 1

# One R: line per Tab, one L: line per Ctrl-T.
offered=()
typed=()
pending=
while IFS= read -r l; do
    case $l in
    R:*) pending=${l#R:} ;;
    L:*) offered+=("$pending"); typed+=("${l#L:}"); pending= ;;
    esac
done <"$log"

passed=0
failed=0
sorted() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort | tr '\n' ' '; }
expect() { # case index, what, expected offers ("-" to skip), expected line ("-" to skip)
    local i=$1 what=$2 want_offer=$3 want_line=$4 ok=1
    if [ "$i" -ge "${#typed[@]}" ]; then
        ok=0
    elif [ "$want_offer" != - ] && [ "$(sorted "${offered[$i]}")" != "$(sorted "$want_offer")" ]; then
        ok=0
    elif [ "$want_line" != - ] && [ "${typed[$i]}" != "$want_line" ]; then
        ok=0
    fi
    if [ "$ok" = 1 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: \"${cases[$i]}<Tab>\": $what" >&2
        echo "    offered: ${offered[$i]:-}" >&2
        [ "$want_offer" != - ] && echo "    wanted:  $want_offer" >&2
        echo "    line:    ${typed[$i]:-}" >&2
        [ "$want_line" != - ] && echo "    wanted:  $want_line" >&2
    fi
}

flash_commands=$("$docgen" list | awk -F'\t' '$1 == "flash" { printf " %s", $2 }')
[[ $flash_commands == *--update* ]] || { echo "tvcli-docgen lists no flash commands" >&2; exit 1; }

expect 0 "the class is completed" "flash" "tvcli flash "
expect 1 "the shell is offered with the classes" "shell" "tvcli shell "
expect 2 "every command of the table's flash class, and the help words" "$flash_commands --help --ehelp" \
    "tvcli flash --"
expect 3 "a command word that begins another" "--stats --statsclr" "tvcli port --stats"
expect 4 "an unknown class offers nothing" "" "tvcli nosuch --"
expect 5 "adapter identifiers: index, hardware path, name" \
    "1 0000:0a:00.0 lab-hba 2 0000:0b:00.0" "tvcli flash --query "
expect 6 "port identifiers adapter/port" "2/0 2/1" "tvcli port --query 2/"
expect 7 "a PCI address is completed across its colons" - "tvcli flash --query 0000:0b:00.0 "
expect 8 "nothing past the words the command takes" "" "tvcli flash --query 1 "
expect 9 "file names for a command that takes no identifier" - "tvcli boot --update tva_boot_fw "

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
