# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 32-bit Windows on x86, against msvcrt.dll; tests under 32-bit wine, in a
# 32-bit prefix. Its g++ computes floats on the x87 (FLT_EVAL_METHOD 2), as
# the i686-x87 Linux cells do. wine32 is Debian's i386 package: CI adds that
# architecture (.ci/lib.sh, install_packages).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(summa_triple i686-w64-mingw32)
set(summa_wine wine)
set(summa_wine_arch win32)
set(SUMMA_C_LIBRARY msvcrt)
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
