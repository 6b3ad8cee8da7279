# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian MIPS, statically linked on musl.
set(summa_debian_packages g++-mips64el-linux-gnuabi64 musl-dev:mips64el)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(SUMMA_MUSL_GCC_TRIPLE mips64el-linux-gnuabi64)
set(SUMMA_MUSL_TRIPLE mips64el-linux-musl)
set(SUMMA_MUSL_ARCH mips64el)
set(SUMMA_MUSL_QEMU mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
