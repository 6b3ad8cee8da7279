// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Lets a unit test see the exact bytes an operation writes to standard output.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#ifdef __wasi__
#include <wasi/api.h>
#endif
#ifdef _WIN32
#include <io.h>
#endif

namespace capture_detail {

// Gives up on the test run: a capture that failed would compare nothing.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "capture_stdout: %s\n", what);
    std::abort();
}

// Where stdout was before, and where what was written to it can be read.
struct Redirection {
    int saved_stdout;
    int captured;
};

#ifdef __wasi__
// WASI has no dup or dup2, only a move of one descriptor onto another, which
// closes the one moved. So stdout is moved aside onto a spare descriptor and
// back, and the capture file is a path in the directory the runner gives as
// /tmp, to be opened again for reading.
inline const char capture_path[] = "/tmp/capture_stdout";

inline int open_spare(const char* path)
{
    const int fd = open(path, O_CREAT | O_TRUNC | O_RDWR, 0600);
    if (fd < 0)
        fail("cannot open a file in /tmp");
    return fd;
}

inline void move_descriptor(int from, int to)
{
    if (__wasi_fd_renumber(static_cast<__wasi_fd_t>(from), static_cast<__wasi_fd_t>(to)) != 0)
        fail("cannot move a file descriptor");
}

inline Redirection redirect_stdout()
{
    const int saved = open_spare("/tmp/capture_stdout.saved");
    move_descriptor(STDOUT_FILENO, saved);
    move_descriptor(open_spare(capture_path), STDOUT_FILENO);
    return {saved, -1};
}

inline int restore_stdout(Redirection redirection)
{
    move_descriptor(redirection.saved_stdout, STDOUT_FILENO);
    const int captured = open(capture_path, O_RDONLY);
    if (captured < 0)
        fail("cannot read the captured output");
    return captured;
}
#else
// A pipe, not a temporary file: under wine, tmpfile() fails now and then
// ("Permission denied") while other tests start at the same time. What one
// operation writes (a report line) fits in the pipe many times over, so it
// never waits for a reader.
inline Redirection redirect_stdout()
{
    int ends[2];
#ifdef _WIN32
    const int failed = _pipe(ends, 65536, _O_BINARY);
#else
    const int failed = pipe(ends);
#endif
    if (failed != 0)
        fail("no pipe");
    const int saved = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    return {saved, ends[0]};
}

// Every write end is closed after this, so a read ends at the last byte written.
inline int restore_stdout(Redirection redirection)
{
    dup2(redirection.saved_stdout, STDOUT_FILENO);
    close(redirection.saved_stdout);
    return redirection.captured;
}
#endif

} // namespace capture_detail

// Runs write() with file descriptor 1 sent elsewhere and returns what it wrote.
template <typename Write>
std::string capture_stdout(Write write)
{
    std::fflush(stdout);
    const capture_detail::Redirection redirection = capture_detail::redirect_stdout();
    write();
    std::fflush(stdout);
    const int captured = capture_detail::restore_stdout(redirection);

    std::string text;
    char chunk[256];
    for (int got; (got = static_cast<int>(read(captured, chunk, sizeof chunk))) > 0;)
        text.append(chunk, static_cast<std::size_t>(got));
    close(captured);
    return text;
}
