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

# Floating multiply and divide instructions, single and double, each CPU's
# own mnemonics as its objdump prints them. Only the build's CPU's list is
# used, and only on the mnemonic column, each mnemonic matched whole.
set(fpu_x86
    "v?(mul|div)s[sd]"                  # SSE, AVX
    "fi?(mul|div)r?p?[sl]?")            # x87
set(fpu_arm "v(mul|div)\\.f(32|64)")     # VFP
set(fpu_aarch64 "f(mul|div)")
set(fpu_mips "(mul|div)\\.[sd]")
set(fpu_power "f(mul|div)s?\\.?")
set(fpu_sparc "f(mul|div)[sdq]|fsmuld")
set(fpu_alpha "(mul|div)[st](/[a-z]+)?")
set(fpu_pa_risc "f(mpy|div),(sgl|dbl)")
set(fpu_m68k "fs?(sgl)?(mul|div)[bwlsdxp]?")
set(fpu_ibm_z
    "m(ee|d|de)br?|d(e|d)br?"          # binary floating point: register, memory
    "[vw]f[md][sd]b")                   # vector facility
set(fpu_risc_v "f(mul|div)\\.[sd]")
set(fpu_webassembly "f(32|64)\\.(mul|div)")
set(soft_float_call "__(mulsf3|divsf3|aeabi_fmul|aeabi_fdiv)")

if(CMAKE_SCRIPT_MODE_FILE)
    # Whether the listing CODE, objdump -d's, has one of CPU's floating
    # multiplies or divides: FPU, otherwise folded.
    function(fpu_in code result)
        # An instruction line is "ADDRESS: MNEMONIC OPERANDS"; the symbols'
        # lines and the operands (branch targets, registers) are not read.
        string(REGEX MATCHALL "\n *[0-9a-f]+:[ \t]+[^ \t\n]+" lines "\n${code}")
        if(NOT lines)
            message(FATAL_ERROR "no instructions read in the listing of ${OBJDUMP}")
        endif()
        string(REPLACE ";" "|" alternatives "${fpu_${CPU}}")
        set(${result} folded PARENT_SCOPE)
        foreach(line IN LISTS lines)
            string(REGEX REPLACE ".*[ \t]" "" mnemonic "${line}")
            if(alternatives AND mnemonic MATCHES "^(${alternatives})$")
                set(${result} FPU PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endfunction()

    # Where OBJECT does its multiplies and divides.
    function(where_computed object result)
        execute_process(COMMAND ${NM} -u ${object} OUTPUT_VARIABLE undefined RESULT_VARIABLE nm_status)
        execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${object}
            OUTPUT_VARIABLE code RESULT_VARIABLE objdump_status)
        if(NOT nm_status EQUAL 0 OR NOT objdump_status EQUAL 0)
            message(FATAL_ERROR "cannot read ${object} with ${NM} and ${OBJDUMP}")
        endif()
        if(undefined MATCHES "${soft_float_call}")
            set(${result} "libgcc soft-float" PARENT_SCOPE)
        else()
            fpu_in("${code}" where)
            set(${result} ${where} PARENT_SCOPE)
        endif()
    endfunction()

    # With LISTING, a file of objdump -d output, only what is read in it.
    if(LISTING)
        file(READ ${LISTING} code)
        fpu_in("${code}" where)
        message("${CPU} reads ${LISTING}: ${where}")
        return()
    endif()

    where_computed(${PROGRAM_OBJECT} program)
    if(TEST_OBJECT)
        where_computed(${TEST_OBJECT} unit_tests)
        # Their operands are volatile: folded there means the reading above is wrong.
        # A CPU is in two lists: facts_cpus, which gives its name, and its
        # own list of mnemonics.
        if(unit_tests STREQUAL "folded" AND NOT DEFINED fpu_${CPU})
            message(FATAL_ERROR "no floating multiply or divide found in ${TEST_OBJECT}: "
                "the processor ${CPU} is not in facts_cpus in ${CMAKE_SCRIPT_MODE_FILE}: "
                "add its CPU there, and that CPU's mnemonics as a list fpu_<CPU>")
        elseif(unit_tests STREQUAL "folded")
            message(FATAL_ERROR "no floating multiply or divide found in ${TEST_OBJECT}: "
                "add the mnemonics of this CPU (${CPU}) to fpu_${CPU} in ${CMAKE_SCRIPT_MODE_FILE}, "
                "or its software floating point's calls to soft_float_call")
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

