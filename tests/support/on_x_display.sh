#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with a window manager, as a desktop user
# would meet the program: windows are placed, activated and given focus by openbox.
# Usage: on_x_display.sh COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
cleanup() {
    [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

openbox >/dev/null 2>&1 &
manager=$!
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.05; done

export QT_QPA_PLATFORM=xcb
"$@"
