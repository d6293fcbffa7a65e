#!/usr/bin/env bash
# Builds the fuzz build (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every fuzz target for the given
# seconds (default 60), one after another, or VX_FUZZ_PARALLEL at a time.
# Each target grows its corpus in build/fuzz/fuzz/corpus/<Name>/ from its
# seeds and saved regressions; what crashes is kept in
# build/fuzz/fuzz/crashes/<Name>/. Ends with one line per target: runs,
# coverage (cov, ft) and crashes found.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

seconds=${1:-60}
jobs=${VX_JOBS:-$(nproc)}
parallel=${VX_FUZZ_PARALLEL:-1}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON \
  -DVX_TESTS=OFF -DVX_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
out=$build/fuzz
run_target() {
  local name=$1
  mkdir -p "$out/corpus/$name" "$out/crashes/$name" "$out/logs"
  local inputs=("$out/corpus/$name" "$out/seeds/$name")
  [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
  "$out/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$name/" "${inputs[@]}" >"$out/logs/$name.log" 2>&1 || true
}

names=()
for exe in "$out"/bin/fuzz_*; do names+=("${exe##*/fuzz_}"); done
running=0
for name in "${names[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for name in "${names[@]}"; do
  log=$out/logs/$name.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || echo 0)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  crashes=$(find "$out/crashes/$name" -type f | wc -l)
  printf '%-16s runs %-10s %-22s crashes %s\n' "$name" "${runs:-0}" "${coverage:-cov: ? ft: ?}" "$crashes"
  [ "$crashes" -eq 0 ] || failed=1
done
exit "$failed"
