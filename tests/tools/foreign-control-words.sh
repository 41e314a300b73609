#!/usr/bin/env bash
# Runs waldci-batch on seeded rows as it is, then under each foreign
# floating-point mode loaded before main by the preloaded library, and counts
# the rows whose output differs: --exact on the window's calculation, and
# --compare with every method on the same rows and on the cases of the
# compare reference table (x = 0, x = n, samples up to 2^31 - 1; its rows at
# levels waldci-batch does not read are skipped alike in every mode).
# Usage: foreign-control-words.sh WALDCI_BATCH PRELOAD_LIBRARY ROW_GENERATOR ROWS
#                                 COMPARE_REFERENCE WORK_DIR
set -euo pipefail
batch=$1 preload=$2 generator=$3 rows=$4 reference=$5 work=$6
mkdir -p "$work"
/usr/bin/python3 "$generator" "$rows" 1332 > "$work/rows.csv"
grep -v '^#' "$reference" | cut -d, -f1-3 > "$work/reference-rows.csv"
methods=wilson,wilson-cc,agresti-coull,clopper-pearson,jeffreys

# name, then the arguments of waldci-batch
runs=("exact --exact $work/rows.csv"
      "compare --compare $methods $work/rows.csv"
      "compare-reference --compare $methods $work/reference-rows.csv")

# Runs waldci-batch with standard error put aside; exit status 1 (rows
# skipped) is expected for the reference table's other levels.
run_batch() {
  local code=0
  "$@" 2> /dev/null || code=$?
  [ "$code" -le 1 ] || { echo "exit status $code: $*" >&2; return 1; }
}

status=0
for run in "${runs[@]}"; do
  read -r name arguments <<< "$run"
  # shellcheck disable=SC2086
  run_batch "$batch" $arguments > "$work/$name-own.csv"
  # x87: 24-bit and 53-bit precision, then each rounding mode other than
  # nearest at 64 bits; SSE: each rounding mode other than nearest, and flush
  # to zero with denormals read as zero.
  for mode in x87:007F x87:027F x87:077F x87:0B7F x87:0F7F \
              sse:3F80 sse:5F80 sse:7F80 sse:9FC0; do
    unit=${mode%%:*} word=${mode#*:}
    if [ "$unit" = x87 ]; then variable=WALDCI_FOREIGN_CONTROL_WORD; else variable=WALDCI_FOREIGN_SSE_CONTROL; fi
    out="$work/$name-under-$unit-$word.csv"
    # shellcheck disable=SC2086
    run_batch env "$variable=$word" LD_PRELOAD="$preload" timeout 120 "$batch" $arguments > "$out" ||
      status=1
    total=$(($(wc -l < "$work/$name-own.csv") - 1))
    differing=$(diff "$work/$name-own.csv" "$out" | grep -c '^>' || true)
    echo "$name under $unit $word: $differing of $total rows differ"
    [ "$differing" -eq 0 ] || status=1
  done
done
exit "$status"
