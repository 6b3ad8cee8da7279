#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# One wine server for a whole test run, in place of one started by whichever
# test comes first and gone 3 s after the last. What it prevents: a program
# started while that server shuts down, ended with it, its output cut short
# or its exit status not its own. What it does not: wine's own faults, which
# happen with the one server too. Now and then wine fails to start a program
# (status 1, nothing printed), or start.exe fails in its place ("Application
# could not be started, ..."): wine_run.sh runs the tests' programs again on
# the first, desktop.sh its start of a program on the second, and wineboot
# here on either, each time noted. And 32-bit wine
# now and then faults ending a program's second thread at its exit: the unit
# tests keep to one thread.
#
#   wine_server.sh start -- WINE...   starts the server, brings the prefix up to date
#   wine_server.sh boot -- WINE...    brings the prefix up to date (wineboot)
#   wine_server.sh stop -- WINE...    ends the server and every program in the prefix
#
# WINE is the command that runs a Windows program in the prefix (env ... wine64, or wine);
# the wineserver beside that loader is run the same way.
set -u

action=${1-}
if [ "${2-}" != -- ] || [ $# -lt 3 ]; then
    echo "usage: $0 start|boot|stop -- WINE..." >&2
    exit 2
fi
shift 2
wine=("$@")
in_wine_environment=("${wine[@]:0:${#wine[@]}-1}")
wineserver=("${in_wine_environment[@]}" "$(dirname "${wine[-1]}")/wineserver")

# boot: wineboot brings the prefix up to date. It is wine's, and may be
# started again: on wine's failures to start it, noted, and on nothing else.
boot() {
    local try status why log
    log=$(mktemp) || exit 2
    for try in 1 2 3 4; do
        "${wine[@]}" wineboot --init </dev/null >"$log" 2>&1
        status=$?
        cat "$log"
        if [ "$status" -eq 0 ] || [ "$try" -eq 4 ]; then
            break
        elif grep -q '^ShellExecuteEx failed' "$log"; then
            why="start.exe could not start it"
        elif [ "$status" -eq 1 ] && [ ! -s "$log" ]; then
            why="status 1 with nothing printed"
        else
            break
        fi
        echo "wine_server: wine did not start wineboot ($why): run again (try $((try + 1)) of 4)"
    done
    rm -f "$log"
    return "$status"
}

case $action in
    start)
        # The server starts in the prefix, which must be there; wineboot fills it.
        # shellcheck disable=SC2016 # expanded by that shell, in wine's environment
        "${in_wine_environment[@]}" sh -c 'mkdir -p "${WINEPREFIX:-$HOME/.wine}"' || exit 2
        # A server left by CTest's listing of the unit tests, or by a run that
        # was cut short, would never give way to the new one: end it first.
        "${wineserver[@]}" -k 2>/dev/null
        "${wineserver[@]}" -w
        # The server, and the programs of wine's own that wineboot starts, stay
        # for the run: none may hold the test's output open, or CTest would wait
        # for them. The first start of a new prefix says so on stderr; get
        # that over here.
        log=$(mktemp) || exit 2
        "${wineserver[@]}" -p </dev/null >"$log" 2>&1
        status=$?
        cat "$log"
        rm -f "$log"
        [ "$status" -eq 0 ] || exit 1
        boot
        exit ;;
    boot) boot ;;
    stop)
        "${wineserver[@]}" -k 2>/dev/null
        "${wineserver[@]}" -w ;;
    *) echo "$0: no action '$action'" >&2; exit 2 ;;
esac
