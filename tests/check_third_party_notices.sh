#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Runs packaging/third-party-notices on small link maps, with dpkg and
# dpkg-query replaced by a table of made-up packages, and checks what it
# finds: the archive members (whether ld put the referencing file on the same
# line or the next, and after the build's own objects.a) and object files from
# outside the build, not shared libraries nor the build's own files; and that
# it fails, naming the piece, on a file of no package and on a package whose
# licence packaging/third-party does not give.
#
#   check_third_party_notices.sh SOURCE_DIR
set -u
# shellcheck source-path=SCRIPTDIR # lib.sh is beside this script
source "$(dirname "$0")/lib.sh" || exit 2
source_dir=$1
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# The made-up packages: file, package as dpkg -S names it, version, source.
cat >"$work/packages" <<'EOF'
/toolchain/lib/crt1.o libc6-dev:amd64 2.36-9 glibc
/toolchain/lib/libc.a libc6-dev:amd64 2.36-9 glibc
/toolchain/gcc/crtbegin.o libgcc-12-dev 12.2.0-14 gcc-12
/toolchain/gcc/libgcc.a libgcc-12-dev 12.2.0-14 gcc-12
/toolchain/musl/libc.a libc6-dev:mipsel 1.2.3-1 musl
/toolchain/lib/libz.a zlib1g:amd64 1:1.2.13 zlib
EOF
mkdir "$work/bin"
# dpkg-query -W -f FORMAT PACKAGE prints VERSION<TAB>SOURCE<TAB>ARCH.
cat >"$work/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
awk -v p="\${!#}" '\$2 == p { a = \$2; sub(/^[^:]*:?/, "", a); if (a == "") a = "all"; print \$3 "\t" \$4 "\t" a; exit }' "$work/packages"
EOF
cat >"$work/bin/dpkg" <<EOF
#!/usr/bin/env bash
[ "\$1" = --print-architecture ] && { echo amd64; exit 0; }
awk -v f="\$2" '\$1 == f { print \$2 ": " \$1; found = 1 } END { exit !found }' "$work/packages"
EOF
chmod +x "$work/bin/dpkg" "$work/bin/dpkg-query"

# A map as GNU ld writes it, with INPUTS as the archive members and LOADS,
# its headings in English or, as ld writes them in a build's language, in
# another (HEADING).
map() {
    printf '%s\n\n' "${heading:-Archive member included to satisfy reference by file (symbol)}"
    printf '%s\n' "${members[@]}"
    printf '\nDiscarded input sections\n\n .text 0x0 0x0 x.o\n\nLinker script and memory map\n\n'
    printf 'LOAD %s\n' "${loads[@]}"
}

# Runs the tool on the map, in a build folder NAME/build of its own.
run() {
    local name=$1
    shift
    mkdir -p "$work/$name/packaging" "$work/$name/build"
    cp "$source_dir/packaging/third-party-notices" "$source_dir/packaging/third-party" "$work/$name/packaging/"
    map >"$work/$name/build/prog.map"
    (cd "$work/$name/build" && PATH=$work/bin:$PATH bash ../packaging/third-party-notices \
        . notices components prog=prog.map) >"$work/$name/out" 2>&1
}

# The made-up files are not installed, but their packages' names are those
# of the compiler's, whose copyright files the tool reads from /usr/share/doc
# (a made-up foreign architecture stands for a static C library).
for package in libc6-dev libgcc-12-dev zlib1g; do
    [ -f "/usr/share/doc/$package/copyright" ] ||
        { echo "skipped: /usr/share/doc/$package/copyright is not installed"; exit 77; }
done

# What is found.
members=(
    'CMakeFiles/prog.dir/objects.a(main.cpp.obj)'
    '                              (--whole-archive)'
    '/toolchain/musl/libc.a(printf.lo)'
    '                              CMakeFiles/prog.dir/objects.a(main.cpp.obj) (printf)'
    '/toolchain/gcc/libgcc.a(_udivdi3.o)  /toolchain/musl/libc.a(printf.lo) (__udivdi3)'
)
loads=(/toolchain/lib/crt1.o /toolchain/gcc/crtbegin.o CMakeFiles/prog.dir/objects.a
    /toolchain/musl/libc.a /toolchain/lib/libc.so.6 "$work/found/build/own.o")
for heading in '' 'Arkivmedlem inkluderad för att uppfylla referens från fil (symbol)'; do
    if run found; then
        expected=$(printf '%s\n' \
            $'libc6-dev\t2.36-9\tglibc\tLGPL-2.1-or-later\tprog\tcrt1.o' \
            $'libc6-dev:mipsel\t1.2.3-1\tmusl\tMIT\tprog\tlibc.a(printf.lo)' \
            $'libgcc-12-dev\t12.2.0-14\tgcc-12\tGPL-3.0-or-later WITH GCC-exception-3.1\tprog\tcrtbegin.o libgcc.a(_udivdi3.o)')
        diff <(echo "$expected") "$work/found/build/components" >"$work/diff" ||
            { fail "${heading:-English headings}: the components found are not those expected (<), but (>):"; sed 's/^/    /' "$work/diff"; }
        for header in '==== libc6-dev 2.36-9 (source package glibc): LGPL-2.1-or-later' \
                      '==== libc6-dev:mipsel 1.2.3-1 (source package musl): MIT' \
                      '==== /usr/share/common-licenses/LGPL-2.1'; do
            grep -qxF "$header" "$work/found/build/notices" || fail "the notices lack the line: $header"
        done
    else
        fail "third-party-notices failed on a map it can read:"
        sed 's/^/    /' "$work/found/out"
    fi
    rm -rf "$work/found"
done
heading=''

# What makes it fail: a table of case, member or object, the message expected.
while IFS='|' read -r name piece message; do
    members=("$piece  /toolchain/lib/crt1.o (f)") loads=(/toolchain/lib/crt1.o)
    if run "$name"; then
        fail "$name: third-party-notices passed"
    elif ! grep -qF "$message" "$work/$name/out"; then
        fail "$name: the failure does not say '$message':"
        sed 's/^/    /' "$work/$name/out"
    else
        echo "ok: $name: $message"
    fi
done <<'EOF'
no-package|/elsewhere/libextra.a(extra.o)|FAIL: prog links /elsewhere/libextra.a(extra.o), which no Debian package holds
no-licence|/toolchain/lib/libz.a(zutil.o)|FAIL: prog links libz.a(zutil.o), from zlib1g:amd64 (source package zlib), whose licence
EOF

finish "third-party-notices finds the linked pieces and fails on those it cannot account for"
