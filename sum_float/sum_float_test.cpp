// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
#include "sum_float.hpp"

#include "capture_stdout.hpp"
#ifdef _WIN32
#include "desktop_console.hpp"
#include "windows/one_thread.hpp"
#endif

#include <bit>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

// volatile keeps the compiler from folding the arithmetic, so the CPU under test does it.
volatile float first_factor = 4.2f;
volatile float second_factor = 5.3f;
volatile float divisor = 3.3f;

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

TEST(Arithmetic, OperandsAreTheNearestSingles)
{
    EXPECT_EQ(bits(first_factor), 0x40866666u);
    EXPECT_EQ(bits(second_factor), 0x40A9999Au);
    EXPECT_EQ(bits(divisor), 0x40533333u);
}

TEST(Arithmetic, ProductAndQuotientAreTheSinglesOfTheReport)
{
    const float product = multiply(first_factor, second_factor);
    EXPECT_EQ(bits(product), 0x41B2147Bu);
    EXPECT_EQ(bits(divide(product, divisor)), 0x40D7DAC4u);
}

// Each case's exact result needs more than 24 bits, so a result that reaches
// printf with excess precision prints differently from its single.
TEST(Arithmetic, ResultsReachPrintfRoundedToSingle)
{
    volatile float large = 4097.0f;       // 4097 * 4097 = 16785409; as a single 16785408
    volatile float odd = 16777215.0f;     // 2^24 - 1
    volatile float three_fifths = 0.6f;   // 16777215 / 0.6f = 27962023.89..; as a single 27962024

    EXPECT_EQ(capture_stdout([&] { print_sum(multiply(large, large)); }),
              "Summa : 16785408.000000 - Summa (avrundat): 16785408.000\n");
    EXPECT_EQ(capture_stdout([&] { print_sum(divide(odd, three_fifths)); }),
              "Summa : 27962024.000000 - Summa (avrundat): 27962024.000\n");
}

// m68k's FPU rounds each product and quotient of singles to 24 bits, but keeps
// its own exponent range: there only a result beyond the single's range shows
// that it reached printf unrounded.
TEST(Arithmetic, ResultsBeyondTheSinglesRangeReachPrintfAsInfinity)
{
    volatile float huge = 3.0e38f;   // 9e76 as its square, 6e38 divided by a half: both beyond FLT_MAX
    volatile float half = 0.5f;

    EXPECT_EQ(capture_stdout([&] { print_sum(multiply(huge, huge)); }),
              "Summa : inf - Summa (avrundat): inf\n");
    EXPECT_EQ(capture_stdout([&] { print_sum(divide(huge, half)); }),
              "Summa : inf - Summa (avrundat): inf\n");
}

TEST(PrintSum, RendersTheSameValueTwiceOnOneLine)
{
    struct Case {
        float value;
        const char* line;
    };
    // The six-decimal text of each middle row is a halfway point ("2.234500"),
    // the single is not, so only the value gives the right rounding. 2.2345f
    // and 0.9995f lie just below: rounding the text, digit by digit or read
    // back as a double, gives 2.235 and 1.000. 1.2345f lies just above: the
    // text read back as a double lies below, 1.234.
    const Case cases[] = {
        {22.26f, "Summa : 22.260000 - Summa (avrundat): 22.260\n"},
        {2.2345f, "Summa : 2.234500 - Summa (avrundat): 2.234\n"},
        {0.9995f, "Summa : 0.999500 - Summa (avrundat): 0.999\n"},
        {1.2345f, "Summa : 1.234500 - Summa (avrundat): 1.235\n"},
        {-2.2345f, "Summa : -2.234500 - Summa (avrundat): -2.234\n"},
        {0.0f, "Summa : 0.000000 - Summa (avrundat): 0.000\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capture_stdout([&] { print_sum(c.value); }), c.line) << c.line;
    }
}

#ifdef _WIN32
// The window is kept open only where closing it would take the report away:
// a console of the program's own that holds the report.
TEST(DesktopConsole, KeptOpenOnlyForAConsoleOfItsOwnThatHoldsTheReport)
{
    struct Case {
        DWORD processes_in_console;
        bool stdout_is_console;
        bool kept_open;
    };
    const Case cases[] = {
        {1, true, true},   // started from the desktop or by `start`
        {0, false, false}, // no console at all: a service, or wine from a Unix shell
        {0, true, false},
        {2, true, false},  // run from cmd or PowerShell, in their window
        {3, true, false},
        {1, false, false}, // a console of its own, but the report goes to a pipe or file
        {2, false, false}, // a shell's console, the report redirected
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console_is_its_own(c.processes_in_console, c.stdout_is_console), c.kept_open)
            << c.processes_in_console << " processes, stdout "
            << (c.stdout_is_console ? "" : "not ") << "the console";
    }
}
#endif

} // namespace
