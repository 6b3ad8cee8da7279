// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Returns STATUS from main, which the start-up code hands to the debugger.
int main()
{
    return STATUS;
}
