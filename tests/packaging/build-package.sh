#!/usr/bin/env bash
# Builds the .deb of a build tree with CPack and unpacks it into ROOT, as
# dpkg would install it, for the checks that follow. ROOT/waldci.deb links to
# the package.
# Usage: build-package.sh BUILD-DIR ROOT
set -eu
build=$1 root=$2
rm -rf "$root"
mkdir -p "$root"
cpack --config "$build/CPackConfig.cmake" >"$root.cpack.log" 2>&1 || { cat "$root.cpack.log" >&2; exit 1; }
deb=$(ls "$build"/package/waldci_*.deb)
dpkg-deb -x "$deb" "$root"
ln -s "$deb" "$root/waldci.deb"
echo "Unpacked $deb into $root"
