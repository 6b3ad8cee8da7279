#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a report program in one situation and checks its whole stdout, its stderr
# and its exit status.
#
#   run_report.sh CASE NAME EXPECTED_STDOUT -- [EMULATOR [ARG...]] PROGRAM
#
# CASE is a row of the table below, NAME the program's name as its messages
# give it, EXPECTED_STDOUT a file with the exact report. An emulator command
# before PROGRAM runs it on another CPU. Exit status 0: pass, 1: fail, 77: skip.
set -u

[ $# -ge 5 ] && [ "$4" = -- ] || { echo "usage: $0 CASE NAME EXPECTED_STDOUT -- [EMULATOR...] PROGRAM" >&2; exit 2; }
case_name=$1 name=$2 expected_stdout=$3
shift 4
command=("$@")

# Every case either gets the report on stdout, or a stdout that cannot take
# it, which must fail the run with this reason, or end it by this signal.
arguments=() stdout=file reason= signal=
case $case_name in
    no-arguments) ;;
    help) arguments=(--help) ;;
    dash) arguments=(-) ;;
    empty-argument) arguments=('') ;;
    invalid-utf8) arguments=($'\xff\xfe' $'\xc3\x28' $'\xed\xa0\x80' $'caf\xe9') ;;
    many-arguments) mapfile -t arguments < <(seq -f 'argument-%g' 1 5000) ;;
    dev-full) stdout=/dev/full reason='No space left on device' ;;
    stdout-closed) stdout=closed reason='Bad file descriptor' ;;
    broken-pipe) stdout=broken-pipe reason='Broken pipe' ;;
    broken-pipe-sigpipe) stdout=broken-pipe signal=PIPE ;;
    *) echo "$0: no case '$case_name'" >&2; exit 2 ;;
esac

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

run() { "$@" "${command[@]}" "${arguments[@]}" 2>"$work/stderr"; }

case $stdout in
    file)
        run >"$work/stdout" ;;
    /dev/full)
        [ -c /dev/full ] || { echo "skipped: no /dev/full here"; exit 77; }
        run >/dev/full ;;
    closed)
        run >&- ;;
    broken-pipe)
        # A pipe whose every reader is gone before the program starts, so its
        # first write fails at once: with SIGPIPE ignored that is EPIPE, with
        # its default action (set even where this shell was started with it
        # ignored) the signal ends the program, silently.
        mkfifo "$work/pipe" || exit 2
        exec 3<>"$work/pipe" 4>"$work/pipe" 3<&-
        if [ -n "$signal" ]; then
            run env --default-signal=PIPE >&4
        else
            (trap '' PIPE && run >&4)
        fi ;;
esac
status=$?

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
show() { echo "--- $1:"; od -c "$2" | sed 's/^/    /'; }

if [ -n "$signal" ]; then
    expected_status=$((128 + $(kill -l "$signal")))
    printf '' >"$work/expected_stderr"
elif [ -z "$reason" ]; then
    expected_status=0
    cmp -s "$expected_stdout" "$work/stdout" ||
        { fail "stdout is not the report"; show expected "$expected_stdout"; show actual "$work/stdout"; }
    printf '' >"$work/expected_stderr"
else
    expected_status=1
    printf '%s: write error: %s\n' "$name" "$reason" >"$work/expected_stderr"
fi
cmp -s "$work/expected_stderr" "$work/stderr" ||
    { fail "stderr is not as expected"; show expected "$work/expected_stderr"; show actual "$work/stderr"; }
[ "$status" -eq "$expected_status" ] || fail "exit status $status, expected $expected_status"

[ "$failures" -eq 0 ] && echo "ok: $name, $case_name"
[ "$failures" -eq 0 ]
