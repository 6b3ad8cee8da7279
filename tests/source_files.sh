#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Lists the files of the source tree, one path a line relative to SOURCE_DIR,
# sorted: what a git checkout or the unpacked source archive holds, without
# what builds and releases leave in it. Left out: .git, build/ and dist/ at the
# top, and any folder below the top that holds a CMakeCache.txt (a build
# folder of any name, wherever it was made).
#
#   source_files.sh SOURCE_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SOURCE_DIR" >&2; exit 2; }
cd "$1"
export LC_ALL=C
find . -mindepth 1 \( -name .git -o -path ./build -o -path ./dist \
        -o \( -type d -exec test -e '{}/CMakeCache.txt' \; \) \) -prune \
    -o -type f -printf '%P\n' | sort
