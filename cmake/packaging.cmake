# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# What is installed besides the programs, and the packages of it all:
# `cpack` in the build directory (or `cpack --preset default`) makes a Debian
# package, and an RPM where rpmbuild is installed (Debian package rpm) and
# the build directory's path has no spaces.
# Version and date come from cmake/release.cmake.

find_program(SUMMA_GZIP gzip)
mark_as_advanced(SUMMA_GZIP)

# FILE compressed into OUTPUT as distributions ship it: best compression, no
# name and no time in the header, so the bytes depend on the contents alone.
function(summa_gzip file output)
    add_custom_command(OUTPUT "${output}"
        COMMAND "${SUMMA_GZIP}" -9n -c "${file}" > "${output}"
        DEPENDS "${file}"
        VERBATIM)
endfunction()

# The numbers of the signals that the man pages name, and the shell's status
# for a program they kill (128 plus the number), from the target's own
# <signal.h>: they differ between CPUs (SIGXFSZ is 25 on most, 31 on MIPS, 30
# on PA-RISC). Each number is compiled into an object as text, which is read
# back, so nothing runs on the target. Not on Windows, which has neither signal
# and gets no man page. Sets SUMMA_SIGNAME and SUMMA_SIGNAME_STATUS.
function(summa_signal_numbers)
    if(WIN32)
        return()
    endif()
    set(signals SIGPIPE SIGXFSZ)
    set(source "#include <signal.h>\n#define DIGITS(n) '0' + (n) / 100 % 10, '0' + (n) / 10 % 10, '0' + (n) % 10\n")
    foreach(signal IN LISTS signals)
        string(REGEX REPLACE "(.)" "'\\1', " spelled "summa:${signal}=")
        string(APPEND source "extern const char summa_${signal}[] = { ${spelled}DIGITS(${signal}), 0 };\n")
    endforeach()
    set(object "${PROJECT_BINARY_DIR}/CMakeFiles/summa_signals.bin")
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    # WASI's C library declares signals only on request.
    try_compile(compiled SOURCE_FROM_CONTENT summa_signals.cpp "${source}"
        COMPILE_DEFINITIONS -D_WASI_EMULATED_SIGNAL
        OUTPUT_VARIABLE log COPY_FILE "${object}")
    if(NOT compiled)
        message(FATAL_ERROR "The target's <signal.h> does not give ${signals}:\n${log}")
    endif()
    file(STRINGS "${object}" found REGEX "summa:SIG[A-Z]+=[0-9]+")
    foreach(signal IN LISTS signals)
        set(number)
        foreach(line IN LISTS found)
            if(line MATCHES "summa:${signal}=0*([0-9]+)")
                set(number ${CMAKE_MATCH_1})
            endif()
        endforeach()
        if(NOT number)
            message(FATAL_ERROR "${signal}'s number not found in ${object}")
        endif()
        math(EXPR status "128 + ${number}")
        set(SUMMA_${signal} ${number} PARENT_SCOPE)
        set(SUMMA_${signal}_STATUS ${status} PARENT_SCOPE)
    endforeach()
endfunction()
summa_signal_numbers()
# The target's compiler as the man pages' check runs it on <signal.h>.
block(SCOPE_FOR VARIABLES PROPAGATE SUMMA_TARGET_COMPILER)
    set(SUMMA_TARGET_COMPILER "${CMAKE_CXX_COMPILER}")
    if(CMAKE_CXX_COMPILER_TARGET)
        string(APPEND SUMMA_TARGET_COMPILER " --target=${CMAKE_CXX_COMPILER_TARGET}")
    endif()
    if(CMAKE_SYSROOT)
        string(APPEND SUMMA_TARGET_COMPILER " --sysroot=${CMAKE_SYSROOT}")
    endif()
    string(APPEND SUMMA_TARGET_COMPILER " ${CMAKE_CXX_FLAGS}")
endblock()
# Also for packaging/release, which checks the pages of builds without tests.
set(SUMMA_TARGET_COMPILER "${SUMMA_TARGET_COMPILER}" CACHE INTERNAL "")

