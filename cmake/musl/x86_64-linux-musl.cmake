# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# x86-64, statically linked on musl.
set(summa_debian_packages musl-dev)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SUMMA_MUSL_GCC_TRIPLE x86_64-linux-gnu)
set(SUMMA_MUSL_TRIPLE x86_64-linux-musl)
set(SUMMA_MUSL_ARCH amd64)
set(SUMMA_MUSL_QEMU )
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
