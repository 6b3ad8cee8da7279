# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit little-endian MIPS, statically linked on musl.
set(summa_debian_packages g++-mipsel-linux-gnu musl-dev:mipsel)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(SUMMA_MUSL_GCC_TRIPLE mipsel-linux-gnu)
set(SUMMA_MUSL_TRIPLE mipsel-linux-musl)
set(SUMMA_MUSL_ARCH mipsel)
set(SUMMA_MUSL_QEMU mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
