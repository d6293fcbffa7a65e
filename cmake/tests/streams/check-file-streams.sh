#!/usr/bin/env bash
# The stream check fails on a standard file stream in code outside the
# tests, and on an OS file header or std::filesystem outside the platform,
# naming the file; it lets the tests and their fixtures use streams, and the
# platform, tests (the build tools' too), fixtures, fuzz targets and
# benchmarks reach the file system.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../.." && pwd)/scripts/check-file-streams.sh
source "$(dirname "$0")/../CheckCases.sh"
run_check() { bash "$check" "$1"; }

tree() {  # tree <case>: a reader in the tree, and every place allowed to reach files
  local dir=$work/$1
  mkdir -p "$dir/low/tests" "$dir/testsupport" "$dir/platform/files" "$dir/fuzz" "$dir/bench" "$dir/tools/tests"
  echo '#include "platform/files/FileBytes.h"' >"$dir/low/Reader.cpp"
  printf '#include <dirent.h>\nstd::ofstream out("x");\n' >"$dir/low/tests/ReaderTest.cpp"
  printf '#include <fstream>\n#include <sys/stat.h>\n' >"$dir/testsupport/Fixture.h"
  printf '#include <fcntl.h>\n#include <filesystem>\nstd::filesystem::path p;\n' >"$dir/platform/files/Calls.cpp"
  echo '#include <unistd.h>' >"$dir/fuzz/Target.cpp"
  echo '#include <sys/mman.h>' >"$dir/bench/Bench.cpp"
  echo '#include "platform/files/FileCalls.h"' >"$dir/tools/Build.cpp"
  echo 'std::filesystem::remove_all(data);' >"$dir/tools/tests/BuildTest.cpp"
  echo "$dir"
}

tree allowed-places >/dev/null
expect allowed-places pass

dir=$(tree reader)
echo '  std::ifstream file(path, std::ios::binary);' >>"$dir/low/Reader.cpp"
expect reader fail "./low/Reader.cpp:2:"

dir=$(tree writer-header)
echo '#include <fstream>' >"$dir/low/Writer.h"
expect writer-header fail "./low/Writer.h:1:"

dir=$(tree platform-stream)
echo '#include <fstream>' >>"$dir/platform/files/Calls.cpp"
expect platform-stream fail "./platform/files/Calls.cpp:4:"

# Each OS file header, written as it may be.
for header in fcntl.h unistd.h dirent.h sys/stat.h sys/file.h sys/mman.h sys/xattr.h sys/statfs.h sys/statvfs.h filesystem; do
  name=os-header-${header//\//-}
  dir=$(tree "$name")
  printf '#include <cstdint>\n#  include <%s>\n' "$header" >>"$dir/low/Reader.cpp"
  expect "$name" fail "./low/Reader.cpp:3:"
done

dir=$(tree filesystem-call)
echo '  if (std::filesystem::exists(name)) return;' >>"$dir/low/Reader.cpp"
expect filesystem-call fail "./low/Reader.cpp:2:"

dir=$(tree build-tool)
echo '  std::filesystem::remove_all(data);' >>"$dir/tools/Build.cpp"
expect build-tool fail "./tools/Build.cpp:2:"

dir=$(tree both-rules)
echo '#include <fstream>' >"$dir/low/Writer.h"
echo '#include <sys/stat.h>' >>"$dir/low/Reader.cpp"
expect both-rules fail "./low/Writer.h:1:"
expect both-rules fail "./low/Reader.cpp:2:"
exit $((faults > 0))
