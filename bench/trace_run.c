/* SPDX-FileCopyrightText: 2026 The summa authors
 * SPDX-License-Identifier: MIT
 *
 * Runs a command under ptrace and prints its peak resident set (VmHWM, read
 * as it exits) and, with -s, the user-space instructions it ran, by
 * single-stepping every one from the first after exec to exit_group. This is
 * for machines without hardware counters, where perf cannot count them.
 * Stepping costs some 100 us an instruction, so it stops at LIMIT of them.
 *
 *   trace_run [-s LIMIT] COMMAND [ARGUMENT...]
 *   prints: instructions N (or "-" unstepped, ">LIMIT" stopped), peak_kb N
 *
 * A rep-prefixed string instruction traps after every iteration with its
 * instruction pointer unmoved; it retires once, so a step counts only when
 * the pointer has moved. Child processes are not followed.
 */
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void fail(const char *what)
{
	perror(what);
	exit(2);
}

static long peak_kb(pid_t pid)
{
	char path[64], line[256];
	long kb = -1;
	FILE *status;

	snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
	if ((status = fopen(path, "r")) == NULL)
		fail(path);
	while (fgets(line, sizeof line, status) != NULL)
		if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
			break;
	fclose(status);
	return kb;
}

static unsigned long long instruction_pointer(pid_t pid)
{
	struct user_regs_struct regs;

	if (ptrace(PTRACE_GETREGS, pid, NULL, &regs) == -1)
		fail("ptrace GETREGS");
	return regs.rip;
}

int main(int argc, char *argv[])
{
	int stepping = argc > 2 && strcmp(argv[1], "-s") == 0;
	char **command = argv + 1 + 2 * stepping;
	unsigned long long limit = 0, instructions = 0, ip = 0, next_ip;
	char *end;
	long peak = -1;
	int status, signal = 0;
	pid_t pid;

	if (stepping) {
		limit = strtoull(argv[2], &end, 10);
		if (*end != '\0' || limit == 0)
			command = argv + argc;
	}
	if (*command == NULL) {
		fprintf(stderr, "usage: trace_run [-s limit] command [argument ...]\n");
		return 2;
	}
	if ((pid = fork()) == -1)
		fail("fork");
	if (pid == 0) {
		ptrace(PTRACE_TRACEME, 0, NULL, NULL);
		execvp(command[0], command);
		perror(command[0]);
		_exit(127);
	}
	/* The first stop is the trap after a successful exec. */
	if (waitpid(pid, &status, 0) == -1)
		fail("waitpid");
	if (!WIFSTOPPED(status))
		return 1;	/* exec failed, and the child said why */
	if (ptrace(PTRACE_SETOPTIONS, pid, NULL,
	    (void *)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)) == -1)
		fail("ptrace SETOPTIONS");
	if (stepping)
		ip = instruction_pointer(pid);

	for (;;) {
		if (ptrace(stepping ? PTRACE_SINGLESTEP : PTRACE_CONT, pid,
		    NULL, (void *)(long)signal) == -1)
			fail("ptrace");
		signal = 0;
		if (waitpid(pid, &status, 0) == -1)
			fail("waitpid");
		if (WIFEXITED(status) || WIFSIGNALED(status))
			break;
		if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
			/* The step that got here was exit_group's syscall. */
			instructions += stepping;
			peak = peak_kb(pid);
		} else if (WSTOPSIG(status) == SIGTRAP && stepping) {
			next_ip = instruction_pointer(pid);
			instructions += next_ip != ip;
			ip = next_ip;
			if (instructions >= limit) {
				kill(pid, SIGKILL);
				waitpid(pid, &status, 0);
				printf("instructions >%llu\npeak_kb -\n", limit);
				return 0;
			}
		} else if (WSTOPSIG(status) != SIGTRAP) {
			signal = WSTOPSIG(status);
		}
	}
	if (stepping)
		printf("instructions %llu\n", instructions);
	else
		printf("instructions -\n");
	printf("peak_kb %ld\n", peak);
	return 0;
}
