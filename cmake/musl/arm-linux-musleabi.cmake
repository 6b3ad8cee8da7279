# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit ARM with software floating point, statically linked on musl.
set(summa_debian_packages g++-arm-linux-gnueabi musl-dev:armel)
set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(SUMMA_MUSL_GCC_TRIPLE arm-linux-gnueabi)
set(SUMMA_MUSL_TRIPLE arm-linux-musleabi)
set(SUMMA_MUSL_ARCH armel)
set(SUMMA_MUSL_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
