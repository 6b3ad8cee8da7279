#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# wine_run.sh runs again only a run that wine failed to start (status 1,
# nothing printed), notes each time it does, and passes every other run on as
# it is: a program that fails that way every time still fails, and one that
# fails in any other way fails at once. A stand-in for wine and the program
# does, in each try, what the case's list says for it (the last one again
# after the list).
#
#   wine_run_faults.sh WINE_RUN_SH
# Exit status 0: pass, 1: fail, 2: cannot set up.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

wine_run=${1:?usage: $0 WINE_RUN_SH}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# The stand-in: stand_in COUNTER ACTION..., the try's ACTION:
#   silent   status 1, nothing printed (wine's failure to start)
#   report   the report on stdout, status 0
#   message  a write error on stderr, status 1 (the programs' failure)
#   stdout   a failure on stdout alone, status 1 (as GoogleTest reports one)
#   exit2    status 2, nothing printed
#   segv     ended by SIGSEGV, nothing printed
cat >"$work/stand_in" <<'EOF'
#!/usr/bin/env bash
counter=$1
shift
try=$(( $(cat "$counter" 2>/dev/null || echo 0) + 1 ))
echo "$try" >"$counter"
actions=("$@")
action=${actions[$(( try <= $# ? try - 1 : $# - 1 ))]}
case $action in
    silent) exit 1 ;;
    report) printf 'Summa : 9\nSumma : 6\n'; exit 0 ;;
    message) echo "sum_int: write error: No space left on device" >&2; exit 1 ;;
    stdout) echo "[  FAILED  ] Arithmetic.Add"; exit 1 ;;
    exit2) exit 2 ;;
    segv) kill -SEGV $$ ;;
esac
EOF
chmod +x "$work/stand_in" || exit 2
expected=$work/expected
mkdir "$expected" || exit 2
printf 'Summa : 9\nSumma : 6\n' >"$expected/report"
: >"$expected/empty"
printf 'sum_int: write error: No space left on device\n' >"$expected/message"
echo "[  FAILED  ] Arithmetic.Add" >"$expected/failed"

# case NAME OPTION STDOUT STATUS TRIES EXPECTED_STDOUT EXPECTED_STDERR ACTION...:
# wine_run.sh [OPTION] with the stand-in's stdout STDOUT (capture: a file
# read afterwards; closed) must end with STATUS after TRIES tries, having
# printed EXPECTED_STDOUT on stdout (where captured), and on stderr
# EXPECTED_STDERR ("-": bash's own word on a signal, not compared) and a note
# for each try after the first.
case_() {
    local name=$1 option=$2 stdout=$3 status=$4 tries=$5 expected_stdout=$6 expected_stderr=$7
    shift 7
    local dir=$work/cases/$name got
    mkdir -p "$dir/tmp" || exit 2
    local command=(env "TMPDIR=$dir/tmp" bash "$wine_run")
    [ "$option" = - ] || command+=("$option")
    command+=("$work/stand_in" "$dir/counter" "$@")
    if [ "$stdout" = closed ]; then
        "${command[@]}" >&- 2>"$dir/stderr"
    else
        "${command[@]}" >"$dir/stdout" 2>"$dir/stderr"
    fi
    got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status"
    [ "$(cat "$dir/counter")" = "$tries" ] || fail "$name: $(cat "$dir/counter") tries, expected $tries"
    [ "$stdout" = closed ] ||
        check_bytes "$expected/$expected_stdout" "$dir/stdout" "$name: stdout is not as expected"
    [ "$(grep -c '^wine_run: status 1 with nothing printed' "$dir/stderr")" -eq $((tries - 1)) ] ||
        fail "$name: not one note for each of the $((tries - 1)) tries again: $(cat "$dir/stderr")"
    [ "$expected_stderr" = - ] || check_bytes "$expected/$expected_stderr" <(grep -v '^wine_run: ' "$dir/stderr") "$name: stderr is not as expected"
    rmdir "$dir/tmp" 2>/dev/null || fail "$name: wine_run.sh left its temporary files: $(ls -A "$dir/tmp")"
}

#     name              option          stdout   status tries stdout        stderr        tries' actions
case_ always-silent     -               capture  1      4     empty         empty         silent
case_ silent-once       -               capture  0      2     report        empty         silent report
case_ silent-thrice     -               capture  0      4     report        empty         silent silent silent report
case_ message           -               capture  1      1     empty         message       message report
case_ failure-on-stdout -               capture  1      1     failed        empty         stdout report
case_ other-status      -               capture  2      1     empty         empty         exit2 report
case_ signal            -               capture  139    1     empty         -             segv report
case_ as-is-silent      --stdout-as-is  capture  1      4     empty         empty         silent
case_ as-is-once        --stdout-as-is  capture  0      2     report        empty         silent report
case_ as-is-written     --stdout-as-is  capture  1      1     failed        empty         stdout report
case_ as-is-closed      --stdout-as-is  closed   1      1     -             message       message report
case_ as-is-closed-silent --stdout-as-is closed  1      4     -             empty         silent

# --notes: the notes of the runs inside come after the test's own output, the
# program's stderr that the test compares holds none.
bash "$wine_run" --notes bash -c 'bash "$1" "$2" "$3" silent report 2>"$4"; echo "test output"' \
    - "$wine_run" "$work/stand_in" "$work/notes-counter" "$work/notes-stderr" >"$work/notes-out" 2>&1 ||
    fail "--notes: exit status $?, expected 0"
check_bytes "$expected/empty" "$work/notes-stderr" "--notes: a note went to the program's stderr"
if ! sed '1,/^test output$/d' "$work/notes-out" |
        grep -q '^wine_run: status 1 with nothing printed .*(try 2 of 4)'; then
    fail "--notes: no note after the test's output: $(cat "$work/notes-out")"
fi

finish "wine_run.sh runs again only a run that printed nothing and ended with status 1"
