# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian POWER, statically linked on musl.
set(summa_debian_packages g++-powerpc64le-linux-gnu musl-dev:ppc64el)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(SUMMA_MUSL_GCC_TRIPLE powerpc64le-linux-gnu)
set(SUMMA_MUSL_TRIPLE powerpc64le-linux-musl)
set(SUMMA_MUSL_ARCH ppc64el)
set(SUMMA_MUSL_QEMU ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
