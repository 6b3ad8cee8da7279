#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a report program while the kernel fails its output, and checks that the
# run fails with one line on stderr and exit status 1, never a lost report
# and status 0.
#
#   run_fault.sh [-c glibc|musl] CASE NAME -- [EMULATOR [ARG...]] PROGRAM
#   run_fault.sh --list
#
# CASE is a row of the table below, NAME the program's name as its messages
# give it. Most cases make one system call on stdout fail through strace's
# fault injection; they skip where strace is missing or cannot trace, and
# under an emulator, which would be traced in the program's place.
# Exit status 0: pass, 1: fail, 77: skip.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2

# --list: the cases, one a line, as the arms of the case table below name them.
if [ "${1-}" = --list ]; then
    # shellcheck disable=SC2016 # sed's pattern, not the shell's
    sed -n '/^case $case_name in$/,/^esac$/s/^    \([^ #*][^)]*\)).*/\1/p' "$0" | tr '|' '\n'
    exit 0
fi

# -c names the C library, whose strerror words some reasons its own way.
libc=glibc
if [ "${1-}" = -c ]; then libc=$2; shift 2; fi
if [ $# -lt 4 ] || [ "$3" != -- ]; then
    echo "usage: $0 [-c glibc|musl] CASE NAME -- [EMULATOR...] PROGRAM" >&2
    exit 2
fi
case_name=$1 name=$2
shift 3
command=("$@")

case $libc in
    glibc) io_error='Input/output error' quota='Disk quota exceeded' ;;
    musl) io_error='I/O error' quota='Quota exceeded' ;;
    *) echo "$0: no C library '$libc'" >&2; exit 2 ;;
esac
# fault: the call on stdout that fails and its errno, injected; or a real
# situation that fails the write. reason: strerror's text for the errno.
fault='' situation='' reason=''
case $case_name in
    write.EIO) fault=write:EIO reason=$io_error ;;
    write.ENOSPC) fault=write:ENOSPC reason='No space left on device' ;;
    write.EDQUOT) fault=write:EDQUOT reason=$quota ;;
    write.EFBIG) fault=write:EFBIG reason='File too large' ;;
    write.EAGAIN) fault=write:EAGAIN reason='Resource temporarily unavailable' ;;
    write.EINTR) fault=write:EINTR reason='Interrupted system call' ;;
    # Network file systems report a failed write-back only here.
    close.EIO) fault=close:EIO reason=$io_error ;;
    nonblocking-pipe-full.EAGAIN) situation=full-pipe reason='Resource temporarily unavailable' ;;
    # Nowhere to say it either: only the status is left to tell.
    stderr-fails-too.ENOSPC) situation=stderr-full ;;
    *) echo "$0: no case '$case_name'" >&2; exit 2 ;;
esac

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# LeakSanitizer stops the world with ptrace, which fails under strace.
traced() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        strace -qq -e signal=none -o "$work/trace" "$@"
}

if [ -n "$fault" ]; then
    call=${fault%:*} errno=${fault#*:}
    command -v strace >/dev/null || { echo "skipped: no strace here"; exit 77; }
    [ ${#command[@]} -eq 1 ] || { echo "skipped: runs under an emulator"; exit 77; }
    traced -e trace=none true ||
        { echo "skipped: strace cannot trace here (ptrace not allowed?)"; exit 77; }

    # Some C libraries (musl) hand stdio's buffer to writev, not write.
    if [ "$call" = write ]; then
        traced -e trace=write,writev "${command[@]}" >/dev/null 2>&1
        grep -q '^writev(1,' "$work/trace" && call=writev
    fi

    # Which of the program's calls of this kind is the one on stdout: the
    # loader makes some before main, and how many depends on the build. A
    # sanitizer's run-time makes a number of its own that can change from run
    # to run: where the fault hit another file, the count is taken again.
    for attempt in 1 2 3 4 5; do
        traced -e trace="$call" "${command[@]}" >"$work/stdout" 2>"$work/stderr" || {
            fail "the run without a fault failed"; cat "$work/stderr" "$work/trace"; exit 1; }
        nth=$(awk -v call="$call" 'index($0, call "(") == 1 { n++ }
                                   index($0, call "(1,") == 1 || index($0, call "(1)") == 1 { print n; exit }' "$work/trace")
        [ -n "$nth" ] || { fail "no $call on stdout in the run without a fault"; cat "$work/trace"; exit 1; }

        traced -e trace="$call" -e inject="$call:error=$errno:when=$nth" \
            "${command[@]}" >"$work/stdout" 2>"$work/stderr"
        status=$?
        grep -qE "^$call\(1[,)].*\(INJECTED\)$" "$work/trace" && break
        echo "attempt $attempt: the fault hit another call than the one on stdout, counting again"
    done
else
    case $situation in
        full-pipe)
            # A pipe with a reader that never reads, filled to the last byte.
            # dd sets O_NONBLOCK on its stdout's open file description, which
            # the program's stdout shares, and stops at the first EAGAIN,
            # which it reports in words of the C locale's, as it is run.
            mkfifo "$work/pipe" || exit 2
            # shellcheck disable=SC2094 # a FIFO, opened at both ends on purpose
            exec 3<>"$work/pipe" 4>"$work/pipe"
            LC_ALL=C timeout 10 dd if=/dev/zero bs=4096 oflag=nonblock >&4 2>"$work/dd"
            grep -q 'Resource temporarily unavailable' "$work/dd" ||
                { fail "could not fill a non-blocking pipe"; cat "$work/dd"; exit 1; }
            "${command[@]}" >&4 2>"$work/stderr"
            status=$?
            exec 3<&- 4>&- ;;
        stderr-full)
            [ -c /dev/full ] || { echo "skipped: no /dev/full here"; exit 77; }
            "${command[@]}" >/dev/full 2>/dev/full
            status=$? ;;
        *) echo "$0: case $case_name: no situation '$situation'" >&2; exit 2 ;;
    esac
fi

if [ -n "$reason" ]; then
    printf '%s: write error: %s\n' "$name" "$reason" >"$work/expected_stderr"
    written=$(written_at "$name" error)
    check_bytes "$work/expected_stderr" "$work/stderr" \
        "stderr is not as expected${written:+ (the program writes its error at $written; the reasons are in $0)}"
fi
# A failed write must leave nothing behind that looks like a report.
if [ "${fault%:*}" = write ] && [ -s "$work/stdout" ]; then
    fail "stdout holds output although its write failed"; show actual "$work/stdout"
fi
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
if [ "$failures" -gt 0 ] && [ -f "$work/trace" ]; then
    echo "--- trace:"
    cat "$work/trace"
fi
finish "$name, $case_name"
