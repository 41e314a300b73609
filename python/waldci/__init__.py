"""The confidence interval of a population proportion, exact to the last digit.

The window's calculation of waldci for Python values, numpy arrays and
pandas Series: the same digits, reasons and notes as the desktop program
and ``waldci-batch``, from the same C++ core.

For a sample of size n with x observed cases and the tabled critical value
z of the level (1.645, 1.96 or 2.576 for 90, 95 or 99 %):

- sample proportion p = x / n;
- reliability h = z * sqrt(p * (1 - p) / n);
- interval p - h to p + h, the upper bound not clamped at 100 %.

Every value is held in a six-byte binary real (40 significant bits) and
computed in 80-bit extended precision; the shown percentages are rounded
half away from zero from the exact stored values.

Functions
---------
interval
    The interval, as a named result for single values and as a DataFrame
    for arrays, with the columns ``waldci-batch`` writes.
result_lines
    The five lines the window draws.
compare
    The intervals statisticians recommend instead (Wilson, Agresti-Coull,
    Clopper-Pearson, Jeffreys; Wilson with continuity correction as R's
    ``prop.test``), as ``waldci-batch --compare`` gives them.
read_batch
    A CSV file through ``waldci-batch``, in process, as a DataFrame.

``waldci.dask.interval`` computes a Dask DataFrame partition by partition.
"""
from __future__ import annotations

import importlib
import os
from importlib import metadata
from typing import Any, NamedTuple, Optional, Sequence, Union

import numpy as np
import pandas as pd

from . import _arguments, _frames, _waldci
from ._questions import coverage, sample_size

__all__ = ["Bounds", "Interval", "compare", "coverage", "interval", "read_batch", "result_lines",
           "sample_size"]

try:
    __version__ = metadata.version("waldci")
except metadata.PackageNotFoundError:  # pragma: no cover - not installed
    __version__ = "unknown"


class Interval(NamedTuple):
    """The interval of one sample, as one row of :func:`interval`'s frame.

    The percentages are the texts the window shows (``'28.00'``), None
    where nothing was computed. The ``*_exact`` fields are the values the
    calculation stored, exactly (a double holds every six-byte real), as
    fractions of one; None where it stored none.
    """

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
    """The bounds of one compared interval, in percent."""

    lower: float
    upper: float


