#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
"""Start-up cost of sum_float and sum_int, against the floor (a process that
only makes the report's two system calls), a process that does nothing
(/bin/true), and the same report made by other common tools.

Builds the release configuration with g++ and clang++, dynamically and
statically linked, and with g++ on musl (statically), then prints one table:
user-space instructions per run, median wall time with its ratios to /bin/true
and to the floor, minor page faults, peak resident set and stripped size.
Wall times are taken with the commands alternating run by run (bench/alternate.c).
Instructions are perf's instructions:u where the CPU has counters for it,
otherwise counted by single-stepping (bench/trace_run.c) up to a million, and
by valgrind's callgrind above that. Needs cmake, ninja, g++, clang++,
musl-tools, busybox-static, valgrind, python3 and python3-matplotlib.

    python3 bench/startup.py [--quick] [--rounds N] [--count perf|steps] [--write]
    python3 bench/startup.py --render | --check

--write keeps the run's figures in bench/startup.json and writes from them the
table in bench/README.md, the summary in README.md and the chart
bench/startup.svg; --render writes those three again from bench/startup.json;
--check fails if any of them is not what bench/startup.json makes.
"""

import argparse
import concurrent.futures
import io
import json
import math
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
RESULTS = os.path.join(BENCH, "startup.json")
CHART = os.path.join(BENCH, "startup.svg")
BENCH_README = os.path.join(BENCH, "README.md")
README = os.path.join(SOURCE, "README.md")

# Single-stepping costs about 0.1 ms an instruction: above this, callgrind.
STEP_LIMIT = 1000000

TRUE = "/bin/true"
FLOOR = "floor: write and exit_group"
FLOOR_AGAIN = "floor, against itself"
PRINTF_ALONE = 'printf("%f") alone, g++'
MUSL_FLOAT = "sum_float, g++, static musl"
MUSL_INT = "sum_int, g++, static musl"

FLOAT_LINE = "Summa : %f - Summa (avrundat): %.3f\\n"
FLOAT_ARGUMENTS = ["22.26", "22.26", "6.7454547882", "6.7454547882"]
TOOLS = [
    ("busybox printf (static)", [os.path.join(BIN, "busybox"), "printf", FLOAT_LINE * 2] + FLOAT_ARGUMENTS),
    ("sh printf", ["/bin/sh", "-c", 'printf "%s" %s' % (FLOAT_LINE * 2, " ".join(FLOAT_ARGUMENTS))]),
    ("coreutils printf", ["/usr/bin/printf", FLOAT_LINE * 2] + FLOAT_ARGUMENTS),
    ("awk", ["/usr/bin/awk", 'BEGIN { p = 4.2 * 5.3; q = p / 3.3; printf "%s", p, p, q, q }'
             % (FLOAT_LINE * 2)]),
    ("python3 -c", ["/usr/bin/python3", "-c", 'p = 4.2 * 5.3; q = p / 3.3; print("%s" %% (p, p, q, q), end="")'
                    % (FLOAT_LINE * 2)]),
]
# Other ways to lay out the musl build's segments than its toolchain's
# (-z noseparate-code -z norelro): the linker's default, and with RELRO.
MUSL_LAYOUTS = ["-z separate-code -z relro", "-z noseparate-code -z relro"]

# The rows README.md and the chart show, of the full table's.
SUMMARY_ROWS = [FLOOR, "sum_float, g++, static musl", "sum_float, g++, static", "sum_float, g++", TRUE,
                "coreutils printf", "python3 -c"]
CHART_ROWS = [FLOOR, "sum_int, g++, static musl", "sum_float, g++, static musl", "sum_int, g++, static",
              "sum_float, g++, static", "busybox printf (static)", "sum_int, g++", "sum_float, g++", TRUE,
              "sh printf", "coreutils printf", "awk", "python3 -c"]


def run(command, **kwargs):
    return subprocess.run(command, check=True, text=True, **kwargs)


