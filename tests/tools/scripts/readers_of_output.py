"""Reads waldci-batch's output with the tools statisticians use, with their
defaults: csvkit's csvlook and csvstat, Python's csv.Sniffer, and pandas
(numeric columns as numbers, also with --decimal-comma through
read_csv(sep=";", decimal=",")).

Usage: readers_of_output.py WALDCI_BATCH FIXTURES
"""
import csv
import io
import os
import subprocess
import sys

import pandas as pd

NUMERIC = ["proportion", "lower", "upper", "reliability"]


def check(failures, condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    return failures + (not condition)


def main():
    tool, fixtures = sys.argv[1], sys.argv[2]
    failures = 0
    cases = [("number-spellings.csv", []), ("r-write-csv.csv", []),
             ("line-numbers.csv", []), ("note-boundaries.csv", ["--compare", "wilson,jeffreys"])]
    for name, options in cases:
        output = subprocess.run([tool, *options, os.path.join(fixtures, name)],
                                capture_output=True).stdout.decode()
        rows = list(csv.reader(io.StringIO(output)))
        columns = len(rows[0])

        sniffed = csv.Sniffer().sniff(output)
        failures = check(failures, sniffed.delimiter == ",", f"{name}: csv.Sniffer finds ','")

        look = subprocess.run(["csvlook"], input=output.encode(), capture_output=True)
        table = [line for line in look.stdout.decode().splitlines() if line.startswith("|")]
        failures = check(failures,
                         look.returncode == 0 and all(line.count("|") - 1 >= columns for line in table[:1]),
                         f"{name}: csvlook reads it ({look.stderr.decode().strip()[:200]})")

        stat = subprocess.run(["csvstat", "--count"], input=output.encode(), capture_output=True)
        failures = check(failures, stat.returncode == 0 and
                         stat.stdout.decode().strip().endswith(str(len(rows) - 1)),
                         f"{name}: csvstat counts {len(rows) - 1} rows ({stat.stdout.decode().strip()})")

        frame = pd.read_csv(io.StringIO(output))
        failures = check(failures, all(pd.api.types.is_float_dtype(frame[c]) for c in NUMERIC),
                         f"{name}: pandas reads the percentages as numbers")

    output = subprocess.run([tool, "--decimal-comma", os.path.join(fixtures, "european-export.csv")],
                            capture_output=True).stdout.decode()
    frame = pd.read_csv(io.StringIO(output), sep=";", decimal=",")
    failures = check(failures, all(pd.api.types.is_float_dtype(frame[c]) for c in NUMERIC)
                     and frame["lower"].iloc[0] == 21.78,
                     "--decimal-comma: read_csv(sep=';', decimal=',') reads numbers")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
