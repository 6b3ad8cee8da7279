#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Builds the tracked sources as a distribution does, with Debian's own tools
# (dh's cmake build system, hardening=+all, the unit tests built and run),
# and checks the build log with blhc: no compile line without the hardening
# and PIE flags, no link line without -pie and full RELRO, tests included;
# and that the tests checked for dpkg-buildflags' own _FORTIFY_SOURCE level.
#
#   debian_build.sh SOURCE_DIR WORK_DIR
#
# Needs debhelper, blhc and dpkg-dev. WORK_DIR is emptied first.
# Exit status 0: pass, 1: fail, 2: bad usage.
set -euo pipefail
export LC_ALL=C
# shellcheck source-path=SCRIPTDIR # lib.sh is in the folder above
source "$(dirname "$0")/../lib.sh"

[[ $# -eq 2 ]] || { sed -n 's/^#   debian_build/usage: debian_build/p' "$0" >&2; exit 2; }
source_dir=$(realpath "$1") work=$2

rm -rf "$work"
mkdir -p "$work/summa"
work=$(realpath "$work")
git -C "$source_dir" archive HEAD | tar -x -C "$work/summa"

# The least packaging dh needs; the version is the release's.
cd "$work/summa"
mkdir debian
cp packaging/changelog debian/changelog
cat >debian/control <<'EOF'
Source: summa
Section: utils
Priority: optional
Maintainer: summa maintainers <maintainers@summa.invalid>
Build-Depends: debhelper-compat (= 13), cmake, libgtest-dev
Standards-Version: 4.6.2

Package: summa
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: two tiny report programs
 A single-precision and an integer sum.
EOF
printf '%s\n' '#!/usr/bin/make -f' \
    'export DEB_BUILD_MAINT_OPTIONS = hardening=+all' \
    '%:' '	dh $@ --buildsystem=cmake' >debian/rules
chmod +x debian/rules

log=$work/build.log
dpkg-buildpackage -b -us -uc >"$log" 2>&1 || { tail -n 40 "$log"; fail_now "the Debian build failed: $log"; }
grep -q 'hardening_probe' "$log" || fail_now "$log builds no hardening probe: not a build with tests"
grep -q 'sum_float_test' "$log" || fail_now "$log builds no unit tests"

# dpkg-buildflags' own _FORTIFY_SOURCE level is kept, and the tests expect it.
grep -q 'sum_float is compiled and linked as README.md says: .*compile:-D_FORTIFY_SOURCE=2 ' "$log" ||
    fail_now "the tests of $log did not check sum_float for dpkg-buildflags' -D_FORTIFY_SOURCE=2"

# --all: every check, PIE and immediate binding included, whatever the
# architecture's defaults.
blhc --all "$log" || fail_now "blhc finds build lines without the hardening flags in $log"
echo "ok: blhc finds every compile and link line of $log hardened"
