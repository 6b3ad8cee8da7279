# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Motorola 68k with its FPU, which like x87 evaluates float expressions in
# extended precision (FLT_EVAL_METHOD 2); Debian's cross g++, tests under
# qemu-m68k.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(summa_triple m68k-linux-gnu)
set(summa_debian_packages g++-m68k-linux-gnu libc6-dev-m68k-cross)
set(summa_qemu qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
