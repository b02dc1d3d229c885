#!/bin/sh
# Runs a Windows program of the cross build under Wine, on a private Xvfb
# server, with a Wine prefix of its own; exits with the program's exit code.
# CTest runs every test of a Windows build made on Linux through it (the
# build's cross-compiling emulator).
#
#   run-under-wine.sh [--path DIR]... [--plugins DIR] [--] PROGRAM [ARGUMENTS...]
#
#   --path DIR     a folder of DLLs the program loads (Qt's bin, the mingw-w64
#                  run-time, the library's build folder), in search order
#   --plugins DIR  Qt's plugin folder
#
# Environment:
#   DIRECTX11WIDGET_QTEST=1       PROGRAM is a Qt Test program. Its console
#                                 output does not reach the terminal under
#                                 Wine, so its results go into a file
#                                 (-o FILE,txt) that is printed afterwards.
#   DIRECTX11WIDGET_WITH_SCREEN_AGENT=1
#                                 PROGRAM may ask to see the X server's
#                                 screen and to send it input: a screen
#                                 agent (screen-agent.sh) answers it, in the
#                                 folder the program gets in
#                                 DIRECTX11WIDGET_SCREEN_AGENT
#   QT_*                          handed to the program (Wine passes no QT_*
#                                 variable on, only WINEQT_* as QT_*)
#   DIRECTX11WIDGET_WINE_TIMEOUT  seconds until the program is stopped
#                                 (default 600): a Windows program that Qt
#                                 cannot start waits on an error box forever
#   DIRECTX11WIDGET_CACHE_DIR     where the Wine prefix that every run copies
#                                 is made once (default
#                                 ${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget)
#
# Each run gets a private copy of one prefix made once in the cache folder:
# hard links to its files (the prefix's 700 MB of Windows system files are
# only read), its registry files copied, since Wine writes them. With a
# prefix of its own, each run has its own Wine server, desktop and window
# list, so runs side by side see nothing of each other's windows, on their
# X server or in Wine.
set -eu

here=$(cd "$(dirname "$0")" && pwd)

# Outside: start a private X server and come back inside it.
if [ -z "${DIRECTX11WIDGET_WINE_RUNNER_DISPLAY:-}" ]; then
    DIRECTX11WIDGET_WINE_RUNNER_DISPLAY=private exec "$here/run-under-xvfb.sh" sh "$0" "$@"
fi
unset DIRECTX11WIDGET_WINE_RUNNER_DISPLAY

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver

log() {
    printf 'run-under-wine: %s\n' "$*" >&2
}

# Z:\ is the Unix root under Wine.
windows_path() {
    printf 'Z:%s' "$1" | sed 's|/|\\|g'
}

dll_path=
plugins=
while [ $# -gt 0 ]; do
    case $1 in
        --path)
            dll_path="$dll_path${dll_path:+;}$(windows_path "$2")"
            shift 2
            ;;
        --plugins)
            plugins=$(windows_path "$2")
            shift 2
            ;;
        --)
            shift
            break
            ;;
        *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: run-under-wine.sh [--path DIR]... [--plugins DIR] [--] PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
program=$1
shift

# --- The prefix, made once --------------------------------------------------

cache_dir=${DIRECTX11WIDGET_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget}
template=$cache_dir/wine-prefix
stamp=$template/.directx11widget-prefix
# Registry settings of every run, one "KEY|VALUE|DATA" a line:
#   Managed=N: Wine's X11 driver leaves its windows to no window manager.
#   Xvfb has none, and for a managed window Wine waits up to 2 s for the
#   window manager at every hide, which made each test that shows and
#   closes a window take 2 s longer.
#   renderer=vulkan: Direct3D over Vulkan (Mesa's lavapipe). With Wine's
#   OpenGL-based Direct3D, a swap chain in a child window never reaches
#   the screen.
settings='HKCU\Software\Wine\X11 Driver|Managed|N
HKCU\Software\Wine\Direct3D|renderer|vulkan'
wanted_stamp=$(printf '%s\n%s\n' "$("$wine" --version 2>/dev/null)" "$settings")

