"""waldci.sample_size and waldci.coverage against independent references:
sample sizes worked out by hand at the rounding edges and the table of
Python's exact fractions; coverage summed here in exact fractions over
statsmodels' intervals, and the table made so for the core."""
import csv
import math
from fractions import Fraction
from pathlib import Path

import numpy as np
import pandas as pd
import pytest
from statsmodels.stats.proportion import proportion_confint

import waldci

REFERENCES = Path(__file__).resolve().parents[2] / "tests" / "calc"


def reference(name):
    with open(REFERENCES / name) as table:
        return list(csv.DictReader(line for line in table if not line.startswith("#")))


# n0 = z^2 p (1 - p) / E^2, rounded up, or n0 / (1 + (n0 - 1) / N) rounded
# up; where n0 is whole, doubles overshoot it and round up one too many.
@pytest.mark.parametrize("margin, level, proportion, population, expected", [
    (0.03, 95, 0.5, None, 1068),
    ("5%", 0.95, "50%", None, 385),
    (0.03, 95, 0.5, 10000, 965),
    (0.002, 90, 0.2, None, 108241),
    ("7.84%", "95%", 0.08, None, 46),
    (0.0322, 99, 0.05, np.nan, 304),
    (0.047, 90, 0.4, 1465, 245),
    (0.03, 95, 0.5, 1, 1),
], ids=["3% at 95", "5% at 95", "3% of 10,000", "whole n0 at 90", "whole n0 at 95",
        "whole n0 at 99", "whole with a population", "a population of one"])
def test_sample_sizes_worked_out_by_hand(margin, level, proportion, population, expected):
    assert waldci.sample_size(margin, level, proportion, population) == expected


def test_sample_sizes_of_exact_fractions():
    rows = reference("sample-size-reference.csv")
    frame = waldci.sample_size([r["margin"] for r in rows], [r["level"] for r in rows],
                               [r["proportion"] for r in rows],
                               [r["population"] or None for r in rows])
    assert (frame.outcome == "computed").all()
    assert frame.sample_size.tolist() == [int(r["sample_size"]) for r in rows]


@pytest.mark.parametrize("arguments, message", [
    ((3,), "margin '3' is not a fraction below 1 (for percent, write it with %)"),
    ((0.03, 97.5), "level '97.5' has no tabled z: only 90, 95 and 99 have one"),
    ((0.03, 95, 1.0), "proportion '1.0' is not above 0 and below 100 %"),
    ((0.03, 95, 0.5, 12.5), "population '12.5' is not a whole number"),
    ((0.03, 95, 0.5, 0), "population '0' is not from 1 to 2^53"),
    (("1e-30",), "the sample size needed is above 2^53"),
    ((None,), "margin is missing"),
])
def test_sample_size_refusals_in_the_cores_words(arguments, message):
    with pytest.raises(ValueError) as refused:
        waldci.sample_size(*arguments)
    assert str(refused.value) == message


def test_sample_sizes_of_arrays_keep_the_index_and_say_why():
    margins = pd.Series([0.03, 3, 0.05], index=["a", "b", "c"])
    frame = waldci.sample_size(margins, population=[None, None, 10000])
    assert list(frame.index) == ["a", "b", "c"]
    assert frame.sample_size.tolist() == [1068, pd.NA, 370]
    assert frame.outcome.tolist() == ["computed", "not-computed", "computed"]
    assert frame.message.iloc[1].startswith("margin '3.0' is not a fraction")
    with pytest.raises(ValueError, match="different lengths"):
        waldci.sample_size([0.03, 0.05], proportion=[0.5])
    with pytest.raises(TypeError):
        waldci.sample_size(True)


STATSMODELS = {"wilson": "wilson", "agresti-coull": "agresti_coull",
               "clopper-pearson": "beta", "jeffreys": "jeffreys"}
Z = {90: 1.645, 95: 1.96, 99: 2.576}


def intervals_elsewhere(method, n, level):
    """The interval of every count, from statsmodels, or for wald the normal
    interval in doubles with the tabled z."""
    xs = np.arange(n + 1)
    if method == "wald":
        share = xs / n
        half = Z[level] * np.sqrt(share * (1 - share) / n)
        return list(zip(share - half, share + half))
    lower, upper = proportion_confint(xs, n, alpha=1 - level / 100, method=STATSMODELS[method])
    if method == "jeffreys":  # statsmodels leaves the edges open
        lower[0], upper[n] = 0.0, 1.0
    return list(zip(lower, upper))


