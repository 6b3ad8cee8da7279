# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit x86, statically linked on musl (musl-dev:i386 and g++-i686-linux-gnu).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SUMMA_MUSL_GCC_TRIPLE i686-linux-gnu)
set(SUMMA_MUSL_TRIPLE i386-linux-musl)
set(SUMMA_MUSL_ARCH i386)
set(SUMMA_MUSL_QEMU i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
