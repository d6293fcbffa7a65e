#!/usr/bin/env bash
# The stream check fails on a standard file stream in code outside the
# tests, naming the file, and lets the tests and their fixtures use them.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../.." && pwd)/scripts/check-file-streams.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

tree() {  # tree <case>: a reader in the tree, a test and a fixture using streams
  local dir=$work/$1
  mkdir -p "$dir/low/tests" "$dir/testsupport"
  echo '#include "platform/base/FileBytes.h"' >"$dir/low/Reader.cpp"
  echo 'std::ofstream out("x");' >"$dir/low/tests/ReaderTest.cpp"
  echo '#include <fstream>' >"$dir/testsupport/Fixture.h"
  echo "$dir"
}

expect() {  # expect <case> <pass|fail> [message]
  local output status
  output=$(bash "$check" "$work/$1" 2>&1)
  status=$?
  if [ "$2" = pass ] && [ $status -ne 0 ]; then
    echo "case $1: the check failed:"; echo "$output"; faults=$((faults + 1))
  elif [ "$2" = fail ] && { [ $status -eq 0 ] || ! grep -qF -- "$3" <<<"$output"; }; then
    echo "case $1: expected a failing check naming '$3':"; echo "$output"; faults=$((faults + 1))
  else
    echo "case $1: $2 as expected"
  fi
}

tree tests-only >/dev/null
expect tests-only pass

dir=$(tree reader)
echo '  std::ifstream file(path, std::ios::binary);' >>"$dir/low/Reader.cpp"
expect reader fail "./low/Reader.cpp:2:"

dir=$(tree writer-header)
echo '#include <fstream>' >"$dir/low/Writer.h"
expect writer-header fail "./low/Writer.h:1:"
exit $((faults > 0))
