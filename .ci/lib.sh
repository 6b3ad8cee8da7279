# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Helpers shared by the CI scripts; sourced, not run. They have the tests'
# too (tests/lib.sh): check_stdout, check_bytes and the like, and fail_now,
# with which a CI step stops at its first failure (the checks end with status
# 1, on which set -e stops it). The tests' library uses nothing of this one.
# shellcheck shell=bash
# shellcheck source=tests/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib.sh"

# A step's heading, with the seconds since its script began.
step() { printf '\n==== %s (at %d s)\n' "$*" "$SECONDS"; }

# The README's copy-paste lines: 1, the build line, builds and runs both
# programs; 2, the test line, runs the whole test suite. CI runs them as
# written, so the README cannot go stale.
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

# The release's version: that of the top entry of packaging/changelog, as
# its one reader, cmake/release.cmake, reads it.
release_version() {
    cmake -P cmake/release.cmake | sed -n 's/^version=//p'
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
        # Another run on this machine may hold dpkg's lock for a while.
        export DEBIAN_FRONTEND=noninteractive
        apt-get -o DPkg::Lock::Timeout=900 update
        apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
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

# Steps run side by side, each in the background with its output in a log of
# its own under $ci_logs, and in NAME.status when it ends one line: its exit
# status, its seconds and its CPU seconds. Any step may wait for another
# (await_step), in this process or in another, since the files are the only
# state; the folder is the run's own.
ci_logs=${SUMMA_CI_LOGS:-$PWD/build/ci}
export SUMMA_CI_LOGS=$ci_logs

# run_step NAME COMMAND...: runs COMMAND as step NAME, here; fails with it.
run_step() {
    local name=$1 started=$SECONDS status=0
    shift
    mkdir -p "$ci_logs"
    rm -f "$ci_logs/$name.status"
    # In the background, so that set -e holds in a function run as a step:
    # bash ignores it in anything run left of ||. Its CPU seconds, those of
    # every process it waited for, tell what a machine of fewer cores pays.
    (
        "$@" &
        wait "$!" || status=$?
        times >"$ci_logs/$name.times"
        exit "$status"
    ) >"$ci_logs/$name.log" 2>&1 </dev/null &
    wait "$!" || status=$?
    echo "$status $((SECONDS - started)) $(cpu_seconds "$ci_logs/$name.times")" >"$ci_logs/$name.status.new"
    mv "$ci_logs/$name.status.new" "$ci_logs/$name.status"
    return "$status"
}

# The whole seconds of user and system time in the output of bash's times.
cpu_seconds() {
    tr ' ' '\n' <"$1" 2>/dev/null | sed -n 's/^\([0-9]*\)m\([0-9.]*\)s$/\1 \2/p' |
        awk '{ total += $1 * 60 + $2 } END { printf "%d\n", total + 0.5 }'
}

# start_step NAME COMMAND...: the same, in the background.
start_step() {
    rm -f "$ci_logs/$1.status"
    run_step "$@" &
}

# await_step NAME: waits for step NAME to end; fails unless it passed. Quiet:
# report_step tells how it went.
await_step() {
    local status waited=0 cell locale
    # A script run alone, outside .ci/run, takes what it needs as made.
    [ -n "${SUMMA_CI_RUN:-}" ] || { echo "note: $1 not waited for (no .ci/run): taken as done" >&2; return 0; }
    until [ -f "$ci_logs/$1.status" ]; do
        # A cell that the matrix does not run (its list, once it has begun).
        if [[ $1 == cell-* ]] && [ -f "$ci_logs/cells" ]; then
            cell=${1#cell-}
            for locale in "${ci_locales[@]}"; do cell=${cell%-"$locale"}; done
            grep -qxF -- "$cell" "$ci_logs/cells" ||
                { echo "FAIL: waiting for $1, of $cell, which is no cell of the matrix (cmake/cells.txt)"; return 1; }
        fi
        # A step that was never started would be waited for for ever.
        [ "$waited" -lt 3600 ] || { echo "FAIL: step $1 did not end within an hour"; return 1; }
        sleep 1
        waited=$((waited + 1))
    done
    read -r status _ _ <"$ci_logs/$1.status"
    [ "$status" = 0 ]
}

# report_step NAME: waits for it, then prints how it ended, and its whole log
# if it failed (or always, with --log); fails with it.
report_step() {
    local always='' status seconds
    [ "$1" != --log ] || { always=yes; shift; }
    await_step "$1" || true
    read -r status seconds _ <"$ci_logs/$1.status" 2>/dev/null || status=1 seconds=0
    if [ "$status" != 0 ] || [ -n "$always" ]; then
        step "$1: log"
        cat "$ci_logs/$1.log"
    fi
    if [ "$status" = 0 ]; then
        printf '==== %s: passed in %d s\n' "$1" "$seconds"
    else
        printf '==== %s: FAILED (exit %d) after %d s, log: %s\n' "$1" "$status" "$seconds" "$ci_logs/$1.log"
        return 1
    fi
}

# The static release archives' CPUs, one a line: the fields of cmake/musl/cpus.txt.
musl_cpus() { list_lines cmake/musl/cpus.txt; }
# Their packages (the fields from the seventh on), one a line.
musl_packages() { musl_cpus | awk '{ for (i = 7; i <= NF; i++) print $i }'; }

# The locales, besides the matrix's own C.UTF-8, that CI runs suites and
# builds in: one whose collation differs from C's, and one with a decimal
# comma. make_locales generates those this machine lacks (package locales).
ci_locales=(sv_SE.UTF-8 de_DE.UTF-8)
make_locales() {
    local locale
    for locale in "${ci_locales[@]}"; do
        locale -a | grep -qxF "${locale%.UTF-8}.utf8" || localedef -i "${locale%.UTF-8}" -c -f UTF-8 "$locale"
    done
}

# The shell scripts of the repository: *.sh, and the files whose first line
# runs bash or sh.
shell_scripts() {
    local file
    git ls-files | while read -r file; do
        case $file in
            *.sh) echo "$file" ;;
            *) [ -f "$file" ] && head -n1 "$file" | grep -qE '^#!.*[/ ](ba)?sh( |$)' && echo "$file" ;;
        esac
    done
    return 0
}
