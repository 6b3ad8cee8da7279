# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The one reader of the table cmake/cells.txt. Makes cmake/presets/cells.json,
# the presets of every cell:
#
#   cmake -P cmake/presets/generate.cmake
#
# or prints the cells whose programs the release ships in a static archive,
# one a line, tab-separated: the cell, the archive's TRIPLE
# (summa-VERSION-TRIPLE.tar.gz), its Debian packages and, last as it may be
# empty (on this machine's CPU), its emulator:
#
#   cmake -D print=archives -P cmake/presets/generate.cmake
#
# Included (by .ci/cells.cmake), it only defines the functions below.
cmake_minimum_required(VERSION 3.25)
get_filename_component(summa_source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(summa_cells_table "${summa_source_dir}/cmake/cells.txt")
set(summa_cells_json "${summa_source_dir}/cmake/presets/cells.json")
set(summa_cells_fields cell presets toolchain cross packages description)

# Reads cmake/cells.txt into the caller's scope: summa_cells, the cells in
# the table's order, and for each cell and field the variable
# cell_<cell>_<field> ("-" read as empty), cell_<cell>_line, its line
# number, the words of its field cross as cell_<cell>_triple, _cpu and
# _emulator ("-" read as empty), and cell_<cell>_archive, the TRIPLE of its
# static archive (empty if the release ships none). A line with another
# number of fields, a cell named twice, or an archive without a triple or
# with another's, which it would overwrite, stops with the line.
macro(summa_read_cells)
    set(summa_cells)
    set(_archives)
    file(STRINGS "${summa_cells_table}" _lines)
    set(_number 0)
    foreach(_line IN LISTS _lines)
        math(EXPR _number "${_number} + 1")
        if(_line MATCHES "^[ \t]*(#|$)")
            continue()
        endif()
        string(REPLACE "|" ";" _values "${_line}")
        list(LENGTH _values _count)
        if(NOT _count EQUAL 6)
            message(FATAL_ERROR "cmake/cells.txt:${_number}: ${_count} fields, not the 6 "
                "(${summa_cells_fields}) split by |")
        endif()
        list(GET _values 0 _cell)
        string(STRIP "${_cell}" _cell)
        if(_cell IN_LIST summa_cells)
            message(FATAL_ERROR "cmake/cells.txt:${_number}: the cell '${_cell}' again "
                "(first on line ${cell_${_cell}_line})")
        endif()
        list(APPEND summa_cells "${_cell}")
        set(cell_${_cell}_line ${_number})
        foreach(_i RANGE 1 5)
            list(GET summa_cells_fields ${_i} _field)
            list(GET _values ${_i} _value)
            string(STRIP "${_value}" _value)
            if(_value STREQUAL "-")
                set(_value)
            endif()
            set(cell_${_cell}_${_field} "${_value}")
        endforeach()
        if(cell_${_cell}_cross)
            separate_arguments(_cross UNIX_COMMAND "${cell_${_cell}_cross}")
            list(LENGTH _cross _count)
            if(NOT _count EQUAL 3)
                message(FATAL_ERROR "cmake/cells.txt:${_number}: cross is '${cell_${_cell}_cross}', "
                    "not its triple, CMAKE_SYSTEM_PROCESSOR and emulator")
            endif()
            list(GET _cross 0 cell_${_cell}_triple)
            list(GET _cross 1 cell_${_cell}_cpu)
            list(GET _cross 2 cell_${_cell}_emulator)
            if(cell_${_cell}_emulator STREQUAL "-")
                set(cell_${_cell}_emulator)
            endif()
            if(NOT cell_${_cell}_toolchain)
                set(cell_${_cell}_toolchain cross-linux-gnu.cmake)
            endif()
        endif()
        set(cell_${_cell}_archive)
        if(" ${cell_${_cell}_presets} " MATCHES " archive ")
            if(NOT cell_${_cell}_cross)
                message(FATAL_ERROR "cmake/cells.txt:${_number}: the cell '${_cell}' says archive, "
                    "whose name is the triple of its field cross, which it has not")
            endif()
            set(cell_${_cell}_archive ${cell_${_cell}_triple})
            if(cell_${_cell}_archive IN_LIST _archives)
                message(FATAL_ERROR "cmake/cells.txt:${_number}: the cell '${_cell}' says archive, "
                    "whose name, ${cell_${_cell}_archive}, another archive cell's has too")
            endif()
            list(APPEND _archives ${cell_${_cell}_archive})
        endif()
    endforeach()
endmacro()

# TEXT as a JSON string, quoted.
function(summa_json_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The items of ARGN joined into a JSON array, in OUT.
function(summa_json_array out)
    set(items)
    foreach(item IN LISTS ARGN)
        summa_json_string("${item}" item)
        list(APPEND items "${item}")
    endforeach()
    list(JOIN items ", " items)
    set(${out} "[${items}]" PARENT_SCOPE)
endfunction()

# The text of cmake/presets/cells.json, in OUT: for each cell of the table a
# configure, a build, a test and a workflow preset, and a package preset where
# it says cpack. One preset a line, so that a diff names its cell.
function(summa_cells_presets out)
    summa_read_cells()
    set(configure)
    set(build)
    set(test)
    set(package)
    set(workflow)
    foreach(cell IN LISTS summa_cells)
        summa_json_string("${cell}" name)
        set(inherits)
        set(cache)
        separate_arguments(words UNIX_COMMAND "${cell_${cell}_presets}")
        foreach(word IN LISTS words)
            if(word STREQUAL "archive")
                continue()
            elseif(word MATCHES "^cpack(=(.*))?$")
                if(CMAKE_MATCH_2)
                    summa_json_array(generators "${CMAKE_MATCH_2}")
                    list(APPEND package "    {\"name\": ${name}, \"configurePreset\": ${name}, \"generators\": ${generators}}")
                else()
                    list(APPEND package "    {\"name\": ${name}, \"configurePreset\": ${name}}")
                endif()
            elseif(word MATCHES "^([^=]+)=(.*)$")
                summa_json_string("${CMAKE_MATCH_2}" value)
                list(APPEND cache "\"${CMAKE_MATCH_1}\": ${value}")
            else()
                list(APPEND inherits "${word}")
            endif()
        endforeach()
        if(cell_${cell}_cross)
            list(APPEND cache "\"CMAKE_SYSTEM_PROCESSOR\": \"${cell_${cell}_cpu}\""
                "\"summa_triple\": \"${cell_${cell}_triple}\"" "\"summa_qemu\": \"${cell_${cell}_emulator}\"")
        endif()
        summa_json_string("${cell_${cell}_description}" display)
        summa_json_array(inherits ${inherits})
        set(preset "{\"name\": ${name}, \"displayName\": ${display}, \"inherits\": ${inherits}")
        if(cell_${cell}_toolchain)
            string(APPEND preset ", \"toolchainFile\": \"\${sourceDir}/cmake/${cell_${cell}_toolchain}\"")
        endif()
        if(cache)
            list(JOIN cache ", " cache)
            string(APPEND preset ", \"cacheVariables\": {${cache}}")
        endif()
        list(APPEND configure "    ${preset}}")
        list(APPEND build "    {\"name\": ${name}, \"configurePreset\": ${name}}")
        list(APPEND test "    {\"name\": ${name}, \"inherits\": \"base\", \"configurePreset\": ${name}}")
        set(steps)
        foreach(type configure build test)
            list(APPEND steps "{\"type\": \"${type}\", \"name\": ${name}}")
        endforeach()
        list(JOIN steps ", " steps)
        list(APPEND workflow "    {\"name\": ${name}, \"steps\": [${steps}]}")
    endforeach()
    set(text "{\n  \"version\": 6,\n")
    string(APPEND text "  \"vendor\": {\"summa\": \"made from cmake/cells.txt by cmake -P cmake/presets/generate.cmake: edit the table, not this file\"},\n")
    string(APPEND text "  \"include\": [\"base.json\"]")
    foreach(kind configure build test package workflow)
        list(JOIN ${kind} ",\n" presets)
        string(APPEND text ",\n  \"${kind}Presets\": [\n${presets}\n  ]")
    endforeach()
    string(APPEND text "\n}\n")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND print STREQUAL "archives")
    summa_read_cells()
    set(lines)
    foreach(cell IN LISTS summa_cells)
        if(cell_${cell}_archive)
            string(APPEND lines "${cell}\t${cell_${cell}_archive}\t${cell_${cell}_packages}\t${cell_${cell}_emulator}\n")
        endif()
    endforeach()
    # On the standard output this process was given.
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    summa_cells_presets(text)
    file(WRITE "${summa_cells_json}" "${text}")
    message(STATUS "wrote cmake/presets/cells.json")
endif()