def interval(sample_size: Any, observed_number: Any, level: Any = 95, *,
             as_typed: bool = False) -> Union[Interval, pd.DataFrame]:
    """The confidence interval of the proportion, as the window computes it.

    Parameters
    ----------
    sample_size, observed_number : int, float, str, None or array-like of them
        The counts n and x. Integers and whole floats (``200``, ``200.0``)
        are the whole numbers they are; strings are read as ``waldci-batch``
        reads its fields (``"200"``, ``" 200 "``, ``"200.0"``, ``"2e2"``,
        ``"1e+05"``; ``"NA"`` and ``""`` are missing); None, NaN, ``pd.NA``
        and ``pd.NaT`` are missing. A list, tuple, numpy array or pandas
        Series gives one row per element; a single value stands for every
        row. Booleans, bytes and other types raise TypeError.
    level : int, float, str or array-like of them, default 95
        The confidence level: 90, 95 or 99, in any spelling ``waldci-batch``
        takes (``95``, ``95.0``, ``0.95``, ``"95%"``). A missing level gives
        a ``skipped`` row.
    as_typed : bool, default False
        Read strings exactly as the window reads what a person types, as
        ``waldci-batch --as-typed`` does: leading blanks, a sign and digits,
        or ``$`` and hexadecimal digits (``" 25"`` is 25, ``"$18"`` is 24;
        ``"25 "``, ``"25.0"`` and ``"1e3"`` are refused). Numbers are read
        as numbers either way.

    Returns
    -------
    Interval or pandas.DataFrame
        For single values, an :class:`Interval`. Otherwise a DataFrame with
        one row per input row (the index of the first Series given), and
        the columns ``waldci-batch`` writes:

        - ``outcome``: ``computed``, ``not-computed`` (an entry missing,
          unreadable or below its minimum of 24 or 14), ``error`` (the
          observed number above the sample size) or ``skipped`` (no level);
        - ``proportion``, ``lower``, ``upper``, ``reliability``: the
          percentages as the window shows them, missing unless computed;
        - ``message``: why a row was not computed, naming each entry at
          fault, ``""`` for computed rows;
        - ``note``: where n*p or n*(1-p) is below 5, that the normal
          approximation is poor there and which interval to look at;
        - ``sample_size_exact``, ``observed_number_exact``,
          ``z_value_exact``, ``proportion_exact``, ``lower_exact``,
          ``upper_exact``, ``reliability_exact``: the stored values as
          float64, exactly (fractions of one), NaN where none was stored.

        The text columns are categoricals (the percentages' categories in
        the order of their values); ``.astype(str)`` gives plain text.

    Raises
    ------
    ValueError
        A level that is not a spelling of 90, 95 or 99, naming what is
        taken; arguments of different lengths; more than one dimension.
    TypeError
        Values of a type or dtype that is not a count (booleans, bytes,
        dates).

    See Also
    --------
    result_lines : the window's five lines.
    compare : Wilson, Clopper-Pearson and the other intervals.

    Notes
    -----
    The tabled z is 1.645, 1.96 or 2.576 held as a six-byte real (for 95 %
    1.9599999999991269), not the exact normal quantile 1.959963984540054;
    every value is stored in six bytes (40 significant bits) and each step
    is computed in 80-bit extended precision. The upper bound is not
    clamped at 100 % (n = 24, x = 23 at 95 %: 87.84 to 103.83).

    statsmodels' ``proportion_confint(x, n, alpha, method='normal')``
    computes the same formula in double precision with the exact quantile,
    clips the bounds to [0, 1], accepts any counts and returns fractions:
    its bounds, rounded to two decimals in percent, differ from these in
    about 2.6 % of rows, and where they go beyond 0 or 100 %.

    Large arrays are computed with the interpreter released, on one thread
    per core; the rows keep their order.

    Examples
    --------
    >>> import waldci
    >>> r = waldci.interval(200, 56)
    >>> r.lower, r.upper, r.reliability
    ('21.78', '34.22', '6.22')
    >>> r.lower_exact
    0.21777192916397325
    >>> waldci.interval(200, 300).message
    'observed number 300 exceeds the sample size 200 (Invalid floating point operation)'
    >>> frame = waldci.interval([200, 200.0, "1e+05", None], [56, 56, 280, 14], level=0.95)
    >>> frame[["outcome", "lower", "upper", "message"]]
            outcome  lower  upper                 message
    0      computed  21.78  34.22
    1      computed  21.78  34.22
    2      computed   0.25   0.31
    3  not-computed    NaN    NaN  sample size is missing
    """
    arguments = _arguments.read_arguments(sample_size=sample_size,
                                          observed_number=observed_number, level=level)
    _arguments.check_levels(arguments, other_levels=False)
    result = _waldci.compute_intervals(*arguments.columns, arguments.rows, as_typed,
                                       _arguments.jobs())
    frame = _frames.interval_frame(result, arguments.index)
    if arguments.scalar:
        return Interval(*_frames.row_values(frame))
    return frame


def result_lines(sample_size: Any, observed_number: Any, level: Any = 95, *,
                 as_typed: bool = False) -> Union[Optional[tuple], list]:
    """The five lines the window draws, byte for byte.

    Parameters
    ----------
    sample_size, observed_number, level, as_typed
        As for :func:`interval`.

    Returns
    -------
    tuple of 5 str, None, or list of them
        For single values, the lines top to bottom, or None where the
        window draws none (the row is not computed, or ends in the error
        box: :func:`interval` gives the reason). For arrays, a list with
        one of these per row.

    Raises
    ------
    ValueError, TypeError
        As for :func:`interval`.

    Examples
    --------
    >>> import waldci
    >>> for line in waldci.result_lines(200, 56):
    ...     print(line)
    Confidence level is: 95 %
    Confidence interval is: (  21.78%  ;    34.22% )
    The reliability is   6.22%
    Sample proportion is   28.00%
    Sample proportion plus or minus the reliability gives the confidence interval
    >>> waldci.result_lines([200, 20], [56, 14])[1] is None
    True
    """
    arguments = _arguments.read_arguments(sample_size=sample_size,
                                          observed_number=observed_number, level=level)
    _arguments.check_levels(arguments, other_levels=False)
    lines = _waldci.compute_lines(*arguments.columns, arguments.rows, as_typed,
                                  _arguments.jobs())
    return lines[0] if arguments.scalar else lines


