# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit Windows, against msvcrt.dll, which every Windows has; tests under wine64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(summa_triple x86_64-w64-mingw32)
set(summa_wine wine64)
set(SUMMA_C_LIBRARY msvcrt)
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
