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
        self.assertTrue(any("not under a hundredth" in problem
                            for problem in startup.unsupported_claims(results, samples)))


class Words(Copies):
    def test_a_ratio_no_check_reads_fails(self):
        # In the section on start-up, and in a sentence on speed anywhere.
        for marker in ("## Start-up\n", "## Install\n"):
            with self.subTest(section=marker.strip()):
                self.edit(startup.README, marker, marker + "\nEach is ten times faster than /bin/true.\n")
                problems = startup.unsupported_claims(self.results, self.samples)
                self.assertEqual([problem for problem in problems if "ten times faster" in problem
                                  and "states a ratio that no check of the figures reads" in problem],
                                 problems)
                self.assertEqual(len(problems), 1)
                shutil.copy(self.saved[2], startup.README)

    def test_a_claim_the_figures_do_not_bear_out_fails(self):
        rows = startup.rows_by_label(self.results)
        rows[startup.MUSL_FLOAT]["stripped_bytes"] = 50 * 1024
        problems = startup.unsupported_claims(self.results, self.samples)
        self.assertTrue(any(problem.endswith("README.md: the musl programs are 30 and 50 kB each, stripped")
                            for problem in problems), problems)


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
                (floor, "88 bytes", "89 bytes", "says 89 bytes, but sum_float's report is 88"),
                (startup.BENCH_README, "88-byte", "87-byte", "says 87 bytes")):
            with self.subTest(new=new):
                with open(path, encoding="utf-8") as source:
                    saved = source.read()
                self.edit(path, old, new)
                self.assertTrue(any(problem in line for line in startup.floors_wrong()), startup.floors_wrong())
                with open(path, "w", encoding="utf-8") as source:
                    source.write(saved)


if __name__ == "__main__":
    unittest.main()
