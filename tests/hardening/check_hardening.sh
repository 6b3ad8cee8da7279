#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks that a hardening flag is in effect in what was built.
#
#   check_hardening.sh stack-protector READELF OBJECT
#   check_hardening.sh stack-clash OBJDUMP OBJECT UNPROBED_OBJECT
#   check_hardening.sh cf-protection READELF MAP EXECUTABLE OBJECT...
#   check_hardening.sh pie|relro|bind-now|lazy-binding|fortify|fortify-3 READELF EXECUTABLE
#   check_hardening.sh aslr-dep OBJDUMP EXECUTABLE
#
# stack-protector: OBJECT calls __stack_chk_fail (on some targets through
# __stack_chk_fail_local). stack-clash: OBJECT's code differs from
# UNPROBED_OBJECT's, the same source built with -fno-stack-clash-protection
# last. cf-protection: every OBJECT has the x86 IBT and SHSTK marking, and
# EXECUTABLE has it too unless an object linked in has not (MAP is the link
# map of a program linked as EXECUTABLE is), which the linker then drops.
# pie: a position-independent executable; relro: a RELRO segment; bind-now:
# immediate binding; lazy-binding: none; fortify: a fortified C library
# function (__*_chk) called; fortify-3: __memset_chk called, which the
# probe's fill of a buffer of a size known only at run time is at level 3
# alone. aslr-dep: a Windows program that asks for
# high-entropy ASLR and DEP. Exit status 0: pass, 1: fail, 2: bad usage.
set -u
export LC_ALL=C
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2

usage() { sed -n '/^#   check_hardening/s/^#   /usage: /p' "$0" >&2; exit 2; }

# Runs TOOL ARGS..., which must succeed, with its output in $output.
run() { output=$("$@" 2>&1) || fail_now "$* failed: $output"; }
# Whether the output has a line that matches the extended regular expression.
has() { grep -Eq "$1" <<<"$output"; }

cet_marked() { run "$1" -nW "$2"; has 'x86 feature: IBT, SHSTK'; }

[[ $# -ge 3 ]] || usage
check=$1 tool=$2 file=$3
shift 3
case $check in
stack-protector)
    run "$tool" -sW "$file"
    has ' __stack_chk_fail(_local)?$' || fail_now "$file calls no __stack_chk_fail: it is not built with the stack protector"
    echo "ok: $file is built with the stack protector" ;;
stack-clash)
    [[ $# -eq 1 ]] || usage
    run "$tool" -d --no-show-raw-insn "$file"
    code=$(grep -v 'file format' <<<"$output")
    run "$tool" -d --no-show-raw-insn "$1"
    [[ $code != "$(grep -v 'file format' <<<"$output")" ]] || fail_now "$file has the code of $1, built without stack-clash protection:" \
            "it is not built with it"
    echo "ok: $file is built with stack-clash protection" ;;
cf-protection)
    map=$file
    [[ $# -ge 2 ]] || usage
    executable=$1
    shift
    for object in "$@"; do
        cet_marked "$tool" "$object" \
            || fail_now "$object has no IBT and SHSTK marking: it is not built with -fcf-protection"
    done
    echo "ok: the objects are marked IBT and SHSTK"
    if cet_marked "$tool" "$executable"; then
        echo "ok: $executable is marked IBT and SHSTK"
        exit 0
    fi
    [[ -r $map ]] || fail_now "no link map $map"
    unmarked=()
    while read -r object; do
        cet_marked "$tool" "$object" || unmarked+=("$(readlink -f "$object")")
    # The objects given by absolute path, those from outside the build (the
    # build's own are among the OBJECTs, or relative to where the link ran).
    done < <(sed -n 's|^LOAD \(/.*\.o\)$|\1|p' "$map")
    [[ ${#unmarked[@]} -gt 0 ]] \
        || fail_now "$executable has no IBT and SHSTK marking, though every object linked in has it"
    echo "ok: $executable is not marked IBT and SHSTK, as these objects linked in are not:" \
        "${unmarked[*]}" ;;
pie)
    run "$tool" -hW "$file"
    has '^ *Type: *DYN ' || fail_now "$file is not a position-independent executable"
    run "$tool" -dW "$file"
    has '\(FLAGS_1\).* PIE' || fail_now "$file is not a position-independent executable"
    echo "ok: $file is a position-independent executable" ;;
relro)
    run "$tool" -lW "$file"
    has ' GNU_RELRO ' || fail_now "$file has no RELRO segment"
    echo "ok: $file has a RELRO segment" ;;
bind-now|lazy-binding)
    run "$tool" -dW "$file"
    if has '\(BIND_NOW\)|\(FLAGS\).* BIND_NOW|\(FLAGS_1\).* NOW'; then
        [[ $check = bind-now ]] || fail_now "$file binds its symbols at start-up"
        echo "ok: $file binds its symbols at start-up"
    else
        [[ $check = lazy-binding ]] || fail_now "$file binds its symbols lazily"
        echo "ok: $file binds its symbols lazily"
    fi ;;
fortify)
    run "$tool" -sW "$file"
    fortified=$(grep -Eo ' __[a-z][a-z0-9_]*_chk(@|$)' <<<"$output" | grep -v '__stack_chk' | tr -d ' @' | sort -u | tr '\n' ' ')
    [[ -n $fortified ]] || fail_now "$file calls no fortified function: it is not built with _FORTIFY_SOURCE"
    echo "ok: $file calls ${fortified% }" ;;
fortify-3)
    run "$tool" -sW "$file"
    has ' __memset_chk(@|$)' || fail_now "$file calls no __memset_chk: it is not built with _FORTIFY_SOURCE=3"
    echo "ok: $file checks the size of a buffer known only at run time: _FORTIFY_SOURCE=3" ;;
aslr-dep)
    run "$tool" -p "$file"
    characteristics=$(sed -n '/^DllCharacteristics/,/^[A-Z]/p' <<<"$output")
    flags=(DYNAMIC_BASE NX_COMPAT)
    # High entropy (a 64-bit address space) only in a 64-bit program (PE32+).
    has '^Magic[[:space:]]+020b' && flags+=(HIGH_ENTROPY_VA)
    for flag in "${flags[@]}"; do
        grep -q "^[[:space:]]*$flag\$" <<<"$characteristics" || fail_now "$file does not ask for $flag"
    done
    echo "ok: $file asks for ${flags[*]}" ;;
*)
    usage ;;
esac
