# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit RISC-V; Debian's cross g++, tests under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(summa_triple riscv64-linux-gnu)
set(summa_debian_packages g++-riscv64-linux-gnu libc6-dev-riscv64-cross)
set(summa_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
