#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a bare-metal ARM program under QEMU, which answers its semihosting
# calls as a debugger would: its output leaves on this script's stdout, its
# arguments are handed to it, and its exit status is this script's. A program
# still running after a few seconds is stopped, and the run fails (status 124).
#
#   run.sh qemu-arm|mps2-an385 PROGRAM [ARG...]
#
# qemu-arm: a Cortex-A program in QEMU's user mode, whose semihosting console
# is this process's own standard streams. mps2-an385: a Cortex-M3 program on
# QEMU's emulation of the MPS2 board, whose semihosting console is this
# process's stdout: the program's stdout and stderr alike. QEMU's stdin is
# /dev/null, as the programs read nothing: on a terminal it would be put in
# raw mode, and left so by a run that is stopped.
set -u
seconds=10
if [ $# -lt 2 ]; then
    echo "usage: $0 qemu-arm|mps2-an385 PROGRAM [ARG...]" >&2
    exit 2
fi
board=$1 program=$2
shift 2

# The lines of the runners' own stderr that are not passed on: timeout's, and
# QEMU's warning that the board's Ethernet controller, which nothing here
# uses, has no network behind it, given at every start. QEMU's other messages are kept.
timeout_said='^timeout: sending signal '
quiet=(-e "$timeout_said")
case $board in
    qemu-arm)
        qemu=(qemu-arm "$program" "$@") ;;
    mps2-an385)
        # Every argument an arg= of the one option, each comma doubled, as
        # QEMU's option syntax has it; the first is the program's name.
        semihosting=enable=on,target=native,chardev=console,arg=${program//,/,,}
        for argument in "$@"; do
            semihosting+=,arg=${argument//,/,,}
        done
        console=stdio,id=console,signal=off
        qemu=(qemu-system-arm -M mps2-an385 -nodefaults -display none -monitor none -serial none
            -chardev "$console"
            -semihosting-config "$semihosting" -kernel "$program")
        quiet+=(-e '^qemu-system-arm: warning: nic lan9118\.0 has no peer$') ;;
    *) echo "$0: no board '$board'" >&2; exit 2 ;;
esac

errors=$(mktemp) || exit 2
trap 'rm -f "$errors"' EXIT
# timeout says when it stops the program, in the C locale's words: its status
# alone could be the program's own (124, or 137 after the KILL).
LC_ALL=C timeout --verbose --kill-after=2 "$seconds" "${qemu[@]}" 2>"$errors" </dev/null
status=$?
grep -v "${quiet[@]}" "$errors" >&2
if grep -q -e "$timeout_said" "$errors"; then
    echo "$0: $program still running after $seconds s: stopped" >&2
    exit 124
fi
exit "$status"
