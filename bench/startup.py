#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
"""Start-up cost of sum_float and sum_int, against a process that does nothing
(/bin/true) and against the same report made by other common tools.

Builds the release configuration with g++ and clang++, dynamically and
statically linked, then prints one table: instructions per run from valgrind's
callgrind (repeatable on a noisy machine) and median wall time from hyperfine,
each with its ratio to /bin/true. Needs valgrind, hyperfine, awk and python3.

    python3 bench/startup.py [--runs N] [--rounds N]
"""

import argparse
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
BUILD = os.path.join(SOURCE, "build", "bench")

FLOAT_LINE = "Summa : %f - Summa (avrundat): %.3f\\n"
OTHERS = [
    ("sh printf", "sh -c 'printf \"%s%s\" 22.26 22.26 6.7454547882 6.7454547882'" % (FLOAT_LINE, FLOAT_LINE)),
    ("coreutils printf", "/usr/bin/printf '%s%s' 22.26 22.26 6.7454547882 6.7454547882" % (FLOAT_LINE, FLOAT_LINE)),
    ("awk", "awk 'BEGIN { p = 4.2 * 5.3; q = p / 3.3; printf \"%s%s\", p, p, q, q }'" % (FLOAT_LINE, FLOAT_LINE)),
    ("python3 -c", "python3 -c 'p = 4.2 * 5.3; q = p / 3.3; print(\"%s%s\" %% (p, p, q, q), end=\"\")'"
     % (FLOAT_LINE, FLOAT_LINE)),
]


def run(command, **kwargs):
    return subprocess.run(command, check=True, text=True, **kwargs)


def build(compiler, static):
    name = "%s%s" % ({"g++": "gcc", "clang++": "clang"}[compiler], "-static" if static else "")
    directory = os.path.join(BUILD, name)
    run(["cmake", "-S", SOURCE, "-B", directory, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DCMAKE_CXX_COMPILER=" + compiler, "-DBUILD_TESTING=OFF",
         "-DSUMMA_STATIC=" + ("ON" if static else "OFF")], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", directory], stdout=subprocess.DEVNULL)
    return directory, name


def instructions(command):
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                            + shlex.split(command), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    return int(re.search(r"I\s+refs:\s+([\d,]+)", result.stderr).group(1).replace(",", ""))


def hyperfine_medians(commands, runs):
    with tempfile.NamedTemporaryFile(suffix=".json") as export:
        run(["hyperfine", "--shell=none", "--warmup", "100", "--runs", str(runs),
             "--style", "none", "--export-json", export.name] + commands,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return [result["median"] for result in json.load(open(export.name))["results"]]


def wall_time(command, baseline, runs, rounds):
    """Median wall time of command and its ratio to the do-nothing baseline.

    Wall time on a shared machine drifts within seconds, so each hyperfine run
    times the baseline just before and just after the command, and the ratio is
    taken against those two; the figures are the medians over a few such runs.
    """
    walls, ratios = [], []
    for _ in range(rounds):
        before, wall, after = hyperfine_medians([baseline, command, baseline], runs)
        walls.append(wall)
        ratios.append(wall / ((before + after) / 2))
    return statistics.median(walls), statistics.median(ratios)


def first_line(command):
    return run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.splitlines()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=300, help="hyperfine runs of each command per round")
    parser.add_argument("--rounds", type=int, default=21, help="rounds of hyperfine runs per command")
    arguments = parser.parse_args()

    # Every binary timed, the do-nothing baseline too, runs from one directory:
    # the kernel's path lookup grows with the path, and is no cost of the program.
    bin_dir = os.path.join(BUILD, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    baseline = os.path.join(bin_dir, "true")
    shutil.copy2("/bin/true", baseline)
    rows = [("/bin/true", baseline)]
    for compiler in ("g++", "clang++"):
        for static in (False, True):
            directory, name = build(compiler, static)
            for program in ("sum_int", "sum_float"):
                label = "%s, %s%s" % (program, compiler, ", static" if static else "")
                copy = os.path.join(bin_dir, "%s.%s" % (program, name))
                shutil.copy2(os.path.join(directory, program, program), copy)
                rows.append((label, copy))
    rows += OTHERS

    for label, command in rows:
        output = subprocess.run(shlex.split(command), stdout=subprocess.PIPE, text=True, check=True).stdout
        if label != "/bin/true" and "Summa : " not in output:
            sys.exit("%s made no report: %r" % (label, output))

    counts = [instructions(command) for _, command in rows]
    # The slow tools need fewer runs for a steady median.
    walls = [wall_time(command, baseline,
                       arguments.runs if count < 10 * counts[0] else arguments.runs // 10,
                       arguments.rounds)
             for (_, command), count in zip(rows, counts)]

    print("machine: %s, %s, %d cores" % (cpu_model(), platform.platform(), os.cpu_count()))
    print("compilers: %s; %s" % (first_line(["g++", "--version"]), first_line(["clang++", "--version"])))
    print("wall: hyperfine --shell=none, %d runs (python3: %d) between two runs of /bin/true, "
          "median of %d rounds;" % (arguments.runs, arguments.runs // 10, arguments.rounds))
    print("the programs and /bin/true run as copies in %s" % os.path.relpath(bin_dir, SOURCE))
    print()
    print("| command | instructions | × /bin/true | median wall | × /bin/true |")
    print("|---|---:|---:|---:|---:|")
    for (label, _), count, (wall, ratio) in zip(rows, counts, walls):
        print("| %s | %s | %.2f | %.3f ms | %.2f |"
              % (label, format(count, ","), count / counts[0], wall * 1000, ratio))


def cpu_model():
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.machine()


if __name__ == "__main__":
    main()
