#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# desktop.sh start and stop end their own desktop's X server, whatever its
# xvfb.pid names: a PID that a run cut short left there may by now be any
# process's, another desktop's Xvfb included, and neither may be ended. A
# stand-in for wine keeps this to the X servers.
#
#   desktop_stale_pid.sh DESKTOP_SH
# Exit status 0: pass, 1: fail, 2: cannot set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

desktop=${1:?usage: $0 DESKTOP_SH}
work=$(mktemp -d) || exit 2
others=()
trap 'kill "${others[@]}" "$(cat "$work/desktop/xvfb.pid" 2>/dev/null)" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/other" "$work/desktop" || exit 2
for tool in wine wineserver; do
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool" && chmod +x "$work/bin/$tool" || exit 2
done
wine=(env "WINEPREFIX=$work/prefix" "$work/bin/wine")

alive() { kill -0 "$1" 2>/dev/null; }
own_server() { cat "$work/desktop/xvfb.pid"; }
desktop() { bash "$desktop" "$1" "$work/desktop" -- "${wine[@]}" >"$work/log" 2>&1 ||
    { echo "desktop.sh $1 failed:"; cat "$work/log"; exit 2; }; }

# A process of anyone's, and another desktop's X server, in its own folder.
sleep 600 &
others+=($!)
bystander=$!
(cd "$work/other" && exec Xvfb -displayfd 3 -nolisten tcp) 3>"$work/other/display" >/dev/null 2>&1 &
others+=($!)
other_xvfb=$!
for _ in $(seq 300); do [ -s "$work/other/display" ] && break; sleep 0.2; done
[ -s "$work/other/display" ] || { echo "the other Xvfb did not start"; exit 2; }

for stale in "$bystander" "$other_xvfb"; do
    echo "$stale" >"$work/desktop/xvfb.pid"
    desktop start
    alive "$stale" || fail "start ended process $stale, named by a stale xvfb.pid: not its X server"
    # Beside the other X server, on a display of its own.
    cmp -s "$work/desktop/display" "$work/other/display" &&
        fail "start took the display of the other X server, :$(cat "$work/other/display")"
    started=$(own_server)
    # A run cut short before its stop: the next start ends its X server.
    desktop start
    alive "$started" && fail "a second start left the first one's X server $started running"
    started=$(own_server)
    echo "$stale" >"$work/desktop/xvfb.pid"
    desktop stop
    alive "$stale" || fail "stop ended process $stale, named by a stale xvfb.pid: not its X server"
    kill "$started"
done
echo "$other_xvfb" >"$work/desktop/xvfb.pid"
desktop start
started=$(own_server)
desktop stop
alive "$started" && fail "stop left its X server $started running"

finish "start and stop end their own X server, and no other process"
