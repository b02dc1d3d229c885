#!/bin/sh
# Runs the example host's headless script under Wine (through the build's
# Wine runner, tools/run-under-wine.sh) and checks what it leaves:
# the summary line in the file that --summary names, with every renderer
# switched through, and a screenshot whose view shows a rendered frame, not
# the panel.
#
#   check-wine-host.sh OUTPUT_DIR RUNNER... -- HOST.exe
set -eu

out=$1
shift
mkdir -p "$out"
summary=$out/host-wine-summary.txt
shot=$out/host-wine.png
rm -f "$summary" "$shot"
windows_path() {
    printf 'Z:%s' "$1" | sed 's|/|\\|g'
}

"$@" --headless --frames 90 --output "$(windows_path "$shot")" \
    --summary "$(windows_path "$summary")"

cat "$summary"
grep -Eq '^directx11host: (9[0-9]|1[0-9][0-9]) frames, [0-9.]+ frames per second, 2 renderer switches, screenshot Z:' "$summary" \
    || { echo "check-wine-host: unexpected summary" >&2; exit 1; }
# The middle of the 800 x 600 window is the view's: the last renderer's
# frame, not the panel's grey.
pixel=$(convert "$shot" -format '%[pixel:p{400,300}]' info:)
echo "screenshot's middle: $pixel"
case "$pixel" in
    *"125,125,125"* | "") echo "check-wine-host: the view shows no frame" >&2; exit 1 ;;
esac
