# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The unit tests where GoogleTest cannot run, with no operating system: each
# program's arithmetic cases as a program of their own, NAME_test.cpp here,
# which prints each failed check and ends with status 1 after any. They run
# under the toolchain file's emulator, as everything built for the target.
#
# Defines summa_add_unit_tests(NAME), as cmake/unit-tests.cmake does elsewhere.
function(summa_add_unit_tests name)
    add_executable(${name}_test ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}_test.cpp)
    target_include_directories(${name}_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    target_link_libraries(${name}_test PRIVATE summa_compile)
    add_test(NAME ${name}.arithmetic COMMAND ${name}_test)
endfunction()
