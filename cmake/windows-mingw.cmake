# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# What the Windows toolchain files here share: Debian's mingw-w64 g++ for
# summa_triple (its posix thread model, which GoogleTest's std::mutex needs),
# and the tests run under summa_wine, the wine loader for that CPU, in a wine
# prefix of the build's own. The including file sets those two,
# CMAKE_SYSTEM_PROCESSOR, SUMMA_C_LIBRARY (msvcrt or ucrt: the C run-time the programs import, which
# the PE import check allows) and, for a 32-bit Windows, summa_wine_arch win32.
# The desktop tests need an X server (Xvfb), a window finder (xdotool) and
# ImageMagick's import for the screenshot: the cells' packages in
# cmake/cells.txt.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${summa_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${summa_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${summa_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${summa_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian installs the wine loaders outside PATH. WINEDEBUG=-all keeps wine's
# own notes off stderr, where the tests compare every byte; the overrides skip
# the offer to install Mono and Gecko, which nothing here needs. A 32-bit
# Windows gets a 32-bit prefix (WINEARCH=win32), as on a 32-bit machine.
# Without wine the programs and the ZIP still build; only the tests need it.
find_program(SUMMA_WINE ${summa_wine} HINTS /usr/lib/wine)
set(SUMMA_WINE_ENVIRONMENT WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
if(summa_wine_arch)
    list(APPEND SUMMA_WINE_ENVIRONMENT WINEARCH=${summa_wine_arch})
endif()
if(SUMMA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env
        WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix ${SUMMA_WINE_ENVIRONMENT} ${SUMMA_WINE})
endif()
