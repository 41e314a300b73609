"""Writes the table the coverage probabilities are checked against: for a
sample size n, a true proportion p, a level and a method, the sum of the
binomial probabilities C(n, x) p^x (1 - p)^(n - x) over every x whose
interval holds p, summed in Python's exact fractions (p the double it is
written as, exactly) and rounded once at the end. The intervals come from
elsewhere than waldci: statsmodels' proportion_confint (wilson,
agresti_coull, beta, jeffreys), R's prop.test steps written out here for
wilson-cc, and for wald p^ -+ z sqrt(p^ (1 - p^) / n) in double with the
tabled z (1.645, 1.96, 2.576). The proportions have four decimals, so that
the page's pictures, drawn at k / 10000, meet them too. Only proportions at
least 1e-6 away from
every bound of every method are taken, so that bounds a few units apart in
their last place cannot disagree on which x cover p. The table is kept in
the repository; run this again to renew it.

Usage: /usr/bin/python3 make_coverage_reference.py > ../coverage-reference.csv
"""
import math
import random
import sys
from fractions import Fraction

import numpy as np
import statsmodels
from scipy.stats import norm
from statsmodels.stats.proportion import proportion_confint

SEED = 20240611
SIZES = (1, 2, 5, 10, 17, 30, 50, 100, 200)
TABLED = {90: 1.645, 95: 1.96, 99: 2.576}
OTHER_LEVELS = (80, 97.5)
STATSMODELS = {"wilson": "wilson", "agresti-coull": "agresti_coull",
               "clopper-pearson": "beta", "jeffreys": "jeffreys"}
CLOSEST = 1e-6


def wilson_cc(x, n, level):
    """R's prop.test(x, n, conf.level = level / 100)$conf.int, step by step."""
    z = norm.ppf((1 + level / 100) / 2)
    yates = min(0.5, abs(x - n * 0.5))
    z22n = z * z / (2 * n)
    estimate = x / n

    def bound(pc, sign):
        return (pc + z22n + sign * z * math.sqrt(pc * (1 - pc) / n + z22n / (2 * n))) / (1 + 2 * z22n)

    upper_centre, lower_centre = estimate + yates / n, estimate - yates / n
    upper = 1.0 if upper_centre >= 1 else bound(upper_centre, 1)
    lower = 0.0 if lower_centre <= 0 else bound(lower_centre, -1)
    return max(lower, 0.0), min(upper, 1.0)


def intervals(method, n, level):
    xs = np.arange(n + 1)
    if method == "wald":
        z = TABLED[level]
        share = xs / n
        half = z * np.sqrt(share * (1 - share) / n)
        return list(zip(share - half, share + half))
    if method == "wilson-cc":
        return [wilson_cc(x, n, level) for x in range(n + 1)]
    lower, upper = proportion_confint(xs, n, alpha=1 - level / 100, method=STATSMODELS[method])
    return list(zip(lower, upper))


def exact_coverage(n, p, covering):
    q = Fraction(p)
    total = sum(math.comb(n, x) * q ** x * (1 - q) ** (n - x) for x in covering)
    return float(total)


def main():
    rng = random.Random(SEED)
    out = sys.stdout
    out.write(f"# Python {sys.version.split()[0]} fractions, statsmodels {statsmodels.__version__}, "
              f"seed {SEED}\n")
    out.write("sample_size,proportion,level,method,coverage\n")
    for n in SIZES:
        for level in list(TABLED) + list(OTHER_LEVELS):
            methods = (["wald"] if level in TABLED else []) + ["wilson", "wilson-cc",
                                                                "agresti-coull",
                                                                "clopper-pearson", "jeffreys"]
            bounds = {m: intervals(m, n, level) for m in methods}
            taken = 0
            while taken < 4:
                p = round(rng.uniform(0.001, 0.999), 4)
                near = any(abs(p - b) < CLOSEST for m in methods for pair in bounds[m] for b in pair)
                if near:
                    continue
                taken += 1
                for m in methods:
                    covering = [x for x, (lo, hi) in enumerate(bounds[m]) if lo <= p <= hi]
                    out.write(f"{n},{p!r},{level},{m},{exact_coverage(n, p, covering)!r}\n")


if __name__ == "__main__":
    main()
