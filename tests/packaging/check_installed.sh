#!/usr/bin/env bash
# Installs the Debian package built from the build folder, starts the installed program on a
# virtual display as a user would, waits for its main window, closes it, and removes the
# package again. Needs root (apt-get), Xvfb, openbox and xdotool.
# Usage: check_installed.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/support/stop_process.sh
. "$(dirname "$0")/../support/stop_process.sh"
build=$1

out=$(mktemp -d)
display=:93
cleanup() {
    [ -n "${xvfb:-}" ] && stop_process "$xvfb"
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null
    dpkg-query -W tappolin >/dev/null 2>&1 && apt-get purge -y -qq tappolin >/dev/null
    rm -rf "$out"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/tappolin_*_amd64.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
[ "$(readlink -f /usr/bin/tappolin)" = /usr/lib/tappolin/tappolin ]
/usr/bin/tappolin --version

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null || { echo "the virtual display did not start" >&2; exit 1; }
openbox >/dev/null 2>&1 &
# A window mapped while the window manager is still starting may never be managed: wait
# until it announces itself on the root window.
for _ in $(seq 300); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_num_desktops >/dev/null || { echo "the window manager did not start" >&2; exit 1; }

# Run from elsewhere, with a home of its own, as a user starting it from the menu would.
home="$out/home"
mkdir -p "$home"
(cd / && HOME="$home" exec /usr/bin/tappolin) &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --classname tappolin | head -n 1) || true
if [ -z "$window" ]; then
    echo "the installed program showed no window within 60 s" >&2
    kill -0 "$program" 2>/dev/null && echo "(it is still running)" >&2
    xwininfo -root -tree >&2 || true
    exit 1
fi
echo "the installed program shows its main window ($(xdotool getwindowname "$window"))"
# Docks group a window with the launcher whose StartupWMClass names the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/example.orvane.Tappolin.desktop)
if [ -z "$wm_class" ] ||
    ! xdotool search --onlyvisible --class "^$wm_class\$" | grep -qx "$window"; then
    echo "the window's class is not the desktop entry's StartupWMClass ($wm_class)" >&2
    exit 1
fi
# Closed the way a user closes it: the window manager asks the window to close.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
wait "$program"
program=
echo "the installed program ended when its window closed"
# Run by root, it has still written nothing among the installed files. Folders are left out:
# dpkg makes them as it installs, after the package was built.
if ! dpkg --verify tappolin || [ -n "$(find /usr/lib/tappolin ! -type d -newer "$deb")" ]; then
    echo "the installed program changed its own files" >&2
    exit 1
fi
