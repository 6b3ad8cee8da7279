# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The tests of the Windows programs under wine: one wine server for the run,
# in a prefix of the build's own; and each program started from the desktop,
# on an X server of the tests' own (Xvfb), whose console window must be titled
# with its name, hold the report and nothing else, stay open, and close as a
# user closes it. Beside them, with stand-ins for wine, the checks that what
# meets wine's own failures lets every failure of a program through.
if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()

# Every test that runs a program under wine requires this fixture.
set(wine_server bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_server.sh)
add_test(NAME wine-prefix COMMAND ${wine_server} start -- ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME wine-server.stop COMMAND ${wine_server} stop -- ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(wine-prefix PROPERTIES FIXTURES_SETUP wine-prefix)
set_tests_properties(wine-server.stop PROPERTIES FIXTURES_CLEANUP wine-prefix)

# What is run again, with stand-ins for wine: only a start that wine failed,
# so that a program failing the same way every time still fails.
add_test(NAME wine-run.faults
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_run_faults.sh
        ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_run.sh)
# The report of steadiness.sh, which measures how steady the suites are.
add_test(NAME steadiness.report
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/steadiness_faults.sh
        ${CMAKE_CURRENT_SOURCE_DIR}/steadiness.sh)
add_test(NAME wine-prefix.faults
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_server_faults.sh
        ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_server.sh)
# A desktop helper that cannot tell whether the program runs fails the test;
# one that misses an answer now and then is asked again, as start is where
# start.exe could not start the program.
add_test(NAME desktop.answers
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/desktop_answers.sh
        ${CMAKE_CURRENT_SOURCE_DIR}/windows/desktop.sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sum_int.out)

# A wrong reading of the desktop start would keep a program from a shell
# waiting for a window to close: fail in seconds, not after CTest's 25 minutes.
foreach(program sum_float sum_int)
    foreach(case IN LISTS report_cases)
        set_tests_properties(${program}.report.${case} PROPERTIES TIMEOUT 30)
    endforeach()
endforeach()

find_program(SUMMA_XVFB Xvfb)
find_program(SUMMA_XDOTOOL xdotool)
find_program(SUMMA_IMPORT import)
if(NOT SUMMA_XVFB OR NOT SUMMA_XDOTOOL OR NOT SUMMA_IMPORT)
    set(missing "skipped: the desktop tests need Xvfb, xdotool and import "
        "(Debian: xvfb xdotool imagemagick)")
    foreach(program sum_float sum_int)
        add_test(NAME ${program}.desktop COMMAND ${CMAKE_COMMAND} -E echo ${missing})
        set_tests_properties(${program}.desktop PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
    endforeach()
    return()
endif()

add_executable(console_window windows/console_window.cpp)
target_link_libraries(console_window PRIVATE summa_compile)

# The X server and a wine prefix made under it, so that wine's windows go there.
set(desktop_dir ${CMAKE_CURRENT_BINARY_DIR}/desktop)
set(desktop_wine env WINEPREFIX=${desktop_dir}/wine-prefix ${SUMMA_WINE_ENVIRONMENT} ${SUMMA_WINE})
set(desktop bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/desktop.sh)
# What a stale xvfb.pid names is ended only if it is this desktop's X server.
add_test(NAME desktop.stale-pid
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/desktop_stale_pid.sh
        ${CMAKE_CURRENT_SOURCE_DIR}/windows/desktop.sh)
add_test(NAME desktop.start COMMAND ${desktop} start ${desktop_dir} -- ${desktop_wine})
add_test(NAME desktop.stop COMMAND ${desktop} stop ${desktop_dir} -- ${desktop_wine})
set_tests_properties(desktop.start PROPERTIES FIXTURES_SETUP desktop)
set_tests_properties(desktop.stop PROPERTIES FIXTURES_CLEANUP desktop)

foreach(program sum_float sum_int)
    add_test(NAME ${program}.desktop
        COMMAND ${desktop} run ${desktop_dir} $<TARGET_FILE:console_window>
            $<TARGET_FILE:${program}> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/${program}.out
            ${CMAKE_CURRENT_BINARY_DIR}/desktop-${program}.png
            -- ${desktop_wine})
    # One window on the screen at a time, so that each screenshot shows its own.
    set_tests_properties(${program}.desktop PROPERTIES FIXTURES_REQUIRED desktop
        RESOURCE_LOCK desktop TIMEOUT 300)
endforeach()
