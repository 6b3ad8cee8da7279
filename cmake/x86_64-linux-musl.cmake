# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# x86-64 Linux on musl, linked statically: the benchmark's name for
# cmake/musl/x86_64-linux-musl.cmake, which its recorded runs were made with.
include(${CMAKE_CURRENT_LIST_DIR}/musl/x86_64-linux-musl.cmake)
