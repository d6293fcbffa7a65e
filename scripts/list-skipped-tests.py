#!/usr/bin/env python3
"""Names every test that did not run, and why, after a CTest run.

A program whose cases skip one by one (as root, without a display, without
a tool) still passes as a whole, so CTest's own summary never shows them.
This reads each program's output from the run's LastTest.log and lists

  - each GoogleTest case that skipped, with the message it skipped with;
  - each program that skipped as a whole, with the last line it printed
    (CTest lists these itself too, without the reason).

Usage: list-skipped-tests.py BUILD_FOLDER [CTEST_CONSOLE_OUTPUT]
The console output, when given, tells which programs skipped as a whole.
"""
import os
import re
import sys

SECTION = re.compile(r"^\d+/\d+ Testing: (.+)$")
RUN = re.compile(r"^\[ RUN      \] (\S+)$")
SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)$")
SKIP_MARK = re.compile(r"^.*:\d+: Skipped$")
PROGRAM_SKIPPED = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\*+Skipped")


def program_outputs(log_lines):
    """Each program's name with the lines of its output."""
    name, lines, inside = None, [], False
    for line in log_lines:
        heading = SECTION.match(line)
        if heading:
            name, lines, inside = heading.group(1), [], False
        elif line == "Output:":
            inside = True
        elif line == "<end of output>":
            if name is not None:
                yield name, lines[1:]  # past the rule under "Output:"
            inside = False
        elif inside:
            lines.append(line)


def skipped_cases(output):
    """Each case that skipped, with its message (empty when it gave none)."""
    case, message = None, []
    for line in output:
        started = RUN.match(line)
        ended = SKIPPED.match(line)
        if started:
            case, message = started.group(1), []
        elif ended and ended.group(1) == case:
            yield case, " ".join(message)
            case = None
        elif case is not None and line.strip() and not SKIP_MARK.match(line):
            message.append(line.strip())


def counted(n, thing):
    return f"{n} {thing}" + ("" if n == 1 else "s")


def last_words(output):
    said = [line.strip() for line in output if line.strip()]
    return said[-1] if said else ""


def main():
    build = sys.argv[1]
    log = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    if not os.path.exists(log):
        return
    with open(log, encoding="utf-8", errors="replace") as f:
        outputs = dict(program_outputs(f.read().splitlines()))
    whole = []
    if len(sys.argv) > 2 and os.path.exists(sys.argv[2]):
        with open(sys.argv[2], encoding="utf-8", errors="replace") as f:
            whole = [m.group(1) for m in map(PROGRAM_SKIPPED.match, f) if m]
    cases = [(program, case, why) for program, output in sorted(outputs.items())
             for case, why in skipped_cases(output)]
    if not cases and not whole:
        print("Skipped: none; every case of every program ran.")
        return
    print(f"Skipped: {counted(len(cases), 'case')} and {counted(len(whole), 'whole program')} did not run:")
    for program, case, why in cases:
        print(f"  {program}: {case}: {why or 'no reason given'}")
    for program in whole:
        print(f"  {program} (the whole program): {last_words(outputs.get(program, [])) or 'no reason given'}")


if __name__ == "__main__":
    main()
