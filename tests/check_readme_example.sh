#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Fails unless the README shows a run of PROGRAM ("    $ PROGRAM") whose lines
# under it, up to the next command or the end of the block, are byte for byte
# the program's report.
#
#   check_readme_example.sh README PROGRAM EXPECTED_STDOUT
set -u
[ $# -eq 3 ] || { echo "usage: $0 README PROGRAM EXPECTED_STDOUT" >&2; exit 2; }
readme=$1 program=$2 expected=$3

example=$(awk -v command="    \$ $program" '
    $0 == command { found = 1; next }
    found && (/^    \$ / || !/^    /) { exit }
    found { print substr($0, 5) }' "$readme")
[ -n "$example" ] || { echo "FAIL: $readme shows no run of $program"; exit 1; }
if ! cmp -s "$expected" <(printf '%s\n' "$example"); then
    printf 'FAIL: the run of %s that %s shows is not the report in %s:\n' "$program" "$readme" "$expected"
    diff <(printf '%s\n' "$example") "$expected" | sed 's/^/    /'
    exit 1
fi
echo "ok: the run of $program that $readme shows is its report"
