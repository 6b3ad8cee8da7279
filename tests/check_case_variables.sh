#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Fails where an arm of a process-test script's case table ("case $case_name
# in" ... "esac") sets a variable that the rest of the script never reads: a
# case that would pass while testing nothing of what its name says. A read is
# $NAME or ${NAME...} (${#NAME[@]}, ${NAME[@]} and the like) on a line that is
# not a comment, outside the table. Where the script dispatches on the
# variable ("case $NAME in"), a plain word that an arm sets it to must be one
# of that dispatch's arms, not left to its catch-all.
#
#   check_case_variables.sh SCRIPT...
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
[ $# -ge 1 ] || { echo "usage: $0 SCRIPT..." >&2; exit 2; }
export LC_ALL=C
for script in "$@"; do
    # shellcheck disable=SC2016 # the table's first line, not an expansion
    table=$(sed -n '/^case $case_name in$/,/^esac$/p' "$script")
    [ -n "$table" ] || { fail "$script has no table 'case \$case_name in' ... 'esac'"; continue; }
    # shellcheck disable=SC2016
    rest=$(sed -e '/^case $case_name in$/,/^esac$/d' -e '/^[[:space:]]*#/d' "$script")
    # Each arm "    NAME) BODY ;;" and the variables BODY assigns.
    while read -r arm variable value; do
        grep -qE "\\\$(\\{[#!]?)?$variable([^[:alnum:]_]|\$)" <<<"$rest" || {
            fail "$script: the case $arm sets $variable, which nothing in the script reads"
            continue
        }
        [[ $value =~ ^[[:alnum:]/._:-]+$ ]] || continue
        # The patterns of the arms of "case $variable in", one a line.
        patterns=$(awk -v head="case \$$variable in" '
            !depth && $1 " " $2 " " $3 == head { depth = 1; match($0, /^ */); indent = RLENGTH + 4; next }
            depth && /^ *esac$/ && match($0, /^ */) && RLENGTH == indent - 4 { exit }
            depth && match($0, /^ *[^ ()]+\)/) {
                arm = $1; sub(/\).*/, "", arm); gsub(/\|/, "\n", arm)
                match($0, /^ */)
                if (RLENGTH == indent && arm != "*") print arm
            }' <<<"$rest")
        [ -z "$patterns" ] || grep -qxF -- "$value" <<<"$patterns" || {
            fail "$script: the case $arm sets $variable=$value, which no arm of 'case \$$variable in' takes"
        }
    done < <(sed -n 's/^    \([^ #*][^)]*\)) \(.*\)$/\1 \2/p' <<<"$table" |
        awk '{ arm = $1; $1 = ""; body = $0
               while (match(body, /(^|[[:space:]])[A-Za-z_][A-Za-z0-9_]*=/)) {
                   name = substr(body, RSTART, RLENGTH - 1); sub(/^[[:space:]]/, "", name)
                   body = substr(body, RSTART + RLENGTH)
                   value = body; sub(/[[:space:]].*/, "", value); sub(/;*$/, "", value)
                   print arm, name, value
               } }')
done
finish "every variable that a case of $* sets is read, and each word a case dispatches on has its arm"
