# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Two facts of a build about its single-precision arithmetic, in
# float-facts.txt in the build directory, for the CI matrix: the target's
# FLT_EVAL_METHOD, and where sum_float's multiply and divide are done, read
# from the object code: by FPU instructions, by calls into libgcc's software
# floating point, or nowhere, as the compiler folded them. That is told for
# the program, whose operands are constants, and for the unit tests, whose
# operands are volatile, so that the target itself must compute.
#
# Included from sum_float/CMakeLists.txt after its targets, in builds with
# tests; run with -P by the build to read the objects.

# Floating multiply or divide instructions, each CPU's own spelling, as objdump
# prints them: x86 SSE and x87, ARM VFP, AArch64, MIPS, POWER, SPARC, Alpha,
# PA-RISC, m68k, IBM Z, RISC-V, WebAssembly.
set(fpu_instructions
    "v?(mul|div)s[sd]"                  # x86 SSE
    "fi?(mul|div)r?p?[sl]?"              # x87
    "v(mul|div)\\.f(32|64)"              # ARM VFP
    "f(mul|div)"                         # AArch64, POWER
    "(mul|div)\\.[sd]"                   # MIPS
    "f(mul|div)s\\.?"                    # POWER singles
    "f(mul|div)[sdq]|fsmuld"             # SPARC
    "(mul|div)[st](/[a-z]+)?"            # Alpha
    "f(mpy|div),[a-z]+"                  # PA-RISC
    "fs?(sgl)?(mul|div)(\\.?[a-z])?"     # m68k
    "[md](ee|db)b?r?"                    # IBM Z
    "f(mul|div)\\.[sd]"                  # RISC-V
    "f(32|64)\\.(mul|div)")              # WebAssembly
set(soft_float_call "__(mulsf3|divsf3|aeabi_fmul|aeabi_fdiv)")

if(CMAKE_SCRIPT_MODE_FILE)
    # Where OBJECT does its multiplies and divides.
    function(where_computed object result)
        execute_process(COMMAND ${NM} -u ${object} OUTPUT_VARIABLE undefined RESULT_VARIABLE nm_status)
        execute_process(COMMAND ${OBJDUMP} -d ${object} OUTPUT_VARIABLE code RESULT_VARIABLE objdump_status)
        if(NOT nm_status EQUAL 0 OR NOT objdump_status EQUAL 0)
            message(FATAL_ERROR "cannot read ${object} with ${NM} and ${OBJDUMP}")
        endif()
        if(undefined MATCHES "${soft_float_call}")
            set(${result} "libgcc soft-float" PARENT_SCOPE)
        else()
            set(${result} folded PARENT_SCOPE)
            foreach(instruction IN LISTS fpu_instructions)
                if(code MATCHES "[ \t](${instruction})[ \t\n]")
                    set(${result} FPU PARENT_SCOPE)
                endif()
            endforeach()
        endif()
    endfunction()

    where_computed(${PROGRAM_OBJECT} program)
    if(TEST_OBJECT)
        where_computed(${TEST_OBJECT} unit_tests)
        # Their operands are volatile: folded there means the reading above is wrong.
        if(unit_tests STREQUAL "folded")
            message(FATAL_ERROR "no floating multiply or divide found in ${TEST_OBJECT}")
        endif()
    else()
        set(unit_tests "no unit tests")
    endif()
    file(WRITE ${OUTPUT} "FLT_EVAL_METHOD: ${FLT_EVAL_METHOD}\n"
        "multiply and divide in the program: ${program}\n"
        "multiply and divide in the unit tests: ${unit_tests}\n")
    return()
endif()

# FLT_EVAL_METHOD as the target's compiler sees it, with the build's flags.
set(facts_options ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}})
separate_arguments(facts_options NATIVE_COMMAND "${facts_options}")
if(CMAKE_CXX_COMPILER_TARGET)
    list(PREPEND facts_options --target=${CMAKE_CXX_COMPILER_TARGET})
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/flt_eval_method.cpp "#include <float.h>\nFLT_EVAL_METHOD\n")
execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} ${facts_options} -std=c++20 -E -P
        ${CMAKE_CURRENT_BINARY_DIR}/flt_eval_method.cpp
    OUTPUT_VARIABLE preprocessed RESULT_VARIABLE status)
# The value is the last line; a C++ library's own headers may put lines before it.
if(NOT status EQUAL 0 OR NOT preprocessed MATCHES "(-?[0-9]+)[ \t\r\n]*$")
    message(FATAL_ERROR "cannot read FLT_EVAL_METHOD from ${CMAKE_CXX_COMPILER}: '${preprocessed}'")
endif()
set(flt_eval_method ${CMAKE_MATCH_1})

set(facts_test_object)
set(facts_depends sum_float)
if(TARGET sum_float_test)
    set(facts_test_object $<TARGET_OBJECTS:sum_float_test>)
    list(APPEND facts_depends sum_float_test)
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/float-facts.txt
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
        -DFLT_EVAL_METHOD=${flt_eval_method}
        -DPROGRAM_OBJECT=$<TARGET_OBJECTS:sum_float> -DTEST_OBJECT=${facts_test_object}
        -DOUTPUT=${PROJECT_BINARY_DIR}/float-facts.txt
        -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${facts_depends} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Reading where sum_float computes its singles"
    VERBATIM)
add_custom_target(float-facts ALL DEPENDS ${PROJECT_BINARY_DIR}/float-facts.txt)
