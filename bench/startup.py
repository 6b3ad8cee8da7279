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

--write keeps the run's figures in bench/startup.json and its raw samples in
bench/startup-samples.json.gz, and writes from them the table in
bench/README.md, the summary in README.md and the chart bench/startup.svg;
--render makes the wall figures again from the samples, and those three from
bench/startup.json; --check fails if bench/startup.json was not measured with
these sources of the benchmark, or is not what the samples make, or the three
are not what it makes, or the words around them do not hold for it, or the
floor does not print sum_float's report.
"""

import argparse
import concurrent.futures
import gzip
import hashlib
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
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(SOURCE, "bench")
BUILD = os.path.join(SOURCE, "build", "bench")
BIN = os.path.join(BUILD, "bin")
RESULTS = os.path.join(BENCH, "startup.json")
SAMPLES = os.path.join(BENCH, "startup-samples.json.gz")
CHART = os.path.join(BENCH, "startup.svg")
BENCH_README = os.path.join(BENCH, "README.md")
README = os.path.join(SOURCE, "README.md")

# Single-stepping costs about 0.1 ms an instruction: above this, callgrind.
STEP_LIMIT = 1000000

# The files whose every change makes the figures stale, till a new run.
MEASURING_SOURCES = ["startup.py", "alternate.c", "trace_run.c", "floor.S", "printf_floor.cpp"]
RENDERING_BEGINS = "# What follows makes the wall figures from the samples"

TRUE = "/bin/true"
FLOOR = "floor: write and exit_group"
FLOOR_AGAIN = "floor, against itself"
PRINTF_ALONE = 'printf("%f") alone, g++'
MUSL_FLOAT = "sum_float, g++, static musl"
MUSL_INT = "sum_int, g++, static musl"
MUSL_FLOAT_PIE = "sum_float, g++, static-pie musl"
MUSL_INT_PIE = "sum_int, g++, static-pie musl"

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
# The musl builds as static PIEs, placed at a random address on each run like
# the dynamic ones. musl-gcc.specs knows no -static-pie: these settings, read
# after it, start the program with rcrt1.o, which relocates it, and link it
# as a PIE without a dynamic loader.
STATIC_PIE = "static-pie"
STATIC_PIE_GCC_SETTINGS = """*startfile:
%%{!shared: /usr/lib/%(triple)s/rcrt1.o} /usr/lib/%(triple)s/crti.o crtbeginS.o%%s

