# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian MIPS, n64 ABI; Debian's cross g++
# (g++-mips64el-linux-gnuabi64), tests under qemu-mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(summa_triple mips64el-linux-gnuabi64)
set(summa_debian_packages g++-mips64el-linux-gnuabi64 libc6-dev-mips64el-cross)
set(summa_qemu qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
