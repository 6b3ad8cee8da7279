// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Lets a unit test see the exact bytes an operation writes to standard output.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

// A pipe, not a temporary file: under wine, tmpfile() fails now and then while
// other tests start at the same time. What one operation writes (a report line)
// fits in the pipe many times over, so it never waits for a reader.
inline void open_capture_pipe(int ends[2])
{
#ifdef _WIN32
    const int failed = _pipe(ends, 65536, _O_BINARY);
#else
    const int failed = pipe(ends);
#endif
    if (failed != 0)
        throw std::runtime_error("capture_stdout: no pipe");
}

// Runs write() with file descriptor 1 sent into a pipe and returns what it wrote.
template <typename Write>
std::string capture_stdout(Write write)
{
    int ends[2];
    open_capture_pipe(ends);
    std::fflush(stdout);
    const int saved = dup(1);
    dup2(ends[1], 1);
    close(ends[1]);
    write();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);

    // Every write end is closed now, so read() ends at the last byte written.
    std::string text;
    char chunk[256];
    for (int got; (got = static_cast<int>(read(ends[0], chunk, sizeof chunk))) > 0;)
        text.append(chunk, static_cast<std::size_t>(got));
    close(ends[0]);
    return text;
}
