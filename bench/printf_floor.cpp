// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// The floor of the dynamic build: built and linked as sum_float is, it makes
// one printf("%f") and nothing else, so what remains of sum_float's start-up
// above it is the program's own.
#include <stdio.h>

int main()
{
    printf("%f\n", 22.26);
    return 0;
}
