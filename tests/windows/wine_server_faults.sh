#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# wine_server.sh start runs wineboot again only where wine failed to start it,
# notes each time, and fails where wineboot itself fails, or wine never
# starts it. A stand-in for wine does, in each try, what the case's list says
# (the last one again after the list); one for wineserver does nothing.
#
#   wine_server_faults.sh WINE_SERVER_SH
# Exit status 0: pass, 1: fail, 2: cannot set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

wine_server=${1:?usage: $0 WINE_SERVER_SH}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" || exit 2
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
# The stand-in's tries, ACTION each: ok, shell (start.exe's failure), silent
# (status 1, nothing printed), broken (wineboot's own failure, with a message).
cat >"$work/bin/wine" <<'EOF'
#!/usr/bin/env bash
[ "$*" = "wineboot --init" ] || exit 0
try=$(( $(cat "$COUNTER" 2>/dev/null || echo 0) + 1 ))
echo "$try" >"$COUNTER"
read -ra actions <<<"$ACTIONS"
case ${actions[$(( try <= ${#actions[@]} ? try - 1 : ${#actions[@]} - 1 ))]} in
    ok) exit 0 ;;
    shell) printf '%s\n' "Application could not be started, or no application associated with the specified file." \
        "ShellExecuteEx failed: Internal error."; exit 1 ;;
    silent) exit 1 ;;
    broken) echo "wine: configuration in the prefix cannot be written"; exit 1 ;;
esac
EOF
chmod +x "$work/bin/wine" "$work/bin/wineserver" || exit 2

# case_ NAME STATUS TRIES ACTIONS: start must end with STATUS after TRIES
# tries of wineboot, with a note for each try after the first.
case_() {
    local name=$1 status=$2 tries=$3 actions=$4 got
    mkdir "$work/$name" || exit 2
    env "COUNTER=$work/$name/counter" "ACTIONS=$actions" bash "$wine_server" start -- \
        env "WINEPREFIX=$work/$name/prefix" "$work/bin/wine" >"$work/$name/out" 2>&1
    got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status: $(cat "$work/$name/out")"
    [ "$(cat "$work/$name/counter")" = "$tries" ] ||
        fail "$name: $(cat "$work/$name/counter") tries of wineboot, expected $tries"
    [ "$(grep -c '^wine_server: wine did not start wineboot' "$work/$name/out")" -eq $((tries - 1)) ] ||
        fail "$name: not one note for each of the $((tries - 1)) tries again: $(cat "$work/$name/out")"
}

#     name          status tries actions
case_ first-time    0      1     ok
case_ shell-once    0      2     "shell ok"
case_ silent-twice  0      3     "silent silent ok"
case_ shell-always  1      4     shell
case_ silent-always 1      4     silent
case_ broken        1      1     "broken ok"
case_ shell-broken  1      2     "shell broken ok"

finish "wine_server.sh start runs wineboot again only where wine did not start it"
