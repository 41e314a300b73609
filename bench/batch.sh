#!/usr/bin/env bash
# Times waldci-batch against the same calculation done with statsmodels
# (bench/statsmodels_batch.py, Debian's python3-statsmodels) on generated rows,
# with hyperfine, and measures the peak memory of both. Not part of the tests.
# Usage: bench/batch.sh [ROWS]   (default 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps bench

rows=${1:-1000000}
seed=20240611
work=build/bench-batch
tool=build/release/tools/waldci-batch
# Debian's own Python: the one that has python3-statsmodels.
python=/usr/bin/python3

cmake --preset release >/dev/null
cmake --build --preset release --target waldci-batch
mkdir -p "$work"
"$python" bench/generate_batch_rows.py "$rows" "$seed" >"$work/rows.csv"
echo "== $rows rows, $(du -h "$work/rows.csv" | cut -f1) of CSV, seed $seed"

echo "== Peak memory"
peak() { /usr/bin/time -f '%e s, peak resident %M KiB' "$@" 2>&1 >/dev/null | tail -n 1; }
echo "waldci-batch: $(peak "$tool" "$work/rows.csv")"
echo "statsmodels:  $(peak "$python" bench/statsmodels_batch.py "$work/rows.csv")"

echo "== Time"
hyperfine --warmup 1 --runs 10 --export-json "$work/hyperfine.json" \
  -n waldci-batch "$tool $work/rows.csv >$work/waldci-batch.csv" \
  -n statsmodels "$python bench/statsmodels_batch.py $work/rows.csv >$work/statsmodels.csv"

"$python" - "$work/hyperfine.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
tool, reference = results["waldci-batch"], results["statsmodels"]
for name, r in (("waldci-batch", tool), ("statsmodels", reference)):
    print(f"{name}: {r['mean']:.3f} s ± {r['stddev']:.3f} s")
print(f"statsmodels / waldci-batch: {reference['mean'] / tool['mean']:.2f}")
PY

# Same rows, same columns: the rows whose shown digits differ come from the
# exact critical values and double precision on the statsmodels side.
differing=$(paste -d '\n' "$work/waldci-batch.csv" "$work/statsmodels.csv" |
  awk 'NR % 2 { line = $0; next } $0 != line { n++ } END { print n + 0 }')
echo "rows whose output differs: $differing of $rows"
