// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// A program that needs the C++ run-time: its throw and catch are in
// libstdc++ and the unwinder, which the default link takes from their DLLs.
#include <stdexcept>
#include <stdio.h>

int main(int argc, char** argv)
{
    try {
        if (argc > 0)
            throw std::runtime_error(argv[0]);
    } catch (const std::exception& error) {
        puts(error.what());
    }
    return 0;
}
