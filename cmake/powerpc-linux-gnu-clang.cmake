# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# As powerpc-linux-gnu.cmake, with clang++ in place of the cross g++.
set(summa_compiler clang)
include(${CMAKE_CURRENT_LIST_DIR}/powerpc-linux-gnu.cmake)
