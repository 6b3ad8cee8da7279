#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# desktop.sh run takes only an answer for one: a helper that gives none
# (wine did not start it: status 1, nothing printed) is asked again, and one
# that never answers fails the test, as does a program that ends while the
# test waits with its window open. Stand-ins for wine and the helper, on a
# desktop of the test's own: `start` opens a window titled with the
# program's name (ImageMagick's display), the helper reads the report,
# closes the window and, as the case's MODE says, tells whether it is open:
#   sound       always
#   flaky       every other time, else nothing (status 1)
#   silent      never
#   mute-after  until the window is closed, then never
#   ends-early  says "ended" once the window has been open for a second
#
#   desktop_answers.sh DESKTOP_SH EXPECTED_STDOUT
# Exit status 0: pass, 1: fail, 2: cannot set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

desktop=${1:?usage: $0 DESKTOP_SH EXPECTED_STDOUT}
expected_stdout=${2:?usage: $0 DESKTOP_SH EXPECTED_STDOUT}
work=$(mktemp -d) || exit 2
# close_window DIR: the window of the case whose state is in DIR closed, as
# the helper closes it, and gone.
close_window() {
    [ -e "$1/opened" ] || return 0
    touch "$1/close"
    for _ in $(seq 100); do [ -e "$1/ended" ] && return 0; sleep 0.1; done
}
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    [ -z "${state-}" ] || close_window "$state"
    bash "$desktop" stop "$work/desktop" -- "${wine[@]}" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin" || exit 2
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
# The window is ended only by the shell that started it, which waits for it:
# its number cannot have gone to another process meanwhile.
cat >"$work/bin/wine" <<'EOF'
#!/usr/bin/env bash
case $1 in
    wineboot) exit 0 ;;
    start)
        (
            display -title "$(basename "$3" .exe)" -geometry 200x100 xc:gray &
            window=$!
            date +%s%N >"$STATE/opened"
            while [ ! -e "$STATE/close" ] && kill -0 "$window" 2>/dev/null; do sleep 0.1; done
            kill "$window" 2>/dev/null
            wait "$window"
            touch "$STATE/ended"
        ) </dev/null >/dev/null 2>&1 &
        exit 0 ;;
esac
exec "$@"
EOF
cat >"$work/bin/helper" <<'EOF'
#!/usr/bin/env bash
open() { [ -e "$STATE/opened" ] && [ ! -e "$STATE/ended" ]; }
case $1 in
    read) cat "$EXPECTED_STDOUT"; exit 0 ;;
    close) open && touch "$STATE/close"; exit ;;
esac
asked=$(( $(cat "$STATE/asked" 2>/dev/null || echo 0) + 1 ))
echo "$asked" >"$STATE/asked"
case $MODE in
    flaky) [ $((asked % 2)) -eq 0 ] || exit 1 ;;
    silent) exit 1 ;;
    mute-after) [ ! -e "$STATE/close" ] || exit 1 ;;
    ends-early)
        if [ -e "$STATE/opened" ] &&
            [ $(( $(date +%s%N) - $(cat "$STATE/opened") )) -gt 1000000000 ]; then
            echo ended
            exit 0
        fi ;;
esac
if open; then echo running; else echo ended; fi
EOF
chmod +x "$work/bin/"* || exit 2
wine=(env "WINEPREFIX=$work/prefix" "EXPECTED_STDOUT=$expected_stdout" "$work/bin/wine")
bash "$desktop" start "$work/desktop" -- "${wine[@]}" >"$work/log" 2>&1 ||
    { echo "desktop.sh start failed:"; cat "$work/log"; exit 2; }

# case_ MODE STATUS REASON: desktop.sh run ends with STATUS, and a failure
# prints REASON (a pattern) as its first.
case_() {
    local mode=$1 status=$2 reason=$3 got
    state=$work/$mode
    mkdir "$state" || exit 2
    env "MODE=$mode" "STATE=$state" SUMMA_DESKTOP_PATIENCE=5 bash "$desktop" run "$work/desktop" "$work/bin/helper" "$work/sum_int.exe" \
        "$expected_stdout" "$state.png" -- "${wine[@]}" >"$state.out" 2>&1
    got=$?
    close_window "$state"
    [ "$got" -eq "$status" ] || fail "$mode: exit status $got, expected $status: $(cat "$state.out")"
    [ -z "$reason" ] || grep -m 1 '^FAIL: ' "$state.out" | grep -q -- "$reason" ||
        fail "$mode: not failed for '$reason': $(cat "$state.out")"
}

#     mode        status reason
case_ sound       0      ''
case_ flaky       0      ''
case_ silent      1      "cannot tell whether sum_int.exe is running already"
case_ mute-after  1      "cannot tell whether sum_int.exe ended after its window was closed"
case_ ends-early  1      "sum_int.exe ended by itself"

finish "desktop.sh run fails where the helper cannot answer, and asks again where it misses one"
