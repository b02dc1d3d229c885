#!/bin/sh
# Runs a command against a private Xvfb server of its own, so that tests can
# run side by side without racing for a display number. XVFB_SCREENS=2 gives
# the server a second X screen.
set -eu

fifo_dir=$(mktemp -d)
xvfb_pid=
command_pid=
# The X server, and the command when this script is stopped (by CTest's
# timeout, for example), end with the script.
trap '[ -z "$command_pid" ] || kill "$command_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$fifo_dir"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkfifo "$fifo_dir/display"

screens="-screen 0 1280x1024x24"
[ "${XVFB_SCREENS:-1}" = 2 ] && screens="$screens -screen 1 1280x1024x24"
# shellcheck disable=SC2086
Xvfb -displayfd 3 $screens -nolisten tcp -noreset 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
read -r display_number <"$fifo_dir/display" || {
    cat "$fifo_dir/xvfb.log" >&2
    echo "run-under-xvfb: Xvfb did not start" >&2
    exit 1
}

# In the background, so that a signal to this script is handled at once.
DISPLAY=":$display_number" "$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=
exit "$status"
