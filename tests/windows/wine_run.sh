#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine for a test. Now and then wine fails to
# start a program at all: status 1 and nothing printed, in a fraction of a
# normal start's time. The programs here, their unit tests, GoogleTest's
# listing of them, the desktop tests' helper and wine's start never end with
# status 1 without a word, so a run that does is that failure, and is run
# again, at most 3 times more. Every other run is the program's own: its
# output and status are passed on as they are.
#
#   wine_run.sh [--stdout-as-is] WINE... PROGRAM [ARG...]
#   wine_run.sh --notes COMMAND...
#
# The run's stderr, and its stdout, are kept until it ends, to be seen; with
# --stdout-as-is the program writes to the stdout it is given (a file, a full
# device, a closed one, a pipe with no reader), and what it wrote is seen only
# where that is a file: the programs never fail without a message on stderr.
# Each run again is noted, "wine_run: ...", on stderr, or where the test's
# output gets it: --notes runs COMMAND, a test whose program's stderr is
# compared byte for byte, and prints the notes of the runs in it after its
# output. Exit status: the last run's.
set -u

if [ "${1-}" = --notes ]; then
    shift
    notes=$(mktemp) || exit 2
    SUMMA_WINE_NOTES=$notes "$@"
    status=$?
    cat "$notes"
    rm -f "$notes"
    exit "$status"
fi

stdout_as_is=
[ "${1-}" = --stdout-as-is ] && { stdout_as_is=yes; shift; }
[ $# -gt 0 ] || { echo "usage: $0 [--stdout-as-is] WINE... PROGRAM [ARG...] | --notes COMMAND..." >&2; exit 2; }

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

note() {
    if [ -n "${SUMMA_WINE_NOTES-}" ]; then
        printf 'wine_run: %s\n' "$*" >>"$SUMMA_WINE_NOTES"
    else
        printf 'wine_run: %s\n' "$*" >&2
    fi
}

# The bytes in stdout, where it is a file that can be seen, else empty.
stdout_size() {
    [ -f "/proc/$$/fd/1" ] && stat -L -c %s "/proc/$$/fd/1"
}

tries=4
for try in $(seq "$tries"); do
    started=$(date +%s%N)
    if [ -n "$stdout_as_is" ]; then
        before=$(stdout_size)
        "$@" 2>"$work/stderr"
        status=$?
        [ "$(stdout_size)" = "$before" ] && : >"$work/stdout" || echo >"$work/stdout"
    else
        "$@" >"$work/stdout" 2>"$work/stderr"
        status=$?
    fi
    ms=$((($(date +%s%N) - started) / 1000000))
    if [ "$status" -ne 1 ] || [ -s "$work/stderr" ] || [ -s "$work/stdout" ] || [ "$try" -eq "$tries" ]; then
        break
    fi
    note "status 1 with nothing printed in $ms ms, as when wine fails to start a program:" \
        "run again (try $((try + 1)) of $tries): $*"
done
[ -n "$stdout_as_is" ] || cat "$work/stdout"
cat "$work/stderr" >&2
exit "$status"
