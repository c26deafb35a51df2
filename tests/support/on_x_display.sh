#!/usr/bin/env bash
# on_x_display.sh COMMAND...: runs the command on an X server of its own (Xvfb) with a window
# manager (openbox), as a desktop user would meet the program: windows are placed, activated
# and given focus. The server picks a free display itself, so parallel runs never collide.
set -euo pipefail
# shellcheck source=tests/support/stop_process.sh
. "$(dirname "$0")/stop_process.sh"

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
cleanup() {
    [ -n "${manager:-}" ] && stop_process "$manager"
    stop_process "$server"
    rm -f "$fifo"
}
trap cleanup EXIT
read -r display <"$fifo"
export DISPLAY=":$display"

openbox >/dev/null 2>&1 &
manager=$!
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.05; done

QT_QPA_PLATFORM=xcb "$@"
