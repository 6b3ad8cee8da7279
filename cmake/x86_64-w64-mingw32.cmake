# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# 64-bit Windows with Debian's mingw-w64 g++ (its posix thread model, which
# GoogleTest's std::mutex needs); tests run under wine64, in a wine prefix of
# the build's own; its desktop tests need an X server (Xvfb), a window finder
# (xdotool) and ImageMagick's import for the screenshot.
set(summa_debian_packages g++-mingw-w64-x86-64-posix wine64 xvfb xdotool imagemagick)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian installs wine64 outside PATH. WINEDEBUG=-all keeps wine's own notes
# off stderr, where the tests compare every byte; the overrides skip the
# offer to install Mono and Gecko, which nothing here needs.
# Without wine the programs and the ZIP still build; only the tests need it.
find_program(SUMMA_WINE64 wine64 PATHS /usr/lib/wine)
set(SUMMA_WINE_ENVIRONMENT WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
if(SUMMA_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR env
        WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix ${SUMMA_WINE_ENVIRONMENT} ${SUMMA_WINE64})
endif()
