# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The unit tests where GoogleTest cannot run, with no operating system: each
# program's cases as a program of their own, NAME_test.cpp here, which prints
# print_sum's lines, then each failed check, and ends with status 1 after any.
# Its whole stdout must be NAME_test.out. They run under the toolchain file's
# emulator, as everything built for the target.
#
# Defines summa_add_unit_tests(NAME), as cmake/unit-tests.cmake does elsewhere.
function(summa_add_unit_tests name)
    add_executable(${name}_test ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}_test.cpp)
    target_include_directories(${name}_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    target_link_libraries(${name}_test PRIVATE summa_compile)
    set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    add_test(NAME ${name}.unit-tests
        COMMAND bash ${here}/check_output.sh ${here}/${name}_test.out
            -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}_test>)
endfunction()
