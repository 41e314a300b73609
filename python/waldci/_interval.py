"""waldci.interval and waldci.result_lines: the window's calculation for
single values and arrays."""
from __future__ import annotations

from typing import Any, Optional, Sequence, Union, overload

import numpy as np
import numpy.typing as npt
import pandas as pd

from . import _arguments, _frames, _options, _waldci
from ._results import Interval

Value = Union[int, float, str, np.integer, np.floating, None]
Values = Union[Value, Sequence[Value], npt.NDArray[Any], pd.Series, pd.Index]
Lines = tuple[str, str, str, str, str]


@overload
def interval(sample_size: Value, observed_number: Value, level: Value = ..., *,
             as_typed: bool = ..., percent_text: bool = ..., alternative: str = ...,
             jobs: Optional[int] = ...) -> Interval: ...
@overload
def interval(sample_size: Values, observed_number: Values, level: Values = ..., *,
             as_typed: bool = ..., percent_text: bool = ..., alternative: str = ...,
             jobs: Optional[int] = ...) -> pd.DataFrame: ...
def interval(sample_size: Values, observed_number: Values, level: Values = 95, *,
             as_typed: bool = False, percent_text: bool = False,
             alternative: str = "two-sided",
             jobs: Optional[int] = None) -> Union[Interval, pd.DataFrame]:
    """The confidence interval of the proportion, as the window computes it.

    Parameters
    ----------
    sample_size, observed_number : int, float, str, None or array-like of them
        The counts n and x. Integers and whole floats (``200``, ``200.0``)
        are the whole numbers they are; strings are read as ``waldci-batch``
        reads its fields (``"200"``, ``" 200 "``, ``"200.0"``, ``"2e2"``,
        ``"1e+05"``; ``"NA"`` and ``""`` are missing); None, NaN, ``pd.NA``,
        ``pd.NaT`` and masked entries are missing. A list, tuple, numpy array
        or pandas Series gives one row per element; a single value stands for
        every row. Series with different indexes are aligned on them as
        pandas aligns the columns of a frame: the union of the labels, a
        label one Series lacks missing there. Booleans, bytes, DataFrames
        and other types raise TypeError.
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
    percent_text : bool, default False
        Give the percentages as the texts the window shows (``"28.00"``,
        ``"-0.00"``) instead of numbers.
    alternative : str, default "two-sided"
        The normal interval has no one-sided form: ``"less"`` and
        ``"greater"`` raise ValueError saying so; :func:`compare` gives the
        other methods' one-sided bounds.
    jobs : int, optional
        The threads for a large input, from 1 to 256; by default one for
        each core when the machine is idle, fewer as it gets busier.

    Returns
    -------
    Interval or pandas.DataFrame
        For single values, an :class:`Interval`. Otherwise a DataFrame with
        one row per input row (the index of the Series given), and the
        columns ``waldci-batch`` writes:

        - ``outcome`` (str): ``computed``, ``not-computed`` (an
          entry missing, unreadable or below its minimum of 24 or 14),
          ``error`` (the observed number above the sample size) or
          ``skipped`` (no level);
        - ``proportion``, ``lower``, ``upper``, ``reliability`` (float64):
          the percentages as the window shows them, the number its two
          decimals are (``21.78``), NaN unless computed; with
          ``percent_text``, their text (str, None unless computed);
        - ``message`` (str): why a row was not computed, naming each entry
          at fault, ``""`` for computed rows;
        - ``note`` (str): where n*p or n*(1-p) is below 5, that the normal
          approximation is poor there and which interval to look at;
        - ``sample_size_exact``, ``observed_number_exact``,
          ``z_value_exact``, ``proportion_exact``, ``lower_exact``,
          ``upper_exact``, ``reliability_exact`` (float64): the stored
          values, exactly (fractions of one), NaN where none was stored.

    Raises
    ------
    ValueError
        A level that is not a spelling of 90, 95 or 99, naming what is
        taken; arguments of different lengths; more than one dimension; a
        one-sided alternative.
    TypeError
        Values of a type or dtype that is not a count (booleans, bytes,
        dates), a DataFrame.
    KeyboardInterrupt
        Ctrl+C during a long call, within a tenth of a second; no thread
        is left running.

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

    Large arrays are computed with the interpreter released, on threads;
    the rows keep their order.

    Examples
    --------
    >>> import waldci
    >>> r = waldci.interval(200, 56)
    >>> r.lower, r.upper, r.reliability
    (21.78, 34.22, 6.22)
    >>> r.lower_exact
    0.21777192916397325
    >>> waldci.interval(200, 56, percent_text=True).lower
    '21.78'
    >>> waldci.interval(200, 300).message
    'observed number 300 exceeds the sample size 200 (Invalid floating point operation)'
    >>> frame = waldci.interval([200, 200.0, "1e+05", None], [56, 56, 280, 14], level=0.95)
    >>> frame[["outcome", "lower", "upper", "message"]]
            outcome  lower  upper                 message
    0      computed  21.78  34.22
    1      computed  21.78  34.22
    2      computed   0.25   0.31
    3  not-computed    NaN    NaN  sample size is missing
    >>> frame.upper.mean()
    22.916666666666668
    """
    arguments = _arguments.read_arguments(sample_size=sample_size,
                                          observed_number=observed_number, level=level)
    as_typed = _options.flag("as_typed", as_typed)
    percent_text = _options.flag("percent_text", percent_text)
    if _options.alternative(alternative) != "two-sided":
        raise ValueError(f"{_waldci.NO_ONE_SIDED_NORMAL}: compare(..., alternative="
                         f"{alternative!r}) gives the other methods' one-sided bounds")
    threads = _options.jobs(jobs)
    _arguments.check_levels(arguments, other_levels=False)
    result = _waldci.compute_intervals(*arguments.columns, arguments.rows, as_typed,
                                       percent_text, threads)
    if arguments.scalar:
        return Interval(*_frames.first_row(result))
    return _frames.interval_frame(result, arguments.labels)


@overload
def result_lines(sample_size: Value, observed_number: Value,  # type: ignore[misc]
                 level: Value = ..., *, as_typed: bool = ...,
                 jobs: Optional[int] = ...) -> Optional[Lines]: ...
@overload
def result_lines(sample_size: Values, observed_number: Values, level: Values = ..., *,
                 as_typed: bool = ..., jobs: Optional[int] = ...) -> list[Optional[Lines]]: ...
def result_lines(sample_size: Values, observed_number: Values, level: Values = 95, *,
                 as_typed: bool = False, jobs: Optional[int] = None
                 ) -> Union[Optional[Lines], list[Optional[Lines]]]:
    """The five lines the window draws, byte for byte.

    Parameters
    ----------
    sample_size, observed_number, level, as_typed, jobs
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
    ValueError, TypeError, KeyboardInterrupt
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
    as_typed = _options.flag("as_typed", as_typed)
    threads = _options.jobs(jobs)
    _arguments.check_levels(arguments, other_levels=False)
    lines = _waldci.compute_lines(*arguments.columns, arguments.rows, as_typed, threads)
    return lines[0] if arguments.scalar else lines
