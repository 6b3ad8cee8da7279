#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a command, its output passed through, and fails unless it ends with
# the exit status given.
#
#   check_status.sh STATUS -- COMMAND [ARG...]
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2
if [ $# -lt 3 ] || [ "$2" != -- ]; then
    echo "usage: $0 STATUS -- COMMAND [ARG...]" >&2
    exit 2
fi
expected=$1
shift 2
"$@"
status=$?
[ "$status" -eq "$expected" ] || fail_now "exit status $status, expected $expected: $*"
echo "ok: exit status $status: $*"
