#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The summa authors
# SPDX-License-Identifier: MIT
"""What bench/startup.py --check must catch, shown on copies of the recorded
run and of the files it reads. Measures nothing.

    python3 bench/test_startup.py
"""

import os
import sys
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the sources
import startup  # noqa: E402  (the benchmark beside this file)


def recorded():
    with open(startup.RESULTS, encoding="utf-8") as stored:
        return startup.json.load(stored), startup.read_samples()


class Copies(unittest.TestCase):
    """Runs each test on a copy of bench/ and of README.md that it may edit."""

    def setUp(self):
        self.saved = startup.BENCH, startup.BENCH_README, startup.README
        self.directory = tempfile.mkdtemp()
        startup.BENCH = os.path.join(self.directory, "bench")
        shutil.copytree(HERE, startup.BENCH, ignore=shutil.ignore_patterns("__pycache__"))
        startup.BENCH_README = os.path.join(startup.BENCH, "README.md")
        startup.README = os.path.join(self.directory, "README.md")
        shutil.copy(self.saved[2], startup.README)
        self.results, self.samples = recorded()

    def tearDown(self):
        startup.BENCH, startup.BENCH_README, startup.README = self.saved
        shutil.rmtree(self.directory)

    def edit(self, path, old, new):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        self.assertIn(old, text)
        with open(path, "w", encoding="utf-8") as source:
            source.write(text.replace(old, new, 1))


class Verdicts(unittest.TestCase):
    def test_a_target_is_met_only_by_its_whole_range(self):
        for low, high, expected in ((1.02, 1.20, "not decided"), (1.07, 1.11, "not decided"),
                                    (1.05, 1.10, "met"), (1.101, 1.12, "MISSED"), (1.10, 1.11, "not decided")):
            with self.subTest(low=low, high=high):
                self.assertEqual(startup.verdict(low, high, 1.10), expected)

    def test_a_noisy_floor_leaves_the_wall_targets_undecided(self):
        results, samples = recorded()
        noise = startup.rows_by_label(results)[startup.FLOOR_AGAIN]
        noise["to_floor"] = [1.001, 0.80, 1.25]
        walls = [line for line in startup.targets(results) if ": wall " in line]
        self.assertEqual(len(walls), 3)
        for line in walls:
            self.assertTrue(line.endswith(": not decided"), line)


