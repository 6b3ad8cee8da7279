# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# What a C++ program that does nothing loads in this build, linked as the
# programs are: only the C library in a plain build, but also the run-time of
# a sanitizer (g++'s libasan and libubsan). The linkage check allows those
# too. Where that run-time loads the C++ run-time (clang's sanitizers link
# theirs in, and it needs libstdc++), the programs' own linkage cannot be
# told from it, so there is no linkage check.
#
# On Windows: the C run-time's DLLs that the toolchain file's SUMMA_C_LIBRARY
# names, msvcrt.dll or the UCRT's api-ms-win-crt-*.dll: a program of one must
# not import the other's.
#
# Sets summa_runtime_libraries (the extra names) and summa_runtime_loads_cxx.
set(summa_runtime_libraries)
set(summa_runtime_loads_cxx FALSE)
if(WIN32)
    if(SUMMA_C_LIBRARY STREQUAL "msvcrt")
        set(summa_runtime_libraries msvcrt.dll)
    elseif(SUMMA_C_LIBRARY STREQUAL "ucrt")
        set(summa_runtime_libraries "api-ms-win-crt-*-l1-1-0.dll")
    else()
        message(FATAL_ERROR "SUMMA_C_LIBRARY is '${SUMMA_C_LIBRARY}': a Windows toolchain file "
            "sets it to the C run-time its programs import, msvcrt or ucrt")
    endif()
    return()
endif()
if(SUMMA_STATIC OR CMAKE_SYSTEM_NAME STREQUAL "WASI" OR NOT CMAKE_READELF)
    return()
endif()

set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/runtime-probe)
set(probe_options)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE)
    set(probe_options LINK_OPTIONS LINKER:--as-needed)
endif()
try_compile(probe_linked
    SOURCE_FROM_CONTENT probe.cpp "int main() { return 0; }\n"
    ${probe_options}
    COPY_FILE ${probe_dir}/probe
    NO_CACHE
    OUTPUT_VARIABLE probe_log)
if(NOT probe_linked)
    message(FATAL_ERROR "Cannot link a program that does nothing:\n${probe_log}")
endif()

execute_process(COMMAND ${CMAKE_READELF} -dW ${probe_dir}/probe
    OUTPUT_VARIABLE probe_dynamic RESULT_VARIABLE probe_read)
if(NOT probe_read EQUAL 0)
    message(FATAL_ERROR "${CMAKE_READELF} cannot read ${probe_dir}/probe")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^\n]*\\]" probe_needed "${probe_dynamic}")
foreach(entry IN LISTS probe_needed)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
    if(library MATCHES "^lib(stdc\\+\\+|c\\+\\+)\\.")
        set(summa_runtime_loads_cxx TRUE)
    endif()
    if(NOT library MATCHES "^(libc\\.so|ld)")
        list(APPEND summa_runtime_libraries ${library})
    endif()
endforeach()
