"""The results as pandas columns, under the names waldci-batch writes; each
column shaped by its role, which the extension gives with its name."""
from __future__ import annotations

import io
from typing import Any, Optional, Sequence

import numpy as np
import pandas as pd

from . import _waldci

def interval_frame(result: tuple, index: Optional[pd.Index]) -> pd.DataFrame:
    """The frame of the extension's (numbers, columns), taking every column as
    it is: the columns of numbers are the rows of `numbers`."""
    numbers, columns = result
    next_number = iter(numbers)
    data = {name: next(next_number) if values is None else values
            for name, _, values in columns}
    return pd.DataFrame(data, index=index, copy=False)


def first_row(result: tuple) -> list:
    """The first row of the extension's (numbers, columns) as Python values,
    None where missing."""
    numbers, columns = result
    row, next_number = [], iter(numbers[:, 0].tolist())
    for _, _, values in columns:
        if values is None:
            value = next(next_number)
            row.append(None if np.isnan(value) else value)
        else:
            row.append(values[0])
    return row


def compared_frame(result: tuple, index: Optional[pd.Index]) -> pd.DataFrame:
    """The frame of the extension's (bounds, columns): a column for each row of
    the bounds."""
    bounds, columns = result
    return pd.DataFrame(dict(zip((name for name, _, _ in columns), bounds)), index=index,
                        copy=False)


def _text_or_none(texts: np.ndarray) -> np.ndarray:
    texts = texts.copy()
    texts[texts == ""] = None
    return texts


# The roles of the percentages' columns, as the engine names them.
_PERCENTS = ("proportion", "lower", "upper", "reliability")


def batch_frame(output: bytes, delimiter: str, roles: dict, decimal_comma: bool,
                percent_text: bool) -> pd.DataFrame:
    """What waldci-batch wrote, as a frame: the input's columns as the text
    given, the added ones (found by their names in `roles`) with the dtypes
    of interval_frame, the numbers read as the extension reads them."""
    raw = pd.read_csv(io.BytesIO(output), sep=delimiter, header=None, dtype=str,
                      keep_default_na=False, na_filter=False, encoding="utf-8",
                      engine="c")
    names = list(raw.iloc[0])
    rows = raw.iloc[1:].reset_index(drop=True)
    columns = {}
    for i, name in enumerate(names):
        texts = rows.iloc[:, i].to_numpy(dtype=object)
        role = roles.get(name)
        if role is None or role == "stored_hex":  # an input column, or the stored bytes
            columns[i] = pd.array(texts, dtype="string")
        elif role in ("outcome", "message", "note"):
            columns[i] = texts
        elif role in _PERCENTS and percent_text:
            columns[i] = _text_or_none(texts)
        elif role == "needed_size":  # a plan's sample size, a whole number
            columns[i] = pd.array([int(text) if text else None for text in texts],
                                  dtype="Int64")
        else:  # the percentages, the exact values and the compared bounds
            columns[i] = _waldci.decimal_values(texts, decimal_comma)
    frame = pd.DataFrame(columns)
    frame.columns = names  # as given, a name twice included
    return frame
