#!/bin/sh
# Fails when shellcheck finds anything, notes included, in a shell script of
# the project, and shows what it found.
#   check-shell.sh SOURCE_DIR [SHELLCHECK]
set -eu
source_dir=$1
shellcheck=${2:-shellcheck}
cd "$source_dir"

# shellcheck disable=SC2046 # one word a file; no script name has a space
"$shellcheck" --shell=sh project.sh .ci/run $(find tools tests -name '*.sh' | sort)
