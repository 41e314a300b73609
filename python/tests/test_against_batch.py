"""waldci.interval and waldci.result_lines give what waldci-batch writes for
the same rows: 100,000 seeded rows of every kind, as Python values and as
numpy arrays, read as data and read as typed."""
import io
import random
from decimal import Decimal

import numpy as np
import pandas as pd
import pytest

import waldci
from conftest import csv_text

SEED = 20240618
ROWS = 100_000
HEADER = ["sample_size", "observed_number", "level"]
LEVEL_SPELLINGS = [95, 90, 99, "95", "0.95", "95%", " 99 ", "90.0", ".9", 0.99, 95.0, "9.5e1"]


def count(rng, value):
    """A count in one of the forms data tools hold it."""
    form = rng.random()
    if form < 0.70:
        return value
    if form < 0.80:
        return float(value)
    return rng.choice([str(value), f" {value} ", f"+{value}", f"{value}.0", f"{value:e}"])


def entry(rng):
    """A sample size and an observed number: mostly computable, and every way
    a row can fail to be."""
    kind = rng.random()
    n = int(10 ** rng.uniform(1.38, 9.33))  # 24 up to 2^31 - 1
    n = min(max(n, 24), 2**31 - 1)
    x = rng.randint(14, n)
    if kind < 0.70:
        return count(rng, n), count(rng, x)
    if kind < 0.76:  # at the edges: small samples, x near 0 or n
        n = rng.randint(24, 60)
        return count(rng, n), count(rng, rng.choice([14, 15, n - 1, n, rng.randint(14, n)]))
    if kind < 0.81:  # below the minimums
        return count(rng, rng.randint(-5, 23)), count(rng, rng.randint(0, 30))
    if kind < 0.86:  # the observed number above the sample size
        return count(rng, n), count(rng, n + rng.randint(1, 50))
    bad = rng.choice([None, float("nan"), "NA", "", "abc", "$18", "1,000", 200.5, "2e-1",
                      3e9, -1e20, 3000000000, 10**30, "inf", "12345678901234567890123456789"])
    return (bad, count(rng, x)) if rng.random() < 0.5 else (count(rng, n), bad)


@pytest.fixture(scope="module")
def rows():
    rng = random.Random(SEED)
    result = []
    for _ in range(ROWS):
        n, x = entry(rng)
        level = None if rng.random() < 0.01 else rng.choice(LEVEL_SPELLINGS)
        result.append((n, x, level))
    return result


def column(rows, i):
    values = np.empty(len(rows), dtype=object)
    values[:] = [row[i] for row in rows]
    return values


def shown(series):
    """A text column as waldci-batch writes it: missing is empty."""
    return series.astype(object).where(series.notna(), "").tolist()


def assert_same_as_batch(frame, header, rows):
    """The frame's columns hold what waldci-batch wrote: its texts, byte for
    byte, and its numbers, each the nearest double to what it wrote."""
    added = header[len(HEADER):]
    for name in frame.columns:
        expected = [row[added.index(name) + len(HEADER)] for row in rows]
        if name.endswith("_exact"):
            expected = [Decimal(text or "NaN") for text in expected]
            got = [Decimal(value) for value in frame[name].tolist()]
            mismatched = [i for i, (a, b) in enumerate(zip(got, expected))
                          if a != b and not (a.is_nan() and b.is_nan())]
        elif frame[name].dtype == np.float64:
            expected = [float(text) if text else np.nan for text in expected]
            mismatched = [i for i, (a, b) in enumerate(zip(frame[name].tolist(), expected))
                          if a != b and not (np.isnan(a) and np.isnan(b))]
        else:
            mismatched = [i for i, (a, b) in enumerate(zip(shown(frame[name]), expected))
                          if a != b]
        assert not mismatched, (name, [rows[i] for i in mismatched[:5]])


def test_interval_gives_every_value_waldci_batch_stores(rows, batch):
    header, expected = batch.table(csv_text(HEADER, rows), "--exact")
    for percent_text in (False, True):
        frame = waldci.interval(column(rows, 0), column(rows, 1), column(rows, 2),
                                percent_text=percent_text)
        assert len(frame) == len(expected) == ROWS
        assert_same_as_batch(frame, header, expected)
    # Every kind of row is among them.
    assert set(frame.outcome) == {"computed", "not-computed", "error", "skipped"}


def test_numbers_in_numpy_arrays_give_the_same(rows):
    def within(limit):
        return [i for i, row in enumerate(rows)
                if all(type(v) is int and abs(v) <= limit for v in row)]

    def reference(chosen):
        return waldci.interval(column(rows, 0)[chosen], column(rows, 1)[chosen],
                               column(rows, 2)[chosen])

    def arrays(chosen, dtype):
        return [np.array([rows[i][c] for i in chosen], dtype=dtype) for c in range(3)]

    whole = within(2**62)
    pd.testing.assert_frame_equal(waldci.interval(*arrays(whole, np.int64)), reference(whole))
    # Reals that are whole numbers within the range (a real beyond it is
    # quoted as a real).
    entries = within(2**31 - 1)
    pd.testing.assert_frame_equal(waldci.interval(*arrays(entries, np.float64)),
                                  reference(entries))


def test_strings_as_typed_give_what_waldci_batch_as_typed_writes(rows, batch):
    text = csv_text(HEADER, rows)
    header, expected = batch.table(text, "--exact", "--as-typed")
    fields = pd.read_csv(io.StringIO(text), dtype=str, keep_default_na=False)
    frame = waldci.interval(fields.sample_size, fields.observed_number, fields.level,
                            as_typed=True)
    assert_same_as_batch(frame, header, expected)


def test_result_lines_are_those_of_waldci_batch_lines(rows, batch):
    output = batch.run(csv_text(HEADER, rows), "--lines").decode("latin-1").split("\n")
    lines = waldci.result_lines(column(rows, 0), column(rows, 1), column(rows, 2))
    assert len(lines) == ROWS
    for i, got in enumerate(lines):
        block = tuple(output[6 * i:6 * i + 5])
        if got is None:
            # Nothing drawn, or the error box instead.
            assert block[1:] == ("",) * 4 and block[0] in ("", "Invalid floating point operation")
        else:
            assert got == block, rows[i]


@pytest.mark.parametrize("jobs", [1, 3, 16])
def test_any_number_of_threads_gives_the_same_frame(rows, jobs):
    def frame(jobs):
        return waldci.interval(column(rows, 0), column(rows, 1), column(rows, 2),
                               percent_text=True, jobs=jobs)

    pd.testing.assert_frame_equal(frame(jobs), frame(8))
