"""waldci.compare: the intervals statisticians recommend, beside the window's."""
from __future__ import annotations

from typing import Optional, Sequence, Union, overload

import pandas as pd

from . import _arguments, _frames, _options, _waldci
from ._interval import Value, Values
from ._results import Bounds

ALL_METHODS = tuple(_waldci.compare_methods())


@overload
def compare(sample_size: Value, observed_number: Value, level: Value = ...,
            methods: Union[str, Sequence[str]] = ..., *, alternative: str = ...,
            jobs: Optional[int] = ...) -> dict[str, Optional[Bounds]]: ...
@overload
def compare(sample_size: Values, observed_number: Values, level: Values = ...,
            methods: Union[str, Sequence[str]] = ..., *, alternative: str = ...,
            jobs: Optional[int] = ...) -> pd.DataFrame: ...
def compare(sample_size: Values, observed_number: Values, level: Values = 95,
            methods: Union[str, Sequence[str]] = ALL_METHODS, *,
            alternative: str = "two-sided",
            jobs: Optional[int] = None) -> Union[dict[str, Optional[Bounds]], pd.DataFrame]:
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
    methods : str or sequence of str, default all five
        The methods, in the order their columns are wanted; ``_`` may stand
        for ``-``.
    alternative : {"two-sided", "less", "greater"}, default "two-sided"
        As R's ``binom.test`` and ``prop.test`` and scipy's ``binomtest``
        name them (``waldci-batch --alternative``): both bounds, with half
        of 1 - level in each tail; ``"less"``, the upper bound alone with all
        of it (the lower bound is 0); ``"greater"``, the lower bound alone
        (the upper is 100).
    jobs : int, optional
        As for :func:`interval`.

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
        No method, an unknown method or one named twice; a level outside
        (0, 100); another alternative; arguments of different lengths.
    TypeError, KeyboardInterrupt
        As for :func:`interval`.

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
    >>> waldci.compare(100, 0, methods="clopper-pearson", alternative="less")
    {'clopper-pearson': Bounds(lower=0.0, upper=2.9513049607039936)}
    """
    names = _options.method_names("methods", methods, at_least_one=True)
    arguments = _arguments.read_arguments(sample_size=sample_size,
                                          observed_number=observed_number, level=level)
    sides = _options.alternative(alternative)
    threads = _options.jobs(jobs)
    _arguments.check_levels(arguments, other_levels=True)
    result = _waldci.compute_compared(*arguments.columns, arguments.rows, names, sides, threads)
    if not arguments.scalar:
        return _frames.compared_frame(result, arguments.labels)
    numbers, columns = result
    bounds: dict = {name: {} for name in names}
    for (_, role, method), values in zip(columns, numbers):
        bounds[method][role.removeprefix("compared_")] = float(values[0])
    return {method: None if pd.isna(found["lower"]) else Bounds(**found)
            for method, found in bounds.items()}
