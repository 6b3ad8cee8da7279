#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# desktop.sh run takes only an answer for one: a helper that gives none
# (wine did not start it: status 1, nothing printed) is asked again, and one
# that never answers fails the test, as does a program that ends while the
# test waits with its window open; start is run again only where start.exe
# could not start the program at all. Stand-ins for wine, the helper, xdotool
# and ImageMagick, with no X server: `start` opens the program's window (a
# file), xdotool finds it while it is open, the helper reads the report,
# closes the window and, as the case's MODE says, tells whether it is open:
#   sound       always
#   flaky       every other time, else nothing (status 1)
#   silent      never
#   mute-after  until the window is closed, then never
#   ends-early  says "ended" once the window has been open for a second
# or, the helper answering always, `start` says "ShellExecuteEx failed: ..."
# with status 1:
#   start-flaky    "Internal error." the first time, then starts it
#   start-fails    "Internal error." every time
#   start-bad-exe  "Bad EXE format ...", which a broken program makes it say
#
#   desktop_answers.sh DESKTOP_SH EXPECTED_STDOUT
# Exit status 0: pass, 1: fail, 2: cannot set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

desktop=${1:?usage: $0 DESKTOP_SH EXPECTED_STDOUT}
expected_stdout=${2:?usage: $0 DESKTOP_SH EXPECTED_STDOUT}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/desktop" || exit 2
echo 99 >"$work/desktop/display"
cat >"$work/bin/wine" <<'EOF'
#!/usr/bin/env bash
[ "$1" = start ] || exec "$@"
starts=$(( $(cat "$STATE/starts" 2>/dev/null || echo 0) + 1 ))
echo "$starts" >"$STATE/starts"
cannot() {
    printf 'Application could not be started, or no application associated with the specified file.\r\n'
    printf 'ShellExecuteEx failed: %s\r\n' "$1"
    exit 1
}
case $MODE in
    start-flaky) [ "$starts" -gt 1 ] || cannot 'Internal error.' ;;
    start-fails) cannot 'Internal error.' ;;
    start-bad-exe) cannot 'Bad EXE format for Z:\sum_int.exe.' ;;
esac
date +%s%N >"$STATE/opened"
EOF
cat >"$work/bin/helper" <<'EOF'
#!/usr/bin/env bash
open() { [ -e "$STATE/opened" ] && [ ! -e "$STATE/closed" ]; }
case $1 in
    read) cat "$EXPECTED_STDOUT"; exit 0 ;;
    close) open && touch "$STATE/closed"; exit ;;
esac
asked=$(( $(cat "$STATE/asked" 2>/dev/null || echo 0) + 1 ))
echo "$asked" >"$STATE/asked"
case $MODE in
    flaky) [ $((asked % 2)) -eq 0 ] || exit 1 ;;
    silent) exit 1 ;;
    mute-after) [ ! -e "$STATE/closed" ] || exit 1 ;;
    ends-early)
        if [ -e "$STATE/opened" ] &&
            [ $(( $(date +%s%N) - $(cat "$STATE/opened") )) -gt 1000000000 ]; then
            echo ended
            exit 0
        fi ;;
esac
if open; then echo running; else echo ended; fi
EOF
cat >"$work/bin/xdotool" <<'EOF'
#!/usr/bin/env bash
[ "$1" = search ] || exit 1
[ -e "$STATE/opened" ] && [ ! -e "$STATE/closed" ] || exit 1
echo 4194305
EOF
# A screenshot (import -window root FILE) of three colours (identify).
cat >"$work/bin/import" <<'EOF'
#!/bin/sh
printf '\211PNG' >"$3"
EOF
printf '#!/bin/sh\necho 3\n' >"$work/bin/identify"
chmod +x "$work/bin/"* || exit 2
wine=(env "EXPECTED_STDOUT=$expected_stdout" "$work/bin/wine")

# case_ MODE STATUS REASON STARTS: desktop.sh run ends with STATUS, a
# failure prints REASON (a pattern) as its first, and start ran STARTS times,
# each run again noted.
case_() {
    local mode=$1 status=$2 reason=$3 starts=$4 state=$work/$1 got
    mkdir "$state" || exit 2
    env "PATH=$work/bin:$PATH" "MODE=$mode" "STATE=$state" SUMMA_DESKTOP_PATIENCE=5 \
        bash "$desktop" run "$work/desktop" "$work/bin/helper" "$work/sum_int.exe" \
        "$expected_stdout" "$state.png" -- "${wine[@]}" >"$state.out" 2>&1
    got=$?
    [ "$got" -eq "$status" ] || fail "$mode: exit status $got, expected $status: $(cat "$state.out")"
    [ -z "$reason" ] || grep -m 1 '^FAIL: ' "$state.out" | grep -q -- "$reason" ||
        fail "$mode: not failed for '$reason': $(cat "$state.out")"
    got=$(cat "$state/starts" 2>/dev/null || echo 0)
    [ "$got" = "$starts" ] || fail "$mode: start ran $got times, expected $starts: $(cat "$state.out")"
    [ "$(grep -c '^desktop: start.exe could not start' "$state.out")" -eq $((starts > 0 ? starts - 1 : 0)) ] ||
        fail "$mode: not one note for each start run again: $(cat "$state.out")"
}

#     mode          status reason                                                              starts
case_ sound         0      ''                                                                  1
case_ flaky         0      ''                                                                  1
case_ silent        1      "cannot tell whether sum_int.exe is running already"                0
case_ mute-after    1      "cannot tell whether sum_int.exe ended after its window was closed" 1
case_ ends-early    1      "sum_int.exe ended by itself"                                       1
case_ start-flaky   0      ''                                                                  2
case_ start-fails   1      "start /unix .*: status 1"                                          4
case_ start-bad-exe 1      "start /unix .*: status 1"                                          1

finish "desktop.sh run fails where the helper cannot answer, and asks again where it misses one; runs start again only where start.exe could not start the program"
