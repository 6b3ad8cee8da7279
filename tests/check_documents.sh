#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks what the README and the packages' description show of the reports
# against the fixtures, which the process tests hold the programs to:
# - each README block that runs a program ("$ sum_int", indented) shows its
#   report exactly, and there is one for every program;
# - each code span of the README and of each further PAGE that shows a report
#   line (`Summa : 9\r\n`) shows a line of a report, with any line end
#   written out;
# - the Swedish words that each glosses ("in Swedish (...)") are those of the
#   reports' labels.
# The places are found by what they hold, wherever they are in the file.
#
#   check_documents.sh [-d PAGE]... README CPACK_CONFIG FIXTURE...
#
# CPACK_CONFIG is CPackConfig.cmake, which holds the description cpack puts
# in the packages. Each FIXTURE is named after its program: sum_int.out.
set -u
pages=()
while [ "${1-}" = -d ] && [ $# -ge 2 ]; do
    pages+=("$2")
    shift 2
done
[ $# -ge 3 ] || { echo "usage: $0 [-d PAGE]... README CPACK_CONFIG FIXTURE..." >&2; exit 2; }
readme=$1 cpack_config=$2
shift 2
fixtures=("$@")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each label of a report is the text before ": " and a number, after any
# "- " that parts it from the one before; its words are Swedish.
labels() { grep -hoE '[^:]+: -?[0-9][0-9.]*' "$@" | sed -E 's/ ?: [^:]*$//; s/^ *- *//' | sort -u; }
label_words=$(labels "${fixtures[@]}" | grep -oE '[[:alpha:]]+' | sort -u)
[ -n "$label_words" ] || fail "no label found in the reports ${fixtures[*]}"

for fixture in "${fixtures[@]}"; do
    program=$(basename "$fixture" .out)
    blocks=$(awk -v command="    \$ $program" '
        $0 == command { block = ++blocks; next }
        block && /^    / && !/^    \$ / { print block ": " substr($0, 5); next }
        { block = 0 }' "$readme")
    [ -n "$blocks" ] || { fail "$readme shows no run of $program ('    \$ $program')"; continue; }
    for block in $(cut -d: -f1 <<<"$blocks" | uniq); do
        shown=$(sed -n "s/^$block: //p" <<<"$blocks")
        cmp -s "$fixture" <(printf '%s\n' "$shown") || {
            fail "$readme shows a run of $program that is not its report in $fixture:"
            diff <(printf '%s\n' "$shown") "$fixture" | sed 's/^/    /'
        }
    done
done

# Code spans of the form "label : number...", each line end written out.
for page in "$readme" "${pages[@]}"; do
    # shellcheck disable=SC2016 # the backquotes are the page's, not the shell's
    while IFS= read -r span; do
        line=${span%\\n}
        line=${line%\\r}
        grep -qxF -- "$line" "${fixtures[@]}" || fail "$page shows \`$span\`, which is no line of a report"
    done < <(grep -oE '`[^`:]*[^ `:] ?: -?[0-9][^`]*`' "$page" | sed 's/^`//; s/`$//')
done

# The words that a text glosses in the parentheses after "in Swedish": each
# in double quotes ("Summa" is the sum) or before a colon (Summa: sum).
glossed() {
    tr '\n' ' ' | grep -oE 'in Swedish \([^)]*\)' | grep -oE '"[^"]*"|[[:alpha:]]+:' | tr -d '":' | sort -u
}
description=$(sed -n '/^set(CPACK_PACKAGE_DESCRIPTION "/,/")$/p' "$cpack_config")
[ -n "$description" ] || fail "$cpack_config sets no CPACK_PACKAGE_DESCRIPTION"
for place in "$readme" "the packages' description"; do
    if [ "$place" = "$readme" ]; then
        words=$(glossed <"$readme")
    else
        words=$(glossed <<<"$description")
    fi
    [ -n "$words" ] || { fail "$place glosses no label: no \"in Swedish (...)\" with the words quoted"; continue; }
    [ "$words" = "$label_words" ] || {
        fail "$place glosses other words than those of the reports' labels:"
        diff <(printf '%s\n' "$words") <(printf '%s\n' "$label_words") | sed 's/^/    /'
    }
done

[ "$failures" -eq 0 ] || exit 1
echo "ok: the README's runs and report lines are the reports, and its gloss and the packages' name the labels' words: ${label_words//$'\n'/ }"
