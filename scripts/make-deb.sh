#!/bin/sh
# Builds the Debian packages (debian/) into build-deb/debs/ with
# dpkg-buildpackage; its output goes to build-deb/deb.log. The CMake tree
# build-deb/ is kept between runs, so a second run rebuilds only what changed.
set -e
cd "$(dirname "$0")/.."
out=build-deb/debs
log=build-deb/deb.log
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
# dh skips the whole build once this stamp exists, even after a source change.
rm -f debian/debhelper-build-stamp
version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
if ! TVA_DEB_DIR="$out" dpkg-buildpackage -b -us -uc --no-pre-clean -j"${JOBS:-$(nproc)}" \
    --buildinfo-file="$out/telvarn_${version}_$arch.buildinfo" --buildinfo-option=-u"$out" \
    --changes-file="$out/telvarn_${version}_$arch.changes" --changes-option=-u"$out" \
    >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "make-deb: dpkg-buildpackage failed; the whole output is in $log" >&2
    exit 1
fi
ls "$out"/*.deb
