# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit big-endian MIPS; Debian's cross g++, tests under qemu-mips.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(summa_triple mips-linux-gnu)
set(summa_debian_packages g++-mips-linux-gnu libc6-dev-mips-cross)
set(summa_qemu qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
