#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds and says.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1

if ! command -v dpkg-deb >/dev/null; then
    # Only a machine without Debian's tools may skip; CI always has them.
    [ "${CI:-}" = true ] && { echo "dpkg-deb is missing"; exit 1; }
    echo "dpkg-deb is missing: skipped"
    exit 77
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/tappolin_*_amd64.deb)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for expected in \
    ./usr/bin/tappolin \
    ./usr/lib/tappolin/tappolin \
    ./usr/lib/tappolin/tappolin-mdb-import \
    ./usr/lib/tappolin/tappolin-browser \
    ./usr/lib/tappolin/tappolin-print.so \
    ./usr/lib/tappolin/DavirodazUravi.zuv \
    ./usr/lib/tappolin/images/glasses/ \
    ./usr/lib/tappolin/images/glasses/cocktail.gif \
    ./usr/lib/tappolin/images/glasses/cocktail@2x.gif \
    ./usr/share/applications/example.orvane.Tappolin.desktop \
    ./usr/share/metainfo/example.orvane.Tappolin.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/tappolin.png \
    ./usr/share/man/man1/tappolin.1.gz \
    ./usr/share/doc/tappolin/copyright; do
    grep -qxF "$expected" <<<"$files" || fail "the package lacks $expected"
done
grep -q '^\./usr/local' <<<"$files" && fail "the package installs under /usr/local"
[ "$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/tappolin" {print $8}')" = ../lib/tappolin/tappolin ] ||
    fail "/usr/bin/tappolin does not lead to the program"

[ "$(dpkg-deb -f "$deb" Package)" = tappolin ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6printsupport6 libqt6webenginewidgets6 libsqlite3-0 libmdb3 libicu72 qt6-qpa-plugins fonts-liberation2; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

if command -v lintian >/dev/null; then
    errors=$(lintian --suppress-tags running-with-root-privileges "$deb" 2>&1 | grep '^E:' || true)
    [ -z "$errors" ] || fail "lintian: $errors"
fi
tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$tree/usr/share/applications/example.orvane.Tappolin.desktop" ||
        fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$tree/usr/share/metainfo/example.orvane.Tappolin.metainfo.xml" >/dev/null ||
        fail "AppStream metadata"
fi

[ "$failures" -eq 0 ] && echo "package $(basename "$deb") checked"
exit "$failures"
