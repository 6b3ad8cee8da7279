#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The two programs share no code: what both need, each has a copy of. Those
# copies must stay the same, each program's name aside (sum_float in one is
# sum_int in the other), or a fix made to one would be missing from the
# other. Fails naming both files and the first line where they differ.
#
#   check_copies.sh SOURCE_DIR
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
[ $# -eq 1 ] || { echo "usage: $0 SOURCE_DIR" >&2; exit 2; }
source_dir=$1
programs=(sum_float sum_int)
checked=()

# The copies: a file of each program's folder (PROGRAM for its name), and the
# function of it that is the copy, or - for the whole file. Only the code is:
# the comments above a function may speak of the program's own report.
copies='
desktop_console.hpp -
PROGRAM.hpp buffer_stdout
PROGRAM.hpp close_stdout
'

# copy PATH FUNCTION PROGRAM: the copy's lines, each "NUMBER<tab>LINE", with
# PROGRAM's name written PROGRAM.
copy() {
    awk -v function_name="$2" -v program="$3" '
        function_name == "-" || $0 ~ "^inline [^(]*[ *]" function_name "\\(" { inside = 1 }
        inside { line = $0; gsub(program, "PROGRAM", line); print NR "\t" line }
        inside && function_name != "-" && /^}/ { exit }' "$1"
}

while read -r file function_name; do
    [ -n "$file" ] || continue
    what=$file
    [ "$function_name" = - ] || what="$function_name()"
    paths=() copies_of=()
    for program in "${programs[@]}"; do
        path=$program/${file//PROGRAM/$program}
        [ -f "$source_dir/$path" ] || { fail "$path is missing"; continue 2; }
        lines=$(copy "$source_dir/$path" "$function_name" "$program")
        [ -n "$lines" ] || { fail "$path has no function $function_name"; continue 2; }
        paths+=("$path") copies_of+=("$lines")
    done
    mapfile -t first <<<"${copies_of[0]}"
    mapfile -t second <<<"${copies_of[1]}"
    checked+=("$what")
    for ((i = 0; i < ${#first[@]} || i < ${#second[@]}; i++)); do
        [ "${first[i]-}" ] && [ "${second[i]-}" ] && [ "${first[i]#*$'\t'}" = "${second[i]#*$'\t'}" ] &&
            continue
        # Where each differs: its line, or its end.
        at=()
        for line in "${first[i]-}" "${second[i]-}"; do
            if [ -n "$line" ]; then at+=(":${line%%$'\t'*}: ${line#*$'\t'}"); else at+=(": its end"); fi
        done
        fail "the programs' copies of $what differ: ${paths[0]} and ${paths[1]}, first at"
        printf '    %s%s\n' "${paths[0]}" "${at[0]}" "${paths[1]}" "${at[1]}"
        break
    done
done <<<"$copies"

list=$(printf '%s, ' "${checked[@]}")
finish "the programs' copies are the same, their names aside: ${list%, }"
