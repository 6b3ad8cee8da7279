# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The release, all of it from the top entry of packaging/changelog: its version
# is the project's, and its date the release's. The man pages' .TH lines and
# the packages take version and date from here, so they cannot disagree, and
# that date is the only clock a package build reads (SOURCE_DATE_EPOCH): two
# builds of the same sources make the same bytes. A release is a new top entry,
# and nothing else.
#
# Included before project(), which takes SUMMA_VERSION. Sets SUMMA_VERSION,
# SUMMA_RELEASE_DATE (YYYY-MM-DD) and SUMMA_SOURCE_DATE_EPOCH (seconds).

block(PROPAGATE SUMMA_VERSION SUMMA_RELEASE_DATE SUMMA_SOURCE_DATE_EPOCH)
set(changelog "${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog")
cmake_path(NORMAL_PATH changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
file(STRINGS "${changelog}" changelog_title LIMIT_COUNT 1)
file(STRINGS "${changelog}" changelog_trailers REGEX "^ -- ")
list(GET changelog_trailers 0 changelog_trailer)

if(NOT changelog_title MATCHES "^summa \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line is not a changelog entry's title, "
        "such as \"summa (1.2.0) unstable; urgency=medium\", whose version is the project's")
endif()
set(SUMMA_VERSION "${CMAKE_MATCH_1}")
# project() takes numbers only.
if(NOT SUMMA_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
    message(FATAL_ERROR "${changelog}: the top entry's version '${SUMMA_VERSION}' "
        "is not numbers and dots, such as 1.2.0")
endif()

# The trailer's date, as Debian changelogs write it: "Sun, 20 Dec 2026 12:00:00 +0000".
if(NOT changelog_trailer MATCHES
        "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "${changelog}: no date in the top entry's trailer: ${changelog_trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
math(EXPR seconds_of_day "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
math(EXPR utc_offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0)
    message(FATAL_ERROR "${changelog}: no such month: ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1")

# Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted
# in years that begin on 1 March so that the leap day comes last.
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
math(EXPR SUMMA_SOURCE_DATE_EPOCH "${days} * 86400 + ${seconds_of_day} - ${utc_offset}")

math(EXPR month "${month}" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${month}" length)
if(length EQUAL 1)
    set(month "0${month}")
endif()
string(LENGTH "${day}" length)
if(length EQUAL 1)
    set(day "0${day}")
endif()
set(SUMMA_RELEASE_DATE "${year}-${month}-${day}")
message(STATUS "summa ${SUMMA_VERSION}, released ${SUMMA_RELEASE_DATE} "
    "(SOURCE_DATE_EPOCH ${SUMMA_SOURCE_DATE_EPOCH})")
endblock()
