#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# How steady a cell's test suite is: builds each CELL (its presets), then runs
# its suite RUNS times (ctest --preset CELL), the cells side by side, and
# prints each test that failed, how often, and its output each time.
#
#   tests/steadiness.sh [-n RUNS] [-b] CELL...
#
#   -n RUNS  runs of each cell's suite (default 20)
#   -b       every core busy meanwhile: one endless loop a core (nproc)
#
# Each run's log is kept in build/steadiness/CELL/RUN.log; the figures are
# printed at the end, one line a cell: "CELL: RUNS runs, FAILED failed", and
# the whole goes to build/steadiness/report.txt. Run it from the top of the
# source tree. Exit status 0: no run failed, 1: one did, 2: a cell could not
# be built.
set -u

runs=20 busy=
while getopts n:b option; do
    case $option in
        n) runs=$OPTARG ;;
        b) busy=yes ;;
        *) echo "usage: $0 [-n RUNS] [-b] CELL..." >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ] || ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [-n RUNS] [-b] CELL..." >&2
    exit 2
fi
cells=("$@")
out=build/steadiness
rm -rf "$out" && mkdir -p "$out" || exit 2

for cell in "${cells[@]}"; do
    mkdir "$out/$cell" || exit 2
    echo "building $cell"
    { cmake --preset "$cell" && cmake --build --preset "$cell"; } >"$out/$cell/build.log" 2>&1 ||
        { echo "cannot build $cell:"; tail -n 20 "$out/$cell/build.log"; exit 2; }
done

loops=()
stop_loops() { [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null; }
trap stop_loops EXIT
if [ -n "$busy" ]; then
    for _ in $(seq "$(nproc)"); do
        (while :; do :; done) &
        loops+=($!)
    done
fi

# suite CELL: its suite RUNS times; a failed run's tests, one a line, in
# RUN.failed ("ctest" where ctest failed with no test failed: a listing of
# the unit tests, say). GoogleTest's list of the unit tests, made at the
# first run after a build, goes first, so that every run lists them again.
suite() {
    local cell=$1 run log testing=build/$1/Testing/Temporary
    for run in $(seq "$runs"); do
        log=$out/$cell/$run.log
        find "build/$cell" -name '*\[[0-9]*\]_tests.cmake' -delete
        rm -f "$testing/LastTestsFailed.log" "$testing/LastTest.log"
        ctest --preset "$cell" >"$log" 2>&1
        status=$?
        cp "$testing/LastTest.log" "$out/$cell/$run.tests.log" 2>/dev/null || : >"$out/$cell/$run.tests.log"
        [ "$status" -ne 0 ] || continue
        sed 's/^[0-9]*://' "$testing/LastTestsFailed.log" 2>/dev/null >"$out/$cell/$run.failed"
        [ -s "$out/$cell/$run.failed" ] || echo ctest >"$out/$cell/$run.failed"
    done
}

started=$SECONDS
pids=()
for cell in "${cells[@]}"; do
    suite "$cell" &
    pids+=($!)
done
wait "${pids[@]}"
minutes=$(((SECONDS - started + 30) / 60))
stop_loops
loops=()

# test_output LOG TEST: TEST's part of ctest's LOG (LastTest.log), indented.
test_output() {
    awk -v test="$2" '
        !on && $0 ~ /^[0-9]+\/[0-9]+ Test: / && substr($0, index($0, " Test: ") + 7) == test { on = 1 }
        on { print "    " $0 }
        on && index($0, "\"" test "\" time elapsed:") == 1 { on = 0 }' "$1"
}

{
    echo "conditions: $runs runs of each cell's suite, ${#cells[@]} cell(s) side by side," \
        "${busy:+$(nproc) busy loops, }$(nproc) cores, $minutes min"
    for cell in "${cells[@]}"; do
        bad=$(find "$out/$cell" -name '*.failed' | wc -l)
        echo "$cell: $runs runs, $bad failed"
        cat "$out/$cell"/*.failed 2>/dev/null | LC_ALL=C sort -u | while read -r test; do
            echo "  $test: failed in $(grep -lxF -- "$test" "$out/$cell"/*.failed | wc -l) of $runs runs"
            grep -lxF -- "$test" "$out/$cell"/*.failed | while read -r file; do
                run=$(basename "$file" .failed)
                echo "  --- run $run ($out/$cell/$run.log):"
                if [ "$test" = ctest ]; then
                    sed 's/^/    /' "$out/$cell/$run.log"
                else
                    test_output "$out/$cell/$run.tests.log" "$test"
                fi
            done
        done
    done
    # The notes of each run again, once each though a failed test's output is
    # in both of a run's logs.
    for cell in "${cells[@]}"; do
        for run in $(seq "$runs"); do
            grep -h '^wine_run: \|^wine_server: \|^desktop: start.exe ' "$out/$cell/$run.log" "$out/$cell/$run.tests.log" |
                sort -u | sed "s/^/$cell run $run: /"
        done
    done >"$out/again.txt"
    echo "run again, where wine had started no program: $(wc -l <"$out/again.txt") times"
    sed 's/^/  /' "$out/again.txt"
} >"$out/report.txt"
cat "$out/report.txt"
[ -z "$(find "$out" -name '*.failed')" ] || exit 1
