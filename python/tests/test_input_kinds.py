"""What each kind of argument gives: numbers, texts, missing values, the
containers they come in, and what is refused."""
import decimal

import numpy as np
import pandas as pd
import pytest

import waldci

OUT_OF_RANGE = "is out of range: the largest whole number taken is 2147483647"

# id, sample size, observed number, level, as_typed, outcome, lower, message
VALUES = [
    ("int", 200, 56, 95, False, "computed", "21.78", ""),
    ("numpy integers", np.int32(200), np.uint16(56), np.int64(95), False, "computed", "21.78", ""),
    ("whole float", 200.0, np.float32(56.0), 95.0, False, "computed", "21.78", ""),
    ("text", "200", "56", "95", False, "computed", "21.78", ""),
    ("text as R writes it", "1e+05", "280", "95", False, "computed", "0.25", ""),
    ("text as pandas writes it", " 200.0 ", "+56", "0.95", False, "computed", "21.78", ""),
    ("level as a fraction", 200, 56, 0.9, False, "computed", "22.78", ""),
    ("level with a percent sign", 200, 56, "99 %", False, "computed", "19.82", ""),
    ("float not whole", 200.5, 56, 95, False, "not-computed", None,
     "sample size '200.5' is not a whole number"),
    ("float beyond the range", 3e9, 56, 95, False, "not-computed", None,
     f"sample size '3000000000.0' {OUT_OF_RANGE}"),
    ("float in exponent form", 1e16, 56, 95, False, "not-computed", None,
     f"sample size '1e+16' {OUT_OF_RANGE}"),
    ("infinity", 200, float("-inf"), 95, False, "not-computed", None,
     "observed number '-inf' is out of range: the smallest whole number taken is -2147483647"),
    ("int beyond 64 bits", 10**30, 56, 95, False, "not-computed", None,
     f"sample size '{10**30}' {OUT_OF_RANGE}"),
    ("text not a number", "abc", "56", 95, False, "not-computed", None,
     "sample size 'abc' is not a number"),
    ("hexadecimal read as data", "$C8", 56, 95, False, "not-computed", None,
     "sample size '$C8' is not a number"),
    ("as typed: blanks before", " 25", "14", 95, True, "computed", "36.54", ""),
    ("as typed: hexadecimal", "$18", "14", 95, True, "computed", "38.61", ""),
    ("as typed: blank after", "25 ", "14", 95, True, "not-computed", None,
     "sample size '25 ' is not a whole number"),
    ("as typed: a point", "25.0", "14", 95, True, "not-computed", None,
     "sample size '25.0' is not a whole number"),
    ("as typed: empty", "", "14", 95, True, "not-computed", None, "sample size is empty"),
    ("as typed: numbers stay numbers", 200.0, 56, 95, True, "computed", "21.78", ""),
    ("None", None, 56, 95, False, "not-computed", None, "sample size is missing"),
    ("NaN", 200, float("nan"), 95, False, "not-computed", None, "observed number is missing"),
    ("pd.NA", pd.NA, 56, 95, False, "not-computed", None, "sample size is missing"),
    ("NA as text", "NA", "", 95, False, "not-computed", None,
     "sample size is missing and observed number is missing"),
    ("below the minimums", 23, 13, 95, False, "not-computed", None,
     "sample size 23 is below the minimum of 24 and observed number 13 is below the "
     "minimum of 14"),
    ("observed above the sample size", 24, 25, 95, False, "error", None,
     "observed number 25 exceeds the sample size 24 (Invalid floating point operation)"),
    ("level missing", 200, 56, None, False, "skipped", None, "level is missing"),
]


@pytest.mark.parametrize("n, x, level, as_typed, outcome, lower, message",
                         [case[1:] for case in VALUES], ids=[case[0] for case in VALUES])
def test_each_value_gives_its_row(n, x, level, as_typed, outcome, lower, message):
    result = waldci.interval(n, x, level, as_typed=as_typed)
    assert isinstance(result, waldci.Interval)
    assert (result.outcome, result.lower, result.message) == (outcome, lower, message)
    # The same value inside an array, and beside others.
    objects = np.empty(2, dtype=object)
    objects[:] = [n, n]
    frame = waldci.interval(objects, pd.Series([x, x], dtype=object), level,
                            as_typed=as_typed)
    assert frame.outcome.tolist() == [outcome] * 2
    assert frame.message.tolist() == [message] * 2
    assert frame.lower.astype(object).where(frame.lower.notna(), None).tolist() == [lower] * 2


def test_scalar_result_has_the_frame_columns():
    result = waldci.interval(40, 37, 95)
    frame = waldci.interval([40], [37])
    assert result._fields == tuple(frame.columns)
    assert result == waldci.Interval(*frame.iloc[0].tolist())
    assert result.upper == "100.66"  # not clamped
    assert result.note == ("normal approximation poor: n*(1-p) = 3 is below 5; "
                           "see the wilson or clopper-pearson interval")
    assert waldci.interval(24, 25).upper_exact is None


