# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit big-endian PowerPC, the home CPU, with Debian's cross g++; tests run
# under qemu-ppc.
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(summa_triple powerpc-linux-gnu)
set(summa_debian_packages g++-powerpc-linux-gnu libc6-dev-powerpc-cross)
set(summa_qemu qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
