# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit x86, statically linked on musl.
set(summa_debian_packages g++-i686-linux-gnu musl-dev:i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SUMMA_MUSL_GCC_TRIPLE i686-linux-gnu)
set(SUMMA_MUSL_TRIPLE i386-linux-musl)
set(SUMMA_MUSL_ARCH i386)
set(SUMMA_MUSL_QEMU i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