make_template() {
    log "making the Wine prefix $template (once)"
    rm -rf "$template"
    mkdir -p "$template"
    # No Mono or Gecko installer: nothing here needs .NET or a browser
    # engine, and their dialogs would wait for a click.
    WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES='mscoree=;mshtml=' "$wine" wineboot --init
    printf '%s\n' "$settings" | while IFS='|' read -r key value data; do
        WINEPREFIX=$template WINEDEBUG=-all "$wine" reg add "$key" /v "$value" /t REG_SZ /d "$data" /f >/dev/null
    done
    # The registry reaches its files when the prefix's Wine server ends.
    WINEPREFIX=$template "$wineserver" -w
    remove_server_folder "$template"
    printf '%s\n' "$wanted_stamp" >"$stamp"
}

# Debian's Wine keeps a prefix's server socket in a folder of its own under
# /tmp, named in the prefix's file "wineserver"; it outlives the prefix.
remove_server_folder() {
    [ -f "$1/wineserver" ] || return 0
    name=$(cat "$1/wineserver")
    case $name in
        wine-[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9])
            rm -rf "${TMPDIR:-/tmp}/$name" "/tmp/$name"
            ;;
    esac
    rm -f "$1/wineserver"
}

mkdir -p "$cache_dir"
(
    flock 9
    if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted_stamp" ]; then
        make_template
    fi
) 9>"$cache_dir/.wine-prefix.lock"

# --- This run's prefix ------------------------------------------------------

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/directx11widget-wine.XXXXXX")
prefix=$run_dir/prefix
program_pid=
agent_pid=
# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
    status=$?
    # Ends whatever Wine still runs in this prefix (its desktop process,
    # a program left behind, the program itself when the run was stopped),
    # then removes it.
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$agent_pid" ] || kill "$agent_pid" 2>/dev/null || true
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null || true
    remove_server_folder "$prefix"
    rm -rf "$run_dir"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

(
    flock -s 9
    cp -al "$template" "$prefix"
) 9>"$cache_dir/.wine-prefix.lock"
rm -f "$prefix/wineserver" "$prefix/.directx11widget-prefix"
for registry in "$template"/*.reg; do
    cp --remove-destination "$registry" "$prefix/"
done

# --- The program ------------------------------------------------------------

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEPATH="$dll_path"
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$variable=\"\$$variable\""
done
[ -z "$plugins" ] || export WINEQT_PLUGIN_PATH="$plugins"
if [ "${DIRECTX11WIDGET_WITH_SCREEN_AGENT:-}" = 1 ]; then
    mkdir "$run_dir/agent"
    sh "$here/screen-agent.sh" "$run_dir/agent" &
    agent_pid=$!
    DIRECTX11WIDGET_SCREEN_AGENT=$(windows_path "$run_dir/agent")
    export DIRECTX11WIDGET_SCREEN_AGENT
fi

set -- "$program" "$@"
results=
if [ "${DIRECTX11WIDGET_QTEST:-}" = 1 ]; then
    results=$run_dir/results.txt
    # Options go before the program's own arguments, which may name test
    # functions.
    shift
    set -- "$program" -o "$(windows_path "$results"),txt" "$@"
fi

seconds=${DIRECTX11WIDGET_WINE_TIMEOUT:-600}
status=0
# In the background, so that a signal to this script (CTest stopping the
# test) is handled at once and ends the program too.
timeout --kill-after=10 "$seconds" "$wine" "$@" &
program_pid=$!
wait "$program_pid" || status=$?
program_pid=
[ -z "$results" ] || [ ! -f "$results" ] || cat "$results"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    log "$program did not finish within $seconds s"
elif [ -n "$results" ] && [ ! -f "$results" ]; then
    log "$program ended with exit code $status and wrote no results"
fi
exit "$status"
