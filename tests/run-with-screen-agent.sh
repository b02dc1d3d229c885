#!/bin/sh
# Runs a Windows program under Wine on a private Xvfb server, with Wine's
# Vulkan-based Direct3D, and answers the program's requests to see the X
# server's screen and to send it input (tests/support/ScreenAgent.h): the
# program writes a request file, this script takes the screenshot with
# ImageMagick's import or runs xdotool, and writes the answer file.
#
#   run-with-screen-agent.sh --wine WINE64 --prefix DIR --dlls DIR:DIR:... \
#       --plugins DIR [--result FILE] -- PROGRAM.exe [ARGUMENTS...]
#
# --prefix is the Wine prefix, made on first use (about 10 s) and shared by
# runs one after another. --dlls are the Linux folders of the DLLs that the
# program loads (Qt's, the mingw-w64 runtime's, the project's), --plugins
# Qt's plugin folder. With --result, the file that the program writes its
# results into is printed afterwards (a Windows program's console output is
# lost under Wine). The program's exit code is the script's.
#
# Wine passes no QT_* variable to Windows programs; WINEQT_* arrive as QT_*.
set -eu

wine=/usr/lib/wine/wine64
prefix=
dlls=
plugins=
result=
while [ $# -gt 0 ]; do
    case "$1" in
        --wine) wine=$2; shift 2 ;;
        --prefix) prefix=$2; shift 2 ;;
        --dlls) dlls=$2; shift 2 ;;
        --plugins) plugins=$2; shift 2 ;;
        --result) result=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "run-with-screen-agent: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] && [ -n "$prefix" ] || { echo "usage: see $0" >&2; exit 2; }
wineserver=$(dirname "$wine")/wineserver

# A Linux path as Windows programs under Wine see it.
windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}

work=$(mktemp -d)
agent=$work/agent
mkdir "$agent"
xvfb_pid=
agent_pid=
cleanup() {
    [ -n "$agent_pid" ] && kill "$agent_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r display_number <"$work/display" || {
    cat "$work/xvfb.log" >&2
    echo "run-with-screen-agent: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=":$display_number"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64

# The prefix, once; a child window's swap chain shows its frames only with
# the Vulkan-based Direct3D.
mkdir -p "$prefix"
(
    flock 9
    if [ ! -f "$prefix/.directx11widget-ready" ]; then
        timeout 300 "$wine" wineboot -i >/dev/null 2>&1
        timeout 60 "$wine" reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ \
            /d vulkan /f >/dev/null 2>&1
        "$wineserver" -w
        touch "$prefix/.directx11widget-ready"
    fi
) 9>"$prefix.lock"

winepath=
old_ifs=$IFS
IFS=:
for dir in $dlls; do
    winepath="$winepath${winepath:+;}$(windows_path "$dir")"
done
IFS=$old_ifs
export WINEPATH="$winepath"
[ -n "$plugins" ] && export WINEQT_PLUGIN_PATH="$(windows_path "$plugins")"
export WINEQT_QPA_PLATFORM=windows
export DIRECTX11WIDGET_SCREEN_AGENT="$(windows_path "$agent")"

# Answers each request: "shot X Y WIDTH HEIGHT" (a PNG of that part of the
# root window, at REQUEST.png) or "xdotool ARGUMENTS..." (no argument with
# spaces). The answer holds the command's exit code.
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
    echo "$status" >"$base.partial"
    mv "$base.partial" "$base.answer"
}
serve() {
    while :; do
        for request in "$agent"/*.request; do
            [ -e "$request" ] && answer "$request"
        done
        sleep 0.02
    done
}
serve &
agent_pid=$!

# A program that hangs (Qt without its platform plugin does) is stopped.
status=0
timeout "${DIRECTX11WIDGET_WINE_TIMEOUT:-900}" "$wine" "$@" || status=$?
"$wineserver" -w || true
if [ -n "$result" ]; then
    if [ -f "$result" ]; then cat "$result"; else echo "run-with-screen-agent: no $result" >&2; fi
fi
exit "$status"
