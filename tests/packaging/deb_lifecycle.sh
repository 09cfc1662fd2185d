#!/bin/bash
# usage: deb_lifecycle.sh DEB_DIR
#
# Installs, reinstalls, upgrades, removes and purges the packages of DEB_DIR
# with dpkg in a private root: an overlay over / on a tmpfs, in a private
# mount namespace, so the host's own dpkg database and /etc stay untouched.
# Checks what the maintainer scripts do to /etc/hba.conf and /etc/tva.conf.
set -u
if [ "${LIFECYCLE_INSIDE:-}" != 1 ]; then
    [ "$(id -u)" = 0 ] || { echo "SKIP: needs root (mount namespace, overlay, chroot)"; exit 77; }
    debs=$(cd "$1" && pwd) || exit 1
    LIFECYCLE_INSIDE=1 exec unshare -m --propagation private bash "$0" "$debs"
fi
debs=$1

fail() { echo "deb_lifecycle: $*" >&2; exit 1; }
top=$(mktemp -d /tmp/deb-lifecycle.XXXXXX) || exit 1
trap 'umount -R "$top" 2>/dev/null; rmdir "$top"' EXIT
mount -t tmpfs lifecycle "$top" || fail "cannot mount a tmpfs"
mkdir "$top/upper" "$top/work" "$top/root"
root=$top/root
mount -t overlay lifecycle -o "lowerdir=/,upperdir=$top/upper,workdir=$top/work" "$root" ||
    fail "cannot overlay /"
mount --bind /proc "$root/proc" && mount --rbind /dev "$root/dev" && mount --rbind /sys "$root/sys" ||
    fail "cannot bind /proc, /dev and /sys"
# No manual-page index update on every dpkg run: it is slow and not under test.
rm -f "$root/var/lib/man-db/auto-update"

# The packages as built, and the same packages one version later.
mkdir "$root/debs" "$root/debs/new"
cp "$debs"/*.deb "$root/debs/" || fail "no packages in $debs"
for deb in "$root"/debs/*.deb; do
    x=$top/x
    dpkg-deb -R "$deb" "$x" || fail "cannot unpack $deb"
    version=$(sed -n 's/^Version: //p' "$x/DEBIAN/control")
    sed -i "s/^Version: .*/Version: $version+1/; s/(= $version)/(= $version+1)/g" "$x/DEBIAN/control"
    dpkg-deb -b "$x" "$root/debs/new/" >/dev/null || fail "cannot repack $deb"
    rm -rf "$x"
done
deb() { # package [new]: its path inside the private root
    local dir=/debs${2:+/$2} f
    f=$(cd "$root$dir" && ls telvarn-"$1"_*.deb) && echo "$dir/$f"
}
cli=$(deb tvcli) fwpkg=$(deb fwpkg) sim=$(deb tvasim)
new_cli=$(deb tvcli new) new_fwpkg=$(deb fwpkg new) new_sim=$(deb tvasim new)
new_version=$(dpkg-deb -f "$root$new_cli" Version)

in_root() { PATH=/usr/sbin:/usr/bin:/sbin:/bin chroot "$root" "$@"; }
dpkg_ok() { in_root dpkg "$@" >"$top/dpkg.log" 2>&1 || { cat "$top/dpkg.log" >&2; fail "dpkg $* failed"; }; }

passed=0
failed=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}
same_file() { cmp -s "$root$1" "$2"; }
file_is() { [ "$(cat "$root$1" 2>/dev/null)" = "$2" ]; }
absent() { [ ! -e "$root$1" ] && [ ! -L "$root$1" ]; }
registrations() { grep -c '^com\.telvarn\.tvahbaapi[[:space:]]' "$root/etc/hba.conf"; }
status_is() { [ "$(in_root dpkg-query -W -f='${db:Status-Abbrev}${Version}' "$1" 2>/dev/null)" = "$2" ]; }

line=$(printf 'com.telvarn.tvahbaapi\t/usr/lib/tvahbaapi.so')

