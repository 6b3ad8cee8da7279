// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// The cases of add and subtract that the unit tests run in both their forms,
// with GoogleTest and without it on bare metal: the wrap at either end of
// int's range among them.
#pragma once

#include <limits.h>

struct ArithmeticCase {
    int a;
    int b;
    int sum;
    int difference;
};

inline constexpr ArithmeticCase arithmetic_cases[] = {
    {4, 5, 9, -1},
    {9, 3, 12, 6},
    {3, 9, 12, -6},
    {-7, 0, -7, -7},
    {INT_MAX, 1, INT_MIN, INT_MAX - 1},
    {INT_MIN, 1, INT_MIN + 1, INT_MAX},
    {INT_MIN, -1, INT_MAX, INT_MIN + 1},
    {INT_MAX, -1, INT_MAX - 1, INT_MIN},
    {INT_MIN, INT_MIN, 0, 0},
    {0, INT_MIN, INT_MIN, INT_MIN},
};
