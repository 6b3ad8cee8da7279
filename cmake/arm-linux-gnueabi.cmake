# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit ARM EABI with soft float (armel): no FPU is assumed, so every
# float operation is a call into libgcc's software floating point
# (__aeabi_fmul, __aeabi_fdiv); Debian's cross g++ (g++-arm-linux-gnueabi),
# tests under qemu-arm.
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
# Those routines are in libgcc_s too, and g++ names it first: linked from
# libgcc.a instead, the programs load only the C library, as everywhere else.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static-libgcc)
