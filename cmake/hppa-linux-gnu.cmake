# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit big-endian PA-RISC; Debian's cross g++ (g++-hppa-linux-gnu),
# tests under qemu-hppa.
set(CMAKE_SYSTEM_PROCESSOR hppa)
set(summa_triple hppa-linux-gnu)
set(summa_debian_packages g++-hppa-linux-gnu libc6-dev-hppa-cross)
set(summa_qemu qemu-hppa)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