def exact_sum(n, p, intervals):
    q = Fraction(p)
    return float(sum(math.comb(n, x) * q ** x * (1 - q) ** (n - x)
                     for x, (low, high) in enumerate(intervals) if low <= p <= high))


@pytest.mark.parametrize("method", ["wald", *STATSMODELS])
@pytest.mark.parametrize("n, level", [(10, 95), (37, 90), (80, 99)])
def test_coverage_is_the_exact_sum(method, n, level):
    intervals = intervals_elsewhere(method, n, level)
    bounds = np.array(intervals).ravel()
    # Proportions well away from every bound, where doubles a few units
    # apart in their last place agree on which counts cover them.
    ps = [p for p in np.linspace(0.003, 0.997, 60) if np.abs(bounds - p).min() > 1e-9]
    ours = waldci.coverage(n, ps, level, method)
    assert np.abs(ours - [exact_sum(n, p, intervals) for p in ps]).max() <= 1e-13


def test_coverage_of_the_cores_table():
    for row in reference("coverage-reference.csv"):
        ours = waldci.coverage(int(row["sample_size"]), float(row["proportion"]),
                               float(row["level"]), row["method"])
        assert ours == pytest.approx(float(row["coverage"]), abs=1e-14), row


def test_coverage_keeps_the_shape_of_p():
    assert isinstance(waldci.coverage(30, 0.2), float)
    assert waldci.coverage(30, [0.0, 1.0]).tolist() == [1.0, 1.0]
    assert np.isnan(waldci.coverage(30, [np.nan])[0])
    series = waldci.coverage(30, pd.Series([0.2, 0.3], index=[5, 6]), method="wilson")
    assert list(series.index) == [5, 6]


@pytest.mark.parametrize("arguments, keywords, message", [
    ((0, 0.5), {}, "the sample size is not from 1 to 100000"),
    ((30, 1.5), {}, "the true proportion is not from 0 to 1"),
    ((30, 0.5, 97.5), {}, "the normal interval has a tabled z only at 90, 95 and 99 %"),
    ((30, 0.5), {"alternative": "less"}, "the normal interval has no one-sided form"),
    ((30, 0.5, 101, "wilson"), {}, "level '101' is not a level between 0 and 100"),
    ((30, 0.5, 95, "normal"), {}, "no method named 'normal'"),
])
def test_coverage_refusals_in_the_cores_words(arguments, keywords, message):
    with pytest.raises(ValueError, match=message):
        waldci.coverage(*arguments, **keywords)


def test_one_sided_bounds_are_rs():
    rows = reference_one_sided()
    for alternative in ("less", "greater"):
        chosen = [r for r in rows if r["alternative"] == alternative]
        frame = waldci.compare(np.array([int(r["sample_size"]) for r in chosen]),
                               np.array([int(r["observed_number"]) for r in chosen]),
                               np.array([float(r["level"]) for r in chosen]),
                               alternative=alternative)
        for column in frame.columns:
            ours = frame[column].to_numpy() / 100
            theirs = np.array([float(r[column]) for r in chosen])
            dropped = column.endswith("_lower" if alternative == "less" else "_upper")
            if dropped:
                assert (ours == theirs).all(), column
            else:
                # The beta quantiles at shapes near 2^30 miss R's by 1.2e-12.
                assert np.abs(ours - theirs).max() <= 2e-12, (alternative, column)


def reference_one_sided():
    path = REFERENCES.parent / "tools" / "fixtures" / "one-sided-reference.csv"
    with open(path) as table:
        return list(csv.DictReader(line for line in table if not line.startswith("#")))


def test_the_normal_interval_has_no_one_sided_form():
    with pytest.raises(ValueError) as refused:
        waldci.interval(200, 56, alternative="less")
    assert str(refused.value) == ("the normal interval has no one-sided form: compare(..., "
                                  "alternative='less') gives the other methods' one-sided bounds")
    assert waldci.interval(200, 56, alternative="two-sided").lower == 21.78
    with pytest.raises(ValueError, match="alternative takes two-sided, less or greater"):
        waldci.compare(200, 56, alternative="upper")
