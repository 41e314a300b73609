"""waldci on a Dask DataFrame: each partition computed where it lies.

Needs Dask (Debian's ``python3-dask``; ``python3-distributed`` for a
cluster). Every worker needs waldci installed.
"""
from __future__ import annotations

from typing import Any, Optional

import dask.dataframe as dd
import numpy as np
import pandas as pd

from . import _options
from ._interval import interval as _interval

__all__ = ["interval"]


def _partition_interval(partition: pd.DataFrame, sample_size: str, observed_number: str,
                        level: Any, level_is_column: bool, as_typed: bool, percent_text: bool,
                        jobs: Optional[int]) -> pd.DataFrame:
    return _interval(partition[sample_size], partition[observed_number],
                     partition[level] if level_is_column else level, as_typed=as_typed,
                     percent_text=percent_text, jobs=jobs)


def interval(frame: dd.DataFrame, sample_size: str = "sample_size",
             observed_number: str = "observed_number", level: Any = "level", *,
             as_typed: bool = False, percent_text: bool = False,
             jobs: Optional[int] = 1) -> dd.DataFrame:
    """:func:`waldci.interval` over a Dask DataFrame, partition by partition.

    Parameters
    ----------
    frame : dask.dataframe.DataFrame
        The rows, in as many partitions as suit the cluster.
    sample_size, observed_number : str
        The columns that hold the counts, read as :func:`waldci.interval`
        reads its arguments.
    level : str or level, default "level"
        The column of levels; a value that names no column of the frame is
        the level of every row (``95``, ``0.9``, ``"99%"``).
    as_typed, percent_text : bool, default False
        As for :func:`waldci.interval`.
    jobs : int or None, default 1
        The threads for each partition: one, as Dask runs partitions side by
        side on its own threads and processes; None for one per core.

    Returns
    -------
    dask.dataframe.DataFrame
        The columns of :func:`waldci.interval`, with the frame's partitions
        and index; ``frame.join(result)`` or ``dd.concat([frame, result],
        axis=1)`` puts them beside the input.

    Raises
    ------
    TypeError
        A frame that is not a Dask DataFrame; a column name that is not a str.
    KeyError
        A named column the frame lacks.

    Notes
    -----
    A level that is not a spelling of 90, 95 or 99 raises ValueError in
    the partition that holds it, when the result is computed.

    Examples
    --------
    >>> import dask.dataframe as dd, pandas as pd, waldci.dask
    >>> rows = dd.from_pandas(pd.DataFrame({"sample_size": [200, 24, 40],
    ...                                     "observed_number": [56, 25, 37],
    ...                                     "level": [95, 95, 90]}), npartitions=2)
    >>> waldci.dask.interval(rows)[["outcome", "lower", "upper"]].compute()
        outcome  lower  upper
    0  computed  21.78  34.22
    1     error    NaN    NaN
    2  computed  85.65  99.35
    """
    if not isinstance(frame, dd.DataFrame):
        raise TypeError(f"frame must be a Dask DataFrame, not {type(frame).__name__} "
                        "(waldci.interval takes pandas' columns)")
    for name, column in (("sample_size", sample_size), ("observed_number", observed_number)):
        _options.text(name, column)
        if column not in frame.columns:
            raise KeyError(f"the frame has no column {column!r} ({name})")
    as_typed = _options.flag("as_typed", as_typed)
    percent_text = _options.flag("percent_text", percent_text)
    if jobs is not None:
        _options.jobs(jobs)
    level_is_column = isinstance(level, str) and level in frame.columns
    # The columns and dtypes of every partition's result: those of no rows.
    empty = np.array([], dtype=np.int64)
    meta = _interval(empty, empty, 95, percent_text=percent_text)
    return frame.map_partitions(_partition_interval, sample_size, observed_number, level,
                                level_is_column, as_typed, percent_text, jobs, meta=meta)
