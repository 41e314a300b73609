"""Writes the reference table that waldci-batch --compare is checked against:
statsmodels' proportion_confint (Debian's python3-statsmodels) for a seeded
set of cases, the edges x = 0 and x = n among them, at the window's three
levels and then at others.
The table is kept in the repository, so that the tests need no statsmodels;
run this again to renew it.

Usage: /usr/bin/python3 make_compare_reference.py > ../fixtures/compare-reference.csv
"""
import random
import sys

import numpy as np
import statsmodels
from statsmodels.stats.proportion import proportion_confint

SEED = 20240611
RANDOM_CASES = 10000
# Our names, and statsmodels' names for the same methods.
METHODS = [("wilson", "wilson"), ("agresti_coull", "agresti_coull"),
           ("clopper_pearson", "beta"), ("jeffreys", "jeffreys")]
LEVELS = (90, 95, 99)
# Levels the window has no z for, which the compared intervals take too; their
# cases come after the others, so that those stay as they were.
OTHER_LEVELS = (80, 97.5, 99.9)


def cases(rng):
    # Every observed number for the smallest samples, the window's minimums among them.
    for n in range(1, 31):
        for x in range(0, n + 1):
            yield n, x, LEVELS[(n + x) % 3]
    # The edges for samples of every size.
    for _ in range(500):
        n = int(10 ** rng.uniform(0, 9.33))
        for x in (0, n):
            yield n, x, rng.choice(LEVELS)
    for n in (2147483647, 1000000000):
        for x in (0, 1, 14, n // 2, n - 1, n):
            for level in LEVELS:
                yield n, x, level
    # Random cases over the whole range of sizes, uniform in the logarithm.
    for _ in range(RANDOM_CASES):
        n = int(10 ** rng.uniform(0, 9.33))
        kind = rng.random()
        if kind < 0.1:
            x = rng.randint(0, min(n, 5))
        elif kind < 0.2:
            x = n - rng.randint(0, min(n, 5))
        else:
            x = rng.randint(0, n)
        yield n, x, rng.choice(LEVELS)
    yield from other_level_cases(rng)


def other_level_cases(rng):
    for n in range(1, 13):
        for x in range(0, n + 1):
            yield n, x, OTHER_LEVELS[(n + x) % 3]
    for n in (2147483647, 1000000000):
        for x in (0, 1, n // 2, n - 1, n):
            for level in OTHER_LEVELS:
                yield n, x, level
    for _ in range(RANDOM_CASES // 5):
        n = int(10 ** rng.uniform(0, 9.33))
        x = rng.choice((0, n, rng.randint(0, n)))
        yield n, x, rng.choice(OTHER_LEVELS)


def main():
    rng = random.Random(SEED)
    rows = list(cases(rng))
    n = np.array([r[0] for r in rows], dtype=float)
    x = np.array([r[1] for r in rows], dtype=float)
    level = np.array([r[2] for r in rows])
    columns = {}
    for ours, theirs in METHODS:
        lower = np.empty(len(rows))
        upper = np.empty(len(rows))
        for value in LEVELS + OTHER_LEVELS:
            chosen = level == value
            lower[chosen], upper[chosen] = proportion_confint(
                x[chosen], n[chosen], alpha=(100 - value) / 100, method=theirs)
        columns[ours + "_lower"] = lower
        columns[ours + "_upper"] = upper

    out = sys.stdout
    out.write(f"# statsmodels {statsmodels.__version__}, seed {SEED}; bounds as fractions\n")
    out.write("sample_size,observed_number,level," + ",".join(columns) + "\n")
    for i, (size, observed, value) in enumerate(rows):
        out.write(f"{size},{observed},{value}," +
                  ",".join(repr(float(c[i])) for c in columns.values()) + "\n")


if __name__ == "__main__":
    main()
