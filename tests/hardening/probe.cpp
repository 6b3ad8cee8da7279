// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Built with the programs' own compile and link options, this holds what each
// hardening flag acts on, which the programs themselves may not: a character
// buffer on the stack (the stack protector), a frame of many pages and space
// from alloca (stack-clash probing; some targets probe only the latter), and
// a copy into that buffer of a length known only at run time (_FORTIFY_SOURCE,
// which for clang++ Debian 12's glibc has for built-in string functions alone).
#include <alloca.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char**)
{
    char line[256 * 1024];
    const size_t size = static_cast<size_t>(argc) * 64;
    char* scratch = static_cast<char*>(alloca(size));
    if (fgets(scratch, static_cast<int>(size), stdin) == nullptr)
        return 1;
    memcpy(line, scratch, size);
    return puts(line) < 0;
}
