# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# x86-64, statically linked on musl.
set(SUMMA_MUSL_TRIPLE x86_64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
# Fewer pages to fault in (bench/README.md): headers, code and constants in
# one read-only and executable segment, where the linker's default maps three,
# two faults fewer and a start-up measurably nearer the floor; and no RELRO
# part split off the writable segment, one fault fewer, as musl's static
# start-up never makes it read-only.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-z,noseparate-code,-z,norelro")
