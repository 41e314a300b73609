"""Times waldci.interval on numpy arrays against its peers on the same rows,
in pairs in one run: statsmodels' proportion_confint(method="normal") on the
same arrays (one call per level, as the levels differ by row), and
waldci-batch through a file (the arrays written as CSV by pandas, the tool
run on it, its output read back by pandas). Prints the median of each and
the median of the ratios of each round.

The rows are those of bench/generate_batch_rows.py (seeded: 90 % computable,
5 % below the minimums, 5 % with the observed number above the sample size,
at 90, 95 and 99 %), as int64 arrays.

Usage, with the package installed (the tests' environment will do):
    build/release/python/tests/venv/bin/python bench/python_interval.py \\
        --batch build/release/tools/waldci-batch [--rows 1000000] [--rounds 11]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

import numpy as np
import pandas as pd
from statsmodels.stats.proportion import proportion_confint

import waldci
from waldci import _arguments

SEED = 20240621


def rows(count):
    rng = np.random.default_rng(SEED)
    kind = rng.random(count)
    n = rng.integers(24, 10001, count)
    x = np.floor(rng.random(count) * (n - 13)).astype(np.int64) + 14
    small = (kind >= 0.90) & (kind < 0.95)
    n[small] = rng.integers(1, 24, small.sum())
    x[small] = rng.integers(0, 31, small.sum())
    above = kind >= 0.95
    x[above] = n[above] + rng.integers(1, n[above] + 1)
    level = rng.choice(np.array([90, 95, 99]), count)
    return n, x, level


def statsmodels_normal(n, x, level):
    lower, upper = np.empty(n.size), np.empty(n.size)
    for percent in (90, 95, 99):
        chosen = level == percent
        lower[chosen], upper[chosen] = proportion_confint(
            x[chosen], n[chosen], alpha=1 - percent / 100, method="normal")
    return lower, upper


def through_a_file(batch, folder, n, x, level):
    source, target = os.path.join(folder, "in.csv"), os.path.join(folder, "out.csv")
    pd.DataFrame({"sample_size": n, "observed_number": x, "level": level}).to_csv(
        source, index=False)
    subprocess.run([batch, "-o", target, source], check=True, stderr=subprocess.DEVNULL)
    return pd.read_csv(target)


def timed(function):
    start = time.perf_counter()
    function()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--batch", required=True, help="the waldci-batch to time")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=11)
    options = parser.parse_args()
    n, x, level = rows(options.rows)
    one_thread = lambda: 1  # noqa: E731
    all_threads = _arguments.jobs

    with tempfile.TemporaryDirectory() as folder:
        runs = {
            "waldci.interval": lambda: waldci.interval(n, x, level),
            "waldci.interval, one thread": lambda: (
                setattr(_arguments, "jobs", one_thread), waldci.interval(n, x, level),
                setattr(_arguments, "jobs", all_threads)),
            "waldci.interval, level 95 for all": lambda: waldci.interval(n, x, 95),
            "statsmodels normal": lambda: statsmodels_normal(n, x, level),
            "statsmodels normal, alpha 0.05 for all": lambda: proportion_confint(
                x, n, alpha=0.05, method="normal"),
            "waldci-batch through a file": lambda: through_a_file(options.batch, folder,
                                                                  n, x, level),
        }
        print(f"{options.rows:,} rows, {options.rounds} rounds, {all_threads()} threads; "
              f"load average {os.getloadavg()[0]:.1f}")
        for run in runs.values():  # warm-up
            run()
        times = {name: [] for name in runs}
        names = list(runs)
        for round_number in range(options.rounds):
            # Each round in another order, so that no run always follows the same one.
            shift = round_number % len(names)
            for name in names[shift:] + names[:shift]:
                times[name].append(timed(runs[name]))
        print(f"load average at the end {os.getloadavg()[0]:.1f}\n")

    print(f"{'':42} {'median':>9}   / statsmodels (median of the rounds' ratios)")
    reference = times["statsmodels normal"]
    for name, values in times.items():
        ratio = statistics.median(v / r for v, r in zip(values, reference))
        print(f"{name:42} {statistics.median(values) * 1000:8.1f} ms   {ratio:6.2f}")
    interval = times["waldci.interval"]
    batch = times["waldci-batch through a file"]
    print(f"\nwaldci-batch through a file / waldci.interval: "
          f"{statistics.median(b / i for b, i in zip(batch, interval)):.1f}")


if __name__ == "__main__":
    main()
