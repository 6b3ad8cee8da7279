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

namespace capture_detail {

// Gives up on the test run: a capture that failed would compare nothing.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "capture_stdout: %s\n", what);
    std::abort();
}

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

inline std::FILE* redirect_stdout(int& saved)
{
    saved = open_spare("/tmp/capture_stdout.saved");
    move_descriptor(STDOUT_FILENO, saved);
    move_descriptor(open_spare(capture_path), STDOUT_FILENO);
    return nullptr;
}

inline std::FILE* restore_stdout(std::FILE*, int saved)
{
    move_descriptor(saved, STDOUT_FILENO);
    std::FILE* file = std::fopen(capture_path, "r");
    if (file == nullptr)
        fail("cannot read the captured output");
    return file;
}
#else
inline std::FILE* redirect_stdout(int& saved)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        fail("no temporary file");
    saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);
    return file;
}

inline std::FILE* restore_stdout(std::FILE* file, int saved)
{
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::rewind(file);
    return file;
}
#endif

} // namespace capture_detail

// Runs write() with file descriptor 1 sent to a file and returns what it wrote.
template <typename Write>
std::string capture_stdout(Write write)
{
    std::fflush(stdout);
    int saved = -1;
    std::FILE* file = capture_detail::redirect_stdout(saved);
    write();
    std::fflush(stdout);
    file = capture_detail::restore_stdout(file, saved);

    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}
