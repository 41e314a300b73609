"""waldci.sample_size and waldci.coverage: how many to ask, and how often
each interval holds the true proportion."""
from __future__ import annotations

import decimal
import numbers
from typing import Any, Optional, Union

import numpy as np
import pandas as pd

from . import _waldci


def _is_array(value: Any) -> bool:
    return isinstance(value, (list, tuple, np.ndarray, pd.Series, pd.Index))


def _text(name: str, value: Any, missing: Optional[str]) -> Optional[str]:
    """A value as the engine reads it: a float as its shortest decimal (0.03
    is three hundredths, not the double nearest to it), an int as its
    digits, a string as it is; None and NaN as `missing`."""
    if value is None or value is pd.NA or (isinstance(value, float) and np.isnan(value)):
        return missing
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name} must be a number or a string, not {type(value).__name__}")
    if isinstance(value, str):
        return value
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        return "NA" if np.isnan(value) else repr(float(value))
    if isinstance(value, decimal.Decimal):
        return str(value)
    raise TypeError(f"{name} must be a number or a string, not {type(value).__name__}")


def sample_size(margin: Any, level: Any = 95, proportion: Any = 0.5,
                population: Any = None) -> Union[int, pd.DataFrame]:
    """How many to ask: the sample size that keeps the margin of error at most
    ``margin``, as ``waldci-batch`` gives it for a table of plans.

    Cochran's n0 = z**2 * p * (1 - p) / E**2 with the tabled z of the level
    (1.645, 1.96 or 2.576), not rounded; the answer is ceil(n0), or with a
    population of N, ceil(n0 / (1 + (n0 - 1) / N)).

    Parameters
    ----------
    margin : float, str or array-like of them
        The margin of error E as a fraction of one (``0.03``) or as a
        percentage in a string with a percent sign (``"3%"``). A number of
        1 or more without the sign is refused rather than taken as percent.
    level : int, float, str or array-like of them, default 95
        90, 95 or 99, in any spelling ``waldci-batch`` takes (``95``,
        ``0.95``, ``"95%"``).
    proportion : float, str or array-like of them, default 0.5
        The expected proportion p, as a fraction or ``"50%"``; 0.5 asks for
        the most.
    population : int, str, None or array-like of them, default None
        The size N of the population sampled from; None or NaN for none.

    Returns
    -------
    int or pandas.DataFrame
        For single values, the sample size. For arrays (a single value
        standing for every row), a DataFrame with one row per plan and the
        columns ``outcome`` (``computed``, ``not-computed`` or ``skipped``),
        ``sample_size`` (Int64, missing unless computed) and ``message``
        (why not, naming each value at fault).

    Raises
    ------
    ValueError
        For single values, why there is no sample size, in the words of
        ``waldci-batch``; arrays of different lengths.
    TypeError
        A value that is no number or string.

    Notes
    -----
    Exact: every value is the decimal it is written as (a float is taken
    as its shortest repr, so ``0.03`` is three hundredths), z is the level
    table's decimal, and n0 and the quotient are fractions of whole numbers,
    so a whole n0 is not rounded up to the next number: 0.2 % at 90 % with
    p = 0.2 needs 108241, where double arithmetic gives 108242.

    Examples
    --------
    >>> import waldci
    >>> waldci.sample_size(0.03)
    1068
    >>> waldci.sample_size("3%", population=10000)
    965
    >>> waldci.sample_size(0.002, level=90, proportion=0.2)
    108241
    """
    values = {"margin": margin, "level": level, "proportion": proportion,
              "population": population}
    lengths = {len(v) for v in values.values() if _is_array(v)}
    if len(lengths) > 1:
        raise ValueError("the arguments are arrays of different lengths")
    rows = lengths.pop() if lengths else 1
    columns = {}
    for name, value in values.items():
        missing = None if name == "population" else ""
        cells = list(value) if _is_array(value) else [value] * rows
        columns[name] = [_text(name, cell, missing) for cell in cells]
    outcomes, sizes, messages = _waldci.plan_sizes(
        [text if text is not None else "" for text in columns["margin"]], columns["level"],
        columns["proportion"], columns["population"])
    if not any(_is_array(v) for v in values.values()):
        if sizes[0] is None:
            raise ValueError(messages[0])
        return sizes[0]
    index = next((v.index for v in values.values() if isinstance(v, pd.Series)), None)
    return pd.DataFrame({"outcome": outcomes,
                         "sample_size": pd.array(sizes, dtype="Int64"),
                         "message": messages}, index=index)


def coverage(sample_size: int, p: Any, level: Any = 95, method: str = "wald", *,
             alternative: str = "two-sided") -> Union[float, np.ndarray, pd.Series]:
    """How often an interval holds the true proportion: the exact coverage
    probability of a method at a sample size, for each true proportion.

    The sum of the binomial probabilities P(X = x) of n trials over every x
    whose interval holds p, its bounds included; the normal interval
    (``"wald"``) is taken for every x, its minimums of 24 and 14 set aside,
    so that its coverage shows why they exist (Brown, Cai and DasGupta,
    2001: erratic, and far below the level where n*p is small).

    Parameters
    ----------
    sample_size : int
        n, from 1 to 100000.
    p : float or array-like of floats
        The true proportions, from 0 to 1; NaN gives NaN.
    level : int, float or str, default 95
        The level in percent or as a fraction (``95``, ``0.95``); any level
        between 0 and 100 for the compared methods, 90, 95 or 99 for
        ``"wald"``.
    method : str, default "wald"
        ``"wald"`` (the window's normal interval) or any method of
        :func:`compare`.
    alternative : str, default "two-sided"
        ``"less"`` or ``"greater"`` for one-sided intervals of the compared
        methods, as in :func:`compare`; the normal interval has none.

    Returns
    -------
    float, numpy.ndarray or pandas.Series
        The coverage as a fraction of one, in the shape of ``p``.

    Raises
    ------
    ValueError
        In the core's words: a sample size outside 1 to 100000, a level
        that is none, ``"wald"`` at a level without a tabled z or one-sided,
        a proportion outside 0 to 1, an unknown method.

    Notes
    -----
    Exact but for the rounding of doubles: each binomial probability is
    Boost.Math's, and the terms left out far from the most likely count add
    up to less than 2**-60 of the sum. The tests compare it with sums in
    Python's exact fractions.

    Examples
    --------
    >>> import waldci
    >>> round(waldci.coverage(30, 0.01), 4)
    0.2601
    """
    if isinstance(sample_size, (bool, np.bool_)) or not isinstance(sample_size, numbers.Integral):
        raise TypeError("sample_size must be an int")
    if isinstance(method, str):
        method_name = method
    else:
        raise TypeError("method must be a string")
    level_text = _text("level", level, "")
    values = np.asarray(p, dtype=np.float64)
    if values.ndim > 1:
        raise ValueError("p must be a number or one-dimensional")
    result = _waldci.coverage(int(sample_size), np.atleast_1d(values), level_text,
                              method_name, alternative)
    if values.ndim == 0:
        return float(result[0])
    if isinstance(p, pd.Series):
        return pd.Series(result, index=p.index, name="coverage")
    return result
