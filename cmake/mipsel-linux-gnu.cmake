# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit little-endian MIPS; Debian's cross g++ (g++-mipsel-linux-gnu),
# tests under qemu-mipsel.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(summa_triple mipsel-linux-gnu)
set(summa_debian_packages g++-mipsel-linux-gnu libc6-dev-mipsel-cross)
set(summa_qemu qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
