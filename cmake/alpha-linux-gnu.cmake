# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# DEC Alpha; Debian's cross g++ (g++-alpha-linux-gnu), tests under qemu-alpha.
# Alpha's FPU leaves infinities, NaNs and subnormals to software completion
# in the kernel. Debian's g++ compiles with -mieee by default, which asks for
# it (-mfp-trap-mode=su); the build keeps that default, and the unit test of
# results beyond the single's range, which must print "inf", dies of SIGFPE
# without it.
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(summa_triple alpha-linux-gnu)
set(summa_debian_packages g++-alpha-linux-gnu libc6.1-dev-alpha-cross)
set(summa_qemu qemu-alpha)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
