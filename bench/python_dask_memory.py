"""Measures the memory waldci.dask.interval takes to bring a result home: a
Dask DataFrame of seeded partitions (counts with missing values as float64,
levels as text, a few rows below the minimums and above the sample size)
computed with Dask's threads in this process. Prints the result's size (its
arrays, and each distinct object of its columns of objects once: rows of one
text share it), the resident memory before the call and after it (the result
held), and the peak between them (VmHWM, reset before the call).
With --before, the same in a second process for an earlier build, one after
the other.

Usage, with the package installed (the tests' environment will do):
    build/release/python/tests/venv/bin/python bench/python_dask_memory.py \\
        [--partitions 16] [--rows-per-partition 1250000] [--before DIR]
where DIR holds an earlier build's package folder as waldci_before.
"""
import argparse
import importlib
import json
import os
import subprocess
import sys

import numpy as np
import pandas as pd

LEVELS = np.array(["95", "0.9", "99%", "95.0"], dtype=object)
GIB = 2**30


def make_partition(number, rows):
    rng = np.random.default_rng([20240622, number])
    n = np.floor(10 ** rng.uniform(1.3, 7, rows))
    x = np.floor(rng.uniform(0, 1.02, rows) * (n + 1)).astype(np.int64)
    n[rng.random(rows) < 0.01] = np.nan
    frame = pd.DataFrame({"sample_size": n, "observed_number": x,
                          "level": rng.choice(LEVELS, rows)})
    frame.index += number * rows
    return frame


def held_bytes(frame):
    """The memory of a frame's arrays and of each object they hold, once."""
    size = int(frame.memory_usage(index=True, deep=False).sum())
    for name in frame.columns:
        column = frame[name]
        if column.dtype == object:
            size += sum(sys.getsizeof(value) for value in
                        {id(value): value for value in column.to_numpy()}.values())
        elif isinstance(column.dtype, pd.CategoricalDtype):
            size += sum(sys.getsizeof(value) for value in column.cat.categories)
    return size


def resident(field):
    """VmRSS or VmHWM of this process, in bytes."""
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    raise RuntimeError(f"no {field} in /proc/self/status")


def measure(folder, partitions, rows):
    if folder:
        sys.path.insert(0, folder)
    package = importlib.import_module("waldci_before" if folder else "waldci")
    dask_interval = importlib.import_module(package.__name__ + ".dask").interval
    import dask.dataframe as dd

    frame = dd.from_map(make_partition, range(partitions), rows=rows)
    result = dask_interval(frame)
    before = resident("VmRSS")
    with open("/proc/self/clear_refs", "w") as refs:
        refs.write("5")  # the peak starts again from here
    computed = result.compute(scheduler="threads")
    return {"rows": len(computed), "result": held_bytes(computed),
            "before": before, "peak": resident("VmHWM"), "after": resident("VmRSS")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--partitions", type=int, default=16)
    parser.add_argument("--rows-per-partition", type=int, default=1_250_000)
    parser.add_argument("--before", help="a folder with an earlier build as waldci_before")
    parser.add_argument("--measure", help=argparse.SUPPRESS)
    options = parser.parse_args()
    if options.measure is not None:
        print(json.dumps(measure(options.measure, options.partitions,
                                 options.rows_per_partition)))
        return
    builds = {"this build": ""}
    if options.before:
        builds["earlier build"] = options.before
    print(f"{options.partitions} partitions of {options.rows_per_partition:,} rows; "
          f"load average {os.getloadavg()[0]:.1f}")
    for label, folder in builds.items():
        run = subprocess.run([sys.executable, __file__, "--measure", folder,
                              "--partitions", str(options.partitions),
                              "--rows-per-partition", str(options.rows_per_partition)],
                             capture_output=True, text=True, check=True)
        m = json.loads(run.stdout)
        print(f"{label}: {m['rows']:,} rows, result {m['result'] / GIB:.2f} GiB; resident "
              f"{m['before'] / GIB:.2f} GiB before, peak {m['peak'] / GIB:.2f} GiB, "
              f"{m['after'] / GIB:.2f} GiB after; peak above the result held "
              f"{(m['peak'] - m['after']) / GIB:.2f} GiB")


if __name__ == "__main__":
    main()
