"""waldci.compare: the bounds of waldci-batch --compare, and statsmodels'
within 1e-12 on a seeded table."""
import math
import random

import numpy as np
import pytest
from statsmodels.stats.proportion import proportion_confint

import waldci
from conftest import csv_text

SEED = 20240619
LEVELS = [80, 90, 95, 97.5, 99, 99.9]
# Our name, statsmodels' name.
STATSMODELS = [("wilson", "wilson"), ("agresti-coull", "agresti_coull"),
               ("clopper-pearson", "beta"), ("jeffreys", "jeffreys")]


@pytest.fixture(scope="module")
def table():
    rng = random.Random(SEED)
    n = [min(int(10 ** rng.uniform(0, 9.34)), 2**31 - 1) for _ in range(3000)]
    x = [rng.choice([0, m, 1, m - 1, rng.randint(0, m)]) for m in n]
    level = [rng.choice(LEVELS) for _ in n]
    return np.array(n), np.array(x), np.array(level, dtype=float)


def test_bounds_are_statsmodels_within_1e_12(table):
    n, x, level = table
    frame = waldci.compare(n, x, level / 100, methods=[ours for ours, _ in STATSMODELS])
    for ours, theirs in STATSMODELS:
        lower = frame[f"{ours.replace('-', '_')}_lower"].to_numpy() / 100
        upper = frame[f"{ours.replace('-', '_')}_upper"].to_numpy() / 100
        for percent in LEVELS:
            rows = level == percent
            low, high = proportion_confint(x[rows], n[rows], alpha=1 - percent / 100,
                                           method=theirs)
            if ours == "jeffreys":
                # statsmodels leaves the edges open; the textbook interval reaches them.
                assert (lower[rows][x[rows] == 0] == 0).all()
                assert (upper[rows][x[rows] == n[rows]] == 1).all()
                low = np.where(x[rows] == 0, 0, low)
                high = np.where(x[rows] == n[rows], 1, high)
            assert np.abs(lower[rows] - low).max() <= 1e-12, (ours, percent)
            assert np.abs(upper[rows] - high).max() <= 1e-12, (ours, percent)


def test_bounds_are_those_of_waldci_batch(table, batch):
    n, x, level = table
    methods = waldci._waldci.compare_methods()
    rows = list(zip(n.tolist(), x.tolist(), [f"{v}%" for v in level.tolist()]))
    rows += [(23, 30, 95), (None, 3, 95), (10, 5, None), (200, 56, "abc")]
    header, expected = batch.table(csv_text(["sample_size", "observed_number", "level"], rows),
                                   "--compare", ",".join(methods))
    got = waldci.compare(*(np.array(c, dtype=object) for c in zip(*rows[:-1])))
    assert list(got.columns) == header[-len(got.columns):]
    for i, row in enumerate(expected[:-1]):
        values = [float(text) if text else math.nan for text in row[-len(got.columns):]]
        np.testing.assert_array_equal(got.iloc[i].to_numpy(), values)
    # waldci-batch skips the row; compare refuses the level.
    assert expected[-1][3] == "skipped"
    with pytest.raises(ValueError, match="level 'abc' is not a level between 0 and 100, such "
                                         "as 95, 0.95 or 95%"):
        waldci.compare(200, 56, "abc")


def test_single_values_give_bounds_by_method():
    bounds = waldci.compare(200, 0, 97.5, methods=("beta", "wilson_cc"))
    assert list(bounds) == ["clopper-pearson", "wilson-cc"]
    assert bounds["clopper-pearson"].lower == 0
    assert 0 < bounds["wilson-cc"].upper < 100
    assert waldci.compare(10, 11, methods=["wilson"]) == {"wilson": None}


@pytest.mark.parametrize("methods, match", [
    (["wald"], "compare takes wilson, wilson-cc, agresti-coull, clopper-pearson and jeffreys, "
               "not 'wald'"),
    (["wilson", "wilson"], "compare names 'wilson' twice"),
    ([], "methods is empty: give one or more of wilson, wilson-cc"),
])
def test_unknown_methods_are_refused(methods, match):
    with pytest.raises(ValueError, match=match):
        waldci.compare(200, 56, methods=methods)
