"""What each kind of argument gives: numbers, texts, missing values, the
containers they come in, and what is refused."""
import decimal

import numpy as np
import pandas as pd
import pytest

import waldci

OUT_OF_RANGE = "is out of range: the largest whole number taken is 2147483647"

# id, sample size, observed number, level, as_typed, outcome, lower (None unless
# computed), message
VALUES = [
    ("int", 200, 56, 95, False, "computed", 21.78, ""),
    ("numpy integers", np.int32(200), np.uint16(56), np.int64(95), False, "computed", 21.78, ""),
    ("whole float", 200.0, np.float32(56.0), 95.0, False, "computed", 21.78, ""),
    ("text", "200", "56", "95", False, "computed", 21.78, ""),
    ("text as R writes it", "1e+05", "280", "95", False, "computed", 0.25, ""),
    ("text as pandas writes it", " 200.0 ", "+56", "0.95", False, "computed", 21.78, ""),
    ("level as a fraction", 200, 56, 0.9, False, "computed", 22.78, ""),
    ("level with a percent sign", 200, 56, "99 %", False, "computed", 19.82, ""),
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
    ("as typed: blanks before", " 25", "14", 95, True, "computed", 36.54, ""),
    ("as typed: hexadecimal", "$18", "14", 95, True, "computed", 38.61, ""),
    ("as typed: blank after", "25 ", "14", 95, True, "not-computed", None,
     "sample size '25 ' is not a whole number"),
    ("as typed: a point", "25.0", "14", 95, True, "not-computed", None,
     "sample size '25.0' is not a whole number"),
    ("as typed: empty", "", "14", 95, True, "not-computed", None, "sample size is empty"),
    ("as typed: numbers stay numbers", 200.0, 56, 95, True, "computed", 21.78, ""),
    ("None", None, 56, 95, False, "not-computed", None, "sample size is missing"),
    ("masked", np.ma.masked, 56, 95, False, "not-computed", None, "sample size is missing"),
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
    assert [None if np.isnan(value) else value for value in frame.lower] == [lower] * 2


def test_scalar_result_has_the_frame_columns():
    result = waldci.interval(40, 37, 95)
    frame = waldci.interval([40], [37])
    assert result._fields == tuple(frame.columns)
    assert result == waldci.Interval(*frame.iloc[0].tolist())
    assert result.upper == 100.66  # not clamped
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
    ("integer array", pd.array([200, None, 100000], dtype="Int64"), OUTCOMES),
    ("masked integers", np.ma.array([200, 7, 100000], mask=[False, True, False]), OUTCOMES),
    ("masked reals", np.ma.array([200.0, 7.0, 1e5], mask=[False, True, False]), OUTCOMES),
    ("masked objects", np.ma.array(np.array([200, 7, "1e5"], dtype=object),
                                   mask=[False, True, False]), OUTCOMES),
    ("masked, nothing masked", np.ma.array([200, 1, 100000]), OUTCOMES),
    ("memoryview of int64", memoryview(np.array([200, 1, 100000])), OUTCOMES),
]


@pytest.mark.parametrize("sample_size, outcomes", [case[1:] for case in CONTAINERS],
                         ids=[case[0] for case in CONTAINERS])
def test_each_container_gives_a_row_per_value(sample_size, outcomes):
    frame = waldci.interval(sample_size, [56, 56, 280])
    assert frame.outcome.tolist() == outcomes
    assert frame.lower.iloc[0] == 21.78


# Series are aligned on their index as pandas aligns a frame's columns;
# arrays pair by position. id, sample size, observed number, the rows'
# labels, their sample size's and observed number's messages.
MISSING_N, MISSING_X = "sample size is missing", "observed number is missing"
ALIGNED = [
    ("same index", pd.Series([200, 24], index=["a", "b"]),
     pd.Series([56, 25], index=["a", "b"]), ["a", "b"], ["", "error"]),
    ("same labels in another order", pd.Series([200, 24], index=["a", "b"]),
     pd.Series([25, 56], index=["b", "a"]), ["a", "b"], ["", "error"]),
    ("labels one lacks", pd.Series([200, 24], index=["a", "b"]),
     pd.Series([25, 30], index=["b", "c"]), ["a", "b", "c"], [MISSING_X, "error", MISSING_N]),
    ("a Series and an array by position", pd.Series([200, 24], index=["b", "a"]),
     np.array([56, 25]), ["b", "a"], ["", "error"]),
]


