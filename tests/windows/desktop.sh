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

# Through wine_run.sh, which runs again what wine did not start at all: the
# helper never ends with status 1.
wine_run=(bash "$(dirname "$0")/wine_run.sh")
helper() { "${wine_run[@]}" "${wine[@]}" "$helper" "$1" "$name.exe"; }

# Each question has three answers: yes, no, and "cannot tell" (status 2),
# which is no answer, and is asked again. The helper, itself a program under
# wine, now and then is not started at all; xdotool may lose the X server.
#   runs: whether the program runs (the helper's "running" or "ended")
#   shown: whether a window titled with its name is on the screen (xdotool
#          prints its number; it finds none: status 1, nothing printed)
runs() {
    local answer
    answer=$(helper running) || return 2
    case $answer in
        running) return 0 ;;
        ended) return 1 ;;
        *) return 2 ;;
    esac
}
shown() {
    local found status
    found=$(xdotool search --name "^$name\$" 2>&1)
    status=$?
    if [ -n "$found" ] && [ "$status" -eq 0 ] && [[ ! $found =~ [^0-9[:space:]] ]]; then
        return 0
    fi
    [ "$status" -eq 1 ] && [ -z "$found" ] && return 1
    return 2
}

# How long a question waits for its answer, where a program under wine starts
# in a second on an idle machine; the stand-ins' test waits less.
patience=${SUMMA_DESKTOP_PATIENCE:-30}

# answer_within SECONDS WANTED QUESTION: asks QUESTION until it answers
# WANTED (0 yes, 1 no), for at most SECONDS; returns its last answer, 2 where
# it gave none at all.
answer_within() {
    local deadline=$((SECONDS + $1)) wanted=$2 answer last=2
    shift 2
    while :; do
        "$@"
        answer=$?
        [ "$answer" -eq 2 ] || last=$answer
        [ "$answer" -ne "$wanted" ] || return "$answer"
        [ "$SECONDS" -lt "$deadline" ] || return "$last"
        sleep 0.2
    done
}

# What ran when a window did not come: whether the program runs, what wine
# runs in the prefix (its processes have its WINEPREFIX), and whether this
# desktop's X server is still there.
show_what_runs() {
    local prefix pid
    runs
    echo "    $name.exe: $(case $? in 0) echo running ;; 1) echo ended ;; *) echo "cannot tell" ;; esac)"
    prefix=$(printf '%s\n' "${wine[@]}" | sed -n 's/^WINEPREFIX=//p')
    for pid in $(pgrep -f 'wine|\.exe'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" &&
            echo "    in the prefix: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
    pid=$(cat "$dir/xvfb.pid" 2>/dev/null)
    echo "    X server $pid on :$(cat "$dir/display"): $(kill -0 "$pid" 2>/dev/null && echo running || echo ended)"
}

# Any copy left by an earlier run would be found in its place.
answer_within "$patience" 1 runs
case $? in
    0) echo "$name.exe is running already"; exit 2 ;;
    2) fail_now "cannot tell whether $name.exe is running already: the helper gave no answer in $patience s" ;;
esac
# What start may bring up of wine's own (its desktop, the console's window)
# stays after this test: it must not hold the test's output open, and holds
# wine_run.sh's files in its place. Now and then start.exe cannot start a
# program at all: "ShellExecuteEx failed: Internal error.", status 1, which
# no program can make it say (one it cannot run is "Bad EXE format", "Invalid
# window handle"). That start alone is run again, at most 3 times more, each
# time noted.
start_program() {
    local try status log
    log=$(mktemp) || exit 2
    for try in 1 2 3 4; do
        "${wine_run[@]}" "${wine[@]}" start /unix "$program" </dev/null >"$log" 2>&1
        status=$?
        cat "$log"
        if [ "$status" -eq 0 ] || [ "$try" -eq 4 ] ||
            ! grep -q '^ShellExecuteEx failed: Internal error\.' "$log"; then
            break
        fi
        echo "desktop: start.exe could not start $name.exe (ShellExecuteEx failed: Internal error.): run again (try $((try + 1)) of 4)"
    done
    rm -f "$log"
    return "$status"
}
start_program || { fail "start /unix $program: status $?"; exit 1; }
# The title is set once the report is out, so the window then holds all of it.
answer_within 60 0 shown
case $? in
    1) fail "no window titled '$name'"
       xdotool search --name . | while read -r id; do echo "    a window: $(xdotool getwindowname "$id")"; done
       show_what_runs
       exit 1 ;;
    2) fail_now "cannot tell whether a window titled '$name' is shown: xdotool gave no answer in 60 s" ;;
esac
screen=$(mktemp) || exit 2
trap 'rm -f "$screen"' EXIT
helper read >"$screen" || fail "cannot read the window: status $?"
check_bytes "$expected_stdout" "$screen" "the window does not hold the report alone"
# It stays open, with the program running, for as long as the test waits; an
# answer of no at any time is a failure, and the helper must answer yes at
# least once.
deadline=$((SECONDS + 3)) seen_running=
while [ "$SECONDS" -lt "$deadline" ] || [ -z "$seen_running" ]; do
    runs
    case $? in
        0) seen_running=yes ;;
        1) fail_now "$name.exe ended by itself, with its window" ;;
    esac
    shown
    [ $? -ne 1 ] || fail_now "the window closed by itself"
    [ "$SECONDS" -lt $((deadline + patience)) ] ||
        fail_now "cannot tell whether $name.exe stays open: the helper gave no answer in $((3 + patience)) s"
    sleep 0.2
done
import -window root "$screenshot" || fail "no screenshot"
# A bare screen has one colour; the window's text and scroll bar add more.
[ "$(identify -format %k "$screenshot" 2>/dev/null)" -gt 2 ] 2>/dev/null ||
    fail "the screenshot shows no window: $screenshot"

helper close || fail_now "cannot close the window: status $?"
answer_within "$patience" 1 runs
case $? in
    0) fail "$name.exe runs on, $patience s after its window was closed" ;;
    2) fail "cannot tell whether $name.exe ended after its window was closed: the helper gave no answer in $patience s" ;;
esac
answer_within "$patience" 1 shown
case $? in
    0) fail "the window is still on the screen" ;;
    2) fail "cannot tell whether the window is gone: xdotool gave no answer in $patience s" ;;
esac

finish "$name.exe in a window of its own, closed by the user (screenshot: $screenshot)"
