# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
# Objects that do not depend on where they were built: no build path in them.
# Where there is debug information (-g), the source and build directories
# would otherwise reach it, hence the build-id, which stays in the stripped binary.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=a=b SUMMA_HAVE_FILE_PREFIX_MAP)
if(SUMMA_HAVE_FILE_PREFIX_MAP)
    target_compile_options(summa_compile INTERFACE
        "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
        "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
endif()
