// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// The operations of sum_int: 32-bit integer arithmetic and its report line.
#pragma once

// Only the C library's headers: the static musl build has no C++ library at all.
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Two's complement is the language's own guarantee since C++20; the width is ours.
static_assert(INT_MAX == 2147483647 && sizeof(int) == 4, "the report is defined on 32-bit int");

// Signed overflow is undefined; unsigned arithmetic wraps, and since C++20 the
// conversion back to int is defined modulo 2^32, so the sum wraps as two's complement.
constexpr int add(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int subtract(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline void print_sum(int value)
{
    printf("Summa : %d\n", value);
}

// A buffer of our own, set before the first printf, spares stdio what it
// would do there: set up the heap, fstat the stream and test for a terminal,
// costing more than the report itself. The report (two lines of under 25 bytes)
// fits, so it leaves in one write when the stream is closed.
inline void buffer_stdout()
{
    static char buffer[128];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

// printf's result is ignored, so a lost report shows only in the stream's
// error flag or in the final flush; either must fail the run, not exit 0.
inline int close_stdout(const char* program)
{
    const bool earlier_write_failed = ferror(stdout) != 0;
    const bool close_failed = fclose(stdout) != 0;
    if (!earlier_write_failed && !close_failed)
        return EXIT_SUCCESS;
    fprintf(stderr, "%s: write error: %s\n", program, strerror(errno));
    return EXIT_FAILURE;
}
