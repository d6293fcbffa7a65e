#!/usr/bin/env bash
# Fails, naming each place, when code outside the tests opens files through
# the standard streams: every file is read and written through the
# platform's file layer, which takes host paths ('\' separators, any letter
# case). Tests and their shared fixtures may use the streams.
# Usage: check-file-streams.sh [root]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
found=$(cd "$root" && grep -rnE --include='*.cpp' --include='*.h' --include='*.c' \
  'std::(i|o)?fstream|#include <fstream>' . \
  | grep -vE '^\./(build|\.git)/|/tests/|^\./testsupport/')
if [ -n "$found" ]; then
  echo "files opened past the platform's file layer (use ReadFileBytes/WriteFileBytes or the platform streams):"
  echo "$found"
  exit 1
fi
echo "no standard file streams outside the tests"
