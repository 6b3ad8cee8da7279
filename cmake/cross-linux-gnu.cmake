# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# What the cross toolchain files here share: a Debian cross compiler for
# summa_triple with the target's libraries in /usr/<triple>, and the tests
# run under summa_qemu (qemu-user). The including file sets those two,
# CMAKE_SYSTEM_PROCESSOR and summa_debian_packages (the cross g++ and the
# target's libc6-dev, which CI installs; .ci/cells.cmake reads them), and
# summa_compiler to clang for clang++ in place of the cross g++.
set(CMAKE_SYSTEM_NAME Linux)

if(summa_compiler STREQUAL "clang")
    # clang++ --target=<triple> takes its crt files, libgcc and libstdc++ from
    # the cross g++'s installation in /usr/lib/gcc-cross/<triple>, and links
    # with the cross binutils' ld, so the cross g++ package is needed as well.
    set(CMAKE_C_COMPILER clang)
    set(CMAKE_CXX_COMPILER clang++)
    set(CMAKE_C_COMPILER_TARGET ${summa_triple})
    set(CMAKE_CXX_COMPILER_TARGET ${summa_triple})
    # clang also searches the host's /usr/lib32 and /lib before the target's
    # libraries; on an x86 host it would take an i386 libgcc_s from there.
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-L/usr/${summa_triple}/lib")
else()
    set(CMAKE_C_COMPILER ${summa_triple}-gcc)
    set(CMAKE_CXX_COMPILER ${summa_triple}-g++)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${summa_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${summa_qemu} -L /usr/${summa_triple})
