#!/usr/bin/env bash
# Runs waldci-batch --exact on seeded rows as it is, then under each foreign
# x87 control word loaded before main by the preloaded library, and counts
# the rows whose stored bytes or digits differ.
# Usage: foreign-control-words.sh WALDCI_BATCH PRELOAD_LIBRARY ROW_GENERATOR ROWS WORK_DIR
set -euo pipefail
batch=$1 preload=$2 generator=$3 rows=$4 work=$5
mkdir -p "$work"
/usr/bin/python3 "$generator" "$rows" 1332 > "$work/rows.csv"
"$batch" --exact "$work/rows.csv" > "$work/own.csv"

status=0
# 24-bit and 53-bit precision, then each rounding mode other than nearest at 64 bits.
for word in 007F 027F 077F 0B7F 0F7F; do
  WALDCI_FOREIGN_CONTROL_WORD=$word LD_PRELOAD="$preload" "$batch" --exact "$work/rows.csv" \
    > "$work/under-$word.csv"
  differing=$(diff "$work/own.csv" "$work/under-$word.csv" | grep -c '^>' || true)
  echo "control word $word: $differing of $rows rows differ"
  [ "$differing" -eq 0 ] || status=1
done
exit "$status"
