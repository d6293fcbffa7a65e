#!/usr/bin/env bash
# Fails, naming each file, when a C or C++ file of the tree differs from what
# clang-format makes of it with the tree's .clang-format.
# Usage: check-format.sh [root]   (default: this tree, its files known to git)
# Runs VX_JOBS clang-format processes at once (default: one per core).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/setup-debian.sh installs it)"
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -- '*.h' '*.cpp' '*.c'; }
else
  list() { find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print; }
fi
# One clang-format process takes a batch of files: its start costs as much
# as formatting a few dozen of them. It names each place it would change.
report=$(list | xargs -r -P "${VX_JOBS:-$(nproc)}" -n 200 clang-format --dry-run 2>&1)
status=$?
if [ $status -ne 0 ]; then
  echo "clang-format could not check every file:"
  grep -v 'code should be clang-formatted' <<<"$report"
  exit 1
fi
differing=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: [a-z]*: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [ -n "$differing" ]; then
  echo "not as .clang-format lays them out (run clang-format -i on them):"
  echo "$differing"
  exit 1
fi
echo "every C and C++ file is as .clang-format lays it out"
