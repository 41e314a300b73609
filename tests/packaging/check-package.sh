#!/usr/bin/env bash
# Checks what the unpacked .deb would install: the file list, the control
# fields, and each file with the validator of its kind.
# Usage: check-package.sh ROOT EXPECTED-FILES
set -u
root=$1 expected=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The file list, without the link that build-package.sh adds.
actual=$(cd "$root" && find . -path ./waldci.deb -prune -o ! -type d -print | sed 's|^\./|/|' | sort)
if ! diff -u <(sort "$expected") <(echo "$actual"); then
  fail "the files in the package differ from $expected (- expected, + packaged)"
fi

# Dependencies from dpkg-shlibdeps, the font the windows are laid out for, and
# the Wayland plug-in.
control=$(dpkg-deb --field "$root/waldci.deb")
echo "$control"
for field in "Depends:.*libqt6widgets6 (>= " "Depends:.*libc6 (>= " "Depends:.*libstdc++6 (>= " \
             "Recommends: fonts-liberation, qt6-wayland" "Section: science"; do
  grep -q "^$field" <<<"$control" || fail "no control field matching '$field'"
done

# Executables can run.
for program in waldci waldci-batch; do
  [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"

# Each PNG holds the size its folder names; the SVG is one that librsvg draws.
for png in "$root"/usr/share/icons/hicolor/*/apps/waldci.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  actual_size=$(file -b "$png" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
  [ "$actual_size" = "$size" ] || fail "$png is $actual_size, not $size"
done
rsvg-convert "$root/usr/share/icons/hicolor/scalable/apps/waldci.svg" >/dev/null || fail "SVG icon"

# The manual pages format without a warning from groff or man.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Package contents as expected"
