#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
"""Start-up cost of sum_float and sum_int, against the floor (a process that
only makes the report's two system calls), a process that does nothing
(/bin/true), and the same report made by other common tools.

Builds the release configuration with g++ and clang++, dynamically and
statically linked, and with g++ on musl (statically), then prints one table:
user-space instructions per run, median wall time from hyperfine with its
ratios to /bin/true and to the floor, peak resident set and stripped size.
Instructions are perf's instructions:u where the CPU has counters for it,
otherwise counted by single-stepping (bench/trace_run.c) up to a million, and
by valgrind's callgrind above that. Needs cmake, ninja, g++, clang++,
musl-tools, busybox-static, hyperfine, valgrind and python3.

    python3 bench/startup.py [--quick] [--runs N] [--rounds N] [--count perf|steps]
"""

import argparse
import concurrent.futures
import json
import os
import platform
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(SOURCE, "bench")
BUILD = os.path.join(SOURCE, "build", "bench")
BIN = os.path.join(BUILD, "bin")

# Single-stepping costs about 0.1 ms an instruction: above this, callgrind.
STEP_LIMIT = 1000000
# Fewest hyperfine runs any command gets per round, the slow tools included.
MIN_RUNS = 10

FLOAT_LINE = "Summa : %f - Summa (avrundat): %.3f\\n"
FLOAT_ARGUMENTS = "22.26 22.26 6.7454547882 6.7454547882"
TOOLS = [
    ("busybox printf (static)", "%s printf '%s%s' %s"
     % (os.path.join(BIN, "busybox"), FLOAT_LINE, FLOAT_LINE, FLOAT_ARGUMENTS)),
    ("sh printf", "sh -c 'printf \"%s%s\" %s'" % (FLOAT_LINE, FLOAT_LINE, FLOAT_ARGUMENTS)),
    ("coreutils printf", "/usr/bin/printf '%s%s' %s" % (FLOAT_LINE, FLOAT_LINE, FLOAT_ARGUMENTS)),
    ("awk", "awk 'BEGIN { p = 4.2 * 5.3; q = p / 3.3; printf \"%s%s\", p, p, q, q }'"
     % (FLOAT_LINE, FLOAT_LINE)),
    ("python3 -c", "python3 -c 'p = 4.2 * 5.3; q = p / 3.3; print(\"%s%s\" %% (p, p, q, q), end=\"\")'"
     % (FLOAT_LINE, FLOAT_LINE)),
]


def run(command, **kwargs):
    return subprocess.run(command, check=True, text=True, **kwargs)


