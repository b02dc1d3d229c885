#!/bin/sh
# Answers a Windows test program's requests to see the X server's screen and
# to send it input (tests/support/ScreenAgent.h), until it is stopped:
#
#   screen-agent.sh FOLDER
#
# The program writes NAME.request into FOLDER; the agent runs it against
# $DISPLAY and writes NAME.answer with the command's exit code. Requests:
#   shot X Y WIDTH HEIGHT   a PNG of that part of the root window, NAME.png
#   xdotool ARGUMENTS...    xdotool with these arguments (none with spaces)
set -eu

folder=$1

answer() {
    request=$1
    base=${request%.request}
    read -r verb arguments <"$request" || true
    status=0
    case "$verb" in
        shot)
            # shellcheck disable=SC2086
            set -- $arguments
            import -window root -crop "${3}x${4}+${1}+${2}" +repage "$base.png" 2>"$base.log" \
                || status=$?
            ;;
        xdotool)
            # shellcheck disable=SC2086
            xdotool $arguments >"$base.log" 2>&1 || status=$?
            ;;
        *) status=127 ;;
    esac
    rm -f "$request"
    # Written whole before the program can see it.
    echo "$status" >"$base.partial"
    mv "$base.partial" "$base.answer"
}

while :; do
    for request in "$folder"/*.request; do
        [ -e "$request" ] && answer "$request"
    done
    sleep 0.02
done