# The man page NAME.1 beside the calling CMakeLists.txt, its .TH line filled in
# with the release's version and date and its signals' figures with the
# target's, gzipped where gzip is found.
function(summa_add_man_page name)
    set(page "${CMAKE_CURRENT_BINARY_DIR}/${name}.1")
    configure_file(${name}.1 "${page}" @ONLY)
    if(WIN32)
        return() # nothing there reads man pages
    elseif(SUMMA_GZIP)
        summa_gzip("${page}" "${page}.gz")
        add_custom_target(${name}_man_page ALL DEPENDS "${page}.gz")
        install(FILES "${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        install(FILES "${page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endfunction()

# The third-party code that the linker puts into each program, found from its
# link map (GNU ld's -Map) and the Debian packages that hold what it names:
# THIRD-PARTY-NOTICES, installed beside the program's documents, holds their
# copyright notices and licence texts, and third-party-components (not
# installed) lists them for the bill of materials. Made where the link maps
# and dpkg are: packaging/third-party-notices fails the build on code of a
# package whose licence packaging/third-party does not give.
find_program(SUMMA_DPKG_QUERY dpkg-query)
mark_as_advanced(SUMMA_DPKG_QUERY)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_SYSTEM_NAME STREQUAL "WASI"
        AND NOT APPLE AND SUMMA_DPKG_QUERY)
    set(SUMMA_NOTICES ON)
else()
    set(SUMMA_NOTICES OFF)
    message(STATUS "No third-party notices: they need GNU ld's link maps and dpkg")
endif()

function(summa_link_map name)
    if(SUMMA_NOTICES)
        target_link_options(${name} PRIVATE "LINKER:-Map=$<TARGET_FILE:${name}>.map")
        set_property(GLOBAL APPEND PROPERTY summa_mapped_programs ${name})
    endif()
endfunction()

# Called once every program is defined.
function(summa_add_notices)
    get_property(programs GLOBAL PROPERTY summa_mapped_programs)
    if(NOT programs)
        return()
    endif()
    list(JOIN programs " and " shown)
    set(notices "${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES")
    set(components "${PROJECT_BINARY_DIR}/third-party-components")
    set(maps)
    foreach(program IN LISTS programs)
        list(APPEND maps "${program}=$<TARGET_FILE:${program}>.map")
    endforeach()
    add_custom_command(OUTPUT "${notices}" "${components}"
        COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/third-party-notices"
            "${PROJECT_BINARY_DIR}" "${notices}" "${components}" ${maps}
        DEPENDS ${programs} "${PROJECT_SOURCE_DIR}/packaging/third-party-notices"
            "${PROJECT_SOURCE_DIR}/packaging/third-party"
        COMMENT "Finding the third-party code linked into ${shown}"
        VERBATIM)
    add_custom_target(summa_notices ALL DEPENDS "${notices}" "${components}")
    install(FILES "${notices}" DESTINATION ${CMAKE_INSTALL_DOCDIR})
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL summa_add_notices)

# Read by cpack before each generator runs: the build's clock and the checks
# that need the packaging tools.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack-project-config.cmake")
set(CPACK_SUMMA_SOURCE_DATE_EPOCH ${SUMMA_SOURCE_DATE_EPOCH})
# Run before and after each package is made: the same modes whatever the
# umask, the same order whatever the file system.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack-pre-and-post-build.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack-pre-and-post-build.cmake")

