#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Renders a man page as man(1) would, with every groff warning enabled, and
# fails on any warning. Exit status 77 (skip) where groff is not installed.
#
#   check_man_page.sh PAGE
set -u
command -v groff >/dev/null || { echo "skipped: groff is not installed"; exit 77; }
warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$1" 2>&1)
[ -z "$warnings" ] || { printf 'FAIL: %s renders with warnings:\n%s\n' "$1" "$warnings"; exit 1; }
echo "ok: $1 renders without warnings"
