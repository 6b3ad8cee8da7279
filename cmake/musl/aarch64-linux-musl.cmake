# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit ARM, statically linked on musl.
set(summa_debian_packages g++-aarch64-linux-gnu musl-dev:arm64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SUMMA_MUSL_GCC_TRIPLE aarch64-linux-gnu)
set(SUMMA_MUSL_TRIPLE aarch64-linux-musl)
set(SUMMA_MUSL_ARCH arm64)
set(SUMMA_MUSL_QEMU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
