"""Checks waldci-batch --compare against reference tables: statsmodels'
proportion_confint (wilson, agresti_coull, clopper_pearson, jeffreys) and
R's prop.test (wilson_cc), and with --alternative against R's one-sided
binom.test, prop.test and qbeta, where a table has the column alternative.
Every bound within 1e-9 of the table, except where statsmodels 0.13.5 leaves
the textbook definition: its Jeffreys interval has a lower bound above 0 for
x = 0 and an upper bound below 1 for x = n, where the interval must reach
the edge. There, and on the side a one-sided interval drops, the bound must
be exactly 0 or 1. The methods checked are the columns each table has, at
every level of the table. Prints the largest difference per method.

Usage: check_compare.py WALDCI_BATCH REFERENCE...
"""
import csv
import io
import subprocess
import sys

TOLERANCE = 1e-9


def read_table(path):
    with open(path) as f:
        rows = list(csv.DictReader(line for line in f if not line.startswith("#")))
    methods = [name[:-len("_lower")] for name in rows[0] if name.endswith("_lower")]
    return rows, methods


def run_tool(tool, reference, methods, alternative):
    rows = "".join(f"{r['sample_size']},{r['observed_number']},{r['level']}\n" for r in reference)
    run = subprocess.run(
        [tool, "--compare", ",".join(methods), "--alternative", alternative],
        input="sample_size,observed_number,level\n" + rows,
        capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise SystemExit(f"waldci-batch exited with {run.returncode}: {run.stderr}")
    return list(csv.DictReader(io.StringIO(run.stdout)))


def run_by_alternative(tool, reference, methods):
    """The tool's rows for the reference rows, in their order, each run with
    the row's alternative (two-sided where the table has none)."""
    output = [None] * len(reference)
    for alternative in ("two-sided", "less", "greater"):
        indices = [i for i, r in enumerate(reference)
                   if r.get("alternative", "two-sided") == alternative]
        if not indices:
            continue
        rows = run_tool(tool, [reference[i] for i in indices], methods, alternative)
        if len(rows) != len(indices):
            raise SystemExit(f"{len(rows)} output rows for {len(indices)} {alternative} cases")
        for i, row in zip(indices, rows):
            output[i] = row
    return output


def check_table(tool, path):
    reference, methods = read_table(path)
    output = run_by_alternative(tool, reference, methods)

    failures = 0
    largest = {m: 0.0 for m in methods}
    edge_cases = 0
    for expected, actual in zip(reference, output):
        n, x = int(expected["sample_size"]), int(expected["observed_number"])
        for method in methods:
            for side in ("lower", "upper"):
                column = f"{method}_{side}"
                ours = float(actual[column]) / 100
                theirs = float(expected[column])
                alternative = expected.get("alternative", "two-sided")
                at_edge = method == "jeffreys" and alternative == "two-sided" and (
                    (side == "lower" and x == 0) or (side == "upper" and x == n))
                dropped = (side, alternative) in (("lower", "less"), ("upper", "greater"))
                if at_edge or dropped:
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
                              f"{ours!r}, reference {theirs!r}")
    for method in methods:
        print(f"{method}: largest difference {largest[method]:.3g} over {len(reference)} cases")
    if edge_cases:
        print(f"{edge_cases} bounds at exactly 0 or 1 (jeffreys at x = 0 and x = n, the side "
              "a one-sided interval drops)")
    print(f"{path}: {len(reference) * 2 * len(methods) - failures} bounds agree, {failures} differ")
    return failures


def main():
    tool = sys.argv[1]
    failures = sum(check_table(tool, path) for path in sys.argv[2:])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
