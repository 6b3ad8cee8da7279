# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit big-endian PowerPC; Debian's cross g++ (g++-powerpc64-linux-gnu),
# tests under qemu-ppc64.
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(summa_triple powerpc64-linux-gnu)
set(summa_debian_packages g++-powerpc64-linux-gnu libc6-dev-ppc64-cross)
set(summa_qemu qemu-ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
