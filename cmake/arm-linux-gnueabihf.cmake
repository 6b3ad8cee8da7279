# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit ARM with hard float (VFP); Debian's cross g++, tests under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(summa_triple arm-linux-gnueabihf)
set(summa_debian_packages g++-arm-linux-gnueabihf libc6-dev-armhf-cross)
set(summa_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
