// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
#include "sum_float.hpp"

int main()
{
    buffer_stdout();
    float sum = multiply(4.2f, 5.3f);
    print_sum(sum);
    sum = divide(sum, 3.3f);
    print_sum(sum);
    return close_stdout("sum_float");
}