# `cpack --config CPackSourceConfig.cmake`: the sources as summa-VERSION.tar.gz,
# one top folder, without what builds and releases leave in the tree. The
# release's source archive, exactly the tracked files with fixed owners, modes
# and times, is packaging/release's.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
block(PROPAGATE CPACK_SOURCE_IGNORE_FILES)
    string(REGEX REPLACE "([][.*+?^$()|{}\\])" "\\\\\\1" source "${PROJECT_SOURCE_DIR}")
    set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.git$" "\\.swp$" "~$"
        "^${source}/build/" "^${source}/dist/")
    # A build directory of another name inside the sources.
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE inside)
    if(inside AND NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
        string(REGEX REPLACE "([][.*+?^$()|{}\\])" "\\\\\\1" binary "${PROJECT_BINARY_DIR}")
        list(APPEND CPACK_SOURCE_IGNORE_FILES "^${binary}/")
    endif()
endblock()

# Windows: `cpack` (or `cpack --preset windows-x64`) makes summa-VERSION-win64.zip,
# one folder with sum_float.exe, sum_int.exe, README.md, LICENSE and
# THIRD-PARTY-NOTICES; for 32-bit Windows (windows-x86) summa-VERSION-win32.zip,
# and for the UCRT (windows-x64-ucrt) summa-VERSION-win64-ucrt.zip.
if(WIN32)
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
    set(CPACK_GENERATOR ZIP)
    math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
    set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win${bits}")
    if(SUMMA_C_LIBRARY STREQUAL "ucrt")
        string(APPEND CPACK_PACKAGE_FILE_NAME "-ucrt")
    endif()
    # The same programs from every build of the same sources: no link time in
    # their headers. mingw's strip would stamp the time of its own run in
    # each, so the linker strips the release builds instead.
    target_link_options(summa_compile INTERFACE LINKER:--no-insert-timestamp
        "$<$<CONFIG:Release,MinSizeRel>:LINKER:--strip-all>")
    include(CPack)
    return()
endif()

install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(SUMMA_GZIP)
    summa_gzip("${PROJECT_SOURCE_DIR}/packaging/changelog" "${PROJECT_BINARY_DIR}/changelog.gz")
    add_custom_target(summa_changelog ALL DEPENDS "${PROJECT_BINARY_DIR}/changelog.gz")
    install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
    install(FILES packaging/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(SUMMA_PACKAGE_MAINTAINER "summa maintainers <maintainers@summa.invalid>" CACHE STRING
    "Maintainer named in the packages that cpack makes")
set(CPACK_PACKAGE_CONTACT "${SUMMA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The summa authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 columns, as both package formats want them.
set(CPACK_PACKAGE_DESCRIPTION [[
sum_float prints 4.2 times 5.3 and that product divided by 3.3, computed in
IEEE 754 single precision, each with six decimals and rounded to three.
sum_int prints 4 plus 5 and that sum minus 3, in 32-bit integers. Both label
their reports in Swedish (Summa: sum; avrundat: rounded).]])
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# Both package generators install under /usr of their own accord; set here, the
# prefix would put every file of the source archive under usr/ as well.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
find_program(SUMMA_RPMBUILD rpmbuild)
mark_as_advanced(SUMMA_RPMBUILD)
# rpmbuild cannot work under a path with spaces, and cpack would find that
# out only after making the Debian package: say so now.
if(SUMMA_RPMBUILD AND PROJECT_BINARY_DIR MATCHES " ")
    message(WARNING "No RPM from this build: rpmbuild cannot work in a path with "
        "spaces, and the build directory is \"${PROJECT_BINARY_DIR}\". cpack makes "
        "the Debian package only; for the RPM too, build in a directory whose path "
        "has no spaces.")
elseif(SUMMA_RPMBUILD)
    list(APPEND CPACK_GENERATOR RPM)
endif()

# Debian: a native package, its changelog the project's own.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: from the libraries the programs really link (dpkg-shlibdeps, in dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# RPM: the same files. The build host and the time of the build stay out of
# the header, file times are clamped to the release, and the build-id links,
# which only debuginfo packages use, are left out.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Directories that the distribution's own packages own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1)
set(CPACK_RPM_SPEC_MORE_DEFINE "\
%define packager ${SUMMA_PACKAGE_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define debug_package %{nil}")
# The top entry of the Debian changelog, as cmake/release.cmake read it, in
# the RPM's form.
block()
    string(REGEX REPLACE "(^|\n)  \\* " "\\1- " entry "${SUMMA_RELEASE_CHANGES}")
    string(REGEX REPLACE "\n    " "\n  " entry "${entry}")
    file(WRITE "${PROJECT_BINARY_DIR}/rpm-changelog"
        "* ${SUMMA_RELEASE_RPM_DATE} ${SUMMA_RELEASE_MAINTAINER} - "
        "${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}\n${entry}\n")
endblock()
set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/rpm-changelog")

include(CPack)
