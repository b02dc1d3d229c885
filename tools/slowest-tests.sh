#!/bin/sh
# Reads CTest's output on standard input and prints its slowest tests,
# slowest first, with their times and results:
#   slowest-tests.sh [COUNT] <ctest-output
# COUNT defaults to 5. Prints nothing when the output holds no test.
set -eu

count=${1:-5}

# CTest ends each test's line with its result and time:
#   12/25 Test  #4: tst_onscreen .............   Passed    1.41 sec
#   13/25 Test  #9: tst_model ................***Timeout 600.02 sec
slowest=$(awk '$NF == "sec" && match($0, /Test +#[0-9]+: [^ ]+/) {
    name = substr($0, RSTART, RLENGTH)
    sub(/Test +#[0-9]+: /, "", name)
    result = $(NF - 2)
    sub(/^[.*]*/, "", result)
    print $(NF - 1), name, result
}' | sort -k1,1 -g -r | head -n "$count")

[ -n "$slowest" ] || exit 0
echo "ci: slowest tests:"
printf '%s\n' "$slowest" | while read -r seconds name result; do
    printf 'ci:   %8s s  %s (%s)\n' "$seconds" "$name" "$result"
done
