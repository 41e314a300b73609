"""The batch calculation of waldci-batch done with statsmodels, for comparing
speed: reads the same CSV, computes proportion_confint(method="normal") over
whole arrays (one call per level), and writes the same columns. Reads entries
as plain decimal integers and skips no rows, which is all the benchmark input
needs. With --compare, also the columns of waldci-batch --compare
wilson,agresti-coull,clopper-pearson,jeffreys: those four intervals in
percent wherever 0 <= x <= n and n >= 1, as waldci-batch fills them.

Usage: statsmodels_batch.py [--compare] FILE > out.csv
"""
import csv
import sys

import numpy as np
import pandas as pd
from statsmodels.stats.proportion import proportion_confint

MINIMUM_SAMPLE_SIZE = 24
MINIMUM_OBSERVED_NUMBER = 14
COLUMNS = ["sample_size", "observed_number", "level", "outcome",
           "proportion", "lower", "upper", "reliability", "message"]
# The --compare methods: the column prefix of waldci-batch, statsmodels' name.
COMPARE_METHODS = [("wilson", "wilson"), ("agresti_coull", "agresti_coull"),
                   ("clopper_pearson", "beta"), ("jeffreys", "jeffreys")]
LEVELS = ("90", "95", "99")


def compare_columns(n, x, level):
    """The four intervals' bounds in percent as text, empty where there is none."""
    comparable = (n >= 1) & (x >= 0) & (x <= n)
    count = np.where(comparable, x, 0.0)
    nobs = np.where(comparable, n, 1.0)
    shown_rows = comparable.tolist()
    columns = []
    for _, name in COMPARE_METHODS:
        lower = np.empty_like(count)
        upper = np.empty_like(count)
        for text in LEVELS:
            chosen = level == text
            lower[chosen], upper[chosen] = proportion_confint(
                count[chosen], nobs[chosen], alpha=(100 - int(text)) / 100, method=name)
        for bound in (lower, upper):
            columns.append([repr(value) if shown else ""
                            for value, shown in zip((100 * bound).tolist(), shown_rows)])
    return columns


def main():
    compare = sys.argv[1] == "--compare"
    rows = pd.read_csv(sys.argv[-1], dtype=str, keep_default_na=False)
    n = pd.to_numeric(rows["sample_size"], errors="coerce").to_numpy(dtype=float, na_value=np.nan)
    x = pd.to_numeric(rows["observed_number"], errors="coerce").to_numpy(dtype=float, na_value=np.nan)
    level = rows["level"].to_numpy()

    large_enough = (n >= MINIMUM_SAMPLE_SIZE) & (x >= MINIMUM_OBSERVED_NUMBER)
    error = large_enough & (x > n)
    computed = large_enough & (x <= n)

    # Harmless values where nothing is computed, so the arrays stay whole.
    count = np.where(computed, x, 0.0)
    nobs = np.where(computed, n, 1.0)
    lower = np.empty_like(count)
    upper = np.empty_like(count)
    for text in LEVELS:
        chosen = level == text
        lower[chosen], upper[chosen] = proportion_confint(
            count[chosen], nobs[chosen], alpha=1 - int(text) / 100, method="normal")
    proportion = count / nobs

    shown_rows = computed.tolist()

    def shown(values):
        return ["%.2f" % value if shown else ""
                for value, shown in zip((100 * values).tolist(), shown_rows)]

    outcome = np.where(computed, "computed", np.where(error, "error", "not-computed"))
    message = np.where(error, "Invalid floating point operation", "")
    columns = [rows["sample_size"], rows["observed_number"], level, outcome.tolist(),
               shown(proportion), shown(lower), shown(upper), shown(proportion - lower),
               message.tolist()]
    header = list(COLUMNS)
    if compare:
        columns += compare_columns(n, x, level)
        header += [f"{prefix}_{side}" for prefix, _ in COMPARE_METHODS
                   for side in ("lower", "upper")]
    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow(header)
    writer.writerows(zip(*columns))


if __name__ == "__main__":
    main()
