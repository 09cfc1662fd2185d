#!/bin/sh
# Installs every Debian package the build, the tests and the emulated host need.
# Runs as root on a fresh Debian 12 machine; does nothing when all are present.
set -e
PKGS="cmake make g++ pkgconf libxml2-dev libxml2-utils libumockdev-dev umockdev libglib2.0-dev
      libgtest-dev libgmock-dev nlohmann-json3-dev libbenchmark-dev libhbaapi-dev libfuse3-dev
      clang libclang-rt-14-dev util-linux findutils grep coreutils unzip zip
      libpcre2-dev ccache
      debhelper dpkg-dev lintian scdoc man-db bash-completion bsdextrautils
      sg3-utils lsscsi sysfsutils fcoe-utils"
# The fleet role (deploy/ansible) and its lint; without their recommendations,
# which would bring the whole community collection set that the role never uses.
LEAN_PKGS="ansible-core ansible-lint"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=""
for p in $PKGS; do
    installed "$p" || missing="$missing $p"
done
lean=""
for p in $LEAN_PKGS; do
    installed "$p" || lean="$lean $p"
done
[ -z "$missing$lean" ] && exit 0
if [ "$(id -u)" != 0 ]; then
    echo "install-deps: missing packages:$missing$lean (run as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [ -n "$missing" ]; then
    apt-get install -y -qq $missing
fi
if [ -n "$lean" ]; then
    apt-get install -y -qq --no-install-recommends $lean
fi
