#!/usr/bin/env bash
# Measures the web page against the native builds, side by side in one run
# (bench/web_bench.py, headless Chromium): the bytes the page loads, the time
# to its first possible result, one calculation through its entry point
# against calc_benchmark in the portable native build (bench-soft), the
# coverage picture's numbers against coverage_benchmark there, and a file's
# rows per second against native waldci-batch --jobs 1 on both
# arithmetics. Not part of the tests.
# Usage: bench/web.sh [ROWS] [ROUNDS]   (defaults 1000000 and 3)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps bench
scripts/install-deps web

rows=${1:-1000000}
rounds=${2:-3}
work=build/bench-web
for preset in bench bench-soft; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target calc_benchmark coverage_benchmark waldci-batch
done
cmake --preset web >/dev/null
cmake --build --preset web
mkdir -p "$work"
/usr/bin/python3 bench/generate_batch_rows.py "$rows" 20240611 >"$work/rows.csv"
/usr/bin/python3 bench/web_bench.py "$PWD/build/web" build/web-tree/web/waldci-core.wasm \
  build/bench-soft/bench/calc_benchmark \
  "waldci-batch (x87)=build/bench/tools/waldci-batch,waldci-batch (portable)=build/bench-soft/tools/waldci-batch" \
  "$PWD/$work/rows.csv" "$rounds" build/bench-soft/bench/coverage_benchmark
