# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# As i686-linux-gnu-x87.cmake, with clang++ in place of the cross g++.
set(summa_compiler clang)
include(${CMAKE_CURRENT_LIST_DIR}/i686-linux-gnu-x87.cmake)
