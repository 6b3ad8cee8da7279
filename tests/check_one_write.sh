#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks, under strace, that a report program hands its whole report to the
# kernel in one write (or writev) on stdout, and that stdio never looks at
# stdout (fstat, a terminal test): it does that only to choose a buffer of its
# own, which glibc allocates on the heap, where the program has given it one.
# Under an emulator (qemu-user) the emulator is traced, which makes the
# program's calls on stdout one for one.
#
#   check_one_write.sh EXPECTED_STDOUT -- [EMULATOR [ARG...]] PROGRAM
#
# Exit status 0: pass, 1: fail, 77: skip (no strace, or it cannot trace here).
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
if [ $# -lt 3 ] || [ "$2" != -- ]; then
    echo "usage: $0 EXPECTED_STDOUT -- [EMULATOR...] PROGRAM" >&2
    exit 2
fi
expected=$1
shift 2
command=("$@")

command -v strace >/dev/null || { echo "skipped: no strace here"; exit 77; }
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# LeakSanitizer stops the world with ptrace, which fails under strace.
traced() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        strace -f -qq -e signal=none -o "$work/trace" "$@"
}
traced -e trace=none true ||
    { echo "skipped: strace cannot trace here (ptrace not allowed?)"; exit 77; }

traced -e trace=write,writev,pwrite64,pwritev,%fstat,%stat,ioctl \
    "${command[@]}" >"$work/stdout" 2>"$work/stderr"
status=$?

# The calls on stdout, without the process id that -f puts first.
on_stdout() { sed -E 's/^[0-9]+ +//' "$work/trace" | grep -E "^($1)\\(1,"; }

[ "$status" -eq 0 ] || { fail "exit status $status"; cat "$work/stderr"; }
printed=$(written_at "$(basename "$expected" .out)" report)
check_bytes "$expected" "$work/stdout" "stdout is not the report in $expected${printed:+, which the program prints at $printed}"
writes=$(on_stdout 'write|writev|pwrite64|pwritev')
bytes=$(wc -c <"$expected")
if [ "$(grep -c . <<<"$writes")" -ne 1 ] || ! [[ $writes =~ \ =\ $bytes$ ]]; then
    fail "the report of $bytes bytes does not leave in one write on stdout:"
    printf '%s\n' "$writes" | sed 's/^/    /'
fi
looks=$(on_stdout 'fstat|fstat64|newfstatat|fstatat64|statx|ioctl')
[ -z "$looks" ] || { fail "stdio looks at stdout to choose a buffer:"; printf '%s\n' "$looks" | sed 's/^/    /'; }

[ "$failures" -eq 0 ] || { echo "--- trace:"; cat "$work/trace"; }
finish "$writes"