class Figures(Copies):
    def text(self, path):
        with open(path, encoding="utf-8") as source:
            return source.read()

    def line_of(self, path, words, after=""):
        text = self.text(path)
        return text.count("\n", 0, text.index(words, text.index(after))) + 1

    def test_the_pages_state_figures_only_in_their_blocks(self):
        self.assertEqual(startup.figures_outside_blocks(), [])
        self.assertEqual(startup.blocks_wrong(self.results), [])
        self.assertEqual(startup.toolchain_wrong(), [])

    def test_every_markdown_and_man_page_is_read(self):
        names = [name for name, _ in startup.pages()]
        for name in ("README.md", "bench/README.md", "CONTRIBUTING.md", "docs/targets.md", "sum_int/sum_int.1"):
            self.assertIn(name, names)

    def test_a_figure_outside_a_block_fails_by_page_and_line(self):
        readme, bench = startup.README, startup.BENCH_README
        for path, old, new, figure in (
                (readme, "## Install\n", "## Install\n\nIt starts ten times faster than /bin/true.\n", "ten times"),
                (readme, "## Start-up\n", "## Start-up\n\nThe musl programs take 1.06×.\n", "1.06×"),
                (readme, "## Start-up\n", "## Start-up\n\nThey start 3x sooner.\n", "3x"),
                (readme, "## Start-up\n", "## Start-up\n\nThey start twice as fast.\n", "twice"),
                (readme, "## Start-up\n", "## Start-up\n\nThey are, stripped, 5% smaller.\n", "5%"),
                (readme, "`musl-dev`), loading", "`musl-dev`), 30 kB each, loading", "30 kB"),
                (bench, "`sum_float`'s report", "`sum_float`'s 88-byte report", "88-byte"),
                (bench, "far fewer instructions than the\ndynamic build",
                 "about a third of the\ndynamic build's instructions", "third"),
                (bench, "far larger than the musl one and slower",
                 "far larger than the musl one and more than half again as slow", "half"),
                (bench, "A full run takes minutes", "A full run takes about 6 minutes", "6 minutes"),
                (bench, "the instructions that the\nrelocating takes", "about 1,000 more instructions",
                 "1,000 more instructions"),
                (bench, "gives what keeping it costs", "faults one page more", "one page more"),
                # Between the lines of a block that the results do not make, it is prose.
                (bench, "## What the figures say\n", "## What the figures say\n\n" + startup.begin_marker("size")
                 + "\nEach is 29.7 kB.\n\n" + startup.END_MARKER, "29.7 kB")):
            with self.subTest(figure=figure):
                saved = self.text(path)
                self.edit(path, old, new)
                where = "%s:%d: %r:" % (startup.page_name(path), self.line_of(path, figure, new), figure)
                problems = startup.figures_outside_blocks()
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(where), problems)
                with open(path, "w", encoding="utf-8") as source:
                    source.write(saved)

    def test_prose_is_free_to_reword(self):
        for old, new in (("a tenth of the\n  rounds", "one in ten of the\n  rounds"),
                         ("A twentieth of the rounds, first, only warm up",
                          "The first rounds, one in twenty, only warm up"),
                         ("with 95% confidence", "at a confidence of 95%"),
                         ("is the floor run a second time in every", "is the floor, run twice in every"),
                         ("that program's one,", "that program's single one,"),
                         ("far larger than the musl one", "much the larger")):
            self.edit(startup.BENCH_README, old, new)
        self.assertEqual(startup.figures_outside_blocks(), [])

    def test_a_block_edited_by_hand_or_left_stale_fails_at_its_line(self):
        self.edit(startup.README, "| sum_float, g++, static musl | 8,356 |", "| sum_float, g++, static musl | 8,355 |")
        where = "README.md:%d: not what bench/startup.json makes" % self.line_of(startup.README, "8,355")
        problems = startup.blocks_wrong(self.results)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith(where), problems)
        # The results changed, and the pages not written anew.
        shutil.copy(self.saved[2], startup.README)
        startup.rows_by_label(self.results)[startup.MUSL_FLOAT]["stripped_bytes"] = 50 * 1024
        where = "bench/README.md:%d:" % self.line_of(startup.BENCH_README, "| sum_float, g++, static musl |")
        problems = startup.blocks_wrong(self.results)
        self.assertTrue(any(problem.startswith(where) for problem in problems), problems)

    def test_the_page_names_the_toolchains_layout_and_it_links_no_pie(self):
        self.edit(startup.BENCH_README, "`-z noseparate-code -z norelro`", "`-z noseparate-code`")
        self.assertEqual(startup.toolchain_wrong(), ["bench/README.md: does not name `-z noseparate-code -z norelro`, "
                                                     "the layout cmake/musl/x86_64-linux-musl.cmake links"])
        shutil.copy(os.path.join(HERE, "README.md"), startup.BENCH_README)
        # A copy of the toolchain that links a static PIE, in a tree of its own.
        toolchain = os.path.join(self.directory, "cmake", "musl", "x86_64-linux-musl.cmake")
        os.makedirs(os.path.dirname(toolchain))
        shutil.copy(os.path.join(startup.SOURCE, "cmake", "musl", "x86_64-linux-musl.cmake"), toolchain)
        self.edit(toolchain, ",norelro", ",norelro -static-pie")
        source, startup.SOURCE = startup.SOURCE, self.directory
        try:
            self.assertEqual(startup.toolchain_wrong(), [
                "cmake/musl/x86_64-linux-musl.cmake: links a PIE, but bench/README.md says the musl programs stay "
                "at a fixed address"])
        finally:
            startup.SOURCE = source


class Sources(Copies):
    def test_the_measuring_sources_are_the_recorded_runs(self):
        self.assertEqual(startup.stale_sources(self.results), [])
        # What only renders may change; what measures may not.
        startup_py = os.path.join(startup.BENCH, "startup.py")
        self.edit(startup_py, "def ratio_text(", "# rendering\ndef ratio_text(")
        self.assertEqual(startup.stale_sources(self.results), [])
        for name, old, new in (("startup.py", "rounds // 20", "rounds // 10"),
                               ("alternate.c", "int main(", "/* */\nint main(")):
            with self.subTest(name=name):
                self.edit(os.path.join(startup.BENCH, name), old, new)
                self.assertIn("bench/" + name + (", above the rendering" if name == "startup.py" else ""),
                              startup.stale_sources(self.results))

    def test_the_wall_figures_are_what_the_samples_make(self):
        self.assertEqual(startup.with_walls(self.results, self.samples), self.results)
        session = self.samples["sessions"][0]
        session["warmup_rounds"] += 1
        self.assertNotEqual(startup.with_walls(self.results, self.samples), self.results)

    def test_the_floor_prints_the_report_and_its_size_is_stated_right(self):
        self.assertEqual(startup.floors_wrong(), [])
        floor = os.path.join(startup.BENCH, "floor.S")
        for path, old, new, problem in (
                (floor, "Summa (avrundat)", "Summa (rounded)", "bench/floor.S prints"),
                (floor, "88 bytes", "89 bytes", "says 89 bytes, but sum_float's report is 88")):
            with self.subTest(new=new):
                with open(path, encoding="utf-8") as source:
                    saved = source.read()
                self.edit(path, old, new)
                self.assertTrue(any(problem in line for line in startup.floors_wrong()), startup.floors_wrong())
                with open(path, "w", encoding="utf-8") as source:
                    source.write(saved)


if __name__ == "__main__":
    unittest.main()
