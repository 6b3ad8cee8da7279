# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# A Cortex-M3 microcontroller with no operating system: Thumb-2 and no FPU, so
# libgcc's software floating point computes the singles (__aeabi_fmul,
# __aeabi_fdiv). Debian's arm-none-eabi g++ (gcc-arm-none-eabi) on picolibc
# (picolibc-arm-none-eabi), whose output, arguments and exit status go
# through the debugger's semihosting calls. The tests run on QEMU's
# emulation of Arm's MPS2 board with an AN385 image (qemu-system-arm).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
# picolibc.specs, gcc's driver file for picolibc, adds its headers, so it is
# a compile flag too. Nothing here throws; with exceptions every object would
# pull in the unwinder.
set(CMAKE_CXX_FLAGS_INIT "--specs=picolibc.specs -mcpu=cortex-m3 -mthumb -fno-exceptions")
# The semihosting start-up hands main's status to exit, and exit to the
# debugger; picolibc's linker script places the program in the board's memory:
# 4 MB of flash at 0 and 4 MB of RAM at 0x20000000.
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
    --oslib=semihost --crt0=semihost
    -Wl,--defsym=__flash=0x0 -Wl,--defsym=__flash_size=0x400000
    -Wl,--defsym=__ram=0x20000000 -Wl,--defsym=__ram_size=0x400000)

# Where the singles are computed, as float-facts.txt must say for the unit tests.
set(summa_singles_computed "libgcc soft-float")

set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/../tests/bare_metal/run.sh mps2-an385)
