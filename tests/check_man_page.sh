#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Renders a man page as man(1) would, with every groff warning enabled, and
# fails on any warning, unless the example in its OUTPUT section, as rendered,
# is byte for byte the program's report, and unless the labels that its
# DESCRIPTION quotes are those of the report. Given the program, it also runs
# every example of EXAMPLES (a "$ command" line and the output shown under
# it) and fails unless the command, run by bash with the program in place of
# its name, prints what is shown (stdout and stderr together, as a terminal
# shows them). Given the target's compiler (-s 'COMPILER [FLAG...]', split at
# spaces), it fails unless every status that the page gives for a signal is
# 128 plus that signal's number in the target's <signal.h>, as the page says.
# PAGE may be a copy that the build made of the page as written, SOURCE
# (-m): its failures then name SOURCE, the file to mend, with the line of the
# section in question (the copy has the same lines). Exit status 77 (skip)
# where groff is not installed.
#
#   check_man_page.sh [-s COMPILER] [-m SOURCE] PAGE EXPECTED_STDOUT [-- [EMULATOR [ARG...]] PROGRAM]
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
usage() { echo "usage: $0 [-s COMPILER] [-m SOURCE] PAGE EXPECTED_STDOUT [-- [EMULATOR...] PROGRAM]" >&2; exit 2; }
compiler=() source_page=''
while [ "${1-}" = -s ] || [ "${1-}" = -m ]; do
    [ $# -ge 2 ] || usage
    case $1 in
        -s) read -ra compiler <<<"$2"; [ ${#compiler[@]} -gt 0 ] || usage ;;
        -m) source_page=$2 ;;
    esac
    shift 2
done
[ $# -eq 2 ] || { [ $# -ge 4 ] && [ "$3" = -- ]; } || usage
page=$1 expected=$2
shift 2
named=${source_page:-$page}
[ $# -gt 0 ] && shift
command=("$@")
command -v groff >/dev/null || { echo "skipped: groff is not installed"; exit 77; }

warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
copy=''
[ -z "$source_page" ] || copy=" (its lines as in $page, the copy the build renders)"
[ -z "$warnings" ] || fail_now "$named renders with warnings$copy:"$'\n'"$warnings"

# The page as plain text (-P-cbou: no escape sequences or overstriking for
# bold and underline), in lines of LENGTH, and its section NAME.
render() { LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -rLL="$1" "$page"; }
section() { awk -v name="$1" '/^[^ ]/ { in_section = ($0 == name); next } in_section'; }
# The page to mend and the line of its section NAME: "PAGE:LINE, section NAME".
at_section() {
    local line
    line=$(grep -nE "^\.SH \"?$1\"?\$" "$named" 2>/dev/null | cut -d: -f1)
    echo "$named${line:+:$line}, section $1"
}

# The lines of a section indented deeper than its text, without that
# indentation: the examples. A blank line after them ends each block.
indented() {
    awk '/^$/ { if (depth) print ""; next }
        {
            indent = match($0, /[^ ]/) - 1
            if (!text) text = indent
            if (indent > text) { if (!depth) depth = indent; print substr($0, depth + 1) }
        }'
}

# The example in OUTPUT is its first block.
example=$(render 78n | section OUTPUT | indented | awk '/^$/ { exit } { print }')
check_bytes "$expected" <(printf '%s\n' "$example") "the OUTPUT example of $(at_section OUTPUT) is not the report in $expected:"

# DESCRIPTION in lines too long to break, so that no quote is hyphenated.
quoted=$(render 10000n | section DESCRIPTION | grep -oE '“[^”]*”' | sed 's/^“//; s/”$//' | sort -u)
report_labels=$(labels "$expected")
[ -n "$report_labels" ] || fail "no label found in the report $expected"
if [ "$quoted" != "$report_labels" ]; then
    fail "the labels quoted in $(at_section DESCRIPTION) are not those of the report in $expected:"
    diff <(printf '%s\n' "$quoted") <(printf '%s\n' "$report_labels") | sed 's/^/    /'
fi

# Each "signal SIGNAME ... status N (128 plus the signal's number, M)" of
# EXIT STATUS, in lines too long to break, against the target's <signal.h>.
if [ ${#compiler[@]} -gt 0 ]; then
    macros=$(signal_macros "${compiler[@]}") || fail_now "${compiler[*]} cannot preprocess <signal.h>"
    statements=$(render 10000n | section 'EXIT STATUS' |
        LC_ALL=C grep -oE "signal SIG[A-Z]+ [^()]* status [0-9]+ \(128 plus the signal's number, [0-9]+\)" |
        LC_ALL=C sed -E 's/^signal (SIG[A-Z]+) .* status ([0-9]+) .*, ([0-9]+)\)$/\1 \2 \3/')
    [ -n "$statements" ] || fail "$(at_section 'EXIT STATUS') gives no signal's status"
    while read -r signal status number; do
        if ! target=$(signal_number "$macros" "$signal"); then
            fail "$signal is not a number in the target's <signal.h> (${compiler[*]}): '$target'"
        elif [ "$number" != "$target" ] || [ "$status" != $((128 + target)) ]; then
            fail "$(at_section 'EXIT STATUS'): $signal gives status $status (128 plus $number); on this target $signal is $target, status $((128 + target))"
        else
            echo "ok: $signal, status $status (128 plus $number), as the target's <signal.h> has it"
        fi
    done <<<"$statements"
fi

if [ ${#command[@]} -gt 0 ]; then
    work=$(mktemp -d) || exit 2
    trap 'rm -rf "$work"' EXIT
    name=$(basename "${command[-1]}" .exe)
    # The program's name, as the examples call it, runs the built program.
    printf -v runner '%q ' "${command[@]}"
    define="$name() { $runner\"\$@\"; }"
    examples=0 shown=''
    run_example() {
        [ -n "$shown" ] || return 0
        examples=$((examples + 1))
        (cd "$work" && bash -c "$define"$'\n'"$shown" >"$work/actual" 2>&1)
        check_bytes "$work/expected" "$work/actual" "the example '\$ $shown' of $(at_section EXAMPLES) prints otherwise:" &&
            echo "ok: \$ $shown"
        shown=''
    }
    while IFS= read -r line; do
        if [[ $line == '$ '* ]]; then
            run_example
            shown=${line#'$ '}
            : >"$work/expected"
        elif [ -z "$line" ]; then
            run_example
        elif [ -n "$shown" ]; then
            printf '%s\n' "$line" >>"$work/expected"
        fi
    done < <(render 78n | section EXAMPLES | indented)
    run_example
    [ "$examples" -gt 0 ] || fail "no example found in $(at_section EXAMPLES)"
fi

finish "$named renders without warnings, its OUTPUT example is the report, its DESCRIPTION quotes the report's labels${command:+, and its examples print what they show}"
