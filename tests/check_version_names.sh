#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Fails where a file of the source tree names one of the release's files with
# another version than the release's (an old version in a ZIP's name, say): a
# release left it stale. Documents name them without a version, or from a value
# the build fills in. The changelog, the one source of the version, names every
# release, and build directories hold what the build made.
#
#   check_version_names.sh VERSION SOURCE_DIR [BUILD_DIR...]
set -u
[ $# -ge 2 ] || { echo "usage: $0 VERSION SOURCE_DIR [BUILD_DIR...]" >&2; exit 2; }
version=$1 source_dir=$2
shift 2
skipped=(-path ./.git -o -path ./build -o -path ./packaging/changelog)
for dir in "$@"; do
    skipped+=(-o -path "$(realpath -m --relative-to="$source_dir" "$dir" | sed 's|^|./|')")
done

cd "$source_dir" || exit 2
stale=$(find . \( "${skipped[@]}" \) -prune -o -type f -printf '%P\0' |
    xargs -0 grep -HnoIE 'summa[-_][0-9]+(\.[0-9]+)+' |
    awk -v current="$version" '{ name = $0; sub(/^[^:]*:[^:]*:/, "", name) } substr(name, 7) != current')
if [ -n "$stale" ]; then
    echo "FAIL: these name a release's files with a version other than $version:"
    echo "$stale"
    exit 1
fi
echo "ok: no file names a release's files with a version other than $version"
