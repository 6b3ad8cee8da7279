# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# x86-64, statically linked on musl. The musl cell's preset names the CPU;
# without one (the benchmark's builds) it is this machine's own.
if(NOT summa_triple)
    set(summa_triple x86_64-linux-musl)
    set(CMAKE_SYSTEM_PROCESSOR x86_64)
endif()
if(NOT CMAKE_CXX_COMPILER)
    set(CMAKE_CXX_COMPILER x86_64-linux-gnu-gcc)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
# Fewer pages to fault in (bench/README.md): headers, code and constants in
# one read-only and executable segment, where the linker's default maps three,
# two faults fewer and a start-up measurably nearer the floor; and no RELRO
# part split off the writable segment, one fault fewer, as musl's static
# start-up never makes it read-only.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-z,noseparate-code,-z,norelro")
