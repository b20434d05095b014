#!/usr/bin/python3
"""scripts/tidy-cached on a small tree with a stand-in clang-tidy that records
each unit it is run on and complains about any unit whose text says BAD."""

import json
import os
import stat
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "tidy-cached")

FAKE_TIDY = """#!/bin/sh
if [ "$1" = "--version" ]; then echo "stand-in tidy 1"; exit 0; fi
for last; do :; done
echo "$last" >> "$TIDY_RUNS"
if grep -q BAD "$last" || { grep -q shared.h "$last" && grep -q BAD "$(dirname "$last")/shared.h"; }; then
  echo "$last:1:1: warning: a bad word [stand-in-check]"
fi
exit 0
"""


class TidyCachedTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.tidy = os.path.join(self.root, "fake-tidy")
        with open(self.tidy, "w", encoding="utf-8") as file:
            file.write(FAKE_TIDY)
        os.chmod(self.tidy, os.stat(self.tidy).st_mode | stat.S_IEXEC)
        self.runs = os.path.join(self.root, "runs.txt")
        self.source = os.path.join(self.root, "src")
        os.makedirs(self.source)
        self.write("shared.h", "#pragma once\nint Shared();\n")
        self.write("a.cpp", '#include "shared.h"\nint A() { return Shared(); }\n')
        self.write("b.cpp", "int B() { return 2; }\n")
        build = os.path.join(self.root, "build")
        os.makedirs(build)
        units = [{"directory": build, "file": os.path.join(self.source, name),
                  "command": f"/usr/bin/c++ -std=c++20 -o {name}.o -c {os.path.join(self.source, name)}"}
                 for name in ("a.cpp", "b.cpp")]
        with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as file:
            json.dump(units, file)
        self.build = build

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.source, name), "w", encoding="utf-8") as file:
            file.write(text)

    def run_check(self):
        """Exit status, output and the units the stand-in was run on this time."""
        if os.path.exists(self.runs):
            os.remove(self.runs)
        environment = dict(os.environ, CLANG_TIDY=self.tidy, TIDY_RUNS=self.runs)
        result = subprocess.run(["/usr/bin/python3", SCRIPT, self.build, "/src/", "--jobs", "2",
                                 "--cache", os.path.join(self.root, "cache")],
                                capture_output=True, text=True, env=environment)
        ran = []
        if os.path.exists(self.runs):
            with open(self.runs, encoding="utf-8") as file:
                ran = sorted(os.path.basename(line.strip()) for line in file)
        return result.returncode, result.stdout, ran

    def test_passed_units_are_skipped_until_their_text_or_a_header_changes(self):
        self.assertEqual(self.run_check()[0::2], (0, ["a.cpp", "b.cpp"]))
        self.assertEqual(self.run_check()[0::2], (0, []))
        # A comment counts: it may be a NOLINT.
        self.write("b.cpp", "int B() { return 2; }  // NOLINT\n")
        self.assertEqual(self.run_check()[0::2], (0, ["b.cpp"]))
        # A header change reaches every unit that includes it, and only those.
        self.write("shared.h", "#pragma once\nint Shared();\nint More();\n")
        self.assertEqual(self.run_check()[0::2], (0, ["a.cpp"]))

    def test_a_unit_with_problems_fails_and_is_checked_again_every_time(self):
        self.write("shared.h", "#pragma once\n// BAD\nint Shared();\n")
        status, output, ran = self.run_check()
        self.assertEqual((status, ran), (1, ["a.cpp", "b.cpp"]))
        self.assertIn("a bad word", output)
        self.assertIn("1 with problems", output)
        status, output, ran = self.run_check()
        self.assertEqual((status, ran), (1, ["a.cpp"]))
        self.write("shared.h", "#pragma once\nint Shared();\n")
        self.assertEqual(self.run_check()[0::2], (0, ["a.cpp"]))


if __name__ == "__main__":
    unittest.main()
