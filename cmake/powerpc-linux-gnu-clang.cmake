# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit big-endian PowerPC with clang++ in place of the cross g++.
set(summa_compiler clang)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
