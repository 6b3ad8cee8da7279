#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# tests/steadiness.sh counts every failed run and shows each failed test with
# its output, a ctest that failed with no test failed (a listing of the unit
# tests) with ctest's own, and every run again noted (by wine_run.sh,
# wine_server.sh and desktop.sh). Stand-ins for cmake and ctest give a pass
# with two notes, a failed test and a failed ctest.
#
#   steadiness_faults.sh STEADINESS_SH
# Exit status 0: pass, 1: fail, 2: cannot set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

steadiness=${1:?usage: $0 STEADINESS_SH}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree/build/fake/Testing/Temporary" || exit 2
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
cat >"$work/bin/ctest" <<'EOF'
#!/usr/bin/env bash
dir=build/fake/Testing/Temporary
run=$(( $(cat "$dir/../runs" 2>/dev/null || echo 0) + 1 ))
echo "$run" >"$dir/../runs"
test_log() {
    printf '%s\n' "1/2 Test: fake.one" "Output:" "$1" "<end of output>" '"fake.one" time elapsed: 00:00:00' \
        "2/2 Test: fake.two" "Output:" "ok: two" '"fake.two" time elapsed: 00:00:00' >"$dir/LastTest.log"
}
case $run in
    1) test_log "wine_run: status 1 with nothing printed in 17 ms: run again (try 2 of 4): x
desktop: start.exe could not start x.exe (ShellExecuteEx failed: Internal error.): run again (try 2 of 4)"; exit 0 ;;
    2) test_log "FAIL: one went wrong"; echo "1:fake.one" >"$dir/LastTestsFailed.log"
       echo "The following tests FAILED"; exit 8 ;;
    3) echo "CMake Error at GoogleTestAddTests.cmake:112 (message): Error running test executable."; exit 8 ;;
esac
EOF
chmod +x "$work/bin/"* || exit 2

(cd "$work/tree" && PATH=$work/bin:$PATH bash "$steadiness" -n 3 -b fake) >"$work/report" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "exit status $status after failed runs, expected 1"
for line in "fake: 3 runs, 2 failed" "  fake.one: failed in 1 of 3 runs" "    FAIL: one went wrong" \
    "  ctest: failed in 1 of 3 runs" "    CMake Error at GoogleTestAddTests.cmake:112 (message): Error running test executable." \
    "run again, where wine had started no program: 2 times" \
    "  fake run 1: wine_run: status 1 with nothing printed in 17 ms: run again (try 2 of 4): x" \
    "  fake run 1: desktop: start.exe could not start x.exe (ShellExecuteEx failed: Internal error.): run again (try 2 of 4)"; do
    grep -qxF -- "$line" "$work/report" || fail "the report has no line '$line'"
done
grep -q "fake.two" "$work/report" && fail "the report shows fake.two, which passed"
grep -q '^conditions: 3 runs .*, 1 cell(s) side by side, [0-9]* busy loops' "$work/report" ||
    fail "the report does not give the conditions"
# The report kept is the one printed, after the line of each cell's build.
cmp -s <(grep -v '^building ' "$work/report") "$work/tree/build/steadiness/report.txt" ||
    fail "build/steadiness/report.txt is not the report printed"
[ "$failures" -eq 0 ] || { echo "--- the report:"; cat "$work/report"; }

finish "tests/steadiness.sh reports each failed run, with its output"
