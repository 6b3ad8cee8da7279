# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The cells of the CI matrix: the lines of cmake/cells.txt, each four presets
# of one name (configure, build, test and workflow, its steps those three)
# in cmake/presets/cells.json, which the table makes. Prints one line a cell,
# tab-separated: its name, its description (the configure preset's
# displayName) and its Debian packages. The presets are those CMake itself
# reads: a preset file it rejects stops this with CMake's own message. Fails
# too, naming the line or file to edit, where cells.json is not what the
# table makes, a workflow preset is no line of the table, a preset is in no
# workflow (CI would never run it), or a cell's toolchain file is missing or
# its packages are not named once.
#
#   cmake -P .ci/cells.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Records a problem, the words of ARGN joined.
function(problem)
    string(CONCAT text ${ARGN})
    set_property(GLOBAL APPEND PROPERTY problems "${text}")
endfunction()

# The presets as CMake reads them, CMakePresets.json and what it includes:
# for each kind the list of the names it shows (hidden ones it does not).
execute_process(COMMAND "${CMAKE_COMMAND}" --list-presets=all WORKING_DIRECTORY "${source_dir}"
    OUTPUT_VARIABLE listed ERROR_VARIABLE rejected RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(NOTICE "${rejected}")
    message(FATAL_ERROR "cmake --list-presets=all rejects the presets (CMakePresets.json, cmake/presets/): see above.")
endif()
string(REPLACE "\n" ";" listed "${listed}")
set(kind)
foreach(line IN LISTS listed)
    if(line MATCHES "^Available ([a-z]+) presets:")
        set(kind ${CMAKE_MATCH_1})
        set(${kind})
    elseif(line MATCHES "^  \"([^\"]+)\"")
        list(APPEND ${kind} "${CMAKE_MATCH_1}")
    endif()
endforeach()

# A preset that no workflow runs is one that CI never runs.
foreach(name IN LISTS configure build test)
    if(NOT name IN_LIST workflow)
        set(kinds_found)
        foreach(kind configure build test)
            if(name IN_LIST ${kind})
                list(APPEND kinds_found ${kind})
            endif()
        endforeach()
        list(JOIN kinds_found ", " kinds_found)
        problem("the presets '${name}' (${kinds_found}) are in no cell, so CI never runs them: "
            "add its line to cmake/cells.txt and run cmake -P cmake/presets/generate.cmake, "
            "or make them hidden")
    endif()
endforeach()

set(base_packages)
file(STRINGS "${source_dir}/.ci/packages" package_lines)
foreach(line IN LISTS package_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t]+" words "${line}")
    list(APPEND base_packages ${words})
endforeach()

# The table is the list of cells: the presets are made from it, and no cell
# has presets but from it.
include("${source_dir}/cmake/presets/generate.cmake")
summa_cells_presets(wanted)
file(READ "${summa_cells_json}" presets_text)
if(NOT presets_text STREQUAL wanted)
    problem("cmake/presets/cells.json is not what cmake/cells.txt makes (stale, or edited by hand): "
        "edit cmake/cells.txt and run cmake -P cmake/presets/generate.cmake")
endif()
summa_read_cells()
foreach(cell IN LISTS workflow)
    if(NOT cell IN_LIST summa_cells)
        list(JOIN summa_cells_fields " | " fields)
        problem("the workflow preset '${cell}' is no cell of cmake/cells.txt: add its line there "
            "(${fields}) and run cmake -P cmake/presets/generate.cmake")
    endif()
endforeach()

set(lines)
foreach(cell IN LISTS summa_cells)
    set(at "cmake/cells.txt:${cell_${cell}_line}")
    set(toolchain "${cell_${cell}_toolchain}")
    separate_arguments(packages UNIX_COMMAND "${cell_${cell}_packages}")
    if(toolchain)
        if(NOT EXISTS "${source_dir}/cmake/${toolchain}")
            problem("${at}: cell '${cell}' has no toolchain file cmake/${toolchain}")
            continue()
        endif()
        if(NOT packages)
            problem("${at}: cell '${cell}', built with cmake/${toolchain}, names no Debian packages: "
                "add those its compiler and emulator need to its field packages")
        endif()
        # The shared cross toolchain reads the triple, CPU and emulator from the line.
        file(STRINGS "${source_dir}/cmake/${toolchain}" shared REGEX "cross-linux-gnu\\.cmake")
        if((toolchain STREQUAL "cross-linux-gnu.cmake" OR shared) AND NOT cell_${cell}_cross)
            problem("${at}: cell '${cell}' is built with cmake/cross-linux-gnu.cmake, which needs "
                "its field cross: its triple, CMAKE_SYSTEM_PROCESSOR and emulator")
        endif()
    endif()
    foreach(package IN LISTS packages)
        if(package IN_LIST base_packages)
            problem("${package} is named in both .ci/packages and ${at}: "
                "keep it in one (the cell's line, if only that cell needs it)")
        endif()
    endforeach()
    list(JOIN packages " " packages)
    list(APPEND lines "${cell}\t${cell_${cell}_description}\t${packages}\n")
endforeach()

get_property(problems GLOBAL PROPERTY problems)
if(problems)
    list(REMOVE_DUPLICATES problems)
    foreach(text IN LISTS problems)
        message(NOTICE "${text}")
    endforeach()
    message(FATAL_ERROR "The presets are not the cells of cmake/cells.txt, or a cell's toolchain or packages are amiss: see above.")
endif()
list(JOIN lines "" lines)
# On the standard output this process was given (a new open of /dev/stdout
# would write over what others write to the same file).
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
