#!/usr/bin/env bash
# Builds the system and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

program="$build/lessons/velmorax9"
if [ -x "$program" ]; then
  exec "$program" "$@"
fi
echo "Built the libraries in $build; the lesson program itself is not built yet."
