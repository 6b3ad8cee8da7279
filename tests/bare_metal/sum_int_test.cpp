// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// sum_int's unit tests, with no GoogleTest: print_sum's lines, which the test
// compares with sum_int_test.out, then addition and subtraction, which wrap
// as two's complement.
#include "sum_int.hpp"

#include "arithmetic_cases.hpp"

#include "check.hpp"

#include <limits.h>

// Constant evaluation rejects undefined behaviour, so these prove the wrap is defined.
static_assert(add(INT_MAX, 1) == INT_MIN);
static_assert(subtract(INT_MIN, 1) == INT_MAX);

int main()
{
    const int print_sum_cases[] = {9, 6, 0, -6, INT_MAX, INT_MIN};
    for (const int value : print_sum_cases)
        print_sum(value);

    for (const ArithmeticCase& c : arithmetic_cases) {
        // volatile keeps the compiler from folding, so the CPU under test does the arithmetic.
        const volatile int a = c.a;
        const volatile int b = c.b;
        const int failed_before = failed_checks;
        CHECK(add(a, b) == c.sum);
        CHECK(subtract(a, b) == c.difference);
        if (failed_checks != failed_before)
            printf("    in the case a = %d, b = %d\n", c.a, c.b);
    }
    return checks_done("sum_int unit tests");
}
