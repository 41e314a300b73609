"""The results as pandas columns, under the names waldci-batch writes."""
from __future__ import annotations

import io
from typing import Any, Optional, Sequence

import numpy as np
import pandas as pd

from . import _waldci

OUTCOMES = pd.CategoricalDtype(_waldci.outcome_names())
# The columns waldci-batch writes for every row, then its --exact columns.
_TABLE_COLUMNS = _waldci.added_columns(exact=True)
SHOWN_COLUMNS = _TABLE_COLUMNS[:7]  # outcome, proportion, lower, upper, reliability, message, note
PERCENT_COLUMNS = SHOWN_COLUMNS[1:5]
EXACT_COLUMNS = [name for name in _TABLE_COLUMNS[7:] if name.endswith("_exact")]
INTERVAL_COLUMNS = SHOWN_COLUMNS + EXACT_COLUMNS


def _categories(texts: Sequence[str]) -> pd.Index:
    return pd.Index(texts, dtype=object)


def interval_frame(result: dict, index: Optional[pd.Index]) -> pd.DataFrame:
    """The frame of the extension's interval columns."""
    data = {SHOWN_COLUMNS[0]: pd.Categorical.from_codes(result["outcome"], dtype=OUTCOMES)}
    for name, (codes, texts) in zip(SHOWN_COLUMNS[1:], result["texts"]):
        data[name] = pd.Categorical.from_codes(codes, categories=_categories(texts))
    data.update(zip(EXACT_COLUMNS, result["stored"]))
    return pd.DataFrame(data, index=index, copy=False)


def empty_interval_frame() -> pd.DataFrame:
    """A frame of no rows with the columns and dtypes of interval_frame."""
    data = {SHOWN_COLUMNS[0]: pd.Categorical([], dtype=OUTCOMES)}
    for name in SHOWN_COLUMNS[1:]:
        data[name] = pd.Categorical([], categories=_categories([]))
    for name in EXACT_COLUMNS:
        data[name] = np.array([], dtype=np.float64)
    return pd.DataFrame(data)


def _number_key(text: str) -> float:
    return float(text.replace(",", "."))


def _text_categorical(texts: np.ndarray, by_value: bool) -> pd.Categorical:
    """Texts as a categorical, "" missing where `by_value` (numbers listed by
    value), else kept; other categories in the order they first come."""
    values = pd.Series(texts, dtype=object)
    if by_value:
        values = values.where(values != "", None)
    categories = list(dict.fromkeys(values.dropna()))
    if by_value:
        categories.sort(key=_number_key)
    return pd.Categorical(values, categories=_categories(categories))


def _reals(texts: np.ndarray) -> np.ndarray:
    """Decimal texts as doubles, each correctly rounded; "" is NaN."""
    return np.array([float(text.replace(",", ".")) if text else np.nan for text in texts],
                    dtype=np.float64)


def batch_frame(output: bytes, delimiter: str, added: Sequence[str],
                prefix: str) -> pd.DataFrame:
    """What waldci-batch wrote, as a frame: the input's columns as the text
    given, the added ones with the dtypes of interval_frame (the compared
    bounds as float64)."""
    raw = pd.read_csv(io.BytesIO(output), sep=delimiter, header=None, dtype=str,
                      keep_default_na=False, na_filter=False, encoding="utf-8",
                      engine="c")
    names = list(raw.iloc[0])
    rows = raw.iloc[1:].reset_index(drop=True)
    columns = {}
    given = len(names) - len(added)
    for i, name in enumerate(names):
        texts = rows.iloc[:, i].to_numpy(dtype=object)
        role = added[i - given][len(prefix):] if i >= given else None
        if role is None or role.endswith("_hex"):
            columns[i] = pd.array(texts, dtype="string")
        elif role == SHOWN_COLUMNS[0]:
            columns[i] = pd.Categorical(texts, dtype=OUTCOMES)
        elif role in SHOWN_COLUMNS:
            columns[i] = _text_categorical(texts, by_value=role in PERCENT_COLUMNS)
        else:  # the exact values and the compared bounds
            columns[i] = _reals(texts)
    frame = pd.DataFrame(columns)
    frame.columns = names  # as given, a name twice included
    return frame


def compared_frame(columns: Sequence[str], bounds: Sequence[np.ndarray],
                   index: Optional[pd.Index]) -> pd.DataFrame:
    return pd.DataFrame(dict(zip(columns, bounds)), index=index, copy=False)


def row_values(frame: pd.DataFrame) -> list[Any]:
    """The one row of a frame as Python values, None where missing."""
    return [None if pd.isna(value) else value for value in frame.iloc[0].tolist()]