@pytest.mark.parametrize("n, x, labels, messages", [case[1:] for case in ALIGNED],
                         ids=[case[0] for case in ALIGNED])
def test_series_are_aligned_on_their_index(n, x, labels, messages):
    frame = waldci.interval(n, x)
    assert frame.index.tolist() == labels
    assert [m if o != "error" else "error" for m, o in zip(frame.message, frame.outcome)] \
        == messages


def test_no_rows_give_an_empty_frame():
    frame = waldci.interval(np.array([], dtype=np.int64), [], 95)
    assert frame.shape == (0, len(waldci.Interval._fields))


REFUSED = [
    ("bool array", np.array([True, False]), TypeError,
     "sample_size: cannot read values of dtype bool; give integers, whole floats or strings"),
    ("bool value", [200, True], TypeError, r"sample_size\[1\]: cannot read a value of type bool"),
    ("bytes", b"200", TypeError, "sample_size: cannot read a value of type bytes"),
    ("memoryview of bytes", memoryview(b"200"), TypeError,
     "sample_size: a memoryview of bytes holds no counts"),
    ("bytes in a list", [200, memoryview(b"2")], TypeError, r"sample_size\[1\]: .*memoryview"),
    ("dict", {"n": 200}, TypeError, "sample_size: cannot read a value of type dict"),
    ("DataFrame", pd.DataFrame({"sample_size": [200, 200]}), TypeError,
     r"sample_size: a DataFrame is not a column; pass one of its columns, such as "
     r"frame\['sample_size'\]"),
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


@pytest.mark.parametrize("x, level, match", [
    (pd.Series([56, 56], index=[2, 3]), [95, 95],
     "sample_size has 3 and observed_number has 3 and level has 2 values after the Series "
     "were aligned on their index"),
    (pd.Series([56, 56], index=[0, 0]), 95,
     "sample_size and observed_number have different indexes, with a label twice, which "
     "cannot be aligned; give arrays"),
], ids=["an array beside Series aligned", "a label twice"])
def test_series_that_do_not_align_are_refused(x, level, match):
    with pytest.raises(ValueError, match=match):
        waldci.interval(pd.Series([200, 200], index=[1, 2]), x, level)


# The keywords of every call, wrong: what each raises.
JOBS = "jobs must be a whole number from 1 to 256, or None for as many as the processors allow"
KEYWORDS = [
    ("as_typed not a bool", {"as_typed": "yes"}, TypeError,
     "as_typed must be True or False, not 'yes'"),
    ("no threads", {"jobs": 0}, ValueError, "jobs takes a whole number from 1 to 256, not '0'"),
    ("more threads than taken", {"jobs": 4000}, ValueError,
     "jobs takes a whole number from 1 to 256, not '4000'"),
    ("threads not whole", {"jobs": 2.5}, TypeError, f"{JOBS}; not 2.5"),
    ("threads as a bool", {"jobs": True}, TypeError, f"{JOBS}; not True"),
]
CALLS = [waldci.interval, waldci.result_lines, waldci.compare]


@pytest.mark.parametrize("keywords, error, match", [case[1:] for case in KEYWORDS],
                         ids=[case[0] for case in KEYWORDS])
@pytest.mark.parametrize("call", CALLS, ids=lambda call: call.__name__)
def test_wrong_keywords_name_what_they_take(call, keywords, error, match):
    if call is waldci.compare and "as_typed" in keywords:
        keywords = {"methods": 5}
        error, match = TypeError, "methods must be a method's name or a sequence of them"
    with pytest.raises(error, match=match):
        call([200, 200], [56, 56], **keywords)
    with pytest.raises(error, match=match):
        call(200, 56, **keywords)


def test_percent_text_is_a_bool():
    with pytest.raises(TypeError, match="percent_text must be True or False, not 1"):
        waldci.interval(200, 56, percent_text=1)


NO_TABLED_Z = "has no tabled z: only 90, 95 and 99 have one"
NOT_A_LEVEL = "is not a level between 0 and 100, such as 95, 0.95 or 95%"
LEVELS = [
    ("without a tabled z", 97.5, f"level '97.5' {NO_TABLED_Z}"),
    ("not a level", "high", f"level 'high' {NOT_A_LEVEL}"),
    ("above 100", 195, f"level '195' {NOT_A_LEVEL}"),
    ("one of an array", [95, 0.8], rf"level '0.8' {NO_TABLED_Z} \(level\[1\]\)"),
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
