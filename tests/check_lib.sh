#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks the helpers of lib.sh on small files whose bytes are known: a
# comparison that let a difference through, or a count of failures that
# went astray, would pass every test that uses them. Each case runs in a
# shell of its own, and its output (without od's dump of the bytes), exit
# status and count of failures are compared with the table's. The scripts
# find lib.sh beside them from any folder, and from tests/ one level down.
# This script judges lib.sh, so it does not count with lib.sh's own fail.
#
#   check_lib.sh
set -u
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 2
# The copy keeps the modes of a read-only source tree (a release's, unpacked).
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 2
printf 'Summa : 9\nSumma : 6\n' >lf
printf 'Summa : 9\r\nSumma : 6\r\n' >crlf
printf 'Summa : 9\nSumma : 7\n' >other
printf 'Summa : 9\nSumma : 6' >unended
printf 'Summa : 22.260000 - Summa (avrundat): 22.260\n' >report1
printf 'Differens : -3\nIngen siffra: x\n' >report2
# A copy of the scripts, to run from other folders than the source tree's.
mkdir copy && cp -R "$tests/." copy/ || exit 2

problems=0
# expect NAME STATUS OUTPUT CODE: CODE, run by bash with lib.sh sourced, ends
# with STATUS and prints OUTPUT ("\n" between lines), the count of failures
# last where CODE does not exit.
expect() {
    local name=$1 status=$2 expected actual code=$4
    expected=$(printf '%b' "$3")
    # shellcheck disable=SC2016 # expanded by the case's own shell
    # In braces, so that a case's shell killed by a signal is not reported.
    { bash -c 'source "$1" || exit 99; eval "$2"; s=$?; echo "failures=$failures"; exit "$s"' \
        _ "$tests/lib.sh" "$code" >output; } 2>/dev/null
    actual=$?
    if [ "$actual" = "$status" ] && [ "$(grep -v '^    ' output)" = "$expected" ]; then
        echo "ok: $name"
        return
    fi
    echo "FAIL: $name: $code: status $actual, expected $status; output (expected: $3):"
    sed 's/^/    /' output
    problems=$((problems + 1))
}
differs='FAIL: differs\n--- expected:\n--- actual:\nfailures=1'

expect check_bytes.same 0 'failures=0' 'check_bytes lf lf differs'
expect check_bytes.other-byte 1 "$differs" 'check_bytes lf other differs'
expect check_bytes.unended 1 "$differs" 'check_bytes lf unended differs'
expect check_bytes.crlf-not-asked 1 "$differs" 'check_bytes lf crlf differs'
expect check_bytes.crlf 0 'failures=0' 'check_bytes --crlf lf crlf differs'
expect check_bytes.crlf-missing 1 "$differs" 'check_bytes --crlf lf lf differs'
expect check_bytes.message-words 1 "${differs/differs/two words}" 'check_bytes lf other two words'
# A pipe's bytes are shown, though cmp has read it.
expect check_bytes.pipe-shown 0 'shown\nfailures=0' \
    "check_bytes lf <(cat other) differs | grep -A1 '^--- actual:' | grep -q ' 9' && echo shown"
expect check_bytes.unreadable 1 'FAIL: check_bytes: cannot read missing' 'check_bytes lf missing differs'

expect check_stdout.same 0 'failures=0' 'check_stdout lf cat lf'
expect check_stdout.other 1 "${differs/differs/cat other prints other than lf}" 'check_stdout lf cat other'
expect check_stdout.status 1 'FAIL: sh -c cat lf; exit 3: exit status 3, expected 0\nfailures=1' \
    "check_stdout lf sh -c 'cat lf; exit 3'"
expect check_stdout.stderr-apart 0 'said\nfailures=0' "check_stdout lf sh -c 'cat lf; echo said >&2' 2>&1"
expect check_stdout.crlf 0 'failures=0' 'check_stdout --crlf lf cat crlf'
expect check_stdout.crlf-missing 1 "${differs/differs/cat lf prints other than lf in CR LF lines}" \
    'check_stdout --crlf lf cat lf'

# A fail of the script's own does not change how the helpers count.
expect check_bytes.own-fail 0 'FAIL: mine\n--- expected:\n--- actual:\nafter\nfailures=1' \
    'fail() { echo "own: $*"; exit 5; }; check_bytes lf other mine; echo after'
