# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian POWER (ppc64el); Debian's cross g++
# (g++-powerpc64le-linux-gnu), tests under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(summa_triple powerpc64le-linux-gnu)
set(summa_debian_packages g++-powerpc64le-linux-gnu libc6-dev-ppc64el-cross)
set(summa_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
