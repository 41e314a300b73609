#!/usr/bin/env bash
# Times waldci-batch on generated rows against what bounds it: the floor,
# cat moving the bytes the tool moves (its input and its own output, read and
# written through one cat into a file, as the tool reads the one and writes
# the other), a mawk one-liner computing the same formula in double
# precision, and the same calculation done with statsmodels
# (bench/statsmodels_batch.py, Debian's python3-statsmodels); then --compare
# with the four methods statsmodels has, against the same runs without it and
# against statsmodels computing the same four. waldci-batch runs with the
# workers it chooses from the load, with one for every usable core, and
# with one. All commands run in one hyperfine run, so the ratios compare runs
# made side by side; each stops when the output is written to the file; peak
# memory comes from GNU time; the load average is recorded at the start and
# the end. Not part of the tests.
# Usage: bench/batch.sh [ROWS] [RUNS]   (defaults 1000000 and 10)
# WALDCI_BATCH_BEFORE=PATH times another build of waldci-batch (an earlier
# version, say) in the same run: with the workers it chooses and one, with and
# without --compare.
# WALDCI_BATCH_QUICK=1 leaves out mawk and statsmodels, for repeating the
# comparisons with the floor and the build before while the machine is quiet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps bench

rows=${1:-1000000}
runs=${2:-10}
seed=20240611
work=build/bench-batch
tool=build/bench/tools/waldci-batch
# Debian's own Python: the one that has python3-statsmodels.
python=/usr/bin/python3

cmake --preset bench >/dev/null
cmake --build --preset bench --target waldci-batch
mkdir -p "$work"
"$python" bench/generate_batch_rows.py "$rows" "$seed" >"$work/rows.csv"
echo "== $rows rows, $(du -h "$work/rows.csv" | cut -f1) of CSV, seed $seed, $(nproc) cores"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
# The floor's second file: the tool's own output for these rows.
"$tool" "$work/rows.csv" >"$work/floor-output.csv" 2>/dev/null || true
cores=$(nproc)  # the ones this process may use

# The window's formula in double precision with the tabled z, the same
# columns, the digits of printf: what a one-line script would do.
mawk_program='NR == 1 { print $0 ",outcome,proportion,lower,upper,reliability,message"; next }
{ n = $1; x = $2; z = $3 == 90 ? 1.645 : $3 == 95 ? 1.96 : 2.576
  if (n < 24 || x < 14) { print $0 ",not-computed,,,,,"; next }
  if (x > n) { print $0 ",error,,,,,Invalid floating point operation"; next }
  p = x / n; h = z * sqrt(p * (1 - p) / n)
  printf "%s,computed,%.2f,%.2f,%.2f,%.2f,\n", $0, 100 * p, 100 * (p - h), 100 * (p + h), 100 * h }'

methods=wilson,agresti-coull,clopper-pearson,jeffreys
declare -A commands=(
  [cat IN OUT]="cat $work/rows.csv $work/floor-output.csv >$work/cat.csv"
  [mawk]="mawk -F, '$mawk_program' $work/rows.csv >$work/mawk.csv"
  [waldci-batch]="$tool $work/rows.csv >$work/waldci-batch.csv"
  [waldci-batch --jobs $cores]="$tool --jobs $cores $work/rows.csv >$work/waldci-batch-all.csv"
  [waldci-batch --jobs 1]="$tool --jobs 1 $work/rows.csv >$work/waldci-batch-1.csv"
  [statsmodels]="$python bench/statsmodels_batch.py $work/rows.csv >$work/statsmodels.csv"
  [waldci-batch --compare]="$tool --compare $methods $work/rows.csv >$work/compare.csv"
  [waldci-batch --compare --jobs 1]="$tool --compare $methods --jobs 1 $work/rows.csv >$work/compare-1.csv"
  [statsmodels --compare]="$python bench/statsmodels_batch.py --compare $work/rows.csv >$work/statsmodels-compare.csv"
)
if [ -n "${WALDCI_BATCH_QUICK:-}" ]; then
  order=("cat IN OUT" "waldci-batch" "waldci-batch --jobs $cores" "waldci-batch --jobs 1"
         "waldci-batch --compare" "waldci-batch --compare --jobs 1")
else
  order=("cat IN OUT" mawk "waldci-batch" "waldci-batch --jobs $cores" "waldci-batch --jobs 1"
         statsmodels "waldci-batch --compare" "waldci-batch --compare --jobs 1"
         "statsmodels --compare")
fi
before=${WALDCI_BATCH_BEFORE:-}
if [ -n "$before" ]; then
  commands+=(
    [before]="$before $work/rows.csv >$work/before.csv"
    [before --jobs 1]="$before --jobs 1 $work/rows.csv >$work/before-1.csv"
    [before --compare]="$before --compare $methods $work/rows.csv >$work/before-compare.csv"
    [before --compare --jobs 1]="$before --compare $methods --jobs 1 $work/rows.csv >$work/before-compare-1.csv"
  )
  order+=(before "before --jobs 1" "before --compare" "before --compare --jobs 1")
fi

