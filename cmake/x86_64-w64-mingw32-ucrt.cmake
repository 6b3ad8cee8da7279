# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit Windows against the Universal C Runtime (the UCRT: the api-ms-win-crt
# DLLs of Windows 10 and later, and of programs built with Microsoft's
# compiler), in place of msvcrt.dll; tests under wine64. Debian's mingw-w64
# is set up for msvcrt: mingw-ucrt.gcc-settings, a settings file of gcc's,
# makes its g++ compile for the UCRT's headers (-D_UCRT) and link its import
# library (-lucrt) in place of msvcrt's. Given in the compile and in the link line, as CMake passes the
# C++ flags to both.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(summa_triple x86_64-w64-mingw32)
set(summa_wine wine64)
set(SUMMA_C_LIBRARY ucrt)
set(CMAKE_C_FLAGS_INIT "-specs=${CMAKE_CURRENT_LIST_DIR}/mingw-ucrt.gcc-settings")
set(CMAKE_CXX_FLAGS_INIT "-specs=${CMAKE_CURRENT_LIST_DIR}/mingw-ucrt.gcc-settings")
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
