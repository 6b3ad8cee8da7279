# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# x86-64 Linux on musl, linked statically: g++ with Debian's musl-tools, whose
# specs file points gcc at musl's headers, start files and libc.a. No C++
# library is built for musl, so the programs read only the C library's headers
# (-nostdinc++) and link only libc and gcc's own support code (-nodefaultlibs
# drops the -lstdc++ -lm that g++ would add).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-linux-gnu-g++)
set(SUMMA_MUSL_SPECS /usr/lib/x86_64-linux-musl/musl-gcc.specs)
set(CMAKE_CXX_FLAGS_INIT "-specs=${SUMMA_MUSL_SPECS} -nostdinc++")
# The compile flags reach the link line as well, the specs file with them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -nodefaultlibs")
# Set plainly, not as _INIT, so that CMake's first test link (its ABI check) has it too.
set(CMAKE_CXX_STANDARD_LIBRARIES "-Wl,--start-group -lc -lgcc -lgcc_eh -Wl,--end-group")
# For the tests that know the C library's messages (strerror words some its own way).
set(SUMMA_C_LIBRARY musl)
