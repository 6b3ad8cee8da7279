// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Checks for the tests that run with no operating system, where there is no
// GoogleTest: a failed check prints "FAIL:", its line and what it checked,
// and the test goes on; checks_done gives the status main returns.
#pragma once

#include <stdio.h>
#include <stdlib.h>

inline int failed_checks = 0;

inline void check(bool passed, const char* what, int line)
{
    if (!passed) {
        printf("FAIL: line %d: %s\n", line, what);
        ++failed_checks;
    }
}

#define CHECK(condition) check((condition), #condition, __LINE__)

inline int checks_done(const char* name)
{
    if (failed_checks != 0) {
        printf("%s: %d checks failed\n", name, failed_checks);
        return EXIT_FAILURE;
    }
    printf("ok: %s\n", name);
    return EXIT_SUCCESS;
}
