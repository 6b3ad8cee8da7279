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
# counted as a failure, and makes status 1. Its temporary file is removed
# as soon as it is open, and read through the descriptor (a fresh open of
# /dev/fd/N, from the start): nothing is left behind, however the script
# ends, even killed.
check_stdout() {
    local crlf=() expected stdout fd status=0
    [ "$1" = --crlf ] && { crlf=(--crlf); shift; }
    expected=$1
    shift
    stdout=$(mktemp) || fail_now "check_stdout: no temporary file"
    exec {fd}<>"$stdout"
    rm -f "$stdout"
    "$@" >&"$fd" || { status=$?; count_failure "$*: exit status $status, expected 0"; }
    check_bytes "${crlf[@]}" "$expected" "/dev/fd/$fd" "$* prints other than $expected${crlf:+ in CR LF lines}" ||
        status=1
    exec {fd}>&-
    [ "$status" -eq 0 ]
}

# written_at PROGRAM WHAT: where the source of PROGRAM (its folder beside
# this one's) writes WHAT, as FILE:LINE[,LINE...] for a failure to name: the
# report, its printf calls; an error, its fprintf to stderr. Nothing where
# the source is not there.
written_at() {
    local header pattern lines
    header=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/$1/$1.hpp
    case $2 in
        report) pattern='^[[:space:]]*printf\("' ;;
        error) pattern='fprintf\(stderr,' ;;
    esac
    lines=$(grep -nE "$pattern" "$header" 2>/dev/null | cut -d: -f1 | paste -sd, -)
    [ -z "$lines" ] || echo "$header:$lines"
}

# signal_macros COMPILER [FLAG...]: the macros of the target's <signal.h>,
# as the target's compiler defines them (-dM), for signal_number.
signal_macros() {
    echo '#include <signal.h>' | LC_ALL=C "$@" -D_WASI_EMULATED_SIGNAL -E -dM -x c++ -
}

# signal_number MACROS NAME: the number NAME stands for in MACROS, through the
# names it may stand for (glibc: SIGXFSZ for __SIGXFSZ on some CPUs). Where
# that is no number, the last name it stands for, and status 1.
signal_number() {
    local value=$2 next
    for _ in 1 2 3; do
        [[ $value =~ ^[0-9]+$ ]] && break
        next=$(awk -v name="$value" '$1 == "#define" && $2 == name { print $3 }' <<<"$1")
        [ -n "$next" ] || break
        value=$next
    done
    echo "$value"
    [[ $value =~ ^[0-9]+$ ]]
}

# labels FILE...: the labels of the reports in FILEs, one a line, each once,
# sorted in the caller's locale, as the lists they are compared with are. A
# label is the text before ": " and a number, after any "- " that parts it
# from the one before.
labels() {
    grep -hoE '[^:]+: -?[0-9][0-9.]*' "$@" | sed -E 's/ ?: [^:]*$//; s/^ *- *//' | sort -u
}
