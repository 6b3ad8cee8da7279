// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Built with the programs' own compile and link options, this holds what each
// hardening flag acts on, which the programs themselves may not: a character
// buffer on the stack (the stack protector), a frame of many pages and space
// from alloca (stack-clash probing; some targets probe only the latter), and
// a call whose buffer size is known only at run time (_FORTIFY_SOURCE).
#include <alloca.h>
#include <stdio.h>

int main(int argc, char**)
{
    char line[256 * 1024];
    const int size = argc * 64;
    char* scratch = static_cast<char*>(alloca(static_cast<size_t>(size)));
    if (fgets(line, size, stdin) == nullptr || fgets(scratch, size, stdin) == nullptr)
        return 1;
    return printf("%s%s", line, scratch) < 0;
}
