# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Read by cpack before each generator runs (CPACK_PROJECT_CONFIG_FILE).

# File times in the packages, and the RPM's build time, are the release's,
# unless whoever builds has chosen a time of their own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SUMMA_SOURCE_DATE_EPOCH}")
endif()

# rpmbuild strips the programs again after cpack's pre-build script has set
# every file's time, and then clamps times only down to SOURCE_DATE_EPOCH: a
# release dated after its build would carry the time of the build. After its
# own steps, every file of the build root gets the release's time.
if(CPACK_GENERATOR STREQUAL "RPM")
    string(APPEND CPACK_RPM_SPEC_MORE_DEFINE "
%define __spec_install_post \\
%{?__debug_package:%{__debug_install_post}} \\
%{__arch_install_post} \\
%{__os_install_post} \\
find \"%{buildroot}\" -exec touch -h -d \"@$ENV{SOURCE_DATE_EPOCH}\" {} + \\
%{nil}")
endif()

# Without dpkg-shlibdeps cpack would make a package with no Depends at all.
if(CPACK_GENERATOR STREQUAL "DEB")
    cmake_policy(PUSH)
    cmake_policy(SET CMP0109 NEW) # as cpack's DEB generator looks: executable, not readable
    find_program(SUMMA_DPKG_SHLIBDEPS dpkg-shlibdeps)
    cmake_policy(POP)
    if(NOT SUMMA_DPKG_SHLIBDEPS)
        message(FATAL_ERROR "dpkg-shlibdeps not found: it computes the package's "
            "Depends. Install it (Debian package dpkg-dev) and run cpack again.")
    endif()
endif()
