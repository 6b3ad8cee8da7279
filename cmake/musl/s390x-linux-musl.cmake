# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# IBM Z, statically linked on musl.
set(summa_debian_packages g++-s390x-linux-gnu musl-dev:s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SUMMA_MUSL_GCC_TRIPLE s390x-linux-gnu)
set(SUMMA_MUSL_TRIPLE s390x-linux-musl)
set(SUMMA_MUSL_ARCH s390x)
set(SUMMA_MUSL_QEMU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
