# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit big-endian IBM Z; Debian's cross g++, tests under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(summa_triple s390x-linux-gnu)
set(summa_debian_packages g++-s390x-linux-gnu libc6-dev-s390x-cross)
set(summa_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
