"""Times waldci.interval on numpy arrays against its peers on the same rows,
in pairs in one run: statsmodels' proportion_confint(method="normal") on the
same arrays (one call per level, as the levels differ by row), waldci-batch
through a file (the arrays written as CSV by pandas, the tool run on it, its
output read back by pandas), and, with --before, an earlier build of the
package. Prints the median of each and the median of the ratios of each
round.

The rows are those of bench/generate_batch_rows.py (seeded: 90 % computable,
5 % below the minimums, 5 % with the observed number above the sample size,
at 90, 95 and 99 %), as int64 arrays; "rows in error" are as many rows with
the observed number above the sample size, each with a message of its own.

Usage, with the package installed (the tests' environment will do):
    build/release/python/tests/venv/bin/python bench/python_interval.py \\
        --batch build/release/tools/waldci-batch [--rows 1000000] [--rounds 11] \\
        [--before DIR]
where DIR holds an earlier build's package folder (the front's files and
its _waldci extension) under the name waldci_before.
"""
import argparse
import importlib
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
import pandas as pd
from statsmodels.stats.proportion import proportion_confint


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


def rows_in_error(count):
    rng = np.random.default_rng(SEED + 1)
    n = rng.integers(24, 2**31 - 1, count)
    return n, np.minimum(n + rng.integers(1, 2**20, count), 2**31 - 1), 95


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


def interval_runs(module, rows_count):
    """The interval calls of a build of the package, each with its own way of
    taking one thread (the earlier one had no jobs=)."""
    n, x, level = rows(rows_count)
    errors = rows_in_error(rows_count)
    if hasattr(module, "_arguments") and hasattr(module._arguments, "jobs"):
        def on_threads(jobs, *arguments):
            everyone = module._arguments.jobs
            module._arguments.jobs = lambda: jobs
            try:
                return module.interval(*arguments)
            finally:
                module._arguments.jobs = everyone
    else:
        def on_threads(jobs, *arguments):
            return module.interval(*arguments, jobs=jobs)
    cores = len(os.sched_getaffinity(0))
    return {  # the names main() times
        "waldci.interval": lambda: on_threads(cores, n, x, level),
        "waldci.interval, one thread": lambda: on_threads(1, n, x, level),
        "waldci.interval, level 95 for all": lambda: on_threads(cores, n, x, 95),
        "rows in error, one thread": lambda: on_threads(1, *errors),
    }


def serve(folder, rows_count):
    """Times the runs the parent names on standard input, one a line, in
    this process: the installed package, or the one in `folder` as
    waldci_before (two builds of the extension cannot share a process)."""
    if folder:
        sys.path.insert(0, folder)
    module = importlib.import_module("waldci_before" if folder else "waldci")
    runs = interval_runs(module, rows_count)
    for run in runs.values():  # warm-up
        run()
    print("ready", flush=True)
    for name in sys.stdin:
        print(timed(runs[name.strip()]), flush=True)


class Server:
    """A serving process, whose runs are timed on request."""

    def __init__(self, folder, rows_count):
        self.process = subprocess.Popen(
            [sys.executable, __file__, "--serve", folder, "--rows", str(rows_count),
             "--batch", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("the timing process did not start")

    def timer(self, name):
        def time_it():
            self.process.stdin.write(name + "\n")
            self.process.stdin.flush()
            return float(self.process.stdout.readline())
        return time_it

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def timed(function):
    start = time.perf_counter()
    function()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--batch", required=True, help="the waldci-batch to time")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--before", help="a folder with an earlier build as waldci_before")
    parser.add_argument("--serve", help=argparse.SUPPRESS)
    options = parser.parse_args()
    if options.serve is not None:
        serve(options.serve, options.rows)
        return
    n, x, level = rows(options.rows)
    servers = {"": Server("", options.rows)}
    if options.before:
        servers["before: "] = Server(options.before, options.rows)
    interval_names = ["waldci.interval", "waldci.interval, one thread",
                      "waldci.interval, level 95 for all", "rows in error, one thread"]

    with tempfile.TemporaryDirectory() as folder:
        # The package's runs in their processes, measured there; the peers here.
        timers = {label + name: servers[label].timer(name)
                  for label in servers for name in interval_names}
        peers = {
            "statsmodels normal": lambda: statsmodels_normal(n, x, level),
            "statsmodels normal, alpha 0.05 for all": lambda: proportion_confint(
                x, n, alpha=0.05, method="normal"),
            "waldci-batch through a file": lambda: through_a_file(options.batch, folder,
                                                                  n, x, level),
        }
        for run in peers.values():  # warm-up
            run()
        timers.update({name: (lambda run=run: timed(run)) for name, run in peers.items()})
        print(f"{options.rows:,} rows, {options.rounds} rounds, "
              f"{len(os.sched_getaffinity(0))} threads; "
              f"load average {os.getloadavg()[0]:.1f}")
        times = {name: [] for name in timers}
        names = list(timers)
        for round_number in range(options.rounds):
            # Each round in another order, so that no run always follows the same one.
            shift = round_number % len(names)
            for name in names[shift:] + names[:shift]:
                times[name].append(timers[name]())
        print(f"load average at the end {os.getloadavg()[0]:.1f}\n")
    for server in servers.values():
        server.close()

    def ratio(values, reference):
        return statistics.median(v / r for v, r in zip(values, reference))

    print(f"{'':46} {'median':>9}   / statsmodels (median of the rounds' ratios)")
    for name, values in times.items():
        print(f"{name:46} {statistics.median(values) * 1000:8.1f} ms   "
              f"{ratio(values, times['statsmodels normal']):6.2f}")
    print(f"\nwaldci-batch through a file / waldci.interval: "
          f"{ratio(times['waldci-batch through a file'], times['waldci.interval']):.1f}")
    print("rows in error / rows of the mix, one thread: "
          f"{ratio(times['rows in error, one thread'], times['waldci.interval, one thread']):.2f}")
    if options.before:
        print("\nthis build / the earlier one (median of the rounds' ratios):")
        for name in interval_names:
            print(f"  {name:44} {ratio(times[name], times['before: ' + name]):6.2f}")


if __name__ == "__main__":
    main()
