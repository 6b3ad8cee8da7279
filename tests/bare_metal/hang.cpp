// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Never ends: what a program stuck on the target looks like to its runner.
int main()
{
    for (volatile bool running = true; running;) {
    }
}
