/* SPDX-FileCopyrightText: 2026 The summa authors
 * SPDX-License-Identifier: MIT
 *
 * The floor for the start-up benchmark: a static x86-64 process with no C
 * library at all, which makes only the two system calls that the report
 * needs, one write of sum_float's 88 bytes and exit_group.
 *
 *   gcc -nostdlib -static -o floor floor.S
 *
 * With -DWRITABLE_SEGMENT it also has a data and a bss segment, which it never
 * touches: the mapping that any C library's writable state costs, alone.
 */
        .section .rodata
report:
        .ascii "Summa : 22.260000 - Summa (avrundat): 22.260\n"
        .ascii "Summa : 6.745455 - Summa (avrundat): 6.745\n"
        .set report_size, . - report

        .text
        .globl _start
_start:
        mov     $1, %eax                /* write(1, report, report_size) */
        mov     $1, %edi
        lea     report(%rip), %rsi
        mov     $report_size, %edx
        syscall
        mov     $231, %eax              /* exit_group(0) */
        xor     %edi, %edi
        syscall

#ifdef WRITABLE_SEGMENT
        .data
state:
        .quad   1
        .bss
zeroed:
        .skip   4096
#endif

        .section .note.GNU-stack, "", @progbits