echo "== Peak memory"
for name in "${order[@]}"; do
  printf '%-32s %s\n' "$name:" "$(/usr/bin/time -f '%M KiB' bash -c "${commands[$name]}" 2>&1 | tail -n 1)"
done

echo "== Time ($runs runs each, 1 warm-up)"
hyperfine_arguments=()
for name in "${order[@]}"; do hyperfine_arguments+=(-n "$name" "${commands[$name]}"); done
# Each run starts with nothing of the runs before left to write to disk: else
# a run waits for the disk on their behalf (truncating an output file whose
# pages are still being written out), most of all the floor right after the
# peak memory runs above.
hyperfine --warmup 1 --runs "$runs" --prepare sync --export-json "$work/hyperfine.json" \
  "${hyperfine_arguments[@]}" >/dev/null

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

"$python" - "$work/hyperfine.json" "$rows" "$cores" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
rows, cores = int(sys.argv[2]), sys.argv[3]
def mean(name):
    return results[name]["mean"]
def per_row(a, b):
    return (mean(a) - mean(b)) / rows * 1e6
for name, r in results.items():
    print(f"{name:32} {r['mean']:.3f} s ± {r['stddev']:.3f} s (median {r['median']:.3f} s)")
floor = mean("cat IN OUT")
print(f"waldci-batch / floor:            {mean('waldci-batch') / floor:.2f} (aim: 1.5)")
print(f"waldci-batch --jobs {cores} / floor:  {mean(f'waldci-batch --jobs {cores}') / floor:.2f}")
print(f"waldci-batch --jobs 1 / floor:   {mean('waldci-batch --jobs 1') / floor:.2f} (aim: 5)")
print(f"scaling, --jobs 1 / chosen:      {mean('waldci-batch --jobs 1') / mean('waldci-batch'):.2f}")
print(f"--compare, one thread:           {per_row('waldci-batch --compare --jobs 1', 'waldci-batch --jobs 1'):.2f} µs a row more than without")
print(f"--compare, chosen workers:       {per_row('waldci-batch --compare', 'waldci-batch'):.2f} µs a row more than without")
if "mawk" in results:
    print(f"waldci-batch / mawk:             {mean('waldci-batch') / mean('mawk'):.2f}")
    print(f"statsmodels / waldci-batch:      {mean('statsmodels') / mean('waldci-batch'):.1f}")
    print(f"--compare --jobs 1 / mawk:       {mean('waldci-batch --compare --jobs 1') / mean('mawk'):.1f}")
    print(f"statsmodels --compare / --compare --jobs 1: "
          f"{mean('statsmodels --compare') / mean('waldci-batch --compare --jobs 1'):.2f}")
    print(f"statsmodels --compare / --compare:          "
          f"{mean('statsmodels --compare') / mean('waldci-batch --compare'):.2f}")
if "before" in results:
    print(f"before / floor:                  {mean('before') / floor:.2f}")
    print(f"before --jobs 1 / floor:         {mean('before --jobs 1') / floor:.2f}")
    print(f"before / now:                    {mean('before') / mean('waldci-batch'):.2f} chosen workers, "
          f"{mean('before --jobs 1') / mean('waldci-batch --jobs 1'):.2f} one thread")
    print(f"before / now, --compare:         {mean('before --compare') / mean('waldci-batch --compare'):.2f} chosen workers, "
          f"{mean('before --compare --jobs 1') / mean('waldci-batch --compare --jobs 1'):.2f} one thread")
PY

cmp -s "$work/waldci-batch.csv" "$work/waldci-batch-1.csv" && echo "one thread and the chosen workers: same output"
cmp -s "$work/compare.csv" "$work/compare-1.csv" && echo "--compare, one thread and the chosen workers: same output"
if [ -n "$before" ]; then
  cmp -s "$work/waldci-batch.csv" "$work/before.csv" && echo "before and now: same output"
  cmp -s "$work/compare.csv" "$work/before-compare.csv" && echo "before and now, --compare: same output"
fi
[ -n "${WALDCI_BATCH_QUICK:-}" ] && exit 0
# The same rows and columns everywhere but for the message column, which
# waldci-batch fills for every row it does not compute: the shown digits of
# the others differ where double precision or the exact critical values of
# statsmodels round otherwise than the window's six-byte reals.
for other in mawk statsmodels; do
  differing=$(paste -d '\n' <(cut -d, -f1-8 "$work/waldci-batch.csv") <(cut -d, -f1-8 "$work/$other.csv") |
    awk 'NR % 2 { line = $0; next } $0 != line { n++ } END { print n + 0 }')
  echo "rows whose digits differ from $other: $differing of $rows"
done
# The compared bounds are shortest round-trip texts on both sides: rows differ
# where a bound differs in its last bits. waldci-batch has a note column
# before them, which statsmodels_batch.py leaves out.
differing=$(paste -d '\n' <(cut -d, -f1-5,11-18 "$work/compare.csv") \
                           <(cut -d, -f1-5,10-17 "$work/statsmodels-compare.csv") |
  awk 'NR % 2 { line = $0; next } $0 != line { n++ } END { print n + 0 }')
echo "rows whose --compare bounds differ in any bit from statsmodels: $differing of $rows"
