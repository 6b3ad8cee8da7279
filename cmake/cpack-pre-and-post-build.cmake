# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Run by cpack for each package, before it is made (CPACK_PRE_BUILD_SCRIPTS)
# and after (CPACK_POST_BUILD_SCRIPTS), so that neither the umask of whoever
# builds nor the order in which the file system lists a directory reaches the
# package. install() gives the files fixed modes, but the directories it
# makes, and the members that cpack's DEB generator writes itself, are
# created under the umask.

if(NOT DEFINED CPACK_PACKAGE_FILES)
    # Before: every directory of the staged tree rwxr-xr-x.
    file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    return()
endif()

# After: a .deb is an ar archive of debian-binary, control.tar.* and data.tar.*,
# each under a 60-byte header whose mode field (8 columns from column 40) was
# taken from the file cpack wrote. Write there the mode that dpkg-deb writes.
function(summa_fix_ar_member_modes deb)
    find_program(SUMMA_DD dd REQUIRED)
    set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
    file(WRITE "${mode_file}" "100644  ")
    file(SIZE "${deb}" size)
    set(offset 8) # past "!<arch>\n"
    while(offset LESS size)
        file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(SUBSTRING "${header}" 58 2 header_end)
        if(NOT header_end STREQUAL "`\n" OR NOT member_size MATCHES "^[0-9]+ *$")
            message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
        endif()
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND "${SUMMA_DD}" "of=${deb}" bs=1 seek=${mode_offset} conv=notrunc status=none
            INPUT_FILE "${mode_file}"
            COMMAND_ERROR_IS_FATAL ANY)
        # Members start at even offsets.
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE "${mode_file}")
endfunction()

# The ZIP generator adds the files in the order the file system lists them,
# with the uid and gid of whoever builds, and DOS times in the local time zone.
# Info-ZIP's zip makes it again: the names in order, no uid, gid or extra
# times (-X), every file at SOURCE_DATE_EPOCH in UTC.
function(summa_make_zip_again zip)
    find_program(SUMMA_ZIP zip)
    find_program(SUMMA_TOUCH touch)
    if(NOT SUMMA_ZIP OR NOT SUMMA_TOUCH)
        message(FATAL_ERROR "zip not found: it makes the ZIP the same bytes on every "
            "build. Install it (Debian package zip) and run cpack again.")
    endif()
    file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}"
        "${CPACK_TEMPORARY_DIRECTORY}/*")
    list(SORT entries)
    file(REMOVE "${zip}")
    execute_process(
        COMMAND "${SUMMA_TOUCH}" -d "@$ENV{SOURCE_DATE_EPOCH}" ${entries}
        COMMAND_ERROR_IS_FATAL ANY
        WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${SUMMA_ZIP}" -X -q "${zip}" ${entries}
        COMMAND_ERROR_IS_FATAL ANY
        WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        summa_fix_ar_member_modes("${package}")
    elseif(package MATCHES "\\.zip$")
        summa_make_zip_again("${package}")
    endif()
endforeach()
