// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
#include "sum_int.hpp"

int main()
{
    buffer_stdout();
    int sum = add(4, 5);
    print_sum(sum);
    sum = subtract(sum, 3);
    print_sum(sum);
    return close_stdout("sum_int");
}