# The CPU whose mnemonics are read, from the target's processor name.
set(facts_cpus
    x86 "^(x86_64|AMD64|amd64|i[3-6]86|x86)$"  arm "^arm"  aarch64 "^(aarch64|arm64)"
    mips "^mips"  power "^(powerpc|ppc)"  sparc "^sparc"  alpha "^alpha"
    pa_risc "^(hppa|parisc)"  m68k "^m68k$"  ibm_z "^s390"  risc_v "^riscv"
    webassembly "^wasm")
set(facts_cpu "${CMAKE_SYSTEM_PROCESSOR}")
while(facts_cpus)
    list(POP_FRONT facts_cpus cpu pattern)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "${pattern}")
        set(facts_cpu ${cpu})
        break()
    endif()
endwhile()

set(facts_test_object)
set(facts_depends sum_float)
if(TARGET sum_float_test)
    set(facts_test_object $<TARGET_OBJECTS:sum_float_test>)
    list(APPEND facts_depends sum_float_test)
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/float-facts.txt
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
        -DFLT_EVAL_METHOD=${flt_eval_method} -DCPU=${facts_cpu}
        -DPROGRAM_OBJECT=$<TARGET_OBJECTS:sum_float> -DTEST_OBJECT=${facts_test_object}
        -DOUTPUT=${PROJECT_BINARY_DIR}/float-facts.txt
        -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${facts_depends} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Reading where sum_float computes its singles"
    VERBATIM)
add_custom_target(float-facts ALL DEPENDS ${PROJECT_BINARY_DIR}/float-facts.txt)

# The reading itself, on listings of a few lines: a CPU's mnemonics found in
# its mnemonic column, not in another CPU's code, and not in the addresses,
# symbols and operands, which here spell every CPU's (x86's branch to ddb).
set(listing ${CMAKE_CURRENT_BINARY_DIR}/float-facts-listing)
string(CONCAT operands_only
    "0000000000000ddb <mulss_debr_fmul>:\n"
    "     ddb:\tje     ddb <mulss_debr_fmul+0x0>\n"
    "     de1:\tcall   4a <_Z4mdbrv>\n"
    "     de6:\tmovss  %xmm0,(%rdi)  # divss fdiv f32.mul\n")
file(WRITE ${listing}-operands.txt "${operands_only}")
file(WRITE ${listing}-x86.txt "${operands_only}     dea:\tmulss  %xmm1,%xmm0\n")
file(WRITE ${listing}-ibm_z.txt "${operands_only}      1e:\tdebr\t%f0,%f2\n")
file(WRITE ${listing}-arm.txt "${operands_only}      1c:\tvmul.f32\ts0, s0, s1\n")
foreach(case
        "x86 operands folded" "ibm_z operands folded" "aarch64 operands folded"
        "x86 x86 FPU" "ibm_z ibm_z FPU" "ibm_z x86 folded" "x86 ibm_z folded"
        "arm arm FPU" "arm operands folded")
    separate_arguments(case)
    list(GET case 0 cpu)
    list(GET case 1 code)
    list(GET case 2 where)
    add_test(NAME float-facts.${cpu}-reads-${code}
        COMMAND ${CMAKE_COMMAND} -DCPU=${cpu} -DLISTING=${listing}-${code}.txt
            -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(float-facts.${cpu}-reads-${code} PROPERTIES
        PASS_REGULAR_EXPRESSION ": ${where}\n")
endforeach()
