// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Windows only. The unit tests end with the threads they started with. On
// Windows GoogleTest watches a thread that holds a value of its own
// (SCOPED_TRACE makes one) with a thread of its own, blocked until the process
// ends, and 32-bit wine now and then faults ending that thread at exit, after
// the whole passing output (status 139). A test that leaves such a thread
// fails here on every run, not at the exit of one run in a hundred.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace one_thread_detail {

inline int threads_of_this_process()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int threads = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++threads;
    }
    CloseHandle(snapshot);
    return threads;
}

class NoThreadLeftBehind : public testing::Environment {
public:
    void SetUp() override { at_start_ = threads_of_this_process(); }
    void TearDown() override
    {
        EXPECT_EQ(threads_of_this_process(), at_start_)
            << "a test left a thread running, which 32-bit wine may fault ending at exit: "
               "give a case's context in its assertions' messages, not with SCOPED_TRACE";
    }

private:
    int at_start_ = 0;
};

inline testing::Environment* const no_thread_left_behind =
    testing::AddGlobalTestEnvironment(new NoThreadLeftBehind);

} // namespace one_thread_detail
