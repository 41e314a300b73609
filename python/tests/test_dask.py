"""waldci.dask.interval on a cluster of two worker processes: a partitioned
data set of 2,000,000 rows, each partition made and computed on a worker,
gives exactly what waldci-batch writes for the same rows."""
import io
import sys

import cloudpickle
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import waldci
import waldci.dask

PARTITIONS = 8
ROWS_PER_PARTITION = 250_000
LEVELS = np.array(["95", "0.9", "99%", "95.0"], dtype=object)

# The workers make the partitions with this module's functions, which they
# cannot import: they travel by value.
cloudpickle.register_pickle_by_value(sys.modules[__name__])


def make_partition(number):
    """Rows as pandas holds them: a count column with missing values is
    float64 (200.0), the levels are texts in several spellings; a few rows
    below the minimums and above the sample size."""
    rng = np.random.default_rng([20240620, number])
    n = np.floor(10 ** rng.uniform(1.3, 7, ROWS_PER_PARTITION))
    x = np.floor(rng.uniform(0, 1.02, ROWS_PER_PARTITION) * (n + 1)).astype(np.int64)
    n[rng.random(ROWS_PER_PARTITION) < 0.01] = np.nan
    frame = pd.DataFrame({"sample_size": n, "observed_number": x,
                          "level": rng.choice(LEVELS, ROWS_PER_PARTITION)})
    frame.index += number * ROWS_PER_PARTITION
    return frame


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        yield client


def test_cluster_computes_what_waldci_batch_writes(client, batch):
    frame = dd.from_map(make_partition, range(PARTITIONS))
    result = waldci.dask.interval(frame, percent_text=True)
    assert list(result.columns) == list(waldci.Interval._fields)
    computed = result.compute()
    assert (computed.dtypes == result.dtypes).all()
    assert len(computed) == PARTITIONS * ROWS_PER_PARTITION
    assert computed.index.is_monotonic_increasing

    rows = pd.concat([make_partition(number) for number in range(PARTITIONS)])
    written = batch.run(rows.to_csv(index=False))
    expected = pd.read_csv(io.BytesIO(written), dtype=str, keep_default_na=False,
                           usecols=list(waldci.Interval._fields[:7]))
    for name in expected.columns:
        got = computed[name].astype(object).where(computed[name].notna(), "")
        mismatched = np.flatnonzero(got.to_numpy() != expected[name].to_numpy())
        assert mismatched.size == 0, (name, rows.iloc[mismatched[:5]])
    assert set(computed.outcome) == {"computed", "not-computed", "error"}


def test_a_level_for_every_row_and_other_column_names(client):
    frame = dd.from_pandas(pd.DataFrame({"n": [200, 24, 40], "x": [56, 25, 37]}),
                           npartitions=2)
    result = waldci.dask.interval(frame, "n", "x", level="90%")
    computed = result.compute()
    assert computed.outcome.tolist() == ["computed", "error", "computed"]
    assert computed.lower.iloc[0] == 22.78
    # The dtypes Dask was told are those computed.
    assert (computed.dtypes == result.dtypes).all()
    assert computed.lower.dtype == np.float64


@pytest.mark.parametrize("call, match", [
    (lambda frame: waldci.dask.interval(frame), "KeyError: \"the frame has no column"),
    (lambda frame: waldci.dask.interval(frame.compute(), "n", "x"),
     "TypeError: frame must be a Dask DataFrame, not DataFrame"),
    (lambda frame: waldci.dask.interval(frame, "n", "x", jobs=0),
     "ValueError: jobs takes a whole number from 1 to 256, not '0'"),
    (lambda frame: waldci.interval(frame.n, frame.x),
     "TypeError: sample_size: a Dask collection; give the Dask DataFrame to "
     "waldci.dask.interval"),
], ids=["no such column", "a pandas frame", "no threads", "a Dask column to interval"])
def test_wrong_arguments_are_refused_before_any_work(call, match):
    frame = dd.from_pandas(pd.DataFrame({"n": [200, 24, 40], "x": [56, 25, 37]}),
                           npartitions=2)
    with pytest.raises((KeyError, TypeError, ValueError)) as raised:
        call(frame)
    assert match in f"{raised.type.__name__}: {raised.value}"