OUTCOMES = ["computed", "not-computed", "computed"]
# Arrays of the same three rows, each in another container or dtype.
CONTAINERS = [
    ("list", [200, None, 1e5], OUTCOMES),
    ("tuple", (200, "x", "1e5"), OUTCOMES),
    ("range", range(200, 600, 199), ["computed"] * 3),
    ("numpy int64", np.array([200, 1, 100000]), OUTCOMES),
    ("numpy int32", np.array([200, 1, 100000], dtype=np.int32), OUTCOMES),
    ("numpy uint64 beyond int64", np.array([200, 2**64 - 1, 100000], dtype=np.uint64), OUTCOMES),
    ("numpy float with NaN", np.array([200.0, np.nan, 1e5]), OUTCOMES),
    ("numpy float32", np.array([200.0, 0.5, 1e5], dtype=np.float32), OUTCOMES),
    ("numpy strings", np.array(["200", "n/a", "1e5"]), OUTCOMES),
    ("numpy objects", np.array([200, pd.NA, "100000"], dtype=object), OUTCOMES),
    ("Series Int64 with NA", pd.Series([200, None, 100000], dtype="Int64"), OUTCOMES),
    ("Series Float64 with NA", pd.Series([200, None, 1e5], dtype="Float64"), OUTCOMES),
    ("Series string with NA", pd.Series(["200", None, "1e5"], dtype="string"), OUTCOMES),
    ("Series category", pd.Series(["200", None, "100000"], dtype="category"), OUTCOMES),
    ("Index", pd.Index([200, 3, 100000]), OUTCOMES),
]


@pytest.mark.parametrize("sample_size, outcomes", [case[1:] for case in CONTAINERS],
                         ids=[case[0] for case in CONTAINERS])
def test_each_container_gives_a_row_per_value(sample_size, outcomes):
    frame = waldci.interval(sample_size, [56, 56, 280])
    assert frame.outcome.tolist() == outcomes
    assert frame.lower.iloc[0] == "21.78"


def test_frame_keeps_the_series_index_and_dtypes():
    n = pd.Series([200, 24], index=["a", "b"])
    frame = waldci.interval(n, np.array([56, 25]), [95, 90])
    assert frame.index.tolist() == ["a", "b"]
    assert list(frame.columns) == list(waldci.Interval._fields)
    assert all(str(dtype) == "category" for dtype in frame.dtypes[:7])
    assert all(dtype == np.float64 for dtype in frame.dtypes[7:])
    assert frame.outcome.cat.categories.tolist() == [
        "computed", "not-computed", "error", "skipped"]


def test_no_rows_give_an_empty_frame():
    frame = waldci.interval(np.array([], dtype=np.int64), [], 95)
    assert frame.shape == (0, len(waldci.Interval._fields))


REFUSED = [
    ("bool array", np.array([True, False]), TypeError, "dtype bool"),
    ("bool value", [200, True], TypeError, r"sample_size\[1\]: cannot read a value of type bool"),
    ("bytes", b"200", TypeError, "type bytes"),
    ("Decimal", [decimal.Decimal(200)], TypeError, "type decimal.Decimal"),
    ("dates", np.array(["2024-01-01"], dtype="datetime64[D]"), TypeError, "datetime64"),
    ("complex", np.array([200 + 0j]), TypeError, "complex128"),
    ("extended reals", np.array([200], dtype=np.longdouble), TypeError, "float128"),
    ("two dimensions", np.ones((2, 2)), ValueError, "one-dimensional"),
    ("another length", [200, 200, 200], ValueError,
     "sample_size has 3 and observed_number has 2 values"),
]


@pytest.mark.parametrize("sample_size, error, match", [case[1:] for case in REFUSED],
                         ids=[case[0] for case in REFUSED])
def test_values_that_are_no_counts_are_refused(sample_size, error, match):
    with pytest.raises(error, match=match):
        waldci.interval(sample_size, [56, 56])


LEVELS = [
    ("without a tabled z", 97.5, r"level '97.5' has no tabled z: the window's interval takes "
                                 r"90, 95 or 99"),
    ("not a level", "high", r"level 'high' is not a level: give 90, 95 or 99"),
    ("above 100", 195, "level '195' is not a level"),
    ("one of an array", [95, 0.8], r"level\[1\] '0.8' has no tabled z"),
]


@pytest.mark.parametrize("level, match", [case[1:] for case in LEVELS],
                         ids=[case[0] for case in LEVELS])
def test_a_level_without_a_tabled_z_names_the_levels_taken(level, match):
    for function in (waldci.interval, waldci.result_lines):
        with pytest.raises(ValueError, match=match):
            function([200, 200], [56, 56], level)


def test_result_lines_for_rows_without_lines():
    lines = waldci.result_lines([200, 24, 23], [56, 25, 14])
    assert lines[0][1] == "Confidence interval is: (  21.78%  ;    34.22% )"
    assert lines[1:] == [None, None]
    assert waldci.result_lines(None, 14) is None
