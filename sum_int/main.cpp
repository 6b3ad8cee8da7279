// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
#include "sum_int.hpp"
#ifdef _WIN32
#include "desktop_console.hpp"
#endif

// Reports a sum, then a difference built on it; a failed write makes the exit status nonzero.
int main()
{
    buffer_stdout();
    int sum = add(4, 5);
    print_sum(sum);
    // Starts from the 9 just printed, so this leaves 6.
    sum = subtract(sum, 3);
    print_sum(sum);
#ifdef _WIN32
    return close_stdout_keeping_desktop_window("sum_int");
#else
    return close_stdout("sum_int");
#endif
}
