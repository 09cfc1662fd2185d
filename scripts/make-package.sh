#!/bin/sh
# Assembles the package directory that a deployment tool unpacks and runs.
# usage: make-package.sh SOURCE_DIR BUILD_DIR
# Every member must exist: a missing one fails the build, never a package
# without it.
set -e
src=$1; bld=$2; pkg=$bld/package
rm -rf "$pkg.new"
mkdir -p "$pkg.new/ioctl" "$pkg.new/noioctl"
cp "$bld/bin/fccomp" "$pkg.new/fccomp"
# Only the bsg transport exists, so both kernel families get the same build.
cp "$bld/bin/tvcli" "$pkg.new/ioctl/tvcli"
cp "$bld/bin/tvcli" "$pkg.new/noioctl/tvcli"
cp "$src/package/reference.xml" "$pkg.new/reference.xml"
cp "$bld/lib/tvahbaapi.so" "$pkg.new/tvahbaapi.so"
cp "$bld/tva_boot_fw" "$pkg.new/tva_boot_fw"
rm -rf "$pkg"
mv "$pkg.new" "$pkg"
