// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Built as every target of the build is, this holds what each hardening flag
// acts on, which the programs themselves may not: a character buffer on the
// stack (the stack protector), a frame of many pages and space from alloca
// (stack-clash probing; some targets probe only the latter), a copy into that
// buffer of a length known only at run time (_FORTIFY_SOURCE, which for
// clang++ Debian 12's glibc has for built-in string functions alone), and a
// fill of a buffer whose size, too, is known only at run time, which only
// _FORTIFY_SOURCE=3 checks (__memset_chk).
#include <alloca.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    char line[256 * 1024];
    const size_t size = static_cast<size_t>(argc) * 64;
    char* scratch = static_cast<char*>(alloca(size));
    if (fgets(scratch, static_cast<int>(size), stdin) == nullptr)
        return 1;
    memcpy(line, scratch, size);
    char* blanks = static_cast<char*>(malloc(size));
    if (blanks == nullptr)
        return 1;
    memset(blanks, ' ', strlen(argv[0]));
    blanks[size - 1] = '\0';
    const bool failed = puts(line) < 0 || puts(blanks) < 0;
    free(blanks);
    return failed;
}