# --- no /etc/hba.conf: created with the one line, gone again on purge ---------------
rm -f "$root/etc/hba.conf" "$root/etc/tva.conf"
dpkg_ok -i "$cli"
check "a missing hba.conf is created with the registration line only" file_is /etc/hba.conf "$line"
check "the created hba.conf is world-readable" [ "$(stat -c %a "$root/etc/hba.conf")" = 644 ]
check "the registered path reaches the library" test -f "$(readlink -f "$root/usr/lib/tvahbaapi.so")"
check "tvcli runs from /usr/sbin" in_root sh -c 'tvcli -v | grep -q "Telvarn CLI utility"'
check "the manual page is installed" test -f "$root/usr/share/man/man8/tvcli.8.gz"
check "the completion is installed" test -f "$root/usr/share/bash-completion/completions/tvcli"
dpkg_ok --purge telvarn-tvcli
check "purge removes the hba.conf that held only the registration" absent /etc/hba.conf

# --- the operator's hba.conf: kept byte for byte, one registration throughout --------
operator=$top/hba.conf.operator
printf '# HBA API libraries\n\ncom.qlogic.qlsdm\t/usr/lib64/libqlsdm.so\n#com.telvarn.tvahbaapi\t/opt/old/tvahbaapi.so\n  # indented comment\t\ncom.emulex.emulexapilibrary /usr/lib64/libemulexhbaapi.so' >"$operator"
cp "$operator" "$root/etc/hba.conf"
chmod 600 "$root/etc/hba.conf"
expected=$top/hba.conf.expected
{ cat "$operator"; printf '\n%s\n' "$line"; } >"$expected"

dpkg_ok -i "$cli" "$fwpkg" "$sim"
check "install appends one line after the operator's, whose last line had no newline" \
    same_file /etc/hba.conf "$expected"
check "install keeps the file's mode" [ "$(stat -c %a "$root/etc/hba.conf")" = 600 ]
check "tvasim reaches the library the package registers" \
    test -f "$(readlink -f "$root/usr/lib/telvarn/tvasim/lib/tvahbaapi.so")"
discovery() {
    in_root sh -c 'cd /usr/lib/telvarn/fwpkg && tvasim run -- ./fccomp /s /d /tmp/discovery.xml' >/dev/null 2>&1
    [ $? = 3 ] && [ "$(grep -c '<device>' "$root/tmp/discovery.xml")" = 2 ]
}
check "the packaged tvasim runs the packaged fccomp, which finds both emulated adapters" discovery

dpkg_ok -i "$cli"
check "reinstall adds no second line" same_file /etc/hba.conf "$expected"

dpkg_ok -i "$new_cli" "$new_fwpkg" "$new_sim"
check "the upgrade happened" status_is telvarn-tvcli "ii $new_version"
check "upgrade adds no second line" same_file /etc/hba.conf "$expected"

printf 'adapter 1 name=lab1\n' >"$root/etc/tva.conf"
dpkg_ok -r telvarn-tvasim telvarn-fwpkg telvarn-tvcli
check "remove keeps the package's configuration" status_is telvarn-tvcli "rc $new_version"
check "remove keeps /etc/tva.conf" file_is /etc/tva.conf "adapter 1 name=lab1"
check "remove keeps the registration until purge" [ "$(registrations)" = 1 ]
check "remove leaves no package directory behind" absent /usr/lib/telvarn

dpkg_ok -i "$cli"
check "install after remove adds no second line" same_file /etc/hba.conf "$expected"

dpkg_ok --purge telvarn-tvcli
check "purge removes exactly the registration line" same_file /etc/hba.conf <(cat "$operator"; echo)
check "purge removes /etc/tva.conf" absent /etc/tva.conf

# --- a registration the operator made is left alone -------------------------------
printf 'com.telvarn.tvahbaapi /opt/telvarn/tvahbaapi.so\n' >"$root/etc/hba.conf"
dpkg_ok -i "$cli"
check "an existing registration of the library is not doubled" \
    file_is /etc/hba.conf 'com.telvarn.tvahbaapi /opt/telvarn/tvahbaapi.so'
dpkg_ok --purge telvarn-tvcli
check "purge keeps a registration line the package did not write" \
    file_is /etc/hba.conf 'com.telvarn.tvahbaapi /opt/telvarn/tvahbaapi.so'

# --- files fccomp writes into the package directory go with the package ---------------
dpkg_ok -i "$cli" "$fwpkg"
cp "$root/usr/lib/telvarn/fwpkg/noioctl/tvcli" "$root/usr/lib/telvarn/fwpkg/tvcli"
echo '<qv_rom_discovery/>' >"$root/usr/lib/telvarn/fwpkg/discovery.xml"
dpkg_ok -r telvarn-fwpkg
check "removing telvarn-fwpkg removes what fccomp wrote there" absent /usr/lib/telvarn/fwpkg

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
