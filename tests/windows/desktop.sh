#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# A Windows desktop under wine, on an X server of its own (Xvfb), and a
# program started from it as a user starts it.
#
#   desktop.sh start DIR -- WINE...   starts the X server, and wine's under it
#   desktop.sh stop DIR -- WINE...    ends every program in the prefix, and the X server
#   desktop.sh run DIR HELPER PROGRAM EXPECTED_STDOUT SCREENSHOT -- WINE...
#
# WINE is the command that runs a Windows program in the desktop's prefix
# (env ... wine64, or wine for 32-bit Windows). run starts PROGRAM with `start`, which gives it a console
# window of its own, and checks with HELPER (console_window.exe) that the
# window is titled with the program's name, holds EXPECTED_STDOUT and nothing
# else, stays open, and that closing it ends the program; SCREENSHOT gets a
# picture of the screen while the window is open. Exit status 0: pass, 1: fail, 2: the desktop cannot be set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

action=${1-} dir=${2-}
shift 2 || exit 2
case $action in
    start|stop) [ "${1-}" = -- ] || exit 2; shift 1 ;;
    run) [ $# -ge 6 ] && [ "$5" = -- ] || exit 2
         helper=$1 program=$2 expected_stdout=$3 screenshot=$4
         shift 5 ;;
    *) echo "usage: $0 start|stop|run DIR [...] -- WINE..." >&2; exit 2 ;;
esac
wine=("$@")
[ ${#wine[@]} -gt 0 ] || exit 2

# wait_for SECONDS COMMAND...: whether COMMAND succeeds within SECONDS.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# Ends the X server that this desktop's xvfb.pid names, if it is still there.
# The number alone proves nothing: the server may have ended long ago and its
# PID gone to another process, perhaps another build's Xvfb, or anyone's
# (and the tests may run as root). Only an Xvfb that runs in this desktop's
# folder, as start runs it, is this desktop's.
stop_own_xvfb() {
    local pid
    pid=$(cat "$dir/xvfb.pid" 2>/dev/null) || return 0
    [[ $pid =~ ^[1-9][0-9]*$ ]] || return 0
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$(command -v Xvfb)")" ] &&
        [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$(readlink -f "$dir")" ] || return 0
    kill "$pid" 2>/dev/null
    wait_for 10 not kill -0 "$pid" 2>/dev/null
    return 0
}
# shellcheck disable=SC2317 # run by wait_for, which shellcheck does not follow
not() { ! "$@"; }

case $action in
    start)
        # An X server of a run that was cut short before its stop goes first.
        stop_own_xvfb
        mkdir -p "$dir" && rm -f "$dir/display" "$dir/xvfb.pid" || exit 2
        # The server picks a free display (one that no other server, of this
        # user or another, has locked) and writes its number once it takes
        # clients. It runs in the desktop's folder, which marks it as this
        # desktop's (stop_own_xvfb).
        (cd "$dir" && exec setsid Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp) \
            3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        wait_for 60 grep -q . "$dir/display" || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; exit 2; }
        DISPLAY=:$(cat "$dir/display") bash "$(dirname "$0")/wine_server.sh" start -- "${wine[@]}" ||
            exit 2
        echo "ok: a desktop on display :$(cat "$dir/display")"
        exit 0 ;;
    stop)
        bash "$(dirname "$0")/wine_server.sh" stop -- "${wine[@]}"
        stop_own_xvfb
        rm -f "$dir/display" "$dir/xvfb.pid"
        exit 0 ;;
esac

[ -s "$dir/display" ] || { echo "no desktop: run '$0 start' first"; exit 2; }
DISPLAY=:$(cat "$dir/display")
export DISPLAY
name=$(basename "$program" .exe)

helper() { "${wine[@]}" "$helper" "$1" "$name.exe"; }
# shellcheck disable=SC2317 # run by wait_for, which shellcheck does not follow
window() { xdotool search --name "^$name\$" >/dev/null; }

# Any copy left by an earlier run would be found in its place.
if helper running; then echo "$name.exe is running already"; exit 2; fi
# What start may bring up of wine's own (its desktop, the console's window)
# stays after this test: it must not hold the test's output open.
"${wine[@]}" start /unix "$program" </dev/null >/dev/null 2>&1 ||
    { fail "start /unix $program: status $?"; exit 1; }
# The title is set once the report is out, so the window then holds all of it.
if ! wait_for 60 window; then
    fail "no window titled '$name'"
    xdotool search --name . | while read -r id; do echo "    a window: $(xdotool getwindowname "$id")"; done
    exit 1
fi
screen=$(mktemp) || exit 2
trap 'rm -f "$screen"' EXIT
helper read >"$screen" || fail "cannot read the window: status $?"
check_bytes "$expected_stdout" "$screen" "the window does not hold the report alone"
sleep 3
# On a loaded machine the helper, itself a program under wine, now and then
# misses one that runs; a program that has ended stays ended, asked again.
wait_for 10 helper running || fail "$name.exe ended by itself, with its window"
import -window root "$screenshot" || fail "no screenshot"
# A bare screen has one colour; the window's text and scroll bar add more.
[ "$(identify -format %k "$screenshot" 2>/dev/null)" -gt 2 ] 2>/dev/null ||
    fail "the screenshot shows no window: $screenshot"

helper close || fail "cannot close the window: status $?"
wait_for 30 not helper running || fail "$name.exe runs on, 30 s after its window was closed"
wait_for 10 not window || fail "the window is still on the screen"

finish "$name.exe in a window of its own, closed by the user (screenshot: $screenshot)"
