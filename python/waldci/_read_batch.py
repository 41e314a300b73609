"""waldci.read_batch: a CSV file through waldci-batch, in this process."""
from __future__ import annotations

import os
from typing import IO, Any, Optional, Sequence, Union

import pandas as pd

from . import _frames, _options, _waldci

Source = Union[str, "os.PathLike[str]", bytes, bytearray, IO[Any]]


def _read_input(path_or_buffer: Any) -> bytes:
    if isinstance(path_or_buffer, (bytes, bytearray)):
        return bytes(path_or_buffer)
    if isinstance(path_or_buffer, memoryview):
        return path_or_buffer.tobytes()
    if isinstance(path_or_buffer, (str, os.PathLike)):
        with open(path_or_buffer, "rb") as file:
            return file.read()
    if hasattr(path_or_buffer, "read"):
        data = path_or_buffer.read()
        if isinstance(data, str):
            return data.encode("utf-8")
        if isinstance(data, (bytes, bytearray, memoryview)):
            return bytes(data)
        raise TypeError(f"path_or_buffer.read() must give bytes or str, not {type(data)}")
    raise TypeError("path_or_buffer must be a path, bytes, or a file opened for reading; "
                    f"not {type(path_or_buffer).__name__}")


def read_batch(path_or_buffer: Source, *, exact: bool = False,
               compare: Union[str, Sequence[str]] = (), alternative: str = "two-sided",
               as_typed: bool = False,
               decimal_comma: bool = False, spreadsheet_safe: bool = False, prefix: str = "",
               delimiter: Optional[str] = None, jobs: Optional[int] = None,
               percent_text: bool = False) -> pd.DataFrame:
    """A CSV file through ``waldci-batch``, in this process, as a DataFrame.

    Exactly the table ``waldci-batch`` writes for the file with the same
    options: one row per input record, in order, the input's columns first.
    A file whose header names a ``margin`` (and not the three columns of
    intervals) is a table of plans: each row gets the sample size it needs,
    as :func:`sample_size` gives it.

    Parameters
    ----------
    path_or_buffer : str, os.PathLike, bytes or file-like
        A path, the file's bytes, or an object whose ``read()`` gives them
        (text is taken as UTF-8).
    exact : bool, default False
        ``--exact``: each stored value's six bytes (``<value>_hex``) and its
        value (``<value>_exact``, float64, exact).
    compare : str or sequence of str, default ()
        ``--compare``: the methods whose bounds to add (see :func:`compare`).
    alternative : {"two-sided", "less", "greater"}, default "two-sided"
        ``--alternative``: their one-sided bounds (see :func:`compare`);
        only with ``compare``, as the normal interval has no one-sided form.
    as_typed, decimal_comma, spreadsheet_safe : bool, default False
        ``--as-typed``, ``--decimal-comma``, ``--spreadsheet-safe``.
    prefix : str, default ""
        ``--prefix``: put before the names of the added columns.
    delimiter : str, optional
        ``--delimiter``: ``,``, ``;``, ``|``, ``:`` or a tab (``"\\t"`` or
        ``"tab"``; also ``"comma"`` and ``"semicolon"``); by default found in
        the header line.
    jobs : int, optional
        ``--jobs``: the threads, from 1 to 256; by default one for each core
        when the machine is idle, fewer as it gets busier.
    percent_text : bool, default False
        As for :func:`interval`: the percentages as the text written
        (``"21,78"`` with the decimal comma) instead of numbers.

    Returns
    -------
    pandas.DataFrame
        The input's columns as the text given (dtype ``string``), then the
        added columns with the dtypes of :func:`interval` (the ``_hex``
        columns as ``string``, the compared bounds as float64), every number
        the nearest double to its text; for a table of plans, ``outcome``,
        ``sample_size`` (Int64) and ``message``. A column name the input has twice
        stays twice. ``frame.attrs["summary"]`` holds what ``waldci-batch``
        writes to standard error, and ``frame.attrs["exit_status"]`` its
        exit status (1 when a record was skipped).

    Raises
    ------
    ValueError
        Where ``waldci-batch`` stops with exit status 2 before any row: no
        usable header, an input column with the name of an added one (give
        ``prefix``), a decimal comma in a comma-delimited file; an unknown
        delimiter or method, or jobs out of range, in ``waldci-batch``'s words
        with the options named as keywords.
    TypeError
        An argument of the wrong type, naming it.

    Examples
    --------
    >>> import waldci
    >>> frame = waldci.read_batch(b"id;sample_size;observed_number;level\\nA;200;56;0,95\\n",
    ...                           decimal_comma=True)
    >>> frame[["id", "outcome", "lower", "upper"]]
      id   outcome  lower  upper
    0  A  computed  21.78  34.22
    """
    options = _waldci.BatchRunOptions()
    options.exact = _options.flag("exact", exact)
    options.compare = _options.method_names("compare", compare, at_least_one=False)
    options.alternative = _options.alternative(alternative)
    options.as_typed = _options.flag("as_typed", as_typed)
    options.decimal_comma = _options.flag("decimal_comma", decimal_comma)
    options.spreadsheet_safe = _options.flag("spreadsheet_safe", spreadsheet_safe)
    options.prefix = _options.text("prefix", prefix)
    options.delimiter = _options.delimiter(delimiter)
    options.jobs = _options.jobs(jobs)
    percent_text = _options.flag("percent_text", percent_text)
    output, summary, status, used, kind = _waldci.run_batch(_read_input(path_or_buffer), options)
    roles = dict(_waldci.plan_columns(options.prefix) if kind == "plans" else
                 _waldci.added_columns(options.exact, options.compare, options.prefix))
    frame = _frames.batch_frame(output, used, roles, options.decimal_comma, percent_text)
    frame.attrs["summary"] = summary
    frame.attrs["exit_status"] = status
    return frame
