// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Lets a unit test see the exact bytes an operation writes to standard output.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include <unistd.h>

// Runs write() with file descriptor 1 sent to a temporary file and returns what it wrote.
template <typename Write>
std::string capture_stdout(Write write)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        throw std::runtime_error("capture_stdout: no temporary file");
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);
    write();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);

    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}
