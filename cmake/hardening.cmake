# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# The programs, and every other target of the build, are compiled and linked
# the way careful distributions build their packages. Each flag goes in only
# where the toolchain takes it and it does something for the target:
#   -fstack-protector-strong, -fstack-clash-protection   ELF targets
#   -fcf-protection                                      x86 ELF targets
#   -D_FORTIFY_SOURCE=3                                  glibc, optimising builds
#   PIE, -z now                                          dynamically linked programs
#   -z relro                                             dynamic, or static on glibc
# An option the user's own CXXFLAGS or LDFLAGS already decide (from
# dpkg-buildflags, say) is left as the user set it. tests/hardening checks the
# flags on every target's command lines and their effect in what is built.
#
# Included before any target: the flags are this directory's options, so
# every target of the build gets them, the unit tests, the probe and
# GoogleTest included, first, before its own options, which can still
# override them (and then fail the tests).
option(SUMMA_HARDENING "Build the programs with the hardening flags" ON)

# Windows (PE) gets none of these: the stack protector would need libssp's DLL
# beside the program, every large frame is probed there already (and
# mingw-w64's g++ 12 fails on one with -fstack-clash-protection), and there is
# no CET marking. Its linker turns on ASLR and DEP by default.
if(SUMMA_HARDENING AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
block(PROPAGATE CMAKE_POSITION_INDEPENDENT_CODE)
    include(CheckCXXSourceCompiles)
    include(CheckCXXSymbolExists)
    include(CheckLinkerFlag)

    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(user_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    set(user_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
    # Adds FLAG to the compile options if the compiler takes it and the
    # user's flags do not decide it already: FAMILY matches the flag and its
    # negation. A compiler that cannot apply a flag for this target may only
    # warn, naming it; that warning is what rejects it. Not -Werror: the
    # user's own flags may warn of themselves (-Wformat-security alone).
    function(summa_harden_compile flag family)
        if(user_compile_flags MATCHES "${family}")
            return()
        endif()
        string(MAKE_C_IDENTIFIER "SUMMA_TAKES${flag}" takes)
        set(CMAKE_REQUIRED_FLAGS "${flag}")
        check_cxx_source_compiles("int main() { return 0; }" ${takes}
            FAIL_REGEX "${family}[^\n]*not supported" "(unused|unknown|unrecogni[sz]ed)[^\n]*${family}")
        if(${takes})
            add_compile_options("${flag}")
        endif()
    endfunction()

    summa_harden_compile(-fstack-protector-strong "-f(no-)?stack-protector")
    summa_harden_compile(-fstack-clash-protection "-f(no-)?stack-clash-protection")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
        summa_harden_compile(-fcf-protection "-f(no-)?cf-protection")
    endif()

    # Only glibc has fortified functions (musl none), and only at -O1 and
    # above: at -O0 glibc warns that it cannot fortify.
    check_cxx_symbol_exists(__GLIBC__ stdio.h SUMMA_HAVE_GLIBC)
    if(SUMMA_HAVE_GLIBC AND NOT user_compile_flags MATCHES "_FORTIFY_SOURCE")
        # -U first: some toolchains define it already, and a redefinition warns.
        add_compile_options(
            "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
    endif()

    # A static program has no loader: nothing places it (PIE) or binds its
    # symbols (-z now). glibc's static start-up still makes the RELRO part
    # read-only; musl's does not.
    if(NOT SUMMA_STATIC AND NOT user_link_flags MATCHES "-(no-)?pie")
        include(CheckPIESupported)
        check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
        if(CMAKE_CXX_LINK_PIE_SUPPORTED)
            set(CMAKE_POSITION_INDEPENDENT_CODE ON)
        endif()
    endif()
    check_linker_flag(CXX "LINKER:-z,relro,-z,now" SUMMA_HAVE_RELRO_NOW)
    if(SUMMA_HAVE_RELRO_NOW)
        if((NOT SUMMA_STATIC OR SUMMA_HAVE_GLIBC) AND NOT user_link_flags MATCHES "-z,?(no)?relro")
            add_link_options("LINKER:-z,relro")
        endif()
        if(NOT SUMMA_STATIC AND NOT user_link_flags MATCHES "-z,?(now|lazy)")
            add_link_options("LINKER:-z,now")
        endif()
    endif()
endblock()
endif()
