// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// The operations of sum_float: single-precision arithmetic and its report line.
#pragma once

// Only the C library's headers: the static musl build has no C++ library at all.
#include <errno.h>
#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static_assert(FLT_RADIX == 2 && FLT_MANT_DIG == 24 && FLT_MAX_EXP == 128 && FLT_MIN_EXP == -125
                  && sizeof(float) == 4,
              "the report is defined in IEEE 754 binary32");
static_assert(DBL_MANT_DIG == 53 && DBL_MAX_EXP == 1024 && DBL_MIN_EXP == -1021
                  && sizeof(double) == 8,
              "printf must see each single widened exactly, to IEEE 754 binary64");

// Where float arithmetic is evaluated wider (FLT_EVAL_METHOD 2: x87, and m68k,
// whose FPU keeps its own exponent range), g++ may carry the excess past
// assignments and returns, so printf would see a value that is not the single.
// Only a store is sure to round it; volatile keeps the store.
inline float as_single(float value)
{
    if constexpr (FLT_EVAL_METHOD == 0) {
        return value;
    } else {
        const volatile float stored = value;
        return stored;
    }
}

inline float multiply(float a, float b)
{
    return as_single(a * b);
}

inline float divide(float a, float b)
{
    return as_single(a / b);
}

inline void print_sum(float value)
{
    // Two calls on the one value: the rounded rendering is never taken from the text of the first.
    printf("Summa : %f - ", static_cast<double>(value));
    printf("Summa (avrundat): %.3f\n", static_cast<double>(value));
}

// A buffer of our own, set before the first printf, spares stdio what it
// would do there: set up the heap, fstat the stream and test for a terminal,
// costing more than the report itself. The report (two lines of under 50 bytes)
// fits, so it leaves in one write when the stream is closed.
inline void buffer_stdout()
{
    static char buffer[128];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

// printf's results are ignored, so a lost report shows only in the stream's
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
