#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. A failing test or a sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

# Line tables only: sanitizer reports keep file and line, and the build tree
# stays a fraction of its size with full debug information.
build=build/asan
# VX_JOBS bounds every part: the build, the tests run side by side and what
# a test runs in parallel itself (the format check).
export VX_JOBS=${VX_JOBS:-$(nproc)}
jobs=$VX_JOBS
echo "Configuring $build: finding the compilers and the libraries the system links, then writing the build (about a minute on a first run)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DVX_SANITIZE=ON -DVX_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

# A reference kept to a value whose frame has returned is caught too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
echo "Testing, $jobs at a time: the checks of the tree first, then each test program running all its cases in one process (a line as each ends)"
console=$(mktemp)
trap 'rm -f "$console"' EXIT
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" | tee "$console" || status=$?
# A program passes though some of its cases skipped: name each, and why.
echo
python3 scripts/list-skipped-tests.py "$build" "$console"
# CTest's verdict once more, as the last line, where CI and a reader look.
grep -E '^[0-9]+% tests passed' "$console" | tail -n 1 || true
exit "$status"
