#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Checks what a program loads at start-up: nothing of the C++ runtime (it needs
# only the C library), and with static linking no shared library at all.
#
#   check_linkage.sh READELF PROGRAM dynamic|static
set -u
readelf=$1 program=$2 linking=$3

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
