// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
#include "sum_float.hpp"
#ifdef _WIN32
#include "desktop_console.hpp"
#endif

// Reports a product, then a quotient built on it; a failed write makes the exit status nonzero.
int main()
{
    buffer_stdout();
    float sum = multiply(4.2f, 5.3f);
    print_sum(sum);
    // The rounded single, about 22.26, over 3.3 gives about 6.745.
    sum = divide(sum, 3.3f);
    print_sum(sum);
#ifdef _WIN32
    return close_stdout_keeping_desktop_window("sum_float");
#else
    return close_stdout("sum_float");
#endif
}
