#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a report program in one situation and checks its whole stdout, its stderr
# and its exit status.
#
#   run_report.sh [-p PLATFORM] CASE NAME EXPECTED_STDOUT -- [EMULATOR [ARG...]] PROGRAM
#   run_report.sh --list
#
# CASE is a row of the table below, NAME the program's name as its messages
# give it, EXPECTED_STDOUT a file with the exact report, in lines ending in
# "\n". PLATFORM is the system the program is built for: posix (the default),
# windows, or wasi-node (WASI under Node.js). An emulator command before
# PROGRAM runs it on another CPU or system. Exit status 0: pass, 1: fail,
# 77: skip.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2

# --list: the cases, one a line, as the arms of the case table below name them.
if [ "${1-}" = --list ]; then
    # shellcheck disable=SC2016 # sed's pattern, not the shell's
    sed -n '/^case $case_name in$/,/^esac$/s/^    \([^ #*][^)]*\)).*/\1/p' "$0" | tr '|' '\n'
    exit 0
fi

platform=posix
[ "${1-}" = -p ] && { platform=${2-}; shift 2; }
if [ $# -lt 5 ] || [ "$4" != -- ]; then
    echo "usage: $0 [-p PLATFORM] CASE NAME EXPECTED_STDOUT -- [EMULATOR...] PROGRAM" >&2
    exit 2
fi
case_name=$1 name=$2 expected_stdout=$3
shift 4
command=("$@")

# What the platforms differ in: whether text streams (stdout and stderr alike)
# write CR LF for "\n" (crlf, check_bytes's option), the longest command line
# a program starts with (empty: longer than any case needs), the reason each
# failed write gives, and the cases that cannot happen there.
case $platform in
    posix)
        crlf=() command_line_max=
        no_space='No space left on device' closed='Bad file descriptor' no_reader='Broken pipe'
        absent_cases= ;;
    windows)
        # 32,767 characters with the terminating null. A pipe with no reader fails
        # the write with EINVAL: Windows has no EPIPE for it, and no SIGPIPE;
        # nor a limit on the size of a process's files, nor SIGXFSZ.
        crlf=(--crlf) command_line_max=32766
        no_space='No space left on device' closed='Bad file descriptor' no_reader='Invalid argument'
        absent_cases='broken-pipe-sigpipe file-size-limit file-size-limit-sigxfsz' ;;
    wasi-node)
        # A WebAssembly module under Node.js's WASI. Node opens /dev/null on a
        # standard stream that is closed at its start, so the module writes its
        # report there: it is lost, with status 0 (an empty closed says so). WASI
        # has no signals; node ignores SIGPIPE and SIGXFSZ, so the write fails
        # with EPIPE or EFBIG.
        crlf=() command_line_max=
        no_space='No space left on device' closed='' no_reader='Broken pipe'
        absent_cases='broken-pipe-sigpipe file-size-limit-sigxfsz' ;;
    *) echo "$0: no platform '$platform'" >&2; exit 2 ;;
esac
for absent in $absent_cases; do
    [ "$case_name" = "$absent" ] && { echo "skipped: $platform has no case $case_name"; exit 77; }
done

# many_arguments COUNT: COUNT arguments, or as many as the platform's command
# line holds beside the program's path (which Windows gets as "Z:\...", quoted).
many_arguments() {
    local argument used=$(( ${#command[-1]} + 4 ))
    for argument in $(seq -f 'argument-%g' 1 "$1"); do
        used=$((used + 1 + ${#argument}))
        [ -n "$command_line_max" ] && [ "$used" -gt "$command_line_max" ] && break
        arguments+=("$argument")
    done
    echo "${#arguments[@]} arguments"
}

# Every case either gets the report on stdout, or a stdout that cannot take
# it, which must fail the run with this reason, or end it by this signal.
arguments=() stdout=file reason='' signal=''
case $case_name in
    no-arguments) ;;
    help) arguments=(--help) ;;
    dash) arguments=(-) ;;
    empty-argument) arguments=('') ;;
    invalid-utf8) arguments=($'\xff\xfe' $'\xc3\x28' $'\xed\xa0\x80' $'caf\xe9') ;;
    many-arguments) many_arguments 5000 ;;
    dev-full) stdout=/dev/full reason=$no_space ;;
    stdout-closed) stdout=closed reason=$closed ;;
    broken-pipe) stdout=broken-pipe reason=$no_reader ;;
    broken-pipe-sigpipe) stdout=broken-pipe signal=PIPE ;;
    file-size-limit) stdout=file-size-limit reason='File too large' ;;
    file-size-limit-sigxfsz) stdout=file-size-limit signal=XFSZ ;;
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
        # shellcheck disable=SC2094 # a FIFO, opened at both ends on purpose
        exec 3<>"$work/pipe" 4>"$work/pipe" 3<&-
        if [ -n "$signal" ]; then
            run env --default-signal=PIPE >&4
        else
            (trap '' PIPE && run >&4)
        fi ;;
    file-size-limit)
        # No file may grow past 0 bytes (ulimit -f 0), so the first write to
        # stdout, a file, fails with EFBIG and raises SIGXFSZ: ignored, the
        # write fails; at its default action (set even where this shell was
        # started with it ignored), the signal ends the program. The limit
        # holds for every file the program writes, so stderr goes through a
        # pipe; and the signal's core dump is turned off.
        (
            ulimit -c 0 -f 0 || exit 2
            [ -n "$signal" ] && exec env --default-signal=XFSZ "${command[@]}" "${arguments[@]}"
            trap '' XFSZ
            exec "${command[@]}" "${arguments[@]}"
        ) 2>&1 >"$work/stdout" | cat >"$work/stderr"
        (exit "${PIPESTATUS[0]}") ;;
    *) echo "$0: case $case_name: no stdout '$stdout'" >&2; exit 2 ;;
esac
status=$?

if [ -n "$signal" ]; then
    expected_status=$((128 + $(kill -l "$signal")))
    printf '' >"$work/expected_stderr"
elif [ "$stdout" = closed ] && [ -z "$reason" ]; then
    # The platform gave the program another stdout in place of the closed one.
    expected_status=0
    printf '' >"$work/expected_stderr"
elif [ -z "$reason" ]; then
    expected_status=0
    printed=$(written_at "$name" report)
    check_bytes "${crlf[@]}" "$expected_stdout" "$work/stdout" \
        "stdout is not the report in $expected_stdout${printed:+, which the program prints at $printed}"
    printf '' >"$work/expected_stderr"
else
    expected_status=1
    printf '%s: write error: %s\n' "$name" "$reason" >"$work/expected_stderr"
fi
written=$(written_at "$name" error)
check_bytes "${crlf[@]}" "$work/expected_stderr" "$work/stderr" \
    "stderr is not as expected${written:+ (the program writes its error at $written; the reasons are in $0)}"
[ "$status" -eq "$expected_status" ] || fail "exit status $status, expected $expected_status"

finish "$name, $case_name"