def _method_names(methods: Sequence[str]) -> list:
    if isinstance(methods, str):
        methods = [methods]
    names = []
    for given in methods:
        name = _waldci.compare_method(given)
        if name is None:
            known = ", ".join(_waldci.compare_methods())
            raise ValueError(f"no interval method named {given!r}: give any of {known} "
                             "(beta for clopper-pearson)")
        if name in names:
            raise ValueError(f"the method {name} is named twice")
        names.append(name)
    return names


def compare(sample_size: Any, observed_number: Any, level: Any = 95,
            methods: Sequence[str] = tuple(_waldci.compare_methods())
            ) -> Union[dict, pd.DataFrame]:
    """The intervals statisticians recommend, as ``waldci-batch --compare``.

    In double precision with the exact normal and beta quantiles (Boost.Math),
    at any level between 0 and 100: ``wilson``, ``agresti-coull``,
    ``clopper-pearson`` (also ``beta``) and ``jeffreys`` as statsmodels'
    ``proportion_confint`` defines them, and ``wilson-cc`` as R's
    ``prop.test(x, n)$conf.int`` (Wilson with continuity correction).

    Parameters
    ----------
    sample_size, observed_number : int, float, str, None or array-like of them
        As for :func:`interval`. The bounds exist wherever both are whole
        numbers with 0 <= x <= n and n >= 1, also where the window refuses
        (below its minimums, x = 0, x = n).
    level : int, float, str or array-like of them, default 95
        Any level between 0 and 100 exclusive, as a percentage or a fraction
        of one (``97.5``, ``0.975``, ``"97.5%"``).
    methods : sequence of str, default all five
        The methods, in the order their columns are wanted; ``_`` may stand
        for ``-``.

    Returns
    -------
    dict or pandas.DataFrame
        For single values, ``{method: Bounds(lower, upper)}`` in percent,
        None for a method without an interval. For arrays, a DataFrame with
        ``<method>_lower`` and ``<method>_upper`` (``wilson_cc_lower``, ...)
        in percent as float64, NaN where there is no interval.

    Raises
    ------
    ValueError
        An unknown method or one named twice; a level outside (0, 100);
        arguments of different lengths.

    Notes
    -----
    The bounds are 100 times the fractions statsmodels and R give, within
    1e-12; at x = 0 and x = n they are the textbook edges (Clopper-Pearson
    and Jeffreys reach 0 and 100 there, where statsmodels' Jeffreys leaves
    the edge open).

    Examples
    --------
    >>> import waldci
    >>> waldci.compare(200, 56, methods=["wilson"])
    {'wilson': Bounds(lower=22.236889773949027, upper=34.592304586650705)}
    """
    names = _method_names(methods)
    arguments = _arguments.read_arguments(sample_size=sample_size,
                                          observed_number=observed_number, level=level)
    _arguments.check_levels(arguments, other_levels=True)
    bounds = _waldci.compute_compared(*arguments.columns, arguments.rows, names,
                                      _arguments.jobs())
    columns = _waldci.added_columns(compare=names)[len(_frames.SHOWN_COLUMNS):]
    frame = _frames.compared_frame(columns, bounds, arguments.index)
    if not arguments.scalar:
        return frame
    values = frame.iloc[0].tolist()
    return {name: None if np.isnan(values[2 * i]) else Bounds(values[2 * i], values[2 * i + 1])
            for i, name in enumerate(names)}


# The delimiters waldci-batch takes, by the names it takes them under.
_DELIMITERS = {",": ",", ";": ";", "\t": "\t", "|": "|", ":": ":", "tab": "\t",
               "comma": ",", "semicolon": ";"}


