#!/usr/bin/env bash
# The stream check fails on a standard file stream in code outside the
# tests, naming the file, and lets the tests and their fixtures use them.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../.." && pwd)/scripts/check-file-streams.sh
source "$(dirname "$0")/../CheckCases.sh"
run_check() { bash "$check" "$1"; }

tree() {  # tree <case>: a reader in the tree, a test and a fixture using streams
  local dir=$work/$1
  mkdir -p "$dir/low/tests" "$dir/testsupport"
  echo '#include "platform/files/FileBytes.h"' >"$dir/low/Reader.cpp"
  echo 'std::ofstream out("x");' >"$dir/low/tests/ReaderTest.cpp"
  echo '#include <fstream>' >"$dir/testsupport/Fixture.h"
  echo "$dir"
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
