#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Renders a man page as man(1) would, with every groff warning enabled, and
# fails on any warning, and unless the example in its OUTPUT section, as
# rendered, is byte for byte the program's report. Exit status 77 (skip) where
# groff is not installed.
#
#   check_man_page.sh PAGE EXPECTED_STDOUT
set -u
[ $# -eq 2 ] || { echo "usage: $0 PAGE EXPECTED_STDOUT" >&2; exit 2; }
page=$1 expected=$2
command -v groff >/dev/null || { echo "skipped: groff is not installed"; exit 77; }

warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { printf 'FAIL: %s renders with warnings:\n%s\n' "$page" "$warnings"; exit 1; }

# The example is the first run of lines in OUTPUT indented deeper than the
# section's text, taken without that indentation. -P-cbou: plain text, no
# escape sequences or overstriking for bold and underline.
example=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$page" | awk '
    /^[^ ]/ { in_output = ($0 == "OUTPUT"); next }
    !in_output || done { next }
    /^$/ { if (depth) done = 1; next }
    {
        indent = match($0, /[^ ]/) - 1
        if (!text) text = indent
        if (indent > text) { if (!depth) depth = indent; print substr($0, depth + 1) }
        else if (depth) done = 1
    }')
if ! cmp -s "$expected" <(printf '%s\n' "$example"); then
    printf 'FAIL: the OUTPUT example of %s is not the report in %s:\n' "$page" "$expected"
    diff <(printf '%s\n' "$example") "$expected" | sed 's/^/    /'
    exit 1
fi
echo "ok: $page renders without warnings, and its OUTPUT example is the report"
