#!/usr/bin/env python3
"""Counts the tests of a build as the README gives them.

    python3 scripts/count-tests.py build/asan

CTest's tests; the GoogleTest programs among the programs they run (each
found in a test's command line and asked for --gtest_list_tests), the cases
those programs hold, and the case runs (a program CTest runs twice, bare and
under a window manager, runs its cases twice; a run with a filter, only the
cases it lets through).
"""
import json
import os
import subprocess
import sys


def listed_cases(program, filters):
    """The cases a program lists under the filters, or None where it is no
    GoogleTest program (one that only links the library refuses the
    option)."""
    listing = subprocess.run([program, "--gtest_list_tests", *filters], capture_output=True, text=True,
                             env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    if listing.returncode != 0:
        return None
    return sum(1 for line in listing.stdout.splitlines() if line.startswith("  "))


def program_runs(command):
    """(program, its filters) for each GoogleTest-linked program a test's
    command line runs."""
    filters = tuple(word for word in command if word.startswith("--gtest_filter="))
    for word in command:
        if os.path.isfile(word) and os.access(word, os.X_OK) and not word.endswith((".py", ".sh")):
            with open(word, "rb") as program:
                if b"gtest_list_tests" in program.read():
                    yield word, filters


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/asan"
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                             text=True, check=True).stdout
    tests = json.loads(listing)["tests"]
    runs = [run for test in tests for run in program_runs(test.get("command", []))]
    counts = {run: listed_cases(*run) for run in set(runs)}
    runs = [run for run in runs if counts[run] is not None]
    programs = {program for program, _ in runs}
    cases = sum(counts[(program, ())] if (program, ()) in counts else listed_cases(program, ())
                for program in programs)
    print(f"{len(tests)} CTest tests")
    print(f"{len(programs)} GoogleTest programs holding {cases} cases")
    print(f"{sum(counts[run] for run in runs)} case runs ({len(runs)} program runs)")


if __name__ == "__main__":
    main()
