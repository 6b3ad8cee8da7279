# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The release, all of it from the top entry of packaging/changelog: its version
# is the project's, and its date the release's. The man pages' .TH lines and
# the packages take version and date from here, so they cannot disagree, and
# that date is the only clock a package build reads (SOURCE_DATE_EPOCH): two
# builds of the same sources make the same bytes. A release is a new top entry,
# and nothing else. This is the one reader of the changelog: CMake includes
# it, and scripts run it.
#
# Included before project(), which takes SUMMA_VERSION. Sets
#   SUMMA_VERSION             the top entry's version (numbers and dots)
#   SUMMA_RELEASE_DATE        its date, YYYY-MM-DD, in its own time zone
#   SUMMA_SOURCE_DATE_EPOCH   its time, in seconds since 1970-01-01 00:00 UTC
#   SUMMA_RELEASE_CHANGES     its text between the title and the trailer
#   SUMMA_RELEASE_MAINTAINER  the trailer's name and address
#   SUMMA_RELEASE_RPM_DATE    its date as an RPM %changelog writes it: Sun Dec 20 2026
#   CPACK_PACKAGE_VERSION     SUMMA_VERSION, for the packages
#
# Run as a script, it reads SUMMA_CHANGELOG (default: packaging/changelog
# beside this folder) and prints one NAME=VALUE a line, each as soon as it
# is read, so that what a script finds missing is what could not be read:
#
#   version=1.0.0                         the top entry's version
#   trailer= -- NAME <ADDRESS>  DATE      its trailer line, as written
#   date=2026-12-20                       SUMMA_RELEASE_DATE
#   epoch=1797768000                      SUMMA_SOURCE_DATE_EPOCH
#   utc=2026-12-20T12:00:00Z              that time in UTC, RFC 3339
#   previous_version=0.9.0                      where an entry is below the top one:
#   previous_trailer= -- NAME <ADDRESS>  DATE   its version, its trailer and its time
#   previous_epoch=1797681600
#
#   cmake -P cmake/release.cmake | sed -n 's/^version=//p'
#   cmake -DSUMMA_CHANGELOG=FILE -P cmake/release.cmake
#
# What cannot be read stops it with an error, as it stops the configure.

