# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# x86-64 Linux on musl, linked statically, with Debian's musl-tools. Its
# musl-gcc is gcc pointed at musl's headers, start files and libc.a; as the C
# driver it still compiles C++ sources, but links no C++ library, and none is
# built for musl. So the programs read only the C library's headers
# (-nostdinc++) and link only libc and gcc's own support code.
set(summa_debian_packages musl-tools)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER musl-gcc)
set(CMAKE_CXX_FLAGS_INIT -nostdinc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# For the tests that know the C library's messages (strerror words some its own way).
set(SUMMA_C_LIBRARY musl)
