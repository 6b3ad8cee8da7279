# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Linux on musl, linked statically, with Debian's musl-dev for the target CPU
# (Multi-Arch: `dpkg --add-architecture ARCH`, then musl-dev:ARCH) and the
# CPU's cross gcc. musl-dev's musl-gcc.specs points gcc at musl's headers,
# start files and libc.a. The C driver still compiles C++ sources, but links
# no C++ library, and none is built for musl. So the programs read only the C
# library's headers (-nostdinc++) and link only libc and gcc's own support code.
#
# A musl cell's preset (its line in cmake/cells.txt) sets
#   summa_triple            musl's name of the CPU (aarch64-linux-musl), from
#                           the field cross: musl-dev's folder /usr/lib/<triple>
#   summa_qemu              the emulator (qemu-aarch64), empty on this CPU
#   CMAKE_SYSTEM_PROCESSOR
#   CMAKE_CXX_COMPILER      the CPU's gcc (aarch64-linux-gnu-gcc), from its presets
# A toolchain file of a CPU's own sets them before it includes this one.
# try_compile's projects, which read this file again, take the compiler and
# CPU of the build that runs them only after it.
get_property(musl_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT summa_triple OR NOT (CMAKE_CXX_COMPILER OR musl_in_try_compile))
    message(FATAL_ERROR "linux-musl.cmake needs summa_triple, CMAKE_SYSTEM_PROCESSOR "
        "(the field cross of the cell's line in cmake/cells.txt) and CMAKE_CXX_COMPILER (its presets)")
endif()
# try_compile's projects read this file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES summa_triple summa_qemu)
set(CMAKE_SYSTEM_NAME Linux)

set(musl_gcc_settings /usr/lib/${summa_triple}/musl-gcc.specs)
if(NOT EXISTS "${musl_gcc_settings}")
    message(FATAL_ERROR "${musl_gcc_settings} not found: install musl for the CPU, musl-dev:ARCH "
        "(the packages of the cell's line in cmake/cells.txt; first dpkg --add-architecture ARCH "
        "and apt-get update)")
endif()

# CMake finds the binutils of a cross g++ by its prefix, but not of a gcc
# that compiles C++: name the CPU's own, which can disassemble its code.
if(CMAKE_CXX_COMPILER)
    string(REGEX REPLACE "gcc$" "" musl_tool_prefix "${CMAKE_CXX_COMPILER}")
    foreach(tool nm objdump readelf strip)
        string(TOUPPER ${tool} variable)
        set(CMAKE_${variable} ${musl_tool_prefix}${tool})
    endforeach()
endif()
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl_gcc_settings} -nostdinc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# For the tests that know the C library's messages (strerror words some its own way).
set(SUMMA_C_LIBRARY musl)

if(summa_qemu)
    find_program(SUMMA_QEMU ${summa_qemu})
    if(SUMMA_QEMU)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${SUMMA_QEMU})
    endif()
endif()
