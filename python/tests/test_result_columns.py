"""The dtypes of every result column, the same from every call that gives
them, and arithmetic on them as a statistician does it: the percentages are
the numbers their digits show, as read_csv reads waldci-batch's output."""
import io
import math

import numpy as np
import pandas as pd
import pytest

import waldci

N = [200, 40, 24, 23, None, 100000, 25]
X = [56, 37, 25, 14, 14, 280, 14]
LEVEL = [95, 90, 95, 95, 99, "99%", None]

PERCENTS = ["proportion", "lower", "upper", "reliability"]
TEXTS = ["message", "note"]
EXACT = [name for name in waldci.Interval._fields if name.endswith("_exact")]
# column: its dtype, and with percent_text=True
DTYPES = {"outcome": ("object", "object"),
          **{name: ("float64", "object") for name in PERCENTS},
          **{name: ("object", "object") for name in TEXTS},
          **{name: ("float64", "float64") for name in EXACT}}


def frames(percent_text=False):
    """The same rows through interval and through read_batch's added columns."""
    text = pd.DataFrame({"sample_size": N, "observed_number": X, "level": LEVEL}).to_csv(
        index=False)
    batch = waldci.read_batch(text.encode(), exact=True, percent_text=percent_text)
    return {"interval": waldci.interval(N, X, LEVEL, percent_text=percent_text),
            "read_batch": batch[list(waldci.Interval._fields)]}


@pytest.mark.parametrize("percent_text", [False, True], ids=["numbers", "percent_text"])
def test_every_column_has_its_dtype(percent_text):
    for call, frame in frames(percent_text).items():
        assert list(frame.columns) == list(DTYPES), call
        got = {name: str(dtype) for name, dtype in frame.dtypes.items()}
        assert got == {name: dtypes[percent_text] for name, dtypes in DTYPES.items()}, call


def test_percentages_are_the_numbers_their_digits_show():
    numbers, texts = frames()["interval"], frames(percent_text=True)["interval"]
    for name in PERCENTS:
        from_text = [float(t) if t is not None else math.nan for t in texts[name]]
        np.testing.assert_array_equal(numbers[name].to_numpy(), from_text)
        # As pandas reads them from waldci-batch's output.
        written = texts[name].fillna("").to_csv(index=False)
        read = pd.read_csv(io.StringIO(written), float_precision="round_trip").iloc[:, 0]
        np.testing.assert_array_equal(numbers[name].to_numpy(), read.to_numpy())


def test_arithmetic_on_the_columns():
    frame = frames()["interval"]
    computed = frame[frame.outcome == "computed"]
    assert computed.lower.mean() == pytest.approx((21.78 + 85.65 + 0.24) / 3)
    assert frame.upper.max() == 99.35
    assert (frame.upper > 50).tolist() == [False, True, False, False, False, False, False]
    # The interval is the proportion plus or minus the reliability, to the digits shown.
    width = computed.upper - computed.lower - 2 * computed.reliability
    assert (width.abs() <= 0.011).all()
    assert (frame.lower_exact * 100 - frame.lower).abs().max() <= 0.005
    assert frame.groupby("outcome").size().to_dict() == {
        "computed": 3, "not-computed": 2, "error": 1, "skipped": 1}
    assert frame.message.str.startswith("sample size").sum() == 2
    assert frame.note.iloc[1].startswith("normal approximation poor")
    assert frame.message.iloc[0] == frame.note.iloc[0] == ""


def test_compared_bounds_are_float64():
    frame = waldci.compare(N, X, [95, 90, 95, 95, 99, "99%", 95])
    assert set(map(str, frame.dtypes)) == {"float64"}
    assert (frame.wilson_upper - frame.wilson_lower).max() < 40
