# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit x86 with floating point on the x87 unit, where float expressions are
# evaluated in extended precision; Debian's cross g++, tests under qemu-i386.
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
# -mno-sse: clang's i686 default has SSE2, which would take float arithmetic off x87.
set(CMAKE_C_FLAGS_INIT "-mfpmath=387 -mno-sse")
set(CMAKE_CXX_FLAGS_INIT "-mfpmath=387 -mno-sse")
