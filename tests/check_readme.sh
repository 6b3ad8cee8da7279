#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks what README.md says that another file decides, against that file:
# - the singles that sum_float computes are those its unit test expects;
# - the files that an install puts under its prefix, the block of the
#   Install section that lists bin/sum_int, are packaging/files/installed,
#   the list that the release holds its staged install to;
# - given the target's compiler and CPU (-s 'COMPILER [FLAG...]' CPU, the
#   CPU as CMAKE_SYSTEM_PROCESSOR names it), the status that the shell
#   reports for a program killed by SIGPIPE or SIGXFSZ: the figure given for
#   this CPU ("159 on MIPS" in the parentheses after the status), or else the
#   first, is 128 plus the signal's number in the target's <signal.h>; and
#   each number the parentheses give ("where the signal's number is 31, not
#   25") goes with the figures.
# Each failure names README.md and its line, and the file that decides.
#
#   check_readme.sh [-s COMPILER CPU] SOURCE_DIR
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
# The patterns are ASCII, whatever the caller's locale collates between A and Z.
export LC_ALL=C
usage() { echo "usage: $0 [-s COMPILER CPU] SOURCE_DIR" >&2; exit 2; }
compiler=() cpu=''
if [ "${1-}" = -s ]; then
    [ $# -ge 3 ] || usage
    read -ra compiler <<<"$2"
    cpu=$3
    { [ ${#compiler[@]} -gt 0 ] && [ -n "$cpu" ]; } || usage
    shift 3
fi
[ $# -eq 1 ] || usage
readme=$1/README.md installed=$1/packaging/files/installed
for file in "$readme" "$installed"; do
    [ -f "$file" ] || fail_now "no $file"
done

# The indented blocks of the README, each line as "LINE:TEXT" without the
# indentation, a blank line between blocks.
blocks() {
    awk '/^    / { print NR ":" substr($0, 5); shown = 1; next }
        shown { print ""; shown = 0 }' "$readme"
}
listed=$(blocks | awk -v RS= '/(^|\n)[0-9]+:bin\/sum_int(\n|$)/ { print; exit }')
if [ -z "$listed" ]; then
    fail "$readme lists no install's files (a block with the line bin/sum_int)"
else
    diff=$(diff -u --label "$installed" --label "$readme" \
        <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$installed") <(cut -d: -f2- <<<"$listed")) ||
        { fail "$readme:${listed%%:*} lists other files (+) than an install puts under its prefix (-), which $installed lists:"
          printf '%s\n' "$diff" | sed 's/^/    /'; }
fi

# The singles that sum_float computes, as the README gives them ("the values
# held are PRODUCT and QUOTIENT"), are those its unit test holds them to.
unit_test=$1/sum_float/sum_float_test.cpp
at=$readme:$(grep -n -m1 'the values held are' "$readme" | cut -d: -f1)
held=$(tr '\n' ' ' <"$readme" | grep -oE 'the values held are 0x[0-9A-F]+ and 0x[0-9A-F]+' |
    grep -oE '0x[0-9A-F]+' | paste -sd' ' -)
tested=$(sed -nE 's/.*EXPECT_EQ\(bits\((product|divide\(product, divisor\))\), (0x[0-9A-F]+)u\);.*/\2/p' \
    "$unit_test" 2>/dev/null | paste -sd' ' -)
if [ -z "$held" ]; then
    fail "$readme does not give the singles that sum_float computes (\"the values held are 0x... and 0x...\")"
elif [ -z "$tested" ]; then
    fail "$unit_test holds the product and quotient to no value (EXPECT_EQ(bits(product), 0x...u))"
elif [ "$held" != "$tested" ]; then
    fail "$at gives the product and quotient of sum_float as $held; its unit test, $unit_test, holds them to $tested"
fi

# The CPUs whose figures differ from the others', each as the README names
# it, with the CMAKE_SYSTEM_PROCESSOR patterns that are that CPU.
differing_cpus=('MIPS mips*' 'PA-RISC hppa* parisc*')
# readme_cpu CPU: the README's name for CMAKE_SYSTEM_PROCESSOR CPU, if any.
readme_cpu() {
    local entry name patterns pattern
    for entry in "${differing_cpus[@]}"; do
        read -r name patterns <<<"$entry"
        for pattern in $patterns; do
            # shellcheck disable=SC2053 # the pattern is a glob
            [[ $1 == $pattern ]] && { echo "$name"; return; }
        done
    done
}

if [ ${#compiler[@]} -gt 0 ]; then
    macros=$(signal_macros "${compiler[@]}") || fail_now "${compiler[*]} cannot preprocess <signal.h>"
    here=$(readme_cpu "$cpu")
    # The README in one line, to read sentences that break across lines.
    text=$(tr '\n' ' ' <"$readme")
    for signal in SIGPIPE SIGXFSZ; do
        at=$readme:$(grep -n -m1 "killed by $signal" "$readme" | cut -d: -f1)
        said=$(grep -oE "killed by $signal [^;]*status [0-9]+( \([^;)]*)?" <<<"$text" | head -n1)
        [ -n "$said" ] || { fail "$readme gives no status for a program killed by $signal"; continue; }
        everywhere=$(sed -E 's/.*status ([0-9]+).*/\1/' <<<"$said")
        given=$everywhere
        aside=''
        [[ $said != *\(* ]] || aside=${said#*(}
        # "FIGURE on CPU", each with any numbers it gives: ", where ... is N, not M".
        while read -r figure name number others; do
            [ -n "$figure" ] || continue
            printf '%s\n' "${differing_cpus[@]}" | grep -q "^$name " ||
                fail "$at gives $signal's status on $name, a CPU that $0 cannot tell from CMAKE_SYSTEM_PROCESSOR: add it to differing_cpus"
            [ "$name" = "$here" ] && given=$figure
            [ -z "$number" ] || [ "$number" -eq $((figure - 128)) ] ||
                fail "$at gives status $figure on $name for $signal, and the signal's number there as $number: 128 plus $number is $((128 + number))"
            [ -z "$others" ] || [ "$others" -eq $((everywhere - 128)) ] ||
                fail "$at gives status $everywhere for $signal, and the signal's number as $others: 128 plus $others is $((128 + others))"
        done < <(grep -oE "[0-9]+ on [A-Z][A-Za-z-]*(, where [^0-9]*[0-9]+(, not [0-9]+)?)?" <<<"$aside" |
            sed -E 's/^([0-9]+) on ([^,]*)(, where [^0-9]*([0-9]+)(, not ([0-9]+))?)?$/\1 \2 \4 \6/')
        if ! number=$(signal_number "$macros" "$signal"); then
            fail "$signal is not a number in the target's <signal.h> (${compiler[*]}): '$number'"
        elif [ "$given" -ne $((128 + number)) ]; then
            fail "$at gives status $given for a program killed by $signal on $cpu; the target's <signal.h> makes $signal $number, status $((128 + number))"
        else
            echo "ok: $signal, status $given on $cpu, as the target's <signal.h> has it (128 plus $number)"
        fi
    done
fi

signals=''
[ -z "$cpu" ] || signals=", and gives the signals' status on $cpu as the target's <signal.h> makes it"
finish "$readme gives sum_float's singles as its unit test has them, lists the files of $installed$signals"