*link:
-nostdlib -static -pie --no-dynamic-linker -z text
"""

# The musl sum_float's other layouts, each beside the toolchain's.
LAYOUT_ROWS = [MUSL_FLOAT + ", " + layout for layout in MUSL_LAYOUTS] + [MUSL_FLOAT_PIE]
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


def warmup_rounds(rounds):
    """The first rounds of a session, a twentieth, only warm up."""
    return max(2, rounds // 20)


def alternate(labels, commands, rounds):
    """Times commands alternating run by run: the session's raw samples, each
    command's run times (ns) and minor faults by round, warm-up included."""
    warmup = warmup_rounds(rounds)
    arguments = [str(warmup + rounds)]
    for command in commands:
        arguments += command + ["--"]
    output = run([os.path.join(BIN, "alternate")] + arguments[:-1], stdout=subprocess.PIPE).stdout
    times = [[None] * (warmup + rounds) for _ in commands]
    faults = [[None] * (warmup + rounds) for _ in commands]
    for line in output.splitlines():
        round_, which, nanoseconds, minor_faults = map(int, line.split())
        times[which][round_] = nanoseconds
        faults[which][round_] = minor_faults
    return {"labels": labels, "warmup_rounds": warmup, "ns": times, "minor_faults": faults}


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
    """Builds everything, runs the benchmark, returns its results as a dict and
    the raw samples of its timed sessions."""
    started = time.monotonic()
    load_at_start = load_average()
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
    static_pie_settings = os.path.join(BUILD, "static-pie-gcc-settings")
    with open(static_pie_settings, "w") as settings:
        settings.write(STATIC_PIE_GCC_SETTINGS % {"triple": "x86_64-linux-musl"})
    # (row label's suffix, build directory, options, programs if not both, environment)
    builds = [("g++", "gcc", ["-DCMAKE_CXX_COMPILER=g++"], None, None),
              ("g++, not hardened", "gcc-unhardened", ["-DCMAKE_CXX_COMPILER=g++", "-DSUMMA_HARDENING=OFF"],
               None, None),
              ("g++, static", "gcc-static", ["-DCMAKE_CXX_COMPILER=g++", "-DSUMMA_STATIC=ON"], None, None),
              ("clang++", "clang", ["-DCMAKE_CXX_COMPILER=clang++"], None, None),
              ("clang++, static", "clang-static", ["-DCMAKE_CXX_COMPILER=clang++", "-DSUMMA_STATIC=ON"],
               None, None),
              ("g++, static musl", "musl", musl, None, None)]
    builds += [("g++, static musl, " + layout, "musl" + layout.replace(" ", ""),
                musl + ["-DCMAKE_EXE_LINKER_FLAGS=-static -Wl," + layout.replace(" ", ",")], ["sum_float"], None)
               for layout in MUSL_LAYOUTS]
    # As the toolchain links them, but as PIEs: compiled -fPIE (CXXFLAGS comes
    # before the toolchain's flags, which it keeps), linked -static-pie.
    builds.append(("g++, %s musl" % STATIC_PIE, "musl-static-pie",
                   musl + ["-DCMAKE_EXE_LINKER_FLAGS=-static-pie -specs=%s -Wl,-z,noseparate-code,-z,norelro"
                           % static_pie_settings], None, {"CXXFLAGS": "-fPIE"}))
    for kind, name, options, programs, environment in builds:
        directory = build(name, options, environment)
        if STATIC_PIE in kind:
            for program in ("sum_int", "sum_float"):
                headers = run(["readelf", "-hlW", os.path.join(directory, program, program)],
                              stdout=subprocess.PIPE, env=dict(os.environ, LC_ALL="C")).stdout
                if not re.search(r"Type:\s+DYN", headers) or re.search(r"^\s*INTERP\s", headers, re.M):
                    sys.exit("%s, %s: not a static PIE" % (program, kind))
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
    session = [0, 1] + slow
    sessions = [alternate([rows[index][0] for index in fast] + [FLOOR_AGAIN],
                          [rows[index][1] for index in fast] + [[floor]], rounds),
                alternate([rows[index][0] for index in session], [rows[index][1] for index in session],
                          slow_rounds)]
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
        "load": "load average %s at the start, %s at the end" % (load_at_start, load_average()),
        "minutes": round((time.monotonic() - started) / 60, 1),
        "sources": source_hashes(),
        "rows": [],
    }
    for (label, _, _, path), (n, method, peak) in zip(rows, counts):
        row = {"label": label, "instructions": n, "counted_by": method, "peak_kb": peak,
               "stripped_bytes": stripped_size(path) if path else None,
               "load_segments": load_segments(path) if path else None}
        results["rows"].append(row)
        if label == FLOOR:
            results["rows"].append(dict(row, label=FLOOR_AGAIN))
    return results, {"sessions": sessions}


def source_hashes():
    """sha256 of each of the benchmark's own sources, by name: a run's figures
    hold for these. Of this script, the part above the rendering, which is
    everything that measures."""
    hashes = {}
    for name in MEASURING_SOURCES:
        with open(os.path.join(BENCH, name), "rb") as source:
            text = source.read()
        if name == "startup.py":
            text = text[:text.index(b"\n" + RENDERING_BEGINS.encode())]
            name += ", above the rendering"
        hashes["bench/" + name] = hashlib.sha256(text).hexdigest()
    return hashes


def load_average():
    return "%.2f, %.2f, %.2f" % os.getloadavg()


def cpu_model():
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.machine()


# What follows makes the wall figures from the samples, and text and the
# chart from the results alone, so that --check can make them again and
# compare. Code that measures goes above this line: its hash is the run's.

