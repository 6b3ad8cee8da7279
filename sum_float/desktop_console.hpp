// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Windows only. Started from the desktop (a double-click, a shortcut, `start`),
// a console program gets a console window of its own, which Windows closes the
// moment the program ends: the report would flash past unread. There the window
// takes the program's name as its title and stays open until the user closes it.
#pragma once

#include "sum_float.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The console was made for this program alone (no shell or other program shares
// it) and the report goes to it, not to a pipe or a file.
inline bool console_is_its_own(DWORD processes_in_console, bool stdout_is_console)
{
    return processes_in_console == 1 && stdout_is_console;
}

inline bool started_from_desktop()
{
    DWORD process_ids[1];
    DWORD mode;
    return console_is_its_own(GetConsoleProcessList(process_ids, 1),
                              GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0);
}

// Closing the window ends the process; until then there is nothing to do.
[[noreturn]] inline void wait_for_window_to_close(const char* program)
{
    SetConsoleTitleA(program);
    for (;;)
        Sleep(INFINITE);
}

// close_stdout, after which a desktop start keeps its window open, with the
// report or the write error in it.
inline int close_stdout_keeping_desktop_window(const char* program)
{
    // Read before the close: closing stdout takes its handle away.
    const bool keep_window = started_from_desktop();
    const int status = close_stdout(program);
    if (keep_window)
        wait_for_window_to_close(program);
    return status;
}
