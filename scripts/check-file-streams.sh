#!/usr/bin/env bash
# Fails, naming each place, when code reaches files past the platform's file
# layer: a standard file stream outside the tests, or an OS file header or
# std::filesystem outside platform/. Every file is read and written through
# the platform's file layer, which takes host paths ('\' separators, any
# letter case) and is the one seam where tests make a file call fail. Tests,
# their shared fixtures, fuzz targets and benchmarks may reach files directly;
# the build's own tools (tools/) go through the file layer as the program does.
# Usage: check-file-streams.sh [root]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
sources() {  # sources <pattern> <folders outside the rule>: the matching lines
  (cd "$root" && grep -rnE --include='*.cpp' --include='*.h' --include='*.c' "$1" . \
    | grep -vE "^\./(build|\.git|$2)/|/tests/")
}
status=0

streams=$(sources 'std::(i|o)?fstream|#include <fstream>' 'testsupport')
if [ -n "$streams" ]; then
  echo "files opened past the platform's file layer (use ReadFileBytes/WriteFileBytes or the platform streams):"
  echo "$streams"
  status=1
fi

os_headers='(fcntl|unistd|dirent|sys/(stat|file|mman|xattr|statfs|statvfs))\.h|filesystem'
os_calls=$(sources "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($os_headers)>|std::filesystem" \
  'platform|testsupport|fuzz|bench')
if [ -n "$os_calls" ]; then
  echo "the file system reached past the platform's file layer (use platform/files/FileCalls.h and PathText.h):"
  echo "$os_calls"
  status=1
fi

[ $status -eq 0 ] && echo "no standard file streams outside the tests, no OS file calls outside the platform"
exit $status
