#!/bin/sh
# Fails when a C++ source of the project differs from what clang-format
# makes of it with the project's .clang-format, and shows the difference.
#   check-format.sh SOURCE_DIR [CLANG_FORMAT]
set -eu
source_dir=$1
clang_format=${2:-clang-format}
cd "$source_dir"

status=0
for file in $(find include src designer standin inputinjection examples tests bench -name '*.cpp' -o -name '*.h' | sort); do
    if ! "$clang_format" --style=file "$file" | diff -u "$file" - >/dev/null; then
        "$clang_format" --style=file "$file" | diff -u "$file" - || true
        status=1
    fi
done
[ "$status" -eq 0 ] || echo "check-format: reformat with: clang-format -i <file>" >&2
exit "$status"
