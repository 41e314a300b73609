"""Checks waldci-batch on a table of plans against the sample sizes Python's
exact fractions give (tests/calc/sample-size-reference.csv, made by
tests/calc/scripts/make_sample_size_reference.py): every plan as it is
written there, fractions, percentages and exponents, with and without a
population, the same whole number.

Usage: check_sample_sizes.py WALDCI_BATCH REFERENCE
"""
import csv
import io
import subprocess
import sys


def main():
    tool, path = sys.argv[1:3]
    with open(path) as f:
        reference = list(csv.DictReader(line for line in f if not line.startswith("#")))
    plans = io.StringIO()
    writer = csv.writer(plans, lineterminator="\n")
    writer.writerow(["margin", "level", "proportion", "population"])
    writer.writerows([r["margin"], r["level"], r["proportion"], r["population"]] for r in reference)
    run = subprocess.run([tool], input=plans.getvalue(), capture_output=True, text=True,
                         check=False)
    if run.returncode != 0 or run.stderr:
        raise SystemExit(f"waldci-batch exited with {run.returncode}: {run.stderr}")
    output = list(csv.DictReader(io.StringIO(run.stdout)))
    if len(output) != len(reference):
        raise SystemExit(f"{len(output)} output rows for {len(reference)} plans")
    differ = 0
    for expected, actual in zip(reference, output):
        if actual["outcome"] != "computed" or actual["sample_size"] != expected["sample_size"]:
            differ += 1
            if differ <= 20:
                print(f"{expected}: {actual['outcome']} {actual['sample_size']!r} "
                      f"{actual['message']}")
    print(f"{path}: {len(reference) - differ} sample sizes agree, {differ} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
