#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks what the pages (every Markdown page and man page of the source tree)
# and the packages' description show of the reports against the fixtures,
# which the process tests hold the programs to:
# - each README block that runs a program ("$ sum_int", indented) shows its
#   report exactly, and there is one for every program;
# - each code span of a Markdown page that shows a report line
#   (`Summa : 9\r\n`) shows a line of a report, with any line end written out;
# - each label of a report followed by a number, wherever a page has one (in
#   prose, a span or a block), is a label and its number as a report has it;
# - the Swedish words that each glosses ("in Swedish (...)") are those of the
#   reports' labels.
# The places are found by what they hold, wherever they are in the file.
#
#   check_documents.sh SOURCE_DIR CPACK_CONFIG FIXTURE...
#
# The pages are those that source_files.sh lists: *.md and man pages (*.1 to
# *.9), not the copies a build makes of them. CPACK_CONFIG is
# CPackConfig.cmake, which holds the description cpack puts in the packages.
# Each FIXTURE is named after its program: sum_int.out.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
[ $# -ge 3 ] || { echo "usage: $0 SOURCE_DIR CPACK_CONFIG FIXTURE..." >&2; exit 2; }
source_dir=$1 cpack_config=$2
shift 2
fixtures=("$@")
readme=$source_dir/README.md
files=$(bash "$(dirname "$0")/source_files.sh" "$source_dir") || exit 2
mapfile -t pages < <(grep -E '\.(md|[1-9])$' <<<"$files" | sed "s|^|$source_dir/|")
printf '%s\n' "${pages[@]}" | grep -qxF -- "$readme" ||
    fail "the pages of $source_dir found by source_files.sh do not include its README.md"

# The words of the reports' labels (labels), which are Swedish.
label_words=$(labels "${fixtures[@]}" | grep -oE '[[:alpha:]]+' | sort -u)
[ -n "$label_words" ] || fail "no label found in the reports ${fixtures[*]}"

for fixture in "${fixtures[@]}"; do
    program=$(basename "$fixture" .out)
    blocks=$(awk -v command="    \$ $program" '
        $0 == command { block = NR; next }
        block && /^    / && !/^    \$ / { print block ": " substr($0, 5); next }
        { block = 0 }' "$readme")
    [ -n "$blocks" ] || { fail "$readme shows no run of $program ('    \$ $program')"; continue; }
    for block in $(cut -d: -f1 <<<"$blocks" | uniq); do
        shown=$(sed -n "s/^$block: //p" <<<"$blocks")
        check_bytes "$fixture" <(printf '%s\n' "$shown") \
            "$readme:$block shows a run of $program that is not its report in $fixture:"
    done
done

# Code spans of the form "label : number...", each line end written out.
for page in "${pages[@]}"; do
    [[ $page == *.md ]] || continue
    # shellcheck disable=SC2016 # the backquotes are the page's, not the shell's
    while IFS=: read -r number span; do
        line=${span%\\n}
        line=${line%\\r}
        grep -qxF -- "$line" "${fixtures[@]}" || fail "$page:$number shows \`$span\`, which is no line of a report"
    done < <(grep -noE '`[^`:]*[^ `:] ?: -?[0-9][^`]*`' "$page" | sed 's/:`/:/; s/`$//')
done

# Each label of the reports with the number after it, however spaced, in the
# reports and in each page: a man page's text with groff's escapes of a
# hyphen and of quotes read as those characters. The labels are matched as
# text: the characters that an extended regex would read are escaped.
# shellcheck disable=SC2016 # the $ is one of those characters
label_pattern=$(labels "${fixtures[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2- |
    sed 's/[][\.*^$()+?{}|]/\\&/g' | paste -sd'|')
numbered_pattern="($label_pattern) *: *-?[0-9]+(\.[0-9]+)?"
reported=$(grep -hoE "$numbered_pattern" "${fixtures[@]}" | sort -u)
for page in "${pages[@]}"; do
    while IFS=: read -r number shown; do
        [ -n "$shown" ] || continue
        grep -qxF -- "$shown" <<<"$reported" || fail "$page:$number shows '$shown', which no report shows"
    done < <(sed -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\(lq\|\\(rq/"/g' "$page" | grep -noE "$numbered_pattern")
done

# The words that a text glosses in the parentheses after "in Swedish": each
# in double quotes ("Summa" is the sum) or before a colon (Summa: sum).
glossed() {
    tr '\n' ' ' | grep -oE 'in Swedish \([^)]*\)' | grep -oE '"[^"]*"|[[:alpha:]]+:' | tr -d '":' | sort -u
}
# The description as cpack has it, and where it is written.
description=$(sed -n '/^set(CPACK_PACKAGE_DESCRIPTION "/,/")$/p' "$cpack_config")
described_at=$source_dir/cmake/packaging.cmake
line=$(grep -n '^set(CPACK_PACKAGE_DESCRIPTION ' "$described_at" | cut -d: -f1)
described_at+=${line:+:$line}
[ -n "$description" ] || fail "$cpack_config sets no CPACK_PACKAGE_DESCRIPTION, which $described_at sets"
for place in "$readme" "the packages' description ($described_at)"; do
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

finish "the README's runs, and the report lines and numbered labels of ${#pages[@]} pages, are the reports; the README's gloss and the packages' name the labels' words: ${label_words//$'\n'/ }"
