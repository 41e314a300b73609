"""The arguments of a calculation as columns the extension reads: numbers
stay numbers, texts stay texts, and every kind of missing value is missing."""
from __future__ import annotations

import os
from typing import Any, NamedTuple, Optional

import numpy as np
import pandas as pd
from pandas.api import types as pdtypes

from . import _waldci

# Missing whatever their type: pandas' own markers (NaN is missing as a real).
_MISSING_MARKERS = (pd.NA, pd.NaT)
# Values that would read as numbers by accident (True as 1) or whose text is
# unknown (bytes).
_REFUSED_TYPES = (bool, np.bool_, bytes, bytearray, np.bytes_)
# Reals that are not Python floats.
_REAL_TYPES = (np.floating,)
_LARGEST_INT64 = np.iinfo(np.int64).max


class Arguments(NamedTuple):
    """The three arguments as columns, with the rows they make."""

    columns: tuple
    rows: int
    index: Optional[pd.Index]
    scalar: bool


def jobs() -> int:
    """The threads for a large calculation: one per core this process may use."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # no affinity outside Linux
        return os.cpu_count() or 1


def _is_scalar(value: Any) -> bool:
    if isinstance(value, np.ndarray):
        return value.ndim == 0
    if isinstance(value, (str, bytes, bytearray, dict)):
        return True
    return not (hasattr(value, "__len__") and hasattr(value, "__getitem__"))


def _refused_dtype(name: str, dtype: Any) -> TypeError:
    return TypeError(f"{name}: cannot read values of dtype {dtype}; give integers, "
                     "whole floats or strings")


def _cells(name: str, values: np.ndarray) -> Any:
    return _waldci.Column.cells(name, values, _MISSING_MARKERS, _REFUSED_TYPES, _REAL_TYPES)


def _object_array(values: Any) -> np.ndarray:
    array = np.empty(len(values), dtype=object)
    array[:] = list(values)
    return array


def _from_numpy(name: str, array: np.ndarray) -> Any:
    if array.ndim != 1:
        raise ValueError(f"{name} must be one-dimensional, not of shape {array.shape}")
    kind = array.dtype.kind
    if kind == "i":
        return _waldci.Column.integers(array.astype(np.int64, copy=False))
    if kind == "u":
        if array.size and array.max() > _LARGEST_INT64:
            return _cells(name, _object_array(array.tolist()))
        return _waldci.Column.integers(array.astype(np.int64))
    # Wider reals would be rounded on the way to a double.
    if kind == "f" and array.dtype.itemsize <= 8:
        return _waldci.Column.reals(array.astype(np.float64, copy=False))
    if kind == "O":
        return _cells(name, array)
    if kind == "U":
        return _cells(name, array.astype(object))
    raise _refused_dtype(name, array.dtype)


def _from_pandas(name: str, values: Any) -> Any:
    dtype = values.dtype
    if isinstance(dtype, pd.CategoricalDtype):
        return _cells(name, np.asarray(values.astype(object), dtype=object))
    if pdtypes.is_bool_dtype(dtype):
        raise _refused_dtype(name, dtype)
    if pdtypes.is_integer_dtype(dtype):
        if not pdtypes.is_extension_array_dtype(dtype):
            return _from_numpy(name, values.to_numpy())
        missing = np.asarray(values.isna(), dtype=bool)
        if dtype.kind == "u" and values.max() > _LARGEST_INT64:
            return _cells(name, values.to_numpy(dtype=object))
        return _waldci.Column.integers(values.to_numpy(dtype=np.int64, na_value=0), missing)
    if pdtypes.is_float_dtype(dtype):
        if dtype.itemsize > 8:
            raise _refused_dtype(name, dtype)
        return _waldci.Column.reals(values.to_numpy(dtype=np.float64, na_value=np.nan))
    if pdtypes.is_object_dtype(dtype) or pdtypes.is_string_dtype(dtype):
        return _cells(name, values.to_numpy(dtype=object))
    raise _refused_dtype(name, dtype)


def _column(name: str, value: Any) -> tuple:
    """The column of one argument, its length (None for one value) and index."""
    if isinstance(value, pd.Series):
        return _from_pandas(name, value), len(value), value.index
    if isinstance(value, (pd.Index, pd.api.extensions.ExtensionArray)):
        return _from_pandas(name, value), len(value), None
    if _is_scalar(value):
        if isinstance(value, np.ndarray):
            value = value[()]
        return _cells(name, _object_array([value])), None, None
    if isinstance(value, np.ndarray):
        return _from_numpy(name, value), len(value), None
    # A list, a tuple, a range: each element as it is.
    array = _object_array(value)
    return _cells(name, array), len(array), None


def read_arguments(**named: Any) -> Arguments:
    """The columns of the named arguments, in the order given. Arguments of
    one value stand for every row; the others must have one length."""
    columns, lengths, index = [], {}, None
    for name, value in named.items():
        column, length, value_index = _column(name, value)
        columns.append(column)
        if length is not None:
            lengths[name] = length
        if index is None and value_index is not None:
            index = value_index
    if len(set(lengths.values())) > 1:
        given = " and ".join(f"{name} has {length}" for name, length in lengths.items())
        raise ValueError(f"{given} values: give them the same length, or one value "
                         "for every row")
    rows = next(iter(lengths.values())) if lengths else 1
    return Arguments(tuple(columns), rows, index, not lengths)


def check_levels(arguments: Arguments, other_levels: bool) -> None:
    """Raises ValueError for the first level the calculation does not take."""
    level = arguments.columns[2]
    problem = _waldci.level_problem(level, arguments.rows, other_levels)
    if problem is None:
        return
    row, kind, text = problem
    where = "level" if len(level) == 1 else f"level[{row}]"
    if kind == "no tabled z":
        raise ValueError(
            f"{where} {text!r} has no tabled z: the window's interval takes 90, 95 or 99 "
            "(also written as fractions such as 0.95, or as '95%'); waldci.compare takes "
            "any level between 0 and 100")
    accepted = ("90, 95 or 99" if not other_levels
                else "a level between 0 and 100 exclusive")
    raise ValueError(f"{where} {text!r} is not a level: give {accepted}, as a percentage "
                     "or a fraction of one (95, 95.0, 0.95 or '95%')")
