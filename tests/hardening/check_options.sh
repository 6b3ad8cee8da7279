#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks the options a target is compiled and linked with, on the command
# lines the build runs: Ninja's, or the files that the Makefiles run.
#
#   check_options.sh GENERATOR MAKE_PROGRAM BUILD_DIR TARGET OBJECTS EXECUTABLE REQUIREMENT...
#
# OBJECTS: the target's object files, separated by ";"; EXECUTABLE: its
# program, or "-" for a library, which is not linked. A REQUIREMENT is
# compile:OPTION or link:OPTION, which must be the last option of its
# family on every compile line or on the link line (-fstack-protector-strong
# is of the family of -fno-stack-protector, -z,now of -z,lazy), or
# compile:!OPTION, link:!OPTION, which must not be. Exit status 0: pass,
# 1: fail, 2: bad usage.
set -u
export LC_ALL=C
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

usage() { sed -n '/^#   check_options/s/^#   /usage: /p' "$0" >&2; exit 2; }

[[ $# -ge 6 ]] || usage
generator=$1 make_program=$2 build=$3 target=$4 objects=$5 executable=$6
shift 6

# The family of OPTION, and the options of it that have its effect.
family() {
    case $1 in
    -fstack-protector-strong)
        family='^-f(no-)?stack-protector(-strong|-all|-explicit)?$' effective='^-fstack-protector-(strong|all)$' ;;
    -fstack-clash-protection)
        family='^-f(no-)?stack-clash-protection$' effective='^-fstack-clash-protection$' ;;
    -fcf-protection)
        family='^-f(no-)?cf-protection(=.*)?$' effective='^-fcf-protection(=full)?$' ;;
    -D_FORTIFY_SOURCE=[0-9])
        family='^-[DU]_FORTIFY_SOURCE(=.*)?$' effective="^$1\$" ;;
    -fPIE)
        family='^-f(no-)?(pie|PIE|pic|PIC)$' effective='^-f(pie|PIE|pic|PIC)$' ;;
    -pie)
        family='^-(no-|static-)?pie$' effective='^-(static-)?pie$' ;;
    -z,relro)
        family='^-z,(no)?relro$' effective='^-z,relro$' ;;
    -z,now)
        family='^-z,(now|lazy)$' effective='^-z,now$' ;;
    *)
        echo "no family known for $1" >&2; usage ;;
    esac
}

# The compile line of OBJECT, or the link line of EXECUTABLE, in $line.
command_line() {
    local kind=$1 file=$2 dir
    case $generator in
    Ninja | "Ninja Multi-Config")
        line=$("$make_program" -C "$build" -t commands -s "$(realpath -m --relative-to="$build" "$file")") \
            || fail_now "$make_program has no command for $file" ;;
    *Makefiles)
        # The target's directory, from its first object's path.
        dir=${object_files[0]%%.dir/*}.dir
        if [[ $kind = compile ]]; then
            line=$(sed -n 's/^CXX_\(DEFINES\|FLAGS\) = //p' "$dir/flags.make" | tr '\n' ' ')
        else
            line=$(cat "$dir/link.txt")
        fi ;;
    *)
        fail_now "the command lines of the $generator generator cannot be read" ;;
    esac
    [[ -n $line ]] || fail_now "no $kind line for $file"
}

# The options of $line, each a word, in $options: the linker's from -Wl,
# and -Xlinker among them, and -z KEYWORD as one word -z,KEYWORD.
options() {
    local words word parts expanded=() previous=''
    read -ra words <<<"$line"
    for word in "${words[@]}"; do
        if [[ $word = -Wl,* ]]; then
            IFS=, read -ra parts <<<"${word#-Wl,}"
            expanded+=("${parts[@]}")
        elif [[ $word != -Xlinker ]]; then
            expanded+=("$word")
        fi
    done
    options=()
    for word in "${expanded[@]}"; do
        if [[ $previous = -z ]]; then
            options+=("-z,$word")
        elif [[ $word = -z?* ]]; then
            options+=("-z,${word#-z}")
        elif [[ $word != -z ]]; then
            options+=("$word")
        fi
        previous=$word
    done
}

# Checks REQUIREMENT on $options, for a message that begins with WHAT; a failure
# is counted (fail).
check() {
    local requirement=$1 what=$2 option last='' want=yes
    option=${requirement#*:}
    if [[ $option = !* ]]; then
        want=no option=${option#!}
    fi
    family "$option"
    for word in "${options[@]}"; do
        [[ $word =~ $family ]] && last=$word
    done
    if [[ $want = yes ]] && ! [[ $last =~ $effective ]]; then
        fail "$what without $option${last:+ (its last option of that kind: $last)}${last:-; where the compiler has none for the CPU, README.md lists it}"
    elif [[ $want = no && $last =~ $effective ]]; then
        fail "$what with $option, which README.md says this target has not: drop that exception from README.md"
    fi
}

IFS=';' read -ra object_files <<<"$objects"
[[ ${#object_files[@]} -gt 0 ]] || fail_now "$target has no objects"
for object in "${object_files[@]}"; do
    command_line compile "$object"
    options
    for requirement in "$@"; do
        [[ $requirement = compile:* ]] && check "$requirement" "$target's $(basename "$object") is compiled"
    done
done
if [[ $executable != - ]]; then
    command_line link "$executable"
    options
    for requirement in "$@"; do
        [[ $requirement = link:* ]] && check "$requirement" "$target is linked"
    done
fi
finish "$target is compiled and linked as README.md says: $*"
