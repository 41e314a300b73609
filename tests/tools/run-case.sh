#!/usr/bin/env bash
# Runs waldci-batch for one test case inside the fixtures folder and compares
# its standard output with <case>.expected, its standard error with
# <case>.stderr (a missing file stands for empty output) and its exit status
# with the one given; prints a diff of each mismatch.
# Usage: run-case.sh TOOL FIXTURES CASE STATUS STDIN STDOUT [ARGUMENT...]
# STDIN is a file fed to standard input, or empty for none. STDOUT is a file
# that takes standard output unchecked (such as /dev/full), or empty.
set -u
tool=$1 fixtures=$2 case=$3 status=$4 stdin=${5:-/dev/null} stdout=${6:-}
shift 6
[ -n "$stdin" ] || stdin=/dev/null

expected_or_empty() { if [ -f "$1" ]; then echo "$1"; else echo /dev/null; fi; }

cd "$fixtures" || exit 1
actual=$(mktemp -d)
trap 'rm -rf "$actual"' EXIT

"$tool" "$@" <"$stdin" >"${stdout:-$actual/stdout}" 2>"$actual/stderr"
actual_status=$?

failed=0
if [ -z "$stdout" ] && ! diff -u -a --label "$case.expected" --label "standard output" \
    "$(expected_or_empty "$case.expected")" "$actual/stdout"; then
  failed=1
fi
if ! diff -u -a --label "$case.stderr" --label "standard error" \
    "$(expected_or_empty "$case.stderr")" "$actual/stderr"; then
  failed=1
fi
if [ "$actual_status" != "$status" ]; then
  echo "exit status $actual_status, expected $status"
  failed=1
fi
exit $failed
