# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Linux on musl, linked statically, with Debian's musl-dev for the target CPU
# (Multi-Arch: `dpkg --add-architecture ARCH`, then musl-dev:ARCH) and the
# CPU's cross gcc. musl-dev's musl-gcc.specs points gcc at musl's headers,
# start files and libc.a. The C driver still compiles C++ sources, but links
# no C++ library, and none is built for musl. So the programs read only the C
# library's headers (-nostdinc++) and link only libc and gcc's own support code.
#
# For the CPU SUMMA_MUSL_TRIPLE, musl's multiarch name of it (aarch64-linux-musl:
# -DSUMMA_MUSL_TRIPLE=, or set by a toolchain file of the CPU's own that
# includes this one), whose line in cpus.txt beside this file gives
#   SUMMA_MUSL_GCC_TRIPLE  prefix of the cross gcc (aarch64-linux-gnu)
#   SUMMA_MUSL_ARCH        Debian's name of the CPU (arm64)
#   SUMMA_MUSL_QEMU        qemu-user's name of it (aarch64), empty for x86-64
#   CMAKE_SYSTEM_PROCESSOR
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/cpus.txt" musl_cpu REGEX "^${SUMMA_MUSL_TRIPLE} ")
string(REGEX MATCHALL "[^ ]+" musl_cpu "${musl_cpu}")
list(LENGTH musl_cpu musl_fields)
if(NOT SUMMA_MUSL_TRIPLE OR musl_fields LESS 7)
    message(FATAL_ERROR "cmake/musl/cpus.txt has no line for SUMMA_MUSL_TRIPLE '${SUMMA_MUSL_TRIPLE}'")
endif()
list(GET musl_cpu 1 SUMMA_MUSL_GCC_TRIPLE)
list(GET musl_cpu 2 SUMMA_MUSL_ARCH)
list(GET musl_cpu 3 SUMMA_MUSL_QEMU)
list(GET musl_cpu 4 CMAKE_SYSTEM_PROCESSOR)
if(SUMMA_MUSL_QEMU STREQUAL "-")
    set(SUMMA_MUSL_QEMU)
endif()
# try_compile's projects read this file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SUMMA_MUSL_TRIPLE)
set(CMAKE_SYSTEM_NAME Linux)

set(musl_gcc_settings /usr/lib/${SUMMA_MUSL_TRIPLE}/musl-gcc.specs)
if(NOT EXISTS "${musl_gcc_settings}")
    message(FATAL_ERROR "${musl_gcc_settings} not found: install musl for ${SUMMA_MUSL_ARCH} "
        "(dpkg --add-architecture ${SUMMA_MUSL_ARCH}; apt-get update; "
        "apt-get install musl-dev:${SUMMA_MUSL_ARCH})")
endif()

set(CMAKE_CXX_COMPILER ${SUMMA_MUSL_GCC_TRIPLE}-gcc)
# CMake finds the binutils of a cross g++ by its prefix, but not of a gcc
# that compiles C++: name the CPU's own, which can disassemble its code.
foreach(tool nm objdump readelf strip)
    string(TOUPPER ${tool} variable)
    set(CMAKE_${variable} ${SUMMA_MUSL_GCC_TRIPLE}-${tool})
endforeach()
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl_gcc_settings} -nostdinc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# For the tests that know the C library's messages (strerror words some its own way).
set(SUMMA_C_LIBRARY musl)

if(SUMMA_MUSL_QEMU)
    find_program(SUMMA_QEMU qemu-${SUMMA_MUSL_QEMU})
    if(SUMMA_QEMU)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${SUMMA_QEMU})
    endif()
endif()
