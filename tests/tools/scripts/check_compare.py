"""Checks waldci-batch --compare against the statsmodels reference table:
every bound within 1e-9 of statsmodels' proportion_confint, except where
statsmodels 0.13.5 leaves the textbook definition: its Jeffreys interval has
a lower bound above 0 for x = 0 and an upper bound below 1 for x = n, where
the interval must reach the edge. There the bound must be exactly 0 or 1.
Prints the largest difference per method.

Usage: check_compare.py WALDCI_BATCH REFERENCE
"""
import csv
import io
import subprocess
import sys

TOLERANCE = 1e-9
METHODS = ("wilson", "agresti_coull", "clopper_pearson", "jeffreys")


def main():
    tool, reference_path = sys.argv[1], sys.argv[2]
    with open(reference_path) as f:
        reference = list(csv.DictReader(line for line in f if not line.startswith("#")))

    rows = "".join(f"{r['sample_size']},{r['observed_number']},{r['level']}\n" for r in reference)
    run = subprocess.run(
        [tool, "--compare", "wilson,agresti-coull,clopper-pearson,jeffreys"],
        input="sample_size,observed_number,level\n" + rows,
        capture_output=True, text=True, check=False)
    if run.returncode not in (0,):
        print(f"waldci-batch exited with {run.returncode}: {run.stderr}")
        return 1
    output = list(csv.DictReader(io.StringIO(run.stdout)))
    if len(output) != len(reference):
        print(f"{len(output)} output rows for {len(reference)} cases")
        return 1

    failures = 0
    largest = {m: 0.0 for m in METHODS}
    edge_cases = 0
    for expected, actual in zip(reference, output):
        n, x = int(expected["sample_size"]), int(expected["observed_number"])
        for method in METHODS:
            for side in ("lower", "upper"):
                column = f"{method}_{side}"
                ours = float(actual[column]) / 100
                theirs = float(expected[column])
                at_edge = method == "jeffreys" and (
                    (side == "lower" and x == 0) or (side == "upper" and x == n))
                if at_edge:
                    edge_cases += 1
                    wanted = 0.0 if side == "lower" else 1.0
                    if ours != wanted:
                        failures += 1
                        print(f"n={n} x={x} {column}: {ours!r}, expected exactly {wanted}")
                    continue
                difference = abs(ours - theirs)
                largest[method] = max(largest[method], difference)
                if not difference <= TOLERANCE:
                    failures += 1
                    if failures <= 20:
                        print(f"n={n} x={x} level={expected['level']} {column}: "
                              f"{ours!r}, statsmodels {theirs!r}")
    for method in METHODS:
        print(f"{method}: largest difference {largest[method]:.3g} over {len(reference)} cases")
    print(f"jeffreys at x = 0 and x = n: {edge_cases} bounds at exactly 0 or 1")
    print(f"{len(reference) * 2 * len(METHODS) - failures} bounds agree, {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
