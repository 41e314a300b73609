"""The arguments of a calculation as columns the extension reads: numbers
stay numbers, texts stay texts, every kind of missing value is missing, and
Series are aligned on their index as pandas aligns them."""
from __future__ import annotations

from typing import Any, NamedTuple, Optional

import numpy as np
import pandas as pd
from pandas.api import types as pdtypes

from . import _waldci

# Missing whatever their type: pandas' own markers and numpy's masked value
# (NaN is missing as a real).
_MISSING_MARKERS = (pd.NA, pd.NaT, np.ma.masked)
# Values that would read as numbers by accident (True as 1) or whose text is
# unknown (bytes).
_REFUSED_TYPES = (bool, np.bool_, bytes, bytearray, memoryview, np.bytes_)
# Reals that are not Python floats.
_REAL_TYPES = (np.floating,)
_LARGEST_INT64 = np.iinfo(np.int64).max


class Arguments(NamedTuple):
    """The three arguments as columns, with the rows they make and their
    labels (the index of the Series given)."""

    columns: tuple[Any, Any, Any]
    rows: int
    labels: Optional[pd.Index]
    scalar: bool


def _refused_dtype(name: str, dtype: Any) -> TypeError:
    return TypeError(f"{name}: cannot read values of dtype {dtype}; give integers, "
                     "whole floats or strings")


def _cells(name: str, values: np.ndarray, one_value: bool = False) -> Any:
    return _waldci.Column.cells(name, values, _MISSING_MARKERS, _REFUSED_TYPES, _REAL_TYPES,
                                one_value)


def _object_array(values: Any) -> np.ndarray:
    array = np.empty(len(values), dtype=object)
    array[:] = list(values)
    return array


def _from_masked(name: str, array: np.ma.MaskedArray) -> Any:
    """A masked array: its masked entries missing."""
    mask = np.ma.getmaskarray(array)
    data = np.ma.getdata(array)
    if not mask.any():
        return _from_numpy(name, data)
    if array.ndim != 1:
        return _from_numpy(name, data)  # refused there
    kind = data.dtype.kind
    if kind in "iu" and not (kind == "u" and data.max() > _LARGEST_INT64):
        return _waldci.Column.integers(data.astype(np.int64), mask)
    if kind == "f" and data.dtype.itemsize <= 8:
        return _waldci.Column.reals(np.where(mask, np.nan, data.astype(np.float64)))
    values = data.astype(object)
    values[mask] = None
    return _from_numpy(name, values)


def _from_numpy(name: str, array: np.ndarray) -> Any:
    if isinstance(array, np.ma.MaskedArray):
        return _from_masked(name, array)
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


def _refuse_container(name: str, value: Any) -> None:
    """Containers that hold no column of counts, with what to give instead."""
    if isinstance(value, pd.DataFrame):
        raise TypeError(f"{name}: a DataFrame is not a column; pass one of its columns, "
                        f"such as frame[{name!r}]")
    if type(value).__module__.split(".")[0] == "dask":
        raise TypeError(f"{name}: a Dask collection; give the Dask DataFrame to "
                        "waldci.dask.interval, or .compute() it first")
    if isinstance(value, memoryview) and value.itemsize == 1:
        raise TypeError(f"{name}: a memoryview of bytes holds no counts; give an array of "
                        "numbers (numpy.frombuffer(view, dtype) reads them)")


def _is_scalar(value: Any) -> bool:
    if isinstance(value, np.ndarray):
        return value.ndim == 0
    if isinstance(value, (str, bytes, bytearray, dict)):
        return True
    return not (hasattr(value, "__len__") and hasattr(value, "__getitem__"))


def _column(name: str, value: Any) -> tuple:
    """The column of one argument and its length (None for one value)."""
    _refuse_container(name, value)
    if isinstance(value, (pd.Series, pd.Index, pd.api.extensions.ExtensionArray)):
        return _from_pandas(name, value), len(value)
    if value is np.ma.masked:
        value = None
    if isinstance(value, memoryview) or (hasattr(value, "__array__")
                                         and not isinstance(value, np.ndarray)):
        value = np.asarray(value)
    if _is_scalar(value):
        if isinstance(value, np.ndarray):
            value = value[()]
        return _cells(name, _object_array([value]), one_value=True), None
    if isinstance(value, np.ndarray):
        return _from_numpy(name, value), len(value)
    # A list, a tuple, a range: each element as it is.
    array = _object_array(value)
    return _cells(name, array), len(array)


def _aligned(named: dict) -> tuple:
    """The arguments with their Series aligned on the index, as pandas aligns
    the columns of a frame (the union of the labels, sorted where they sort;
    a label one Series lacks is missing there), and the index of the rows."""
    series = {name: value for name, value in named.items() if isinstance(value, pd.Series)}
    if not series:
        return named, None, False
    indexes = [value.index for value in series.values()]
    if all(indexes[0].equals(index) for index in indexes[1:]):
        return named, indexes[0], False
    if not all(index.is_unique for index in indexes):
        raise ValueError(f"{' and '.join(series)} have different indexes, with a label twice, "
                         "which cannot be aligned; give arrays (Series.to_numpy()) to pair "
                         "the values by position")
    frame = pd.concat(series, axis=1, join="outer", sort=True)
    return {**named, **{name: frame[name] for name in series}}, frame.index, True


def read_arguments(**named: Any) -> Arguments:
    """The columns of the named arguments, in the order given. Arguments of
    one value stand for every row; the others must have one length."""
    named, index, aligned = _aligned(named)
    columns, lengths = [], {}
    for name, value in named.items():
        column, length = _column(name, value)
        columns.append(column)
        if length is not None:
            lengths[name] = length
    if len(set(lengths.values())) > 1:
        given = " and ".join(f"{name} has {length}" for name, length in lengths.items())
        how = " after the Series were aligned on their index" if aligned else ""
        raise ValueError(f"{given} values{how}: give them the same length, or one value "
                         "for every row")
    rows = next(iter(lengths.values())) if lengths else 1
    sample_size, observed_number, level = columns
    return Arguments((sample_size, observed_number, level), rows, index, not lengths)


def check_levels(arguments: Arguments, other_levels: bool) -> None:
    """Raises ValueError, in the core's words, for the first level the
    calculation does not take."""
    _waldci.check_levels(arguments.columns[2], arguments.rows, other_levels)
