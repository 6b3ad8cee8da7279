#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Fails where a file of the source tree names one of the release's files with
# another version than the release's (an old version in a ZIP's name, say): a
# release left it stale. Documents name them without a version, or from a value
# the build fills in. Only sources are read (source_files.sh): build folders
# and dist/ hold what an earlier build or release made, and the changelog,
# the one source of the version, names every release.
#
#   check_version_names.sh VERSION SOURCE_DIR
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
[ $# -eq 2 ] || { echo "usage: $0 VERSION SOURCE_DIR" >&2; exit 2; }
version=$1 source_dir=$2
files=$(bash "$(dirname "$0")/source_files.sh" "$source_dir") || exit 2

cd "$source_dir" || exit 2
stale=$(grep -vx packaging/changelog <<<"$files" | tr '\n' '\0' |
    xargs -0 grep -HnoIE 'summa[-_][0-9]+(\.[0-9]+)+' |
    awk -v current="$version" '{ name = $0; sub(/^[^:]*:[^:]*:/, "", name) } substr(name, 7) != current')
[ -z "$stale" ] || fail_now "these name a release's files with a version other than $version:"$'\n'"$stale"
echo "ok: no file names a release's files with a version other than $version"
