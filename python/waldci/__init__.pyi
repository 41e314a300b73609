from os import PathLike
from typing import IO, Any, NamedTuple, Optional, Sequence, Union, overload

import numpy as np
import numpy.typing as npt
import pandas as pd

from . import dask as dask

__version__: str

_Value = Union[int, float, str, np.integer, np.floating, None]
_Values = Union[Sequence[_Value], npt.NDArray[Any], pd.Series, pd.Index]

class Interval(NamedTuple):
    outcome: str
    proportion: Optional[str]
    lower: Optional[str]
    upper: Optional[str]
    reliability: Optional[str]
    message: str
    note: str
    sample_size_exact: Optional[float]
    observed_number_exact: Optional[float]
    z_value_exact: Optional[float]
    proportion_exact: Optional[float]
    lower_exact: Optional[float]
    upper_exact: Optional[float]
    reliability_exact: Optional[float]

class Bounds(NamedTuple):
    lower: float
    upper: float

@overload
def interval(sample_size: _Value, observed_number: _Value, level: _Value = ..., *,
             as_typed: bool = ...) -> Interval: ...
@overload
def interval(sample_size: Union[_Value, _Values], observed_number: Union[_Value, _Values],
             level: Union[_Value, _Values] = ..., *, as_typed: bool = ...) -> pd.DataFrame: ...
@overload
def result_lines(sample_size: _Value, observed_number: _Value, level: _Value = ..., *,
                 as_typed: bool = ...) -> Optional[tuple[str, str, str, str, str]]: ...
@overload
def result_lines(sample_size: Union[_Value, _Values], observed_number: Union[_Value, _Values],
                 level: Union[_Value, _Values] = ..., *,
                 as_typed: bool = ...) -> list[Optional[tuple[str, str, str, str, str]]]: ...
@overload
def compare(sample_size: _Value, observed_number: _Value, level: _Value = ...,
            methods: Sequence[str] = ...) -> dict[str, Optional[Bounds]]: ...
@overload
def compare(sample_size: Union[_Value, _Values], observed_number: Union[_Value, _Values],
            level: Union[_Value, _Values] = ..., methods: Sequence[str] = ...) -> pd.DataFrame: ...
def read_batch(path_or_buffer: Union[str, PathLike[str], bytes, bytearray, memoryview, IO[Any]],
               *, exact: bool = ..., compare: Sequence[str] = ..., as_typed: bool = ...,
               decimal_comma: bool = ..., spreadsheet_safe: bool = ..., prefix: str = ...,
               delimiter: Optional[str] = ..., jobs: Optional[int] = ...) -> pd.DataFrame: ...