def median_interval(values):
    """The median of values, and the range that holds the true median with 95%
    confidence: order statistics either side, as many as the binomial allows."""
    ordered = sorted(values)
    n = len(ordered)
    k = max(0, math.floor((n - 1.96 * math.sqrt(n)) / 2))
    return statistics.median(ordered), ordered[k], ordered[n - 1 - k]


def spread(values):
    """The 5% and 95% quantiles of values: where the middle nine tenths lie."""
    cuts = statistics.quantiles(values, n=20, method="inclusive")
    return [cuts[0], cuts[-1]]


def wall_figures(samples):
    """{label: figures} from the sessions' samples, warm-up left out: the
    median wall; the median of the command's ratio to each reference within
    the same round, with its 95% interval; and the median of its faults.
    /bin/true and the floor, in both sessions, count from the first."""
    figures = {}
    for session in samples["sessions"]:
        labels, warmup = session["labels"], session["warmup_rounds"]
        times = [own[warmup:] for own in session["ns"]]
        references = {name: times[labels.index(label)] for name, label in (
            ("to_true", TRUE), ("to_floor", FLOOR), ("to_printf_alone", PRINTF_ALONE)) if label in labels}
        for label, own, faults in zip(labels, times, session["minor_faults"]):
            if label in figures:
                continue
            ratios = {name: [mine / theirs for mine, theirs in zip(own, reference)]
                      for name, reference in references.items()}
            figures[label] = {"wall_ms": statistics.median(own) / 1e6,
                              "to_true": median_interval(ratios["to_true"]),
                              "to_floor": median_interval(ratios["to_floor"]),
                              "minor_faults": statistics.median(faults[warmup:])}
            if label == "sum_float, g++":
                figures[label]["to_printf_alone"] = median_interval(ratios["to_printf_alone"])
            if label == FLOOR_AGAIN:
                figures[label]["to_floor_spread"] = spread(ratios["to_floor"])
    return figures


def with_walls(results, samples):
    """results, each row with its wall figures as the samples make them."""
    figures = wall_figures(samples)
    made = dict(results, rows=[dict(row, **figures[row["label"]]) for row in results["rows"]])
    # As JSON keeps them, so that the made and the stored compare equal.
    return json.loads(json.dumps(made))


def samples_bytes(samples):
    """The samples, gzipped with neither a name nor a time in the header: the
    same samples make the same bytes."""
    output = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=output, mtime=0) as packed:
        packed.write(json.dumps(samples, separators=(",", ":")).encode())
    return output.getvalue()


def read_samples():
    with gzip.open(SAMPLES, "rt", encoding="utf-8") as packed:
        return json.load(packed)


def ratio_text(ratio, digits=2):
    return "%.*f" % (digits, ratio[0])


def verdict(low, high, limit):
    """A target (at most limit) is met only when the whole range that holds
    the figure is at or under it, and missed only when the whole range is
    over it; a range across it decides nothing."""
    if high <= limit:
        return "met"
    if low > limit:
        return "MISSED"
    return "not decided"


def noise(rows):
    """How far from 1 the floor against itself may be: the farther end of its
    95% range. Two identical programs differ by this much in this method, so
    every wall range is widened by it before it is judged or compared."""
    _, low, high = rows[FLOOR_AGAIN]["to_floor"]
    return max(abs(low - 1), abs(high - 1))


def widened(ratio, rows):
    margin = noise(rows)
    return ratio[1] - margin, ratio[2] + margin


