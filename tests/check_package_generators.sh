#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Configures the project twice where rpmbuild is found (a stand-in here, so
# that the check needs no rpm): in a build directory whose path has a space,
# where the configure must say that there will be no RPM and leave it out of
# cpack's generators, since rpmbuild would stop there after the Debian package
# was made; and in one without, where cpack must make both.
#
#   check_package_generators.sh CMAKE SOURCE_DIR GENERATOR CXX_COMPILER
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
[ $# -eq 4 ] || { echo "usage: $0 CMAKE SOURCE_DIR GENERATOR CXX_COMPILER" >&2; exit 2; }
cmake=$1 source=$2 generator=$3 compiler=$4

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# BUILD_DIR EXPECTED_GENERATORS: configures there and checks what cpack is to make.
check() {
    local build=$1 expected=$2 generators
    "$cmake" -S "$source" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF -DSUMMA_RPMBUILD="$(command -v true)" >"$work/configure.log" 2>&1 ||
        { fail "the configure in '$build' failed:"; cat "$work/configure.log"; return; }
    generators=$(sed -n 's/^set(CPACK_GENERATOR "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    [ "$generators" = "$expected" ] ||
        fail "in '$build' cpack is to make '$generators', expected '$expected'"
    if [ "$expected" = DEB ]; then
        # The warning, as CMake wraps it, in one line.
        tr -s ' \n' '  ' <"$work/configure.log" |
            grep -q 'No RPM from this build: rpmbuild cannot work in a path with spaces' ||
            { fail "the configure in '$build' does not say that there will be no RPM:"; cat "$work/configure.log"; }
    fi
}
check "$work/build dir" DEB
check "$work/build" 'DEB;RPM'

finish "no RPM where the build path has a space, and the configure says so; both packages elsewhere"