# The date of a changelog trailer, " -- NAME <ADDRESS>  Sun, 20 Dec 2026
# 12:00:00 +0000" as Debian changelogs write it, in the variables
# PREFIX_EPOCH, PREFIX_DATE and PREFIX_RPM_DATE. WHAT names the trailer in
# the errors.
function(summa_changelog_date changelog trailer what prefix)
    if(NOT trailer MATCHES
            "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
        message(FATAL_ERROR "${changelog}: no date in ${what}: ${trailer}")
    endif()
    set(written "${CMAKE_MATCH_0}")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    math(EXPR seconds_of_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    math(EXPR utc_offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
    string(STRIP "${written}" written)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${month_name}" month)
    if(month LESS 0)
        message(FATAL_ERROR "${changelog}: no such month: ${month_name}")
    endif()
    math(EXPR month "${month} + 1")

    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar,
    # counted in years that begin on 1 March so that the leap day comes last.
    if(month LESS_EQUAL 2)
        math(EXPR march_year "${year} - 1")
    else()
        set(march_year ${year})
    endif()
    math(EXPR era "${march_year} / 400")
    math(EXPR year_of_era "${march_year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
        "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR epoch "${days} * 86400 + ${seconds_of_day} - ${utc_offset}")

    # The day count takes 31 February, 25:00 or a wrong day of the week as
    # well: the time it found, written out again, must be the one written.
    math(EXPR local "${epoch} + ${utc_offset}")
    summa_utc_text(${local} "%a, %d %b %Y %H:%M:%S" found)
    # written without its time zone, and a day of one digit as TIMESTAMP writes it
    string(REGEX REPLACE " [-+][0-9]+$" "" written_time "${written}")
    string(REGEX REPLACE ", ([0-9]) " ", 0\\1 " written_time "${written_time}")
    if(NOT found STREQUAL written_time)
        message(FATAL_ERROR "${changelog}: no such date in ${what}: ${written} "
            "(its numbers count to ${found}): date it with date -R")
    endif()
    summa_utc_text(${local} "%Y-%m-%d" date)
    summa_utc_text(${local} "%a %b %d %Y" rpm_date)
    set(${prefix}_EPOCH ${epoch} PARENT_SCOPE)
    set(${prefix}_DATE ${date} PARENT_SCOPE)
    set(${prefix}_RPM_DATE "${rpm_date}" PARENT_SCOPE)
endfunction()

# EPOCH (seconds since 1970-01-01 00:00 UTC) written in UTC with the
# string(TIMESTAMP) FORMAT, into OUT. TIMESTAMP tells the time of
# SOURCE_DATE_EPOCH where that is set; the caller's is put back.
function(summa_utc_text epoch format out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(callers "$ENV{SOURCE_DATE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP text "${format}" UTC)
    if(DEFINED callers)
        set(ENV{SOURCE_DATE_EPOCH} "${callers}")
    else()
        unset(ENV{SOURCE_DATE_EPOCH})
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Run as a script, NAME=VALUE on standard output.
function(summa_release_print name value)
    if(summa_release_script)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}=${value}")
    endif()
endfunction()

block(PROPAGATE SUMMA_VERSION SUMMA_RELEASE_DATE SUMMA_SOURCE_DATE_EPOCH
        SUMMA_RELEASE_CHANGES SUMMA_RELEASE_MAINTAINER SUMMA_RELEASE_RPM_DATE
        CPACK_PACKAGE_VERSION)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    set(summa_release_script ON)
else()
    set(summa_release_script OFF)
endif()
if(summa_release_script AND DEFINED SUMMA_CHANGELOG)
    set(changelog "${SUMMA_CHANGELOG}")
else()
    set(changelog "${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog")
    cmake_path(NORMAL_PATH changelog)
endif()
if(NOT summa_release_script)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
endif()
# Read whole, as text: the title's "unstable; urgency" would split a list.
file(READ "${changelog}" text)
string(REGEX MATCH "^[^\n]*" changelog_title "${text}")
# The top entry ends with the first trailer, and the one below with the next.
string(FIND "${text}" "\n -- " at)
if(at LESS 0)
    set(changelog_trailer "")
    set(top_entry "${text}")
    set(below "")
else()
    string(SUBSTRING "${text}" 0 ${at} top_entry)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${text}" ${at} -1 below)
    string(REGEX MATCH "^[^\n]*" changelog_trailer "${below}")
    string(REGEX REPLACE "^[^\n]+" "" below "${below}")
endif()

if(NOT changelog_title MATCHES "^summa \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line is not a changelog entry's title, "
        "such as \"summa (1.2.0) unstable; urgency=medium\", whose version is the project's")
endif()
set(SUMMA_VERSION "${CMAKE_MATCH_1}")
# The packages' version, all of its numbers: CPack's default keeps three,
# and would give a snapshot (a fourth, its commit's time) its release's.
set(CPACK_PACKAGE_VERSION "${SUMMA_VERSION}")
# project() takes numbers only.
if(NOT SUMMA_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
    message(FATAL_ERROR "${changelog}: the top entry's version '${SUMMA_VERSION}' "
        "is not numbers and dots, such as 1.2.0")
endif()
summa_release_print(version "${SUMMA_VERSION}")
summa_release_print(trailer "${changelog_trailer}")

summa_changelog_date("${changelog}" "${changelog_trailer}" "the top entry's trailer" top)
set(SUMMA_SOURCE_DATE_EPOCH ${top_EPOCH})
set(SUMMA_RELEASE_DATE ${top_DATE})
set(SUMMA_RELEASE_RPM_DATE "${top_RPM_DATE}")
summa_release_print(date "${SUMMA_RELEASE_DATE}")
summa_release_print(epoch "${SUMMA_SOURCE_DATE_EPOCH}")
summa_utc_text(${SUMMA_SOURCE_DATE_EPOCH} "%Y-%m-%dT%H:%M:%SZ" utc)
summa_release_print(utc "${utc}")

string(REGEX REPLACE "^ -- (.*>)  .*" "\\1" SUMMA_RELEASE_MAINTAINER "${changelog_trailer}")
# The changes: the lines between the title and the trailer, without the
# blank lines around them (REGEX REPLACE's ^ would take every line, not the first).
string(LENGTH "${changelog_title}" at)
string(SUBSTRING "${top_entry}" ${at} -1 SUMMA_RELEASE_CHANGES)
string(REGEX REPLACE "^\n+" "" SUMMA_RELEASE_CHANGES "${SUMMA_RELEASE_CHANGES}")
string(REGEX REPLACE "\n+$" "" SUMMA_RELEASE_CHANGES "${SUMMA_RELEASE_CHANGES}")

# The entry below, which a release must be later than.
if(summa_release_script AND below MATCHES "\nsumma \\(([^)]+)\\) ")
    summa_release_print(previous_version "${CMAKE_MATCH_1}")
endif()
if(summa_release_script AND below MATCHES "\n( -- [^\n]*)")
    set(previous_trailer "${CMAKE_MATCH_1}")
    summa_release_print(previous_trailer "${previous_trailer}")
    summa_changelog_date("${changelog}" "${previous_trailer}" "the trailer of the entry below" previous)
    summa_release_print(previous_epoch "${previous_EPOCH}")
endif()

if(NOT summa_release_script)
    message(STATUS "summa ${SUMMA_VERSION}, released ${SUMMA_RELEASE_DATE} "
        "(SOURCE_DATE_EPOCH ${SUMMA_SOURCE_DATE_EPOCH})")
endif()
endblock()