def wall_target(ratio, limit, rows, digits=2):
    """The text and the verdict of a wall-time target."""
    low, high = widened(ratio, rows)
    return ratio_text(ratio, digits), "(95%%: %.3f–%.3f; with the noise %.3f–%.3f) (≤ %.2f)" % (
        ratio[1], ratio[2], low, high, limit), verdict(low, high, limit)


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
        to_floor = ratio_text(row["to_floor"])
        if label == FLOOR_AGAIN:
            # The noise is the spread of its rounds, not its median.
            to_floor += ", 5–95%%: %.2f–%.2f" % tuple(row["to_floor_spread"])
        lines.append("| %s | %s | %s | %.3f | %.3f ms | %s | %s | %g | %s kB | %s |" % (
            label, format(row["instructions"], ","), row["counted_by"], row["instructions"] / baseline,
            row["wall_ms"], ratio_text(row["to_true"]), to_floor, row["minor_faults"],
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
        kilobytes = row["stripped_bytes"] / 1024
        extra = row["peak_kb"] - floor["peak_kb"]
        wall, ranges, wall_verdict = wall_target(row["to_floor"], 1.10, rows)
        for what, judged in (
                ("wall %s× floor %s" % (wall, ranges), wall_verdict),
                ("%s instructions (≤ 10,000)" % format(row["instructions"], ","),
                 verdict(row["instructions"], row["instructions"], 10000)),
                ("%.1f kB stripped (≤ 40 kB)" % kilobytes, verdict(kilobytes, kilobytes, 40)),
                ("peak %d kB, floor + %d kB (≤ 64 kB)" % (row["peak_kb"], extra), verdict(extra, extra, 64))):
            lines.append("  musl %s: %s: %s" % (program, what, judged))
    for program, limit in (("sum_int", 1.04), ("sum_float", 1.10)):
        ratio = rows["%s, g++" % program]["instructions"] / rows[TRUE]["instructions"]
        lines.append("  dynamic g++ %s: %.3f× /bin/true's instructions (≤ %.2f): %s"
                     % (program, ratio, limit, verdict(ratio, ratio, limit)))
    wall, ranges, wall_verdict = wall_target(rows["sum_float, g++"]["to_printf_alone"], 1.02, rows, 3)
    lines.append("  dynamic g++ sum_float: wall %s× printf(\"%%f\") alone %s: %s" % (wall, ranges, wall_verdict))
    lines.append("")
    again = rows[FLOOR_AGAIN]
    lines.append("noise: the floor against itself: %s× (%s); its rounds' ratios, 5–95%%: %.3f–%.3f" % (
        ratio_text(again["to_floor"], 3), interval(again["to_floor"], 3), *again["to_floor_spread"]))
    lines.append("  the wall ranges are widened by %.3f, the farther end of its 95%% range from 1, "
                 "before they are judged or compared" % noise(rows))
    built = rows[MUSL_FLOAT]
    lines.append("musl sum_float, by layout, against the floor:")
    lines.append("  as the toolchain links it: %d segments, %s× (%s), %g minor faults" % (
        built["load_segments"], ratio_text(built["to_floor"], 3), interval(built["to_floor"], 3),
        built["minor_faults"]))
    for label in LAYOUT_ROWS:
        row = rows[label]
        lines.append("  %s: %d segments, %s× (%s), %g minor faults: %s" % (
            label[len(MUSL_FLOAT + ", "):] if label.startswith(MUSL_FLOAT + ", ") else "as a static PIE",
            row["load_segments"], ratio_text(row["to_floor"], 3), interval(row["to_floor"], 3),
            row["minor_faults"], beside(row, built, rows)))
    pie = rows[MUSL_INT_PIE]
    lines.append("musl sum_int as a static PIE: %d segments, %s× (%s), %g minor faults: %s" % (
        pie["load_segments"], ratio_text(pie["to_floor"], 3), interval(pie["to_floor"], 3), pie["minor_faults"],
        beside(pie, rows[MUSL_INT], rows)))
    lines.append("hardening, dynamic g++: %s more instructions in sum_int, %s in sum_float" % tuple(
        format(rows["%s, g++" % program]["instructions"] - rows["%s, g++, not hardened" % program]["instructions"],
               ",") for program in ("sum_int", "sum_float")))
    return lines


def beside(row, other, rows):
    """How row's time against the floor compares with other's: beyond the
    noise only where their 95% ranges, each widened by the noise, do not
    overlap."""
    low, high = widened(row["to_floor"], rows)
    other_low, other_high = widened(other["to_floor"], rows)
    if low > other_high:
        return "slower than as built"
    if high < other_low:
        return "faster than as built"
    return "as fast as built, within the noise"


def bench_block(results):
    """The full table, as bench/README.md shows it."""
    header = ["machine: " + results["machine"],
              "compilers: " + results["compilers"],
              "instructions: " + results["instructions"],
              "wall: alternating run by run, order shuffled each round, %d rounds (python3: %d)"
              % (results["rounds"], results["slow_rounds"]),
              "load: " + results["load"],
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


def blocks():
    """(page, name, what makes it) of every block the results write."""
    return [(BENCH_README, "table", bench_block), (README, "headline", headline_block),
            (README, "summary", summary_block)]


def begin_marker(name):
    return "<!-- bench/startup.py writes the %s below -->\n" % name


END_MARKER = "<!-- end of what bench/startup.py writes -->\n"


def with_block(path, text, name, block):
    begin = text.find(begin_marker(name))
    end = text.find(END_MARKER, begin)
    if begin < 0 or end < 0:
        sys.exit("%s: no place for the %s: the lines %r and %r" % (
            page_name(path), name, begin_marker(name).strip(), END_MARKER.strip()))
    begin += len(begin_marker(name))
    return text[:begin] + "\n" + block + "\n" + text[end:]


def render(results):
    """{path: bytes} of every file the results make."""
    texts = {}
    for path, name, make in blocks():
        if path not in texts:
            with open(path, encoding="utf-8") as existing:
                texts[path] = existing.read()
        texts[path] = with_block(path, texts[path], name, make(results))
    files = {path: text.encode() for path, text in texts.items()}
    files[CHART] = chart(results)
    return files


def page_name(path):
    """path as the source tree names it, for the pages the check may read from copies too."""
    return {README: "README.md", BENCH_README: "bench/README.md"}.get(path) or os.path.relpath(path, SOURCE)


def blocks_wrong(results):
    """The files the results make that differ from what they make: a page at
    its first line that differs, as a block edited by hand or left stale."""
    wrong = []
    for path, made in render(results).items():
        with open(path, "rb") as existing:
            have = existing.read()
        if have == made:
            continue
        where = page_name(path)
        if path != CHART:
            lines = zip(have.decode(errors="replace").split("\n"), made.decode().split("\n"))
            where += ":%d" % next((number for number, (old, new) in enumerate(lines, 1) if old != new),
                                  min(have.count(b"\n"), made.count(b"\n")) + 1)
        wrong.append("%s: not what %s makes (python3 bench/startup.py --render writes it)"
                     % (where, os.path.relpath(RESULTS, SOURCE)))
    return wrong


# The figures a page may state only inside the blocks above: a quantity of
# time, size or instructions, a multiple ("1.06×", "3x"), and any other ratio,
# multiple or share whose clause speaks of time, size or instructions. A share
# of the rounds or a confidence level is the method's, and free prose.
NUMBER_WORDS = ("two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|fifteen|twenty|thirty|forty"
                "|fifty|(?:a )?(?:hundred|thousand|million|dozen)")
UNITS = (r"(?:ns|µs|us|ms|s|secs?|seconds?|(?:milli|micro|nano)seconds?|minutes?|mins?|hours?|B|bytes?|kB|KB"
         r"|KiB|MB|MiB|GB|GiB|(?:kilo|mega)bytes?|pages?|(?:minor )?faults?|instructions?)(?![\w-])")
COMPARED = r"(?:more|fewer|less|extra)"
# "one byte" alone is a single one, not a figure; "one page more" is.
QUANTITY = re.compile(r"\b(?:(?:\d[\d,]*(?:\.\d+)?[\s-]*|(?:" + NUMBER_WORDS + r")[\s-]+)(?:" + COMPARED
                      + r"\s+)?" + UNITS + r"|one[\s-]+(?:" + COMPARED + r"\s+" + UNITS + r"|" + UNITS + r"\s+"
                      + COMPARED + r"\b))", re.I)
MULTIPLE = re.compile(r"\b\d(?:[\d,]*\.\d+)?\s*(?:×|x\b)(?!\s*\d)")
RATIO = re.compile(r"\b\d[\d,]*(?:\.\d+)?\s*(?:×|%|per ?cent\b|times\b|-?fold\b)|×\s*\d|\b(?:" + NUMBER_WORDS
                   + r")[ -](?:times|fold)\b|\b(?:twice|thrice|half|halves|thirds?|quarters?|fifths?|tenths?"
                   r"|twentieths?|hundredths?|thousandths?)\b|\b(?:one|a|\d+) in (?:\d[\d,]*|" + NUMBER_WORDS
                   + r")\b|\b\d+\.\d+\b", re.I)
MEASURE = re.compile(r"\b(?:fast|slow|quick)er\b|\bas (?:fast|slow|quick|long|big|large|small)\b|\b(?:time|wall"
                     r"|start-?up|sizes?|smaller|larger|bigger|longer|shorter|instructions?|bytes?|memory|RSS"
                     r"|pages?|faults?|noise|costs?)\b|['’]s\b", re.I)
# Where a clause ends: at a sentence's or a list item's end, a comma, a
# parenthesis, a table's cell.
CLAUSE_END = re.compile(r"[.,;:!?](?=\s|$)|[()\[\]|—]|\n\s*\n|\n\s*[-*] ")


def pages():
    """(name, path) of the Markdown and man pages that git tracks."""
    listed = run(["git", "-C", SOURCE, "ls-files", "-z", "--", "*.md", "*.[1-9]"], stdout=subprocess.PIPE).stdout
    own = {"README.md": README, "bench/README.md": BENCH_README}
    return [(name, own.get(name, os.path.join(SOURCE, name))) for name in listed.split("\0") if name]


def prose(path):
    """The page's text with the blocks the results write blanked out, lines
    kept, so that line numbers hold."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    for page, name, _ in blocks():
        begin = text.find(begin_marker(name)) if page == path else -1
        end = text.find(END_MARKER, begin) if begin >= 0 else -1
        if end >= 0:
            text = text[:begin] + re.sub(r"[^\n]", " ", text[begin:end]) + text[end:]
    return text


def figures_outside_blocks():
    """Each figure a page states outside the blocks, by page and line."""
    wrong = []
    for name, path in pages():
        if not os.path.exists(path):
            continue
        text = prose(path)
        ends = [0] + [end.end() for end in CLAUSE_END.finditer(text)] + [len(text)]
        found = [match.span() for match in QUANTITY.finditer(text)] + [
            match.span() for match in MULTIPLE.finditer(text)]
        for match in RATIO.finditer(text):
            begin = max(end for end in ends if end <= match.start())
            end = min(end for end in ends if end >= match.end())
            clause = text[begin:match.start()] + " " + text[match.end():end]
            if MEASURE.search(clause):
                found.append(match.span())
        for begin, end in sorted(set(found)):
            wrong.append("%s:%d: %r: a figure of the benchmark outside the blocks that bench/startup.py writes "
                         "(word it without the figure, or point to the block's line that gives it)"
                         % (name, text.count("\n", 0, begin) + 1, " ".join(text[begin:end].split())))
    return wrong


def toolchain_wrong():
    """Where bench/README.md does not name the musl toolchain's link layout,
    or the toolchain links a PIE, where that page says it does not."""
    with open(os.path.join(SOURCE, "cmake", "musl", "x86_64-linux-musl.cmake"), encoding="utf-8") as toolchain:
        links = toolchain.read()
    layout = " ".join(" ".join(option.split(",")) for option in re.findall(r"-Wl,(-z,[^\s\"]+)", links))
    wrong = []
    if not layout or "`%s`" % layout not in prose(BENCH_README):
        wrong.append("bench/README.md: does not name `%s`, the layout cmake/musl/x86_64-linux-musl.cmake links"
                     % layout)
    if re.search(r"-(?:static-)?pie\b", links):
        wrong.append("cmake/musl/x86_64-linux-musl.cmake: links a PIE, but bench/README.md says the musl "
                     "programs stay at a fixed address")
    return wrong


def floors_wrong():
    """Where the floor programs do not print sum_float's report, byte for
    byte, or floor.S does not give its size."""
    with open(os.path.join(SOURCE, "tests", "fixtures", "sum_float.out"), "rb") as fixture:
        report = fixture.read()
    wrong = []
    with tempfile.TemporaryDirectory() as directory:
        for options in ([], ["-DWRITABLE_SEGMENT"]):
            floor = os.path.join(directory, "floor")
            run(["gcc", "-nostdlib", "-static"] + options + ["-o", floor, os.path.join(BENCH, "floor.S")])
            output = subprocess.run([floor], stdout=subprocess.PIPE, check=True).stdout
            if output != report:
                wrong.append("bench/floor.S%s prints %r, not tests/fixtures/sum_float.out's %r"
                             % (" " + options[0] if options else "", output, report))
    with open(os.path.join(BENCH, "floor.S"), encoding="utf-8") as source:
        for size in re.findall(r"(\d+)[- ]bytes?\b", source.read()):
            if int(size) != len(report):
                wrong.append("bench/floor.S: says %s bytes, but sum_float's report is %d" % (size, len(report)))
    return wrong


def stale_sources(results):
    """The benchmark's sources that are not those of the recorded run."""
    now = source_hashes()
    recorded = results.get("sources", {})
    return [name for name in sorted(set(now) | set(recorded)) if now.get(name) != recorded.get(name)]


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
                      help="measure nothing; fail if the pages' blocks or the chart are not what %s makes, "
                      "or a page states a figure outside them"
                      % os.path.relpath(RESULTS, SOURCE))
    arguments = parser.parse_args()

    if arguments.render or arguments.check:
        with open(RESULTS, encoding="utf-8") as stored:
            results = json.load(stored)
        samples = read_samples()
    else:
        rounds = arguments.rounds or (300 if arguments.quick else 10000)
        results, samples = measure(rounds, max(20, rounds // 10), arguments.count)
        results = with_walls(results, samples)
        print(bench_block(results), end="")

    if arguments.check:
        sys.exit(check(results, samples))
    if arguments.render:
        results = with_walls(results, samples)
    if arguments.write:
        with open(SAMPLES, "wb") as output:
            output.write(samples_bytes(samples))
    if arguments.write or arguments.render:
        with open(RESULTS, "w", encoding="utf-8") as stored:
            json.dump(results, stored, indent=1, ensure_ascii=False)
            stored.write("\n")
        for path, made in render(results).items():
            with open(path, "wb") as output:
                output.write(made)


def check(results, samples):
    """What is wrong with the recorded run and what is made of it, or None."""
    results_name, samples_name = (os.path.relpath(path, SOURCE) for path in (RESULTS, SAMPLES))
    wrong = ["%s: not the source of the recorded run (python3 bench/startup.py --write measures anew)" % name
             for name in stale_sources(results)]
    with open(SAMPLES, "rb") as packed:
        header = packed.read(10)
    if header[3] & 0x08 or header[4:8] != bytes(4):
        wrong.append("%s: a name or a time in its gzip header" % samples_name)
    rounds = [len(session["ns"][0]) - session["warmup_rounds"] for session in samples["sessions"]]
    if rounds != [results["rounds"], results["slow_rounds"]]:
        wrong.append("%s: rounds %d and %d, but %s holds %d and %d" % (
            results_name, results["rounds"], results["slow_rounds"], samples_name, *rounds))
    if with_walls(results, samples) != results:
        wrong.append("%s: its wall figures are not what %s makes (python3 bench/startup.py --render)"
                     % (results_name, samples_name))
    else:
        wrong += blocks_wrong(results)
    wrong += floors_wrong() + toolchain_wrong() + figures_outside_blocks()
    if wrong:
        return "\n".join(wrong)
    print("ok: %s, made from %s by these sources of the benchmark, makes the pages' blocks and the chart, "
          "and no page states a figure of it elsewhere" % (results_name, samples_name))
    return None


if __name__ == "__main__":
    main()