def _read_input(path_or_buffer: Any) -> bytes:
    if isinstance(path_or_buffer, (bytes, bytearray, memoryview)):
        return bytes(path_or_buffer)
    if isinstance(path_or_buffer, (str, os.PathLike)):
        with open(path_or_buffer, "rb") as file:
            return file.read()
    if hasattr(path_or_buffer, "read"):
        data = path_or_buffer.read()
        return data.encode("utf-8") if isinstance(data, str) else bytes(data)
    raise TypeError("path_or_buffer must be a path, bytes, or a file opened for reading")


def read_batch(path_or_buffer: Any, *, exact: bool = False, compare: Sequence[str] = (),
               as_typed: bool = False, decimal_comma: bool = False,
               spreadsheet_safe: bool = False, prefix: str = "",
               delimiter: Optional[str] = None, jobs: Optional[int] = None) -> pd.DataFrame:
    """A CSV file through ``waldci-batch``, in this process, as a DataFrame.

    Exactly the table ``waldci-batch`` writes for the file with the same
    options: one row per input record, in order, the input's columns first.

    Parameters
    ----------
    path_or_buffer : str, os.PathLike, bytes or file-like
        A path, the file's bytes, or an object whose ``read()`` gives them
        (text is taken as UTF-8).
    exact : bool, default False
        ``--exact``: each stored value's six bytes (``<value>_hex``) and its
        value (``<value>_exact``, float64, exact).
    compare : sequence of str, default ()
        ``--compare``: the methods whose bounds to add (see :func:`compare`).
    as_typed, decimal_comma, spreadsheet_safe : bool, default False
        ``--as-typed``, ``--decimal-comma``, ``--spreadsheet-safe``.
    prefix : str, default ""
        ``--prefix``: put before the names of the added columns.
    delimiter : str, optional
        ``--delimiter``: ``,``, ``;``, ``|``, ``:`` or a tab (``"\\t"`` or
        ``"tab"``); by default found in the header line.
    jobs : int, optional
        ``--jobs``: the threads; by default one for each core when the
        machine is idle, fewer as it gets busier.

    Returns
    -------
    pandas.DataFrame
        The input's columns as the text given (dtype ``string``), then the
        added columns with the dtypes of :func:`interval` (the ``_hex``
        columns as ``string``, the compared bounds as float64). A column
        name the input has twice stays twice. ``frame.attrs["summary"]``
        holds what ``waldci-batch`` writes to standard error, and
        ``frame.attrs["exit_status"]`` its exit status (1 when a record was
        skipped).

    Raises
    ------
    ValueError
        Where ``waldci-batch`` stops with exit status 2 before any row: no
        usable header, an input column with the name of an added one (give
        ``prefix``), a decimal comma in a comma-delimited file; an unknown
        delimiter or method.

    Examples
    --------
    >>> import waldci
    >>> frame = waldci.read_batch(b"id;sample_size;observed_number;level\\nA;200;56;0,95\\n",
    ...                           decimal_comma=True)
    >>> frame[["id", "outcome", "lower", "upper"]]
      id   outcome  lower  upper
    0  A  computed  21,78  34,22
    """
    options = _waldci.BatchRunOptions()
    options.exact = exact
    options.compare = _method_names(compare)
    options.as_typed = as_typed
    options.decimal_comma = decimal_comma
    options.spreadsheet_safe = spreadsheet_safe
    options.prefix = prefix
    if delimiter is not None:
        if delimiter not in _DELIMITERS:
            raise ValueError(f"delimiter must be ',', ';', '|', ':' or a tab, not {delimiter!r}")
        options.delimiter = _DELIMITERS[delimiter]
    if jobs is not None:
        if jobs < 1:
            raise ValueError("jobs must be 1 or more")
        options.jobs = jobs
    output, summary, status, used = _waldci.run_batch(_read_input(path_or_buffer), options)
    added = [prefix + name for name in _waldci.added_columns(exact, options.compare)]
    frame = _frames.batch_frame(output, used, added, prefix)
    frame.attrs["summary"] = summary
    frame.attrs["exit_status"] = status
    return frame


def __getattr__(name: str) -> Any:
    # waldci.dask needs Dask, which only its users need to have.
    if name == "dask":
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
