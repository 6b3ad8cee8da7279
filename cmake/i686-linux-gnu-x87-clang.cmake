# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit x86 on the x87 as i686-linux-gnu-x87.cmake, with clang++ in place
# of the cross g++.
set(summa_compiler clang)
include(${CMAKE_CURRENT_LIST_DIR}/i686-linux-gnu-x87.cmake)
