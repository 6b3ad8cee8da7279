/* SPDX-FileCopyrightText: 2026 The summa authors
 * SPDX-License-Identifier: MIT
 *
 * Times commands run by run, alternating: each round starts every command
 * once, one after another. A machine's speed drifts within seconds; timed
 * side by side, the commands see the same drift. A run also pays for what
 * the run before it left behind (a large process's exit slows the next
 * start), so the order is shuffled afresh each round: each command takes
 * each place, and follows each other command, equally often on average. The
 * shuffle's seed is fixed, so that two runs use the same orders.
 *
 *   alternate ROUNDS COMMAND [ARGUMENT...] [-- COMMAND [ARGUMENT...]]...
 *   prints a line a run: round, command's index, nanoseconds, minor faults
 *
 * Commands are exec'd by path, with standard input, output and error on
 * /dev/null. The time runs from just before posix_spawn to the return of
 * wait4, whose rusage gives the minor page faults. A command that does not
 * exit with status 0 stops the whole run.
 */
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static void fail(const char *what)
{
	perror(what);
	exit(2);
}

/* xorshift64: plenty for shuffling a few dozen commands. */
static unsigned long long next_random(void)
{
	static unsigned long long state = 0x9e3779b97f4a7c15ULL;

	state ^= state << 13;
	state ^= state >> 7;
	state ^= state << 17;
	return state;
}

static long long now_ns(void)
{
	struct timespec now;

	if (clock_gettime(CLOCK_MONOTONIC, &now) == -1)
		fail("clock_gettime");
	return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char *argv[])
{
	posix_spawn_file_actions_t to_null;
	char **commands[64];
	int order[64], count = 0, i, j, status, error;
	long rounds, round, place;
	char *end;

	rounds = argc > 2 ? strtol(argv[1], &end, 10) : 0;
	if (rounds <= 0 || *end != '\0') {
		fprintf(stderr, "usage: alternate rounds command [argument ...] "
		    "[-- command [argument ...]] ...\n");
		return 2;
	}
	/* Each "--" ends a command: it becomes its argv's terminating null. */
	for (i = 2; i < argc; i++) {
		if (strcmp(argv[i], "--") == 0) {
			argv[i] = NULL;
		} else if (i == 2 || argv[i - 1] == NULL) {
			if (count == sizeof commands / sizeof commands[0]) {
				fprintf(stderr, "alternate: too many commands\n");
				return 2;
			}
			commands[count++] = argv + i;
		}
	}
	if (posix_spawn_file_actions_init(&to_null) != 0 ||
	    posix_spawn_file_actions_addopen(&to_null, 0, "/dev/null", O_RDONLY, 0) != 0 ||
	    posix_spawn_file_actions_addopen(&to_null, 1, "/dev/null", O_WRONLY, 0) != 0 ||
	    posix_spawn_file_actions_adddup2(&to_null, 1, 2) != 0)
		fail("posix_spawn_file_actions");

	for (i = 0; i < count; i++)
		order[i] = i;
	for (round = 0; round < rounds; round++) {
		for (i = count - 1; i > 0; i--) {
			int swap = order[i];

			j = (int)(next_random() % (unsigned long long)(i + 1));
			order[i] = order[j];
			order[j] = swap;
		}
		for (place = 0; place < count; place++) {
			int which = order[place];
			struct rusage usage;
			long long start, elapsed;
			pid_t pid;

			start = now_ns();
			error = posix_spawn(&pid, commands[which][0], &to_null,
			    NULL, commands[which], environ);
			if (error != 0) {
				fprintf(stderr, "alternate: %s: %s\n",
				    commands[which][0], strerror(error));
				return 2;
			}
			if (wait4(pid, &status, 0, &usage) == -1)
				fail("wait4");
			elapsed = now_ns() - start;
			if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
				fprintf(stderr, "alternate: %s failed, status 0x%x\n",
				    commands[which][0], status);
				return 1;
			}
			printf("%ld %d %lld %ld\n", round, which, elapsed,
			    usage.ru_minflt);
		}
	}
	if (fflush(stdout) == EOF || ferror(stdout))
		fail("stdout");
	return 0;
}
