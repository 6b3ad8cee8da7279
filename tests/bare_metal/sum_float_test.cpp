// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// sum_float's unit tests, with no GoogleTest: print_sum's lines, which the
// test compares with sum_float_test.out, then the arithmetic: the operands,
// the report's product and quotient, and each result rounded to single before
// printf sees it.
#include "sum_float.hpp"

#include "check.hpp"

#include <stdint.h>

namespace {

// volatile keeps the compiler from folding the arithmetic, so the CPU under test does it.
volatile float first_factor = 4.2f;
volatile float second_factor = 5.3f;
volatile float divisor = 3.3f;

uint32_t bits(float value)
{
    uint32_t stored;
    memcpy(&stored, &value, sizeof stored);
    return stored;
}

// What printf gets: the single widened to double.
double printed(float value)
{
    return static_cast<double>(value);
}

} // namespace

int main()
{
    // The six-decimal text of each middle value is a halfway point
    // ("2.234500"), the single is not, so only the value gives the right
    // rounding: 2.2345f and 0.9995f lie just below (2.234, 0.999), 1.2345f
    // just above (1.235).
    const float print_sum_cases[] = {22.26f, 2.2345f, 0.9995f, 1.2345f, -2.2345f, 0.0f};
    for (const float value : print_sum_cases)
        print_sum(value);

    CHECK(bits(first_factor) == 0x40866666u);
    CHECK(bits(second_factor) == 0x40A9999Au);
    CHECK(bits(divisor) == 0x40533333u);

    const float product = multiply(first_factor, second_factor);
    CHECK(bits(product) == 0x41B2147Bu);
    CHECK(bits(divide(product, divisor)) == 0x40D7DAC4u);

    // Each exact result needs more than 24 bits: printf sees it rounded only
    // if the operation rounded it to single.
    volatile float large = 4097.0f;     // 4097 * 4097 = 16785409; as a single 16785408
    volatile float odd = 16777215.0f;   // 2^24 - 1
    volatile float three_fifths = 0.6f; // 16777215 / 0.6f = 27962023.89..; as a single 27962024
    CHECK(printed(multiply(large, large)) == 16785408.0);
    CHECK(printed(divide(odd, three_fifths)) == 27962024.0);

    // Beyond the single's range: infinity, where a wider exponent would keep a number.
    volatile float huge = 3.0e38f;
    volatile float half = 0.5f;
    CHECK(printed(multiply(huge, huge)) > DBL_MAX);
    CHECK(printed(divide(huge, half)) > DBL_MAX);

    return checks_done("sum_float unit tests");
}
