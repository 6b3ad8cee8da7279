# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit big-endian SPARC; Debian's cross g++ (g++-sparc64-linux-gnu),
# tests under qemu-sparc64.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(summa_triple sparc64-linux-gnu)
set(summa_debian_packages g++-sparc64-linux-gnu libc6-dev-sparc64-cross)
set(summa_qemu qemu-sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
