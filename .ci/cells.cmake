# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The cells of the CI matrix: the lines of cmake/cells.txt, each four presets
# of one name (configure, build, test and workflow, its steps those three)
# in cmake/presets/cells.json, which the table makes. Prints one line a cell,
# tab-separated: its name, its description (the configure preset's
# displayName) and its Debian packages. Fails, naming the line or file to
# edit, where the presets are not what the table makes, a workflow preset is
# no line of the table, a preset is in no cell (CI would never run it), or a
# cell with a toolchain names no packages.
#
#   cmake -P .ci/cells.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(kinds configurePresets buildPresets testPresets workflowPresets)
set(step_kinds configure build test)

# Records a problem, the words of ARGN joined.
function(problem)
    string(CONCAT text ${ARGN})
    set_property(GLOBAL APPEND PROPERTY problems "${text}")
endfunction()

# Records every preset of FILE and of the files it includes: for each kind
# the list of names, and for each preset its JSON and the file it is in.
function(read_presets file)
    get_property(seen GLOBAL PROPERTY files_read)
    if(file IN_LIST seen)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY files_read "${file}")
    file(READ "${file}" json)
    file(RELATIVE_PATH shown "${source_dir}" "${file}")
    get_filename_component(dir "${file}" DIRECTORY)
    string(JSON count ERROR_VARIABLE absent LENGTH "${json}" include)
    if(NOT absent AND count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON included GET "${json}" include ${i})
            read_presets("${dir}/${included}")
        endforeach()
    endif()
    foreach(kind IN LISTS kinds)
        string(JSON count ERROR_VARIABLE absent LENGTH "${json}" ${kind})
        if(absent OR count EQUAL 0)
            continue()
        endif()
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON preset GET "${json}" ${kind} ${i})
            string(JSON name GET "${preset}" name)
            set_property(GLOBAL APPEND PROPERTY ${kind} "${name}")
            set_property(GLOBAL PROPERTY "${kind}:${name}:json" "${preset}")
            set_property(GLOBAL PROPERTY "${kind}:${name}:file" "${shown}")
        endforeach()
    endforeach()
endfunction()

read_presets("${source_dir}/CMakePresets.json")
foreach(kind IN LISTS kinds)
    get_property(${kind} GLOBAL PROPERTY ${kind})
endforeach()

# A preset that no workflow runs is one that CI never runs.
set(orphans)
foreach(kind configurePresets buildPresets testPresets)
    foreach(name IN LISTS ${kind})
        get_property(preset GLOBAL PROPERTY "${kind}:${name}:json")
        string(JSON hidden ERROR_VARIABLE absent GET "${preset}" hidden)
        if((absent OR NOT hidden) AND NOT name IN_LIST workflowPresets)
            list(APPEND orphans "${name}")
            get_property("orphan_file_${name}" GLOBAL PROPERTY "${kind}:${name}:file")
            list(APPEND orphan_${name} "${kind}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES orphans)
foreach(name IN LISTS orphans)
    list(JOIN orphan_${name} ", " kinds_found)
    problem("${orphan_file_${name}}: the presets '${name}' (${kinds_found}) are in no cell, "
        "so CI never runs them: add workflowPresets '${name}', its steps configure, build and test '${name}'")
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
foreach(cell IN LISTS workflowPresets)
    if(NOT cell IN_LIST summa_cells)
        get_property(file GLOBAL PROPERTY "workflowPresets:${cell}:file")
        list(JOIN summa_cells_fields " | " fields)
        problem("${file}: the cell '${cell}' is not in cmake/cells.txt: add its line there "
            "(${fields}) and run cmake -P cmake/presets/generate.cmake")
    endif()
endforeach()

set(lines)
foreach(cell IN LISTS summa_cells)
    set(at "cmake/cells.txt:${cell_${cell}_line}")
    set(missing)
    foreach(kind IN LISTS kinds)
        if(NOT cell IN_LIST ${kind})
            list(APPEND missing "${kind} '${cell}'")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing)
        problem("${at}: cell '${cell}' lacks ${missing}: run cmake -P cmake/presets/generate.cmake")
        continue()
    endif()
    get_property(file GLOBAL PROPERTY "workflowPresets:${cell}:file")
    get_property(workflow GLOBAL PROPERTY "workflowPresets:${cell}:json")
    set(steps)
    string(JSON count LENGTH "${workflow}" steps)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON type GET "${workflow}" steps ${i} type)
        string(JSON name GET "${workflow}" steps ${i} name)
        list(APPEND steps "${type} ${name}")
    endforeach()
    list(TRANSFORM step_kinds APPEND " ${cell}" OUTPUT_VARIABLE wanted_steps)
    if(NOT steps STREQUAL wanted_steps)
        list(JOIN steps ", " steps)
        problem("${file}: workflow preset '${cell}' has the steps (${steps}), "
            "not the configure, build and test presets '${cell}'")
        continue()
    endif()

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
        # A cell's packages are in one place: its line.
        file(STRINGS "${source_dir}/cmake/${toolchain}" named REGEX "^set\\(summa_debian_packages ")
        if(named)
            problem("cmake/${toolchain} names packages (${named}): "
                "name them in the field packages of ${at} instead")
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
    message(FATAL_ERROR "The presets are not the cells of cmake/cells.txt, or a cell or toolchain names no packages: see above.")
endif()
list(JOIN lines "" lines)
# On the standard output this process was given (a new open of /dev/stdout
# would write over what others write to the same file).
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
