# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The programs are compiled and linked the way careful distributions build
# their packages: stack protector and stack-clash protection, control-flow
# protection on x86, _FORTIFY_SOURCE=3 where optimising, PIE, full RELRO with
# immediate binding. Each flag goes in only where the toolchain takes it and it
# means something for the target. An option the user's own CXXFLAGS or LDFLAGS
# already decide (from dpkg-buildflags, say) is left as the user set it.
#
# summa_hardening carries the flags; the program targets link it.
option(SUMMA_HARDENING "Build the programs with the hardening flags" ON)

add_library(summa_hardening INTERFACE)
if(SUMMA_HARDENING)
block()
    include(CheckCXXCompilerFlag)
    include(CheckLinkerFlag)

    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(user_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    set(user_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
    # A compiler that only warns about a flag for this target must not get it.
    set(CMAKE_REQUIRED_FLAGS -Werror)

    # Adds FLAG to summa_hardening's compile options if the compiler takes it and
    # the user's flags do not match USER_PATTERN.
    function(summa_harden_compile flag user_pattern)
        if(user_compile_flags MATCHES "${user_pattern}")
            return()
        endif()
        string(MAKE_C_IDENTIFIER "SUMMA_HAVE${flag}" have)
        check_cxx_compiler_flag("${flag}" ${have})
        if(${have})
            target_compile_options(summa_hardening INTERFACE "${flag}")
        endif()
    endfunction()

    set(elf OFF)
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        set(elf ON)
    endif()

    # On Windows both need libssp's DLL beside the program; PE has its own
    # protections (ASLR, DEP), which the linker turns on by default.
    if(elf)
        summa_harden_compile(-fstack-protector-strong "-f(no-)?stack-protector")
        # Only at -O1 and above: glibc warns at -O0 that it cannot fortify.
        if(NOT user_compile_flags MATCHES "_FORTIFY_SOURCE")
            # -U first: some toolchains define it already, and a redefinition warns.
            target_compile_options(summa_hardening INTERFACE
                "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
        endif()
    endif()
    summa_harden_compile(-fstack-clash-protection "-f(no-)?stack-clash-protection")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
        summa_harden_compile(-fcf-protection "-f(no-)?cf-protection")
    endif()

    if(elf)
        # A static program has no loader to place it, so no use for PIE.
        if(NOT SUMMA_STATIC AND NOT user_link_flags MATCHES "-(no-)?pie")
            include(CheckPIESupported)
            check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
            if(CMAKE_CXX_LINK_PIE_SUPPORTED)
                set_property(TARGET summa_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
            endif()
        endif()
        check_linker_flag(CXX "LINKER:-z,relro,-z,now" SUMMA_HAVE_RELRO_NOW)
        if(SUMMA_HAVE_RELRO_NOW)
            if(NOT user_link_flags MATCHES "-z,?(no)?relro")
                target_link_options(summa_hardening INTERFACE "LINKER:-z,relro")
            endif()
            if(NOT user_link_flags MATCHES "-z,?(now|lazy)")
                target_link_options(summa_hardening INTERFACE "LINKER:-z,now")
            endif()
        endif()
    endif()
endblock()
endif()
