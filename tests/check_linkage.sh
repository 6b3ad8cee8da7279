#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks what a program loads at start-up: nothing of the C++ runtime (it needs
# only the C library), and with static linking no shared library at all.
#
#   check_linkage.sh READELF PROGRAM dynamic|static
#   check_linkage.sh OBJDUMP PROGRAM pe
#
# pe: a Windows program, which must import only system DLLs (KERNEL32 and the
# C run-time), so that it runs on a Windows without the compiler's DLLs.
set -u
readelf=$1 program=$2 linking=$3

if [ "$linking" = pe ]; then
    objdump=$readelf
    headers=$("$objdump" -p "$program") || { echo "FAIL: $objdump -p $program failed"; exit 1; }
    grep -q 'file format pei-' <<<"$headers" || { echo "FAIL: $program is not a PE file"; exit 1; }
    dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
    [ -n "$dlls" ] || { echo "FAIL: $program imports no DLL, not even KERNEL32"; exit 1; }
    others=$(grep -viE '^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$' <<<"$dlls")
    if [ -n "$others" ]; then
        printf "FAIL: %s imports more than the system's DLLs: %s\n" "$program" "$(echo $others)"
        exit 1
    fi
    echo "ok: $program imports:" $dlls
    exit 0
fi

needed=$("$readelf" -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p')
if [ "$linking" = static ]; then
    if [ -n "$needed" ] || "$readelf" -l "$program" | grep -q INTERP; then
        printf "FAIL: %s is not static; it loads: %s\n" "$program" "$(echo $needed)"
        exit 1
    fi
else
    runtime=$(grep -E '^lib(stdc\+\+|c\+\+|c\+\+abi|gcc_s|m)\.so' <<<"$needed")
    if [ -n "$runtime" ]; then
        printf "FAIL: %s loads what it never uses: %s\n" "$program" "$(echo $runtime)"
        exit 1
    fi
fi
echo "ok: $program loads:" ${needed:-nothing}
