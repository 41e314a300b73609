"""waldci.read_batch: the table waldci-batch writes for a file, in process,
with the options as keywords; and where it stops."""
import csv
import io
import math
import os
import subprocess
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

import waldci

FIXTURES = Path(os.environ.get("WALDCI_BATCH_FIXTURES", Path(__file__).resolve().parents[2]
                               / "tests" / "tools" / "fixtures"))

# Files as R, pandas and spreadsheets write them, broken records, and each
# option: the keywords, waldci-batch's arguments, the delimiter it writes.
CASES = [
    ("r-write-csv", {}, [], ","),
    ("pandas-to-csv", {}, [], ","),
    ("european-export", {"decimal_comma": True}, ["--decimal-comma"], ";"),
    ("copied-cells", {"spreadsheet_safe": True}, ["--spreadsheet-safe"], ","),
    ("columns-reordered", {"prefix": "waldci_"}, ["--prefix", "waldci_"], ","),
    ("number-spellings", {"exact": True}, ["--exact"], ","),
    ("entry-texts", {"as_typed": True, "exact": True}, ["--as-typed", "--exact"], ","),
    ("compare", {"compare": ["jeffreys", "beta", "wilson_cc"]},
     ["--compare", "jeffreys,beta,wilson_cc"], ","),
    ("compare", {"compare": ["wilson", "beta"], "alternative": "less"},
     ["--compare", "wilson,beta", "--alternative", "less"], ","),
    ("plans", {}, [], ","),
    ("plans-decimal-comma", {"decimal_comma": True}, ["--decimal-comma"], ";"),
    ("pipe", {"delimiter": "|"}, ["--delimiter", "|"], "|"),
    ("tab", {"jobs": 1}, ["--jobs", "1"], "\t"),
    ("bad-field-count", {}, [], ","),
    ("header-only", {}, [], ","),
]


def text_of(value):
    """A cell of the frame as waldci-batch writes it."""
    if isinstance(value, float):
        return "" if math.isnan(value) else value
    if isinstance(value, (int, np.integer)):  # a plan's sample size
        return str(value)
    return "" if value is pd.NA or (not isinstance(value, str) and pd.isna(value)) else value


@pytest.mark.parametrize("name, options, arguments, delimiter", CASES,
                         ids=[case[0] for case in CASES])
def test_frame_is_what_waldci_batch_writes(name, options, arguments, delimiter, batch):
    path = FIXTURES / f"{name}.csv"
    run = subprocess.run([batch.path, *arguments, str(path)], capture_output=True, check=False)
    rows = list(csv.reader(io.StringIO(run.stdout.decode("utf-8"), newline=""),
                           delimiter=delimiter))
    frame = waldci.read_batch(path, **options)
    assert list(frame.columns) == rows[0]
    assert len(frame) == len(rows) - 1
    for i, row in enumerate(rows[1:]):
        for column, written in enumerate(row):
            value = text_of(frame.iat[i, column])
            if isinstance(value, float):  # the exact values and the bounds
                assert value == float(written.replace(",", ".")), (i, rows[0][column])
            else:
                assert value == written, (i, rows[0][column])
    # The summary names an option as a keyword, as the module takes it.
    summary = run.stderr.decode("utf-8").replace("--alternative less", "alternative=less")
    assert frame.attrs == {"summary": summary, "exit_status": run.returncode}


def test_input_columns_are_the_text_given():
    frame = waldci.read_batch(FIXTURES / "r-write-csv.csv", exact=True)
    given = [name for name in frame.columns if name not in waldci.Interval._fields]
    assert {str(frame[name].dtype) for name in given} == {"string"}
    assert any(name.endswith("_hex") for name in given)


def test_paths_bytes_and_files_give_the_same_frame():
    path = FIXTURES / "levels.csv"
    data = path.read_bytes()
    reference = waldci.read_batch(path)
    with open(path, "rb") as binary, open(path, encoding="utf-8", newline="") as text:
        for given in (str(path), data, bytearray(data), memoryview(data), binary, text):
            pd.testing.assert_frame_equal(waldci.read_batch(given), reference)


@pytest.mark.parametrize("name, options, match", [
    ("missing-header", {}, "waldci-batch: line 1: expected a header with the columns"),
    ("columns-reordered", {}, "already has a column named 'note'"),
    ("levels", {"decimal_comma": True}, "decimal_comma needs another delimiter"),
    ("levels", {"delimiter": "."}, r"delimiter must be ',', ';', '\|', ':', 'tab' or '\\t', "
                                   "not '.'"),
    ("levels", {"compare": ["wald"]}, "compare takes wilson, wilson-cc, agresti-coull, "
                                      "clopper-pearson and jeffreys, not 'wald'"),
    ("levels", {"compare": ["beta", "clopper_pearson"]}, "compare names 'clopper_pearson' twice"),
    ("levels", {"jobs": 0}, "jobs takes a whole number from 1 to 256, not '0'"),
    ("levels", {"jobs": 4000}, "jobs takes a whole number from 1 to 256, not '4000'"),
    ("levels", {"alternative": "upper"}, "alternative takes two-sided, less or greater, not "
                                        "'upper'"),
    ("levels", {"alternative": "less"}, "alternative=less is for the compared intervals, as the "
                                        "normal interval has no one-sided form; give "
                                        "compare=METHODS with it"),
    ("plans", {"exact": True}, "the header names a margin, so the rows are sample sizes to plan; "
                               "exact is for intervals only"),
])
def test_where_waldci_batch_stops_read_batch_raises(name, options, match):
    with pytest.raises(ValueError, match=match):
        waldci.read_batch(FIXTURES / f"{name}.csv", **options)


@pytest.mark.parametrize("given, options, match", [
    (42, {}, "path_or_buffer must be a path, bytes, or a file opened for reading; not int"),
    ("levels", {"exact": "yes"}, "exact must be True or False, not 'yes'"),
    ("levels", {"prefix": 1}, "prefix must be a str, not 1"),
    ("levels", {"compare": [1]}, "compare must be a method's name or a sequence of them"),
    ("levels", {"jobs": "4"}, "jobs must be a whole number from 1 to 256"),
    ("levels", {"delimiter": 9}, "delimiter must be a str"),
], ids=["path", "exact", "prefix", "compare", "jobs", "delimiter"])
def test_arguments_of_the_wrong_type_are_named(given, options, match):
    with pytest.raises(TypeError, match=match):
        waldci.read_batch(FIXTURES / f"{given}.csv" if isinstance(given, str) else given,
                          **options)


# Headers that are not one, and a clash with an added column: the module
# says what waldci-batch says on standard error, naming the options as its
# keyword arguments.
@pytest.mark.parametrize("name", ["missing-header", "duplicate-column", "cr-line-ends",
                                  "header-quote-error", "columns-reordered"])
def test_where_waldci_batch_stops_read_batch_says_the_same(name, batch):
    path = FIXTURES / f"{name}.csv"
    run = subprocess.run([batch.path, str(path)], capture_output=True, check=False)
    assert run.returncode == 2
    with pytest.raises(ValueError) as raised:
        waldci.read_batch(path)
    expected = run.stderr.decode("utf-8").rstrip("\n").replace("--prefix TEXT", "prefix=TEXT")
    assert str(raised.value) == expected
