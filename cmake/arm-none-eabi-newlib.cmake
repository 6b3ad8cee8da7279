# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit ARM with no operating system: a Cortex-A15 with its VFP (hard float),
# Debian's arm-none-eabi g++ (gcc-arm-none-eabi) on newlib
# (libnewlib-arm-none-eabi), whose rdimon start-up and system calls go
# through the debugger's semihosting calls: the report, the arguments and the
# exit status. The tests run under qemu-arm, whose user mode answers them.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
# Nothing here throws; with exceptions every object would pull in the unwinder.
set(CMAKE_CXX_FLAGS_INIT "-mcpu=cortex-a15 -mfpu=vfpv4 -mfloat-abi=hard -fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "--specs=rdimon.specs")

# Where the singles are computed, as float-facts.txt must say for the unit tests.
set(summa_singles_computed FPU)

set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/../tests/bare_metal/run.sh qemu-arm)
