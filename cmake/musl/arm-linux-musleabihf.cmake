# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit ARM with hardware floating point, statically linked on musl.
set(summa_debian_packages g++-arm-linux-gnueabihf musl-dev:armhf)
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(SUMMA_MUSL_GCC_TRIPLE arm-linux-gnueabihf)
set(SUMMA_MUSL_TRIPLE arm-linux-musleabihf)
set(SUMMA_MUSL_ARCH armhf)
set(SUMMA_MUSL_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