def build(name, options):
    directory = os.path.join(BUILD, name)
    run(["cmake", "-S", SOURCE, "-B", directory, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DBUILD_TESTING=OFF"] + options, stdout=subprocess.DEVNULL)
    run(["cmake", "--build", directory], stdout=subprocess.DEVNULL)
    return directory


def build_like(directory, target, source, output):
    """Compiles and links source with the very commands the build uses for target."""
    compile_line, link_line = run(["ninja", "-C", directory, "-t", "commands", target],
                                  stdout=subprocess.PIPE).stdout.splitlines()[-2:]
    obj = output + ".o"
    for line in (compile_line, link_line):
        words = [word for word in shlex.split(line) if word not in (":", "&&")]
        command = []
        while words:
            word = words.pop(0)
            if word in ("-MT", "-MF"):
                words.pop(0)
            elif word == "-MD":
                pass
            elif word == "-o":
                command += ["-o", obj if "-c" in words else output]
                words.pop(0)
            elif word.endswith(".cpp"):
                command.append(source)
            elif word.endswith(".o"):
                command.append(obj)
            else:
                command.append(word)
        run(command, cwd=directory)


def stripped_size(path):
    with tempfile.NamedTemporaryFile() as stripped:
        run(["strip", "-o", stripped.name, path])
        return os.path.getsize(stripped.name)


def perf_instructions(command):
    """perf's count of user-space instructions, or None where the CPU has no counter."""
    if not shutil.which("perf"):
        return None
    result = subprocess.run(["perf", "stat", "-x,", "-e", "instructions:u"] + shlex.split(command),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    field = result.stderr.strip().splitlines()[-1].split(",")[0] if result.stderr.strip() else ""
    return int(field) if result.returncode == 0 and field.isdigit() else None


def callgrind_instructions(command):
    result = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                 + shlex.split(command), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return int(re.search(r"I\s+refs:\s+([\d,]+)", result.stderr).group(1).replace(",", ""))


def trace(command, step_limit=None):
    """trace_run's figures: (instructions or None, peak kB or None)."""
    options = ["-s", str(step_limit)] if step_limit else []
    output = run([os.path.join(BIN, "trace_run")] + options + shlex.split(command),
                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    figures = dict(re.findall(r"^(instructions|peak_kb) (\S+)$", output, re.M))
    count, peak = figures["instructions"], figures["peak_kb"]
    return (int(count) if count.isdigit() else None), (int(peak) if peak.isdigit() else None)


def count(command, use_perf):
    """(instructions, how they were counted, peak kB) for one command."""
    if use_perf:
        return perf_instructions(command), "perf", trace(command)[1]
    steps, peak = trace(command, STEP_LIMIT)
    if steps is not None:
        return steps, "steps", peak
    return callgrind_instructions(command), "callgrind", trace(command)[1]


def hyperfine_medians(commands, runs):
    with tempfile.NamedTemporaryFile(suffix=".json") as export:
        run(["hyperfine", "--shell=none", "--warmup", str(min(100, runs)), "--runs", str(runs),
             "--style", "none", "--export-json", export.name] + commands,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return [result["median"] for result in json.load(open(export.name))["results"]]


def wall_time(command, references, runs, rounds):
    """Median wall time of command, and the median of its ratio to each reference.

    Wall time on a shared machine drifts within seconds, so each ratio is taken
    within one hyperfine run of the command and its references, and the figures
    are the medians over rounds. Where in a run a command comes shifts its time
    by a few per cent, so the rounds rotate the order: each takes each place.
    """
    order = [command] + references
    walls, ratios = [], [[] for _ in references]
    for round_ in range(rounds):
        places = [(place + round_) % len(order) for place in range(len(order))]
        medians = hyperfine_medians([order[place] for place in places], runs)
        by_command = [medians[places.index(place)] for place in range(len(order))]
        walls.append(by_command[0])
        for ratio, reference in zip(ratios, by_command[1:]):
            ratio.append(by_command[0] / reference)
    return statistics.median(walls), [statistics.median(ratio) for ratio in ratios]


def first_line(command):
    return run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.splitlines()[0]


def at_least(minimum):
    def parse(text):
        value = int(text)
        if value < minimum:
            raise argparse.ArgumentTypeError("must be %d or more, not %s" % (minimum, text))
        return value
    return parse


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=at_least(MIN_RUNS), help="hyperfine runs of each command "
                        "per round, at least %d (default 300, 30 with --quick); the slow tools "
                        "get a tenth, but never fewer than %d" % (MIN_RUNS, MIN_RUNS))
    parser.add_argument("--rounds", type=at_least(1),
                        help="rounds of hyperfine runs per command (default 21, 3 with --quick)")
    parser.add_argument("--quick", action="store_true", help="fewer runs and rounds, for a first look")
    parser.add_argument("--count", choices=("perf", "steps"),
                        help="how to count instructions (default: perf where it can, else steps)")
    arguments = parser.parse_args()
    runs = arguments.runs or (30 if arguments.quick else 300)
    rounds = arguments.rounds or (3 if arguments.quick else 21)
    slow_runs = max(MIN_RUNS, runs // 10)

    # Every binary timed, the do-nothing baseline too, runs from one directory:
    # the kernel's path lookup grows with the path, and is no cost of the program.
    os.makedirs(BIN, exist_ok=True)
    baseline = os.path.join(BIN, "true")
    shutil.copy2("/bin/true", baseline)
    shutil.copy2("/bin/busybox", os.path.join(BIN, "busybox"))
    floor = os.path.join(BIN, "floor")
    run(["gcc", "-nostdlib", "-static", "-o", floor, os.path.join(BENCH, "floor.S")])
    run(["gcc", "-O2", "-o", os.path.join(BIN, "trace_run"), os.path.join(BENCH, "trace_run.c")])

    # (label, command, what it must print, file whose stripped size to show)
    float_report = open(os.path.join(SOURCE, "tests", "fixtures", "sum_float.out")).read()
    int_report = open(os.path.join(SOURCE, "tests", "fixtures", "sum_int.out")).read()
    rows = [("/bin/true", baseline, "", baseline),
            ("floor: write and exit_group", floor, float_report, floor)]
    builds = [("g++", "gcc", ["-DCMAKE_CXX_COMPILER=g++"]),
              ("g++, static", "gcc-static", ["-DCMAKE_CXX_COMPILER=g++", "-DSUMMA_STATIC=ON"]),
              ("clang++", "clang", ["-DCMAKE_CXX_COMPILER=clang++"]),
              ("clang++, static", "clang-static", ["-DCMAKE_CXX_COMPILER=clang++", "-DSUMMA_STATIC=ON"]),
              ("g++, static musl", "musl", ["-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(
                  SOURCE, "cmake", "x86_64-linux-musl.cmake"), "-DSUMMA_STATIC=ON"])]
    for kind, name, options in builds:
        directory = build(name, options)
        if name == "gcc":
            printf_floor = os.path.join(BIN, "printf_floor.gcc")
            build_like(directory, "sum_float/sum_float", os.path.join(BENCH, "printf_floor.cpp"),
                       printf_floor)
            rows.append(('printf("%f") alone, g++', printf_floor, "22.260000\n", printf_floor))
        for program, report in (("sum_int", int_report), ("sum_float", float_report)):
            copy = os.path.join(BIN, "%s.%s" % (program, name))
            shutil.copy2(os.path.join(directory, program, program), copy)
            rows.append(("%s, %s" % (program, kind), copy, report, copy))
    rows += [(label, command, float_report, None) for label, command in TOOLS]

    for label, command, report, _ in rows:
        output = subprocess.run(shlex.split(command), stdout=subprocess.PIPE, text=True, check=True).stdout
        if output != report:
            sys.exit("%s printed %r, not %r" % (label, output, report))

    use_perf = arguments.count != "steps" and perf_instructions(baseline) is not None
    if arguments.count == "perf" and not use_perf:
        sys.exit("perf cannot count instructions:u here")
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        counts = list(pool.map(lambda row: count(row[1], use_perf), rows))
    # The slow tools need fewer runs for a steady median; the fast rows, near the
    # floor, cost little and need more rounds to tell their few per cent apart.
    walls = []
    for (_, command, _, _), (n, _, _) in zip(rows, counts):
        wall, (to_baseline, to_floor) = wall_time(
            command, [baseline, floor], runs if n < 10 * counts[0][0] else slow_runs,
            3 * rounds if n < counts[0][0] / 10 else rounds)
        walls.append((wall, to_baseline, to_floor))
    dynamic_sum_float = next(command for label, command, _, _ in rows if label == "sum_float, g++")
    _, (to_printf,) = wall_time(dynamic_sum_float, [printf_floor], runs, rounds)

    print("machine: %s, %s, %d cores" % (cpu_model(), platform.platform(), os.cpu_count()))
    print("compilers: %s; %s; musl %s" % (first_line(["g++", "--version"]), first_line(["clang++", "--version"]),
                                          run(["dpkg-query", "-W", "-f=${Version}", "musl-dev"],
                                              stdout=subprocess.PIPE).stdout))
    print("instructions: user space, %s" % ("perf stat -e instructions:u" if use_perf else
          "single-stepped under ptrace (bench/trace_run.c), callgrind where over %s" % format(STEP_LIMIT, ",")))
    print("wall: hyperfine --shell=none, %d runs (slow tools: %d) in one hyperfine run with /bin/true and "
          "the floor, order rotated, median of %d rounds (rows under a tenth of /bin/true's instructions: %d)"
          % (runs, slow_runs, rounds, 3 * rounds))
    print("peak: VmHWM as the process exits; the programs and /bin/true run as copies in %s"
          % os.path.relpath(BIN, SOURCE))
    print()
    print("| command | instructions | counted by | × /bin/true | median wall | × /bin/true | × floor "
          "| peak RSS | stripped |")
    print("|---|---:|---|---:|---:|---:|---:|---:|---:|")
    for (label, _, _, path), (n, method, peak), (wall, to_baseline, to_floor) in zip(rows, counts, walls):
        print("| %s | %s | %s | %.3f | %.3f ms | %.2f | %.2f | %s kB | %s |"
              % (label, format(n, ","), method, n / counts[0][0], wall * 1000, to_baseline, to_floor,
                 peak, "%.1f kB" % (stripped_size(path) / 1024) if path else ""))

    figures = {label: (n, peak, wall, to_floor, path)
               for (label, _, _, path), (n, _, peak), (wall, _, to_floor) in zip(rows, counts, walls)}
    floor_peak = figures["floor: write and exit_group"][1]
    print()
    print("targets:")
    for program in ("sum_float", "sum_int"):
        n, peak, _, to_floor, path = figures["%s, g++, static musl" % program]
        size = stripped_size(path)
        for what, met in (
                ("wall %.2f× floor (≤ 1.10)" % to_floor, to_floor <= 1.10),
                ("%s instructions (≤ 10,000)" % format(n, ","), n <= 10000),
                ("%.1f kB stripped (≤ 40 kB)" % (size / 1024), size <= 40 * 1024),
                ("peak %d kB, floor + %d kB (≤ 64 kB)" % (peak, peak - floor_peak),
                 peak - floor_peak <= 64)):
            print("  musl %s: %s: %s" % (program, what, "met" if met else "MISSED"))
    print("  dynamic g++ sum_float: wall %.3f× printf(\"%%f\") alone, the two in one hyperfine run, "
          "%d rounds (≤ 1.02): %s" % (to_printf, rounds, "met" if to_printf <= 1.02 else "MISSED"))


def cpu_model():
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.machine()


if __name__ == "__main__":
    main()
