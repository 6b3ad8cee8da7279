#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Fails unless FILE has LINE, whole, among its lines; shows the file if not.
#
#   check_line.sh FILE LINE
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh" || exit 2
[ $# -eq 2 ] || { echo "usage: $0 FILE LINE" >&2; exit 2; }
file=$1 line=$2
[ -f "$file" ] || fail_now "$file: no such file"
grep -qFx -- "$line" "$file" || { cat -- "$file"; fail_now "$file does not say: $line"; }
echo "ok: $file says: $line"