def build(name, options, environment=None):
    directory = os.path.join(BUILD, name)
    shutil.rmtree(directory, ignore_errors=True)
    run(["cmake", "-S", SOURCE, "-B", directory, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DBUILD_TESTING=OFF"] + options, stdout=subprocess.DEVNULL,
        env=dict(os.environ, **(environment or {})))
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


def load_segments(path):
    """How many segments the kernel maps for the ELF file at path."""
    headers = run(["readelf", "-lW", path], stdout=subprocess.PIPE, env=dict(os.environ, LC_ALL="C")).stdout
    return len(re.findall(r"^\s*LOAD\s", headers, re.M))


def perf_instructions(command):
    """perf's count of user-space instructions, or None where the CPU has no counter."""
    if not shutil.which("perf"):
        return None
    result = subprocess.run(["perf", "stat", "-x,", "-e", "instructions:u"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    field = result.stderr.strip().splitlines()[-1].split(",")[0] if result.stderr.strip() else ""
    return int(field) if result.returncode == 0 and field.isdigit() else None


def callgrind_instructions(command):
    result = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return int(re.search(r"I\s+refs:\s+([\d,]+)", result.stderr).group(1).replace(",", ""))


def trace(command, step_limit=None):
    """trace_run's figures: (instructions or None, peak kB or None)."""
    options = ["-s", str(step_limit)] if step_limit else []
    output = run([os.path.join(BIN, "trace_run")] + options + command,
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


def median_interval(values):
    """The median of values, and the range that holds the true median with 95%
    confidence: order statistics either side, as many as the binomial allows."""
    ordered = sorted(values)
    n = len(ordered)
    k = max(0, math.floor((n - 1.96 * math.sqrt(n)) / 2))
    return statistics.median(ordered), ordered[k], ordered[n - 1 - k]


def alternate(commands, rounds):
    """Times commands alternating run by run; for each, the run times (s) and
    minor faults, by round. The first rounds, a twentieth, only warm up."""
    warmup = max(2, rounds // 20)
    arguments = [str(warmup + rounds)]
    for command in commands:
        arguments += command + ["--"]
    output = run([os.path.join(BIN, "alternate")] + arguments[:-1], stdout=subprocess.PIPE).stdout
    times = [[None] * rounds for _ in commands]
    faults = [[None] * rounds for _ in commands]
    for line in output.splitlines():
        round_, which, nanoseconds, minor_faults = map(int, line.split())
        if round_ >= warmup:
            times[which][round_ - warmup] = nanoseconds / 1e9
            faults[which][round_ - warmup] = minor_faults
    return times, faults


def wall_figures(times, faults, references):
    """Per command: median wall, the median of its ratio to each reference
    within the same round with its 95% interval, and the median of its faults."""
    figures = []
    for own, own_faults in zip(times, faults):
        ratios = [median_interval([mine / theirs for mine, theirs in zip(own, times[reference])])
                  for reference in references]
        figures.append((statistics.median(own), ratios, statistics.median(own_faults)))
    return figures


def first_line(command):
    return run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.splitlines()[0]


def at_least(minimum):
    def parse(text):
        value = int(text)
        if value < minimum:
            raise argparse.ArgumentTypeError("must be %d or more, not %s" % (minimum, text))
        return value
    return parse


def measure(rounds, slow_rounds, count_with):
    """Builds everything, runs the benchmark, returns its results as a dict."""
    # Every binary timed, the do-nothing baseline too, runs from one directory:
    # the kernel's path lookup grows with the path, and is no cost of the program.
    os.makedirs(BIN, exist_ok=True)
    baseline = os.path.join(BIN, "true")
    shutil.copy2("/bin/true", baseline)
    shutil.copy2("/bin/busybox", os.path.join(BIN, "busybox"))
    floor = os.path.join(BIN, "floor")
    writable_floor = os.path.join(BIN, "floor-writable")
    run(["gcc", "-nostdlib", "-static", "-o", floor, os.path.join(BENCH, "floor.S")])
    run(["gcc", "-nostdlib", "-static", "-DWRITABLE_SEGMENT", "-o", writable_floor,
         os.path.join(BENCH, "floor.S")])
    for tool in ("trace_run", "alternate"):
        run(["gcc", "-O2", "-o", os.path.join(BIN, tool), os.path.join(BENCH, tool + ".c")])

    # (label, command, what it must print, file whose stripped size to show)
    float_report = open(os.path.join(SOURCE, "tests", "fixtures", "sum_float.out")).read()
    int_report = open(os.path.join(SOURCE, "tests", "fixtures", "sum_int.out")).read()
    rows = [(TRUE, [baseline], "", baseline),
            (FLOOR, [floor], float_report, floor),
            ("floor with a data and a bss segment", [writable_floor], float_report, writable_floor)]
    musl = ["-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(SOURCE, "cmake", "x86_64-linux-musl.cmake"),
            "-DSUMMA_STATIC=ON"]
    # (row label's suffix, build directory, options, programs if not both)
    builds = [("g++", "gcc", ["-DCMAKE_CXX_COMPILER=g++"], None),
              ("g++, not hardened", "gcc-unhardened", ["-DCMAKE_CXX_COMPILER=g++", "-DSUMMA_HARDENING=OFF"], None),
              ("g++, static", "gcc-static", ["-DCMAKE_CXX_COMPILER=g++", "-DSUMMA_STATIC=ON"], None),
              ("clang++", "clang", ["-DCMAKE_CXX_COMPILER=clang++"], None),
              ("clang++, static", "clang-static", ["-DCMAKE_CXX_COMPILER=clang++", "-DSUMMA_STATIC=ON"], None),
              ("g++, static musl", "musl", musl, None)]
    builds += [("g++, static musl, " + layout, "musl" + layout.replace(" ", ""),
                musl + ["-DCMAKE_EXE_LINKER_FLAGS=-static -Wl," + layout.replace(" ", ",")], ["sum_float"])
               for layout in MUSL_LAYOUTS]
    for kind, name, options, programs in builds:
        directory = build(name, options)
        if name == "gcc":
            printf_floor = os.path.join(BIN, "printf_floor.gcc")
            build_like(directory, "sum_float/sum_float", os.path.join(BENCH, "printf_floor.cpp"),
                       printf_floor)
            rows.append((PRINTF_ALONE, [printf_floor], "22.260000\n", printf_floor))
        for program, report in (("sum_int", int_report), ("sum_float", float_report)):
            if programs and program not in programs:
                continue
            copy = os.path.join(BIN, "%s.%s" % (program, name))
            shutil.copy2(os.path.join(directory, program, program), copy)
            rows.append(("%s, %s" % (program, kind), [copy], report, copy))
    rows += [(label, command, float_report, None) for label, command in TOOLS]

    for label, command, report, _ in rows:
        output = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=True).stdout
        if output != report:
            sys.exit("%s printed %r, not %r" % (label, output, report))

    use_perf = count_with != "steps" and perf_instructions([baseline]) is not None
    if count_with == "perf" and not use_perf:
        sys.exit("perf cannot count instructions:u here")
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        counts = list(pool.map(lambda row: count(row[1], use_perf), rows))

    # Two sessions, each with /bin/true and the floor: the slow tools, above ten
    # times /bin/true's instructions, get fewer rounds; all the others, and the
    # floor once more, which measured against itself shows the method's noise.
    slow = [index for index, (n, _, _) in enumerate(counts) if n > 10 * counts[0][0]]
    fast = [index for index in range(len(rows)) if index not in slow]
    printf_alone = next(index for index, row in enumerate(rows) if row[0] == PRINTF_ALONE)
    walls = [None] * len(rows)
    times, faults = alternate([rows[index][1] for index in fast] + [[floor]], rounds)
    figures = wall_figures(times, faults, [fast.index(0), fast.index(1), fast.index(printf_alone)])
    for place, index in enumerate(fast):
        walls[index] = figures[place]
    floor_again = figures[-1]
    session = [0, 1] + slow
    times, faults = alternate([rows[index][1] for index in session], slow_rounds)
    figures = wall_figures(times, faults, [0, 1])
    for place, index in enumerate(session[2:], 2):
        walls[index] = figures[place]

    results = {
        "machine": "%s, %s, %d cores" % (cpu_model(), platform.platform(), os.cpu_count()),
        "compilers": "%s; %s; musl %s" % (
            first_line(["g++", "--version"]), first_line(["clang++", "--version"]),
            run(["dpkg-query", "-W", "-f=${Version}", "musl-dev:" + run(
                ["dpkg", "--print-architecture"], stdout=subprocess.PIPE).stdout.strip()],
                stdout=subprocess.PIPE).stdout),
        "instructions": "user space, " + ("perf stat -e instructions:u" if use_perf else
                                          "single-stepped under ptrace (bench/trace_run.c), callgrind where "
                                          "over %s" % format(STEP_LIMIT, ",")),
        "rounds": rounds,
        "slow_rounds": slow_rounds,
        "rows": [],
    }
    for index, ((label, _, _, path), (n, method, peak)) in enumerate(zip(rows, counts)):
        wall, ratios, faults = walls[index]
        row = {"label": label, "instructions": n, "counted_by": method, "wall_ms": wall * 1000,
               "to_true": ratios[0], "to_floor": ratios[1], "minor_faults": faults, "peak_kb": peak,
               "stripped_bytes": stripped_size(path) if path else None,
               "load_segments": load_segments(path) if path else None}
        if label == "sum_float, g++":
            row["to_printf_alone"] = ratios[2]
        results["rows"].append(row)
        if label == FLOOR:
            wall, ratios, faults = floor_again
            results["rows"].append({
                "label": FLOOR_AGAIN, "instructions": n, "counted_by": method, "wall_ms": wall * 1000,
                "to_true": ratios[0], "to_floor": ratios[1], "minor_faults": faults, "peak_kb": peak,
                "stripped_bytes": row["stripped_bytes"]})
    return results


def cpu_model():
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.machine()


# What follows makes text and the chart from the results alone, so that
# --check can make them again and compare.

def ratio_text(ratio, digits=2):
    return "%.*f" % (digits, ratio[0])


def judged(text, limit):
    """A target is judged at the precision it is printed with."""
    return "met" if float(text.replace(",", "")) <= limit else "MISSED"


def rows_by_label(results):
    return {row["label"]: row for row in results["rows"]}


def table(results, labels=None):
    rows = rows_by_label(results)
    lines = ["| command | instructions | counted by | × /bin/true | median wall | × /bin/true | × floor "
             "| minor faults | peak RSS | stripped |",
             "|---|---:|---|---:|---:|---:|---:|---:|---:|---:|"]
    baseline = rows[TRUE]["instructions"]
    for label in labels or [row["label"] for row in results["rows"]]:
        row = rows[label]
        lines.append("| %s | %s | %s | %.3f | %.3f ms | %s | %s | %g | %s kB | %s |" % (
            label, format(row["instructions"], ","), row["counted_by"], row["instructions"] / baseline,
            row["wall_ms"], ratio_text(row["to_true"]), ratio_text(row["to_floor"]), row["minor_faults"],
            row["peak_kb"], "%.1f kB" % (row["stripped_bytes"] / 1024) if row["stripped_bytes"] else ""))
    return lines


def interval(ratio, digits=2):
    return "95%%: %.*f–%.*f" % (digits, ratio[1], digits, ratio[2])


def targets(results):
    rows = rows_by_label(results)
    floor = rows[FLOOR]
    lines = ["targets:"]
    for program in ("sum_float", "sum_int"):
        row = rows["%s, g++, static musl" % program]
        wall = ratio_text(row["to_floor"])
        size = "%.1f" % (row["stripped_bytes"] / 1024)
        extra = row["peak_kb"] - floor["peak_kb"]
        for what, text, limit in (
                ("wall %s× floor (%s) (≤ 1.10)" % (wall, interval(row["to_floor"])), wall, 1.10),
                ("%s instructions (≤ 10,000)" % format(row["instructions"], ","), str(row["instructions"]), 10000),
                ("%s kB stripped (≤ 40 kB)" % size, size, 40),
                ("peak %d kB, floor + %d kB (≤ 64 kB)" % (row["peak_kb"], extra), str(extra), 64)):
            lines.append("  musl %s: %s: %s" % (program, what, judged(text, limit)))
    for program, limit in (("sum_int", 1.04), ("sum_float", 1.10)):
        text = "%.3f" % (rows["%s, g++" % program]["instructions"] / rows[TRUE]["instructions"])
        lines.append("  dynamic g++ %s: %s× /bin/true's instructions (≤ %.2f): %s"
                     % (program, text, limit, judged(text, limit)))
    to_printf = rows["sum_float, g++"]["to_printf_alone"]
    lines.append("  dynamic g++ sum_float: wall %s× printf(\"%%f\") alone (%s) (≤ 1.02): %s"
                 % (ratio_text(to_printf, 3), interval(to_printf, 3), judged(ratio_text(to_printf, 3), 1.02)))
    lines.append("")
    lines.append("noise: the floor against itself: %s× (%s); below, a difference counts where the 95%% "
                 "ranges, each widened by its distance from 1, do not overlap" % (
                     ratio_text(rows[FLOOR_AGAIN]["to_floor"], 3), interval(rows[FLOOR_AGAIN]["to_floor"], 3)))
    built = rows[MUSL_FLOAT]
    lines.append("musl sum_float, by layout, against the floor:")
    lines.append("  as the toolchain links it: %d segments, %s× (%s), %g minor faults" % (
        built["load_segments"], ratio_text(built["to_floor"], 3), interval(built["to_floor"], 3),
        built["minor_faults"]))
    for layout in MUSL_LAYOUTS:
        row = rows[MUSL_FLOAT + ", " + layout]
        lines.append("  %s: %d segments, %s× (%s), %g minor faults: %s" % (
            layout, row["load_segments"], ratio_text(row["to_floor"], 3), interval(row["to_floor"], 3),
            row["minor_faults"], beside(row, built, self_noise(rows))))
    lines.append("hardening, dynamic g++: %s more instructions in sum_int, %s in sum_float" % tuple(
        format(rows["%s, g++" % program]["instructions"] - rows["%s, g++, not hardened" % program]["instructions"],
               ",") for program in ("sum_int", "sum_float")))
    return lines


def beside(row, other, noise):
    """How row's time against the floor compares with other's: beyond the
    noise only where their 95% intervals, each widened by the noise that the
    floor against itself shows, do not overlap."""
    if row["to_floor"][1] - noise > other["to_floor"][2] + noise:
        return "slower than as built"
    if row["to_floor"][2] + noise < other["to_floor"][1] - noise:
        return "faster than as built"
    return "as fast as built, within the noise"


def self_noise(rows):
    """How far the floor against itself is from 1."""
    return abs(rows[FLOOR_AGAIN]["to_floor"][0] - 1)


def bench_block(results):
    """The full table, as bench/README.md shows it."""
    header = ["machine: " + results["machine"],
              "compilers: " + results["compilers"],
              "instructions: " + results["instructions"],
              "wall: alternating run by run, order shuffled each round, %d rounds (python3: %d)"
              % (results["rounds"], results["slow_rounds"]),
              "faults: minor page faults of a run (median); peak: VmHWM as the process exits",
              "the programs and /bin/true run as copies in build/bench/bin"]
    return "\n".join(["    " + line for line in header] + [""] + table(results) + [""]
                     + ["    " + line if line else "" for line in targets(results)]) + "\n"


def headline_block(results):
    """The sentence over README.md's chart."""
    rows = rows_by_label(results)
    return ("A run of `sum_float` built statically on musl takes %s×, and one of `sum_int`\n"
            "%s×, the time of the floor: a static process with no C library that makes\n"
            "only the report's two system calls. `/bin/true` takes %s×. From the last run\n"
            "of `bench/startup.py`:\n" % (
                ratio_text(rows[MUSL_FLOAT]["to_floor"]), ratio_text(rows[MUSL_INT]["to_floor"]),
                ratio_text(rows[TRUE]["to_floor"])))


def summary_block(results):
    """The few rows README.md shows."""
    rows = rows_by_label(results)
    lines = ["| command | instructions | median wall | × floor | × /bin/true |", "|---|---:|---:|---:|---:|"]
    for label in SUMMARY_ROWS:
        row = rows[label]
        lines.append("| %s | %s | %.3f ms | %s | %s |" % (
            label, format(row["instructions"], ","), row["wall_ms"], ratio_text(row["to_floor"]),
            ratio_text(row["to_true"])))
    return "\n".join(lines) + "\n"


def chart(results):
    """Horizontal bars of the median wall times, as SVG bytes: the same results
    make the same bytes."""
    try:
        import matplotlib
    except ImportError:
        sys.exit("the chart needs matplotlib (Debian package python3-matplotlib)")
    matplotlib.use("svg")
    from matplotlib import pyplot
    matplotlib.rcParams.update({"svg.hashsalt": "summa", "font.size": 10, "font.family": "DejaVu Sans"})

    rows = rows_by_label(results)
    shown = sorted((rows[label] for label in CHART_ROWS), key=lambda row: row["wall_ms"])
    limit = 1.6 * rows[TRUE]["wall_ms"]
    figure, axes = pyplot.subplots(figsize=(9, 0.34 * len(shown) + 1.6))
    positions = range(len(shown))[::-1]
    for label, style in ((FLOOR, ":"), (TRUE, "--")):
        axes.axvline(rows[label]["wall_ms"], color="#333333", linestyle=style, linewidth=1, zorder=1)
        axes.text(rows[label]["wall_ms"], len(shown) - 0.4, " " + label.split(":")[0], fontsize=9,
                  va="bottom", ha="left")
    # Each bar's time beside it, on white so that the marks do not cross it;
    # the instruction counts in a column of their own at the right.
    for position, row in zip(positions, shown):
        colour = ("#2b6cb0" if row["label"].startswith("sum_") else
                  "#555555" if row["label"] in (FLOOR, TRUE) else "#b0b0b0")
        axes.barh(position, min(row["wall_ms"], limit), color=colour, height=0.7, zorder=2)
        axes.text(min(row["wall_ms"], limit) + limit * 0.01, position,
                  "%.2f ms%s" % (row["wall_ms"], ", off the scale" if row["wall_ms"] > limit else ""),
                  va="center", fontsize=9, zorder=3,
                  bbox={"facecolor": "white", "edgecolor": "none", "pad": 0.5})
        axes.text(1.0, position, format(row["instructions"], ","), transform=axes.get_yaxis_transform(),
                  va="center", ha="right", fontsize=9)
    axes.text(1.0, len(shown) - 0.4, "instructions", transform=axes.get_yaxis_transform(),
              va="bottom", ha="right", fontsize=9)
    axes.set_yticks(list(positions), [row["label"] for row in shown])
    axes.set_xlim(0, limit * 1.65)
    axes.set_ylim(-0.6, len(shown) + 0.3)
    axes.set_xlabel("median wall time of one run, ms (shorter is faster); instructions: user space, one run")
    axes.set_title("Start-up and report: the programs (blue) against the floor, /bin/true and other tools",
                   fontsize=10, loc="left")
    for side in ("top", "right"):
        axes.spines[side].set_visible(False)
    figure.tight_layout()
    output = io.BytesIO()
    figure.savefig(output, format="svg", metadata={"Date": None, "Creator": "bench/startup.py"})
    pyplot.close(figure)
    return output.getvalue()


BLOCKS = [(BENCH_README, "table", bench_block), (README, "headline", headline_block),
          (README, "summary", summary_block)]


def begin_marker(name):
    return "<!-- bench/startup.py writes the %s below -->\n" % name


END_MARKER = "<!-- end of what bench/startup.py writes -->\n"


def with_block(path, text, name, block):
    begin = text.find(begin_marker(name))
    end = text.find(END_MARKER, begin)
    if begin < 0 or end < 0:
        sys.exit("%s: no place for the %s: the lines %r and %r" % (
            os.path.relpath(path, SOURCE), name, begin_marker(name).strip(), END_MARKER.strip()))
    begin += len(begin_marker(name))
    return text[:begin] + "\n" + block + "\n" + text[end:]


def render(results):
    """{path: bytes} of every file the results make."""
    texts = {}
    for path, name, make in BLOCKS:
        if path not in texts:
            with open(path, encoding="utf-8") as existing:
                texts[path] = existing.read()
        texts[path] = with_block(path, texts[path], name, make(results))
    files = {path: text.encode() for path, text in texts.items()}
    files[CHART] = chart(results)
    return files


def unsupported_claims(results):
    """What README.md and bench/README.md say in words that the results do not bear out."""
    rows = rows_by_label(results)
    wrong = []
    sizes = {round(rows[label]["stripped_bytes"] / 1024) for label in (MUSL_FLOAT, MUSL_INT)}
    for path in (README, BENCH_README):
        with open(path, encoding="utf-8") as text:
            stated = {int(size) for size in re.findall(r"(\d+) kB each, stripped", text.read())}
        if stated != sizes:
            wrong.append("%s: the musl programs are %s kB each, stripped, not %s" % (
                os.path.relpath(path, SOURCE), " and ".join(map(str, sorted(sizes))),
                " and ".join(map(str, sorted(stated))) or "stated"))
    # bench/README.md: why the musl toolchain links as it does.
    default_layout, with_relro = (rows[MUSL_FLOAT + ", " + layout] for layout in MUSL_LAYOUTS)
    if beside(default_layout, rows[MUSL_FLOAT], self_noise(rows)) != "slower than as built":
        wrong.append("bench/README.md: the musl build with the linker's default layout is not slower than as built")
    if beside(with_relro, rows[MUSL_FLOAT], self_noise(rows)) == "faster than as built":
        wrong.append("bench/README.md: the musl build with RELRO is faster than as built")
    faults = [rows[MUSL_FLOAT + ", " + layout]["minor_faults"] - rows[MUSL_FLOAT]["minor_faults"]
              for layout in MUSL_LAYOUTS]
    if faults != [3, 1]:
        wrong.append("bench/README.md: the musl build does not fault 3 pages fewer than with the linker's "
                     "default layout and 1 fewer than with RELRO, but %d and %d" % tuple(faults))
    segments = [rows[label]["load_segments"] for label in [MUSL_FLOAT] + [MUSL_FLOAT + ", " + layout
                                                                          for layout in MUSL_LAYOUTS]]
    if segments[:2] != [2, 4]:
        wrong.append("bench/README.md: the musl build has %d segments, not 2, and the linker's default "
                     "layout %d, not 4" % tuple(segments[:2]))
    if ratio_text(rows[FLOOR_AGAIN]["to_floor"]) != "1.00":
        wrong.append("bench/README.md: the floor against itself is not 1.00 at the precision of the targets")
    for label in (MUSL_FLOAT, MUSL_INT):
        if rows[label]["to_true"][0] >= 1 / 3:
            wrong.append("bench/README.md: %s does not start in under a third of /bin/true's time" % label)
    for program in ("sum_int", "sum_float"):
        static, dynamic = rows["%s, g++, static" % program], rows["%s, g++" % program]
        instructions = static["instructions"] / dynamic["instructions"]
        if not (0.25 <= instructions <= 0.42 and instructions < static["wall_ms"] / dynamic["wall_ms"] < 1):
            wrong.append("bench/README.md: the static glibc %s does not need about a third of the dynamic "
                         "one's instructions, and less wall time, but not in that proportion" % program)
    for program in ("sum_int", "sum_float"):
        static, musl = rows["%s, g++, static" % program], rows["%s, g++, static musl" % program]
        if static["stripped_bytes"] < 20 * musl["stripped_bytes"] or static["wall_ms"] < 2 * musl["wall_ms"]:
            wrong.append("bench/README.md: the static glibc %s is not twenty times the musl one's size "
                         "and more than twice its start-up" % program)
    return wrong


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=at_least(20),
                        help="rounds of alternating runs (default 10000, 300 with --quick); "
                        "the slow tools get a tenth")
    parser.add_argument("--quick", action="store_true", help="fewer rounds, for a first look")
    parser.add_argument("--count", choices=("perf", "steps"),
                        help="how to count instructions (default: perf where it can, else steps)")
    what = parser.add_mutually_exclusive_group()
    what.add_argument("--write", action="store_true",
                      help="write the results, the READMEs' tables and the chart")
    what.add_argument("--render", action="store_true",
                      help="measure nothing; write the READMEs' tables and the chart from %s"
                      % os.path.relpath(RESULTS, SOURCE))
    what.add_argument("--check", action="store_true",
                      help="measure nothing; fail if the READMEs' tables or the chart are not what %s makes"
                      % os.path.relpath(RESULTS, SOURCE))
    arguments = parser.parse_args()

    if arguments.render or arguments.check:
        with open(RESULTS, encoding="utf-8") as stored:
            results = json.load(stored)
    else:
        rounds = arguments.rounds or (300 if arguments.quick else 10000)
        results = measure(rounds, max(20, rounds // 10), arguments.count)
        print(bench_block(results), end="")

    if arguments.check:
        stale = []
        for path, made in render(results).items():
            with open(path, "rb") as existing:
                if existing.read() != made:
                    stale.append(os.path.relpath(path, SOURCE))
        wrong = unsupported_claims(results)
        if wrong:
            sys.exit("\n".join(wrong))
        if stale:
            sys.exit("not what %s makes: %s (python3 bench/startup.py --render writes them)"
                     % (os.path.relpath(RESULTS, SOURCE), ", ".join(stale)))
        print("ok: %s and %s make the READMEs' tables and the chart"
              % (os.path.relpath(RESULTS, SOURCE), os.path.relpath(__file__, SOURCE)))
        return
    if arguments.write:
        with open(RESULTS, "w", encoding="utf-8") as stored:
            json.dump(results, stored, indent=1, ensure_ascii=False)
            stored.write("\n")
    if arguments.write or arguments.render:
        for path, made in render(results).items():
            with open(path, "wb") as output:
                output.write(made)


if __name__ == "__main__":
    main()
