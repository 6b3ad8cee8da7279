# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit ARM, whose FPU has fused multiply-add throughout; Debian's cross g++,
# tests under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(summa_triple aarch64-linux-gnu)
set(summa_debian_packages g++-aarch64-linux-gnu libc6-dev-arm64-cross)
set(summa_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
