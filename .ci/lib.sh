# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Helpers shared by the CI scripts; sourced, not run.

step() { printf '\n==== %s\n' "$*"; }

# The README's copy-paste lines: 1 builds and runs both programs, 2 runs the
# whole test suite. CI runs them as written, so the README cannot go stale.
readme_line() {
    grep -m"$1" '^    cmake ' README.md | tail -n1 | sed 's/^    //'
}

# Fails, naming them, when the ctest output in FILE lists tests that did not
# pass: skipped, disabled or not run. ctest counts none of these as failures
# ("100% tests passed" leaves out the disabled ones), yet a suite that left
# some out has not run whole. Each test's result line must say Passed, and
# the list of tests that did not run must be absent.
no_skipped_tests() {
    local left_out
    left_out=$( (grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$1" | grep -vE ' Passed +[0-9.]+ sec$'
        sed -n '/^The following tests did not run:$/,/^$/p' "$1" | grep -E '^[[:space:]]+[0-9]+ - ') || true)
    [ -z "$left_out" ] && return 0
    printf 'tests that did not pass (skipped, disabled or not run):\n%s\n' "$left_out"
    return 1
}

# The release's version: that of the top entry of packaging/changelog.
release_version() {
    sed -n '1s/^summa (\([^)]*\)) .*/\1/p' packaging/changelog
}

# The lines of a list beside these scripts (.ci/packages), without their
# comments and blank lines.
list_lines() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$1"
}

# Installs the Debian packages named in FILE (one a line, # comments) that
# this machine lacks. A package of another architecture (wine32:i386) needs
# that architecture added before apt-get update.
install_packages() {
    local package arch missing=()
    for package in $(list_lines "$1"); do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*://p' | sort -u); do
            [ "$arch" = "$(dpkg --print-architecture)" ] ||
                dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
        done
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# The cells of the matrix, one a line: the name of the cell's presets, its
# description and its Debian packages, tab-separated, from cmake/cells.txt.
# This fails, naming what to edit, where the presets are not what that table
# makes, where a cell with a toolchain names no packages, or where a line of
# the static release archives' CPUs (cmake/musl/cpus.txt) lacks a field.
cells() {
    cmake -P .ci/cells.cmake
}
