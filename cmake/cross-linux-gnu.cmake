# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The toolchain of every cross g++ cell: a Debian cross compiler for
# summa_triple with the target's libraries in /usr/<triple>, and the tests
# run under summa_qemu (qemu-user). The cell's preset (cmake/cells.txt, its
# field cross) sets those two and CMAKE_SYSTEM_PROCESSOR as cache variables;
# a toolchain file of a cell's own includes this one after its settings, and
# sets summa_compiler to clang for clang++ in place of the cross g++.
if(NOT summa_triple OR NOT summa_qemu)
    message(FATAL_ERROR "cross-linux-gnu.cmake needs summa_triple and summa_qemu "
        "(the field cross of the cell's line in cmake/cells.txt)")
endif()
# try_compile's projects read this file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES summa_triple summa_qemu summa_compiler)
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
