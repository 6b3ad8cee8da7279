// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
#include "sum_int.hpp"

#include "arithmetic_cases.hpp"

#include "capture_stdout.hpp"
#ifdef _WIN32
#include "desktop_console.hpp"
#include "windows/one_thread.hpp"
#endif

#include <climits>

#include <gtest/gtest.h>

namespace {

// Constant evaluation rejects undefined behaviour, so these prove the wrap is defined.
static_assert(add(INT_MAX, 1) == INT_MIN);
static_assert(subtract(INT_MIN, 1) == INT_MAX);

TEST(Arithmetic, AddAndSubtractWrapAsTwosComplement)
{
    for (const ArithmeticCase& c : arithmetic_cases) {
        // volatile keeps the compiler from folding, so the CPU under test does the arithmetic.
        const volatile int a = c.a;
        const volatile int b = c.b;
        EXPECT_EQ(add(a, b), c.sum) << "a = " << c.a << ", b = " << c.b;
        EXPECT_EQ(subtract(a, b), c.difference) << "a = " << c.a << ", b = " << c.b;
    }
}

TEST(PrintSum, WritesOneLineWithThePlainNumber)
{
    struct Case {
        int value;
        const char* line;
    };
    const Case cases[] = {
        {9, "Summa : 9\n"},
        {6, "Summa : 6\n"},
        {0, "Summa : 0\n"},
        {-6, "Summa : -6\n"},
        {INT_MAX, "Summa : 2147483647\n"},
        {INT_MIN, "Summa : -2147483648\n"},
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