# A failure on which the script stops (set -e) leaves none of the helpers'
# temporary files, whether the bytes or the status failed.
# shellcheck disable=SC2016 # expanded by the case's own shell
in_own_tmp='TMPDIR=$(mktemp -d "$PWD/own-tmp.XXXXXX") && export TMPDIR &&
    trap "echo left: \$(ls -A \"\$TMPDIR\" | wc -l)" EXIT'
expect check_bytes.stops-clean 1 'FAIL: mine\n--- expected:\n--- actual:\nleft: 0' \
    "$in_own_tmp; set -e; check_bytes lf other mine; echo after"
expect check_stdout.stops-clean 1 'FAIL: cat other prints other than lf\n--- expected:\n--- actual:\nleft: 0' \
    "$in_own_tmp; set -e; check_stdout lf cat other; echo after"
expect check_stdout.status-stops-clean 1 'FAIL: sh -c cat lf; exit 3: exit status 3, expected 0\nleft: 0' \
    "$in_own_tmp; set -e; check_stdout lf sh -c 'cat lf; exit 3'; echo after"
expect check_bytes.unreadable-cleans-up 1 'FAIL: check_bytes: cannot read missing\nleft: 0' \
    "$in_own_tmp; check_bytes lf missing differs"
# Nor where it ends the script itself, or the command it runs kills it.
expect check_stdout.unreadable-cleans-up 1 'FAIL: check_bytes: cannot read missing\nleft: 0' \
    "$in_own_tmp; check_stdout missing cat lf"
expect check_stdout.killed-cleans-up 143 'left: 0' \
    "$in_own_tmp; check_stdout lf sh -c 'kill -TERM \$PPID; sleep 5'"
expect fail.counts 0 'FAIL: one\nFAIL: two words\nfailures=2' 'fail one; fail two words'
expect finish.after-fail 1 'FAIL: one' 'fail one; finish all done; echo after'
expect finish.none 0 'ok: all done' 'finish all done; echo after'
expect fail_now 1 'FAIL: stop here' 'fail_now stop here; echo after'
expect to_crlf 0 'same\nfailures=0' 'to_crlf unended | cmp -s - crlf && echo same'
# A signal's name through the names it stands for, as glibc has them.
macros='#define SIGXFSZ __SIGXFSZ\n#define __SIGXFSZ 25\n#define SIGPIPE __SIGPIPE'
expect signal_number 0 '25\nfailures=0' "signal_number \"\$(printf '$macros')\" SIGXFSZ"
expect signal_number.unresolved 0 '__SIGPIPE\nstatus 1\nfailures=0' \
    "signal_number \"\$(printf '$macros')\" SIGPIPE; echo \"status \$?\""
expect labels 0 'Differens\nSumma\nSumma (avrundat)\nfailures=0' 'labels report1 report2'

# lib.sh found beside the script, whatever the folder it is run from.
expect found-from-elsewhere 0 '2\nfailures=0' \
    "bash copy/check_case_variables.sh copy/fixtures/case_table_faults.sh | grep -c '^FAIL: copy/'"
expect found-from-its-folder 0 '1\nfailures=0' \
    "(cd copy && bash check_case_variables.sh run_report.sh) | grep -c '^ok: '"
expect found-from-below 0 'FAIL: x has no RELRO segment\nfailures=0' \
    'bash copy/hardening/check_hardening.sh relro echo x; [ $? -eq 1 ]'

# fail has the one meaning lib.sh gives it: no script of the tests or of CI
# defines a fail of its own; and the libraries are layered one way, CI's on
# the tests', so no test script sources CI's.
ci=$(dirname "$tests")/.ci
scripts=("$tests"/*.sh "$tests"/*/*.sh)
[ -d "$ci" ] && scripts+=("$ci"/*)
for script in "${scripts[@]}"; do
    [ "$script" -ef "$tests/lib.sh" ] && continue
    defined=$(grep -nE '^[[:space:]]*(function[[:space:]]+)?fail[[:space:]]*(\(\)|\{)' "$script") &&
        { echo "FAIL: $script:${defined%%:*} defines a fail of its own: count with lib.sh's fail, stop with fail_now"; problems=$((problems + 1)); }
    [[ $script == "$tests"/* ]] && sourced=$(grep -nE '^[^#]*(source|\.) .*\.ci/lib\.sh' "$script") &&
        { echo "FAIL: $script:${sourced%%:*} sources CI's library, which the tests' scripts do without"; problems=$((problems + 1)); }
done
[ "$problems" -eq 0 ] && echo "ok: no script defines a fail of its own, none of the tests sources CI's library"

[ "$problems" -eq 0 ] || exit 1
echo "ok: lib.sh's helpers fail, count, compare and rewrite as they say"
