# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# DEC Alpha; Debian's cross g++ (g++-alpha-linux-gnu), tests under qemu-alpha.
# Alpha's FPU leaves infinities, NaNs and subnormals to software completion
# in the kernel. Debian's g++ compiles with -mieee by default, which asks for
# it (-mfp-trap-mode=su); the build keeps that default, and the unit test of
# results beyond the single's range, which must print "inf", dies of SIGFPE
# without it.
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
