# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# WebAssembly on WASI: Debian's clang++ 14 for wasm32-wasi with its C library
# (wasi-libc), C++ library for the unit tests (libc++-14-dev-wasm32),
# compiler-rt builtins (libclang-rt-14-dev-wasm32) and linker (lld-14). The programs link no C++ library, as on musl. The tests run the
# modules under Node.js's WASI (nodejs) through tests/run_wasi.mjs.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian's C++ library for WASI is built without exceptions, so nothing here has them.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tests/run_wasi.mjs)
# wasi-libc's strerror is musl's.
set(SUMMA_C_LIBRARY musl)
