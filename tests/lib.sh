# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers shared by the test scripts; sourced, not run, from the script's own
# folder:
#
#   source "$(dirname "$0")/lib.sh" || exit 2
#
# A failure is one line "FAIL: ..." on stdout, where CTest's pass and fail
# patterns and the CI scripts look for it. A script either counts its
# failures (fail) and ends with finish, which reports them all, or stops at
# its first (fail_now). No script defines a fail of its own. The helpers that
# check (check_bytes, check_stdout) count each failure as fail does and end
# with status 1, whichever way the script goes on: one that stops at its
# first failure stops on that status (set -e, or || exit).

failures=0

# fail MESSAGE...: prints "FAIL: MESSAGE" and counts it; the script goes on.
fail() {
    count_failure "$@"
}

# count_failure MESSAGE...: what fail does, under the name the helpers here
# call, so that they count alike in every script.
count_failure() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}

# fail_now MESSAGE...: prints "FAIL: MESSAGE" and ends the script, status 1.
fail_now() {
    printf 'FAIL: %s\n' "$*"
    exit 1
}

# finish MESSAGE...: ends a script that counts its failures: status 1 after
# any, else "ok: MESSAGE" and status 0.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    printf 'ok: %s\n' "$*"
    exit 0
}

# show WHAT FILE: FILE's bytes as od -c shows them, indented, under
# "--- WHAT:", so that a line end or a byte that is not text can be seen.
show() {
    echo "--- $1:"
    od -c "$2" | sed 's/^/    /'
}

# to_crlf FILE: FILE with each line ended in CR LF, as a Windows text stream
# writes "\n"; a last line without its "\n" gets one too.
to_crlf() {
    LC_ALL=C awk '{ printf "%s\r\n", $0 }' "$1"
}

# check_bytes [--crlf] EXPECTED ACTUAL MESSAGE...: whether ACTUAL holds
# EXPECTED's bytes, with --crlf its lines ended in CR LF (to_crlf). If not,
# count MESSAGE as a failure, show both, and status 1. Either file may be a
# pipe (<(...)): each is read once.
check_bytes() {
    local crlf='' work shown status=0
    [ "$1" = --crlf ] && { crlf=yes; shift; }
    work=$(mktemp -d) || fail_now "check_bytes: no temporary folder"
    if [ -n "$crlf" ]; then to_crlf "$1"; else cat -- "$1"; fi >"$work/expected" ||
        { rm -rf "$work"; fail_now "check_bytes: cannot read $1"; }
    cat -- "$2" >"$work/actual" || { rm -rf "$work"; fail_now "check_bytes: cannot read $2"; }
    shift 2
    if ! cmp -s "$work/expected" "$work/actual"; then
        shown=$(show expected "$work/expected" && show actual "$work/actual")
        status=1
    fi
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        count_failure "$@"
        printf '%s\n' "$shown"
    fi
    return "$status"
}

# check_stdout [--crlf] EXPECTED COMMAND...: runs COMMAND, its stderr left
# as it is, and checks that it ends with status 0 having printed EXPECTED's
# bytes on stdout (with --crlf, in lines ended in CR LF); each fault is
# counted as a failure, and makes status 1. Its temporary file is gone when
# it returns.
check_stdout() {
    local crlf=() expected stdout status=0
    [ "$1" = --crlf ] && { crlf=(--crlf); shift; }
    expected=$1
    shift
    stdout=$(mktemp) || fail_now "check_stdout: no temporary file"
    "$@" >"$stdout" || { status=$?; count_failure "$*: exit status $status, expected 0"; }
    check_bytes "${crlf[@]}" "$expected" "$stdout" "$* prints other than $expected${crlf:+ in CR LF lines}" ||
        status=1
    rm -f "$stdout"
    [ "$status" -eq 0 ]
}

# labels FILE...: the labels of the reports in FILEs, one a line, each once,
# sorted in the caller's locale, as the lists they are compared with are. A
# label is the text before ": " and a number, after any "- " that parts it
# from the one before.
labels() {
    grep -hoE '[^:]+: -?[0-9][0-9.]*' "$@" | sed -E 's/ ?: [^:]*$//; s/^ *- *//' | sort -u
}
