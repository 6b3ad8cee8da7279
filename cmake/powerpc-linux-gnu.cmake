# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit big-endian PowerPC, the home CPU, with Debian's cross g++
# (g++-powerpc-linux-gnu); tests run under qemu-ppc (qemu-user).
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(summa_triple powerpc-linux-gnu)
set(summa_qemu qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
