#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks what a program loads at start-up. A dynamic program may load the C
# library and the dynamic loader, nothing else (it needs nothing more); a
# static one loads no shared library at all. Names after the linking kind are
# allowed as well, such as the run-time libraries of a sanitizer build.
#
#   check_linkage.sh READELF PROGRAM dynamic|static [ALSO_ALLOWED...]
#   check_linkage.sh OBJDUMP PROGRAM pe C_RUNTIME_DLL...
#   check_linkage.sh WASM_OBJDUMP PROGRAM wasm
#
# pe: a Windows program, which must import KERNEL32 and its C run-time, and
# nothing else, so that it runs on a Windows without the compiler's DLLs. Each
# C_RUNTIME_DLL is a name or a shell pattern, matched regardless of case:
# msvcrt.dll, or the UCRT's 'api-ms-win-crt-*.dll'; one of them must be imported.
# wasm: a WebAssembly module, which must import only the WASI system calls
# (wasi_snapshot_preview1), so that any WASI runtime can run it.
# READELF (OBJDUMP) is the tool that reads PROGRAM's format. Exit status 0: pass,
# 1: fail, which includes a READELF that is missing or cannot read PROGRAM,
# and a PROGRAM that is not an executable.
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2

usage() { echo "usage: $0 READELF PROGRAM dynamic|static [ALSO_ALLOWED...] | OBJDUMP PROGRAM pe C_RUNTIME_DLL... | WASM_OBJDUMP PROGRAM wasm" >&2; exit 2; }

[ $# -ge 3 ] || usage
readelf=$1 program=$2 linking=$3
shift 3
also_allowed=("$@")
case $linking in dynamic | static | pe | wasm) ;; *) usage ;; esac

command -v "$readelf" >/dev/null || fail_now "no readelf: '$readelf' is not a command"
[ -f "$program" ] || fail_now "$program: no such file"

allowed() {
    local name
    for name in "${also_allowed[@]}"; do [ "$1" = "$name" ] && return 0; done
    return 1
}

# Runs the reader with OPTION on the program, into $report; a check that went
# on with an empty report would find nothing wrong. readelf reports some
# errors (a truncated file, say) on stderr only, with exit status 0. The
# report is read in the C locale, whose words ("Type:") the patterns match:
# binutils translates them.
errors=$(mktemp) || exit 2
trap 'rm -f "$errors"' EXIT
report=
read_program() {
    local status=0
    report=$(LC_ALL=C "$readelf" "$1" "$program" 2>"$errors") || status=$?
    if [ "$status" -ne 0 ] || [ -s "$errors" ]; then
        fail_now "$readelf $1 $program failed, exit status $status:" "$(cat "$errors")"
    fi
}

check_pe() {
    local dlls dll pattern runtime='' kernel32='' others=''
    read_program -p
    grep -q 'file format pei-' <<<"$report" || fail_now "$program is not a PE file"
    mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$report")
    [ ${#dlls[@]} -gt 0 ] || fail_now "$program imports no DLL, not even KERNEL32"
    shopt -s nocasematch
    for dll in "${dlls[@]}"; do
        if [[ $dll == kernel32.dll ]]; then
            kernel32=$dll
            continue
        fi
        for pattern in "${also_allowed[@]}"; do
            # shellcheck disable=SC2053 # the pattern is meant to match
            [[ $dll == $pattern ]] && { runtime+=" $dll"; continue 2; }
        done
        others+=" $dll"
    done
    shopt -u nocasematch
    [ -z "$others" ] || fail_now "$program imports more than KERNEL32 and ${also_allowed[*]}:$others"
    [ -n "$kernel32" ] || fail_now "$program does not import KERNEL32; it imports:" "${dlls[@]}"
    [ -n "$runtime" ] || fail_now "$program imports no C run-time (${also_allowed[*]}); it imports:" "${dlls[@]}"
    echo "ok: $program imports:" "${dlls[@]}"
}

check_wasm() {
    local modules foreign
    read_program -x
    grep -q 'file format wasm' <<<"$report" || fail_now "$program is not a WebAssembly module"
    mapfile -t modules < <(sed -n 's/.* <- \([^.]*\)\..*/\1/p' <<<"$report" | LC_ALL=C sort -u)
    [ ${#modules[@]} -gt 0 ] || fail_now "$program imports nothing, not even WASI"
    mapfile -t foreign < <(printf '%s\n' "${modules[@]}" | grep -vx wasi_snapshot_preview1)
    [ ${#foreign[@]} -eq 0 ] || fail_now "$program imports from more than WASI:" "${foreign[@]}"
    echo "ok: $program imports only from" "${modules[@]}"
}

check_elf() {
    local type interp loader needed library libc='' others=''
    read_program -hlW
    type=$(sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p' <<<"$report")
    interp=$(sed -n 's/.*\[Requesting program interpreter: \(.*\)\]$/\1/p' <<<"$report")
    case $type in
        EXEC | DYN) ;;
        *) fail_now "$program is not an ELF executable (type ${type:-unknown})" ;;
    esac
    read_program -dW
    mapfile -t needed < <(sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p' <<<"$report")

    if [ "$linking" = static ]; then
        [ -z "$interp" ] || fail_now "$program is not static: it asks for the dynamic loader $interp"
        [ ${#needed[@]} -eq 0 ] || fail_now "$program is not static: it loads" "${needed[@]}"
        # Type DYN without a loader is a static PIE or a shared object.
        [ "$type" = EXEC ] || grep -q 'FLAGS_1.*PIE' <<<"$report" ||
            fail_now "$program is a shared object, not an executable"
        echo "ok: $program is static and loads nothing"
        return
    fi

    [ -n "$interp" ] || fail_now "$program is not a dynamic executable: it names no dynamic loader"
    loader=${interp##*/}
    for library in "${needed[@]}"; do
        case $library in
            libc.so | libc.so.*) libc=$library ;;
            "$loader") ;;
            *) allowed "$library" || others+=" $library" ;;
        esac
    done
    [ -z "$others" ] ||
        fail_now "$program loads more than the C library and the dynamic loader:$others"
    [ -n "$libc" ] || fail_now "$program does not load the C library; it loads:" "${needed[@]}"
    echo "ok: $program loads" "${needed[@]}" "through $interp"
}

# Each executable format has a check of its own, chosen by the file's magic.
magic=$(head -c 4 -- "$program" | od -An -tx1 | tr -d ' \n')
case $magic:$linking in
    7f454c46:dynamic | 7f454c46:static) check_elf ;;
    4d5a*:pe) check_pe ;;
    0061736d:wasm) check_wasm ;;
    *:pe) fail_now "$program is not a PE executable" ;;
    *:wasm) fail_now "$program is not a WebAssembly module" ;;
    *) fail_now "$program is not an ELF executable" ;;
esac
