# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The unit tests' GoogleTest: the installed package where there is one for the
# target, otherwise built here from its sources (Debian's googletest package
# puts them in /usr/src/googletest), which is how cross builds get one for their CPU.
#
# Defines summa_add_unit_tests(NAME). Without SUMMA_UNIT_TESTS it adds nothing.
# Without GoogleTest the programs still build, and a test in its place fails,
# so that the suite never passes with the unit tests missing.
function(summa_add_unit_tests name)
endfunction()
if(NOT SUMMA_UNIT_TESTS)
    return()
endif()

# With no operating system there is no GoogleTest: the unit tests in a small form.
if(CMAKE_SYSTEM_NAME STREQUAL "Generic")
    include(${PROJECT_SOURCE_DIR}/tests/bare_metal/unit-tests.cmake)
    return()
endif()

find_package(GTest QUIET)
if(NOT TARGET GTest::gtest_main)
    set(SUMMA_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
        "GoogleTest sources, used where no GoogleTest package is found for the target")
    if(NOT EXISTS "${SUMMA_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
        string(CONCAT missing "GoogleTest was not found, so the unit tests are not built: "
            "install it (Debian: libgtest-dev; for cross builds, googletest, its sources), "
            "set SUMMA_GOOGLETEST_SOURCE_DIR to its sources, "
            "or configure with -DSUMMA_UNIT_TESTS=OFF")
        message(WARNING "${missing}. The programs build; the test suite fails until then.")
        add_test(NAME unit-tests COMMAND ${CMAKE_COMMAND} -E echo "${missing}")
        set_tests_properties(unit-tests PROPERTIES FAIL_REGULAR_EXPRESSION "not built")
        return()
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory("${SUMMA_GOOGLETEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL SYSTEM)
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    # The framework, not what it tests: built with -O1 where the build
    # optimises more, it compiles in half the time (the unit tests themselves
    # keep the build's flags, and -O1 still takes _FORTIFY_SOURCE).
    if(NOT MSVC)
        target_compile_options(gtest PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
        target_compile_options(gtest_main PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
        # Without exceptions, as the toolchain says, after GoogleTest's own
        # -fexceptions; and WASI has no dup, which its capture of streams needs.
        set_property(TARGET gtest gtest_main APPEND_STRING PROPERTY COMPILE_FLAGS " -fno-exceptions")
        target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    endif()
endif()
include(GoogleTest)

# Unit tests of one program's operations, from NAME_test.cpp beside its CMakeLists.txt.
function(summa_add_unit_tests name)
    add_executable(${name}_test ${name}_test.cpp)
    target_include_directories(${name}_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_test PRIVATE summa_compile GTest::gtest_main)
    # Under an emulator the listing takes longer than the default 5 s: wine
    # starts its server and, in a new build, creates its prefix first.
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        set(discovery_timeout 120)
    else()
        set(discovery_timeout 5)
    endif()
    # Under wine, listed and run through tests/windows/wine_run.sh, which runs
    # again a start that wine failed (status 1, nothing printed).
    if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
        set_property(TARGET ${name}_test PROPERTY CROSSCOMPILING_EMULATOR
            bash ${PROJECT_SOURCE_DIR}/tests/windows/wine_run.sh ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    # Under wine they run in the test run's one wine server (tests/windows/wine.cmake);
    # elsewhere there is no such fixture, and the property does nothing.
    gtest_discover_tests(${name}_test TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT ${discovery_timeout} PROPERTIES FIXTURES_REQUIRED wine-prefix)
endfunction()
