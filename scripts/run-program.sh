#!/usr/bin/env bash
# Builds the program's folder (the program, the libraries built beside it
# and the sample content), then starts the lesson program
# in an 800 x 600 window (SDL). Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

build=build/release
echo "Configuring $build: finding the compilers and the libraries the system links, then writing the build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF >/dev/null
cmake --build "$build" -j "${VX_JOBS:-$(nproc)}" --target program_folder

# The program, the libraries it loads and its Data folder share one folder.
exec "$build/velmorax9/velmorax9" "$@"
