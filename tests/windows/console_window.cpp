// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// What a user sees of a program that runs in a console window of its own, and
// the user's hand that closes the window.
//
//   console_window read PROGRAM.exe    prints the text in PROGRAM's console, row
//                                      by row, without trailing blanks or rows
//   console_window running PROGRAM.exe prints "running" while PROGRAM runs,
//                                      "ended" once it is in no list of the
//                                      processes, with exit status 0
//   console_window close PROGRAM.exe   sends the window the close message, as
//                                      its close button does
//
// Run from a shell with no console of its own. Exit status 2: no such program
// running, its console cannot be reached, or the processes cannot be listed.
// Any other answer (wine, now and then, starts no program at all: status 1,
// nothing printed) is none: whether the program runs is not known.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <tlhelp32.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The process running EXECUTABLE, 0 for none; false where the processes
// cannot be listed.
bool find_process(const char* executable, DWORD& found)
{
    found = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    BOOL more = Process32First(snapshot, &entry);
    // An empty list is no list: this program itself is in it.
    const bool listed = more != FALSE;
    for (; more && found == 0; more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, executable) == 0)
            found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return listed;
}

int read_screen(DWORD process)
{
    if (!AttachConsole(process)) {
        fprintf(stderr, "console_window: cannot attach to the console of process %lu\n", process);
        return 2;
    }
    const HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                      nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) {
        FreeConsole();
        fprintf(stderr, "console_window: cannot read the screen of process %lu\n", process);
        return 2;
    }
    std::vector<std::string> rows;
    std::vector<char> row(static_cast<size_t>(info.dwSize.X));
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterA(screen, row.data(), static_cast<DWORD>(row.size()), {0, y}, &got);
        std::string text(row.data(), got);
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    CloseHandle(screen);
    // Detached before anything else happens to the window: a close event goes
    // to every process in the console.
    FreeConsole();
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    for (const std::string& text : rows)
        printf("%s\n", text.c_str());
    return 0;
}

int close_window(DWORD process)
{
    if (!AttachConsole(process)) {
        fprintf(stderr, "console_window: cannot attach to the console of process %lu\n", process);
        return 2;
    }
    const HWND window = GetConsoleWindow();
    FreeConsole();
    if (window == nullptr || !PostMessageA(window, WM_CLOSE, 0, 0)) {
        fprintf(stderr, "console_window: process %lu has no console window to close\n", process);
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: console_window read|running|close PROGRAM.exe\n");
        return 2;
    }
    // The rows as they are, each ending in "\n" alone.
    _setmode(_fileno(stdout), _O_BINARY);
    const char* action = argv[1];
    DWORD process = 0;
    if (!find_process(argv[2], process)) {
        fprintf(stderr, "console_window: cannot list the processes\n");
        return 2;
    }
    if (strcmp(action, "running") == 0) {
        printf("%s\n", process != 0 ? "running" : "ended");
        return fflush(stdout) == 0 ? 0 : 2;
    }
    if (process == 0) {
        fprintf(stderr, "console_window: %s is not running\n", argv[2]);
        return 2;
    }
    FreeConsole();
    if (strcmp(action, "read") == 0)
        return read_screen(process);
    if (strcmp(action, "close") == 0)
        return close_window(process);
    fprintf(stderr, "console_window: no action '%s'\n", action);
    return 2;
}
