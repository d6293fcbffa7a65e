#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, each pinned to one core
# (VX_BENCH_CPU, else the last one); each ends with its
# "vs <peer> <case>: ours ... peer ... ratio ..." lines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_TESTS=OFF -DVX_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${VX_BENCH_CPU:-$(($(nproc) - 1))}")
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] && "${pin[@]}" "$b" "$@"
done
# The program once more with SDL windows: under a virtual X server when one
# can be started, else on SDL's display that needs no device.
if command -v xvfb-run >/dev/null; then
  VX_BENCH_BACKEND=sdl SDL_AUDIODRIVER=dummy xvfb-run -a "$build/bench/bench_program" "$@"
else
  VX_BENCH_BACKEND=sdl SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/bench/bench_program" "$@"
fi
