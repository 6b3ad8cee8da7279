#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs a command and fails unless it ends with status 0 having printed the
# expected file's bytes on stdout.
#
#   check_output.sh EXPECTED_STDOUT -- COMMAND [ARG...]
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2
if [ $# -lt 3 ] || [ "$2" != -- ]; then
    echo "usage: $0 EXPECTED_STDOUT -- COMMAND [ARG...]" >&2
    exit 2
fi
expected=$1
shift 2
check_stdout "$expected" "$@"
finish "$* printed $expected"
