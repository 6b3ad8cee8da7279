# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Run by cpack for each package, before it is made (CPACK_PRE_BUILD_SCRIPTS)
# and after (CPACK_POST_BUILD_SCRIPTS), so that no mode in a package depends
# on the umask of whoever builds it. install() gives the files fixed modes,
# but the directories it makes, and the members that cpack's DEB generator
# writes itself, are created under the umask.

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
find_program(SUMMA_DD dd REQUIRED)
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    set(offset 8) # past "!<arch>\n"
    while(offset LESS size)
        file(READ "${package}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(SUBSTRING "${header}" 58 2 header_end)
        if(NOT header_end STREQUAL "`\n" OR NOT member_size MATCHES "^[0-9]+ *$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
        endif()
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND "${SUMMA_DD}" "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
            INPUT_FILE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode"
            COMMAND_ERROR_IS_FATAL ANY)
        # Members start at even offsets.
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
