"""The named results of single values."""
from __future__ import annotations

from typing import NamedTuple, Optional, Union


class Interval(NamedTuple):
    """The interval of one sample, as one row of :func:`waldci.interval`'s frame.

    The percentages are the numbers the window shows (``28.0`` for
    ``28.00``; with ``percent_text=True`` their text), None where nothing
    was computed. The ``*_exact`` fields are the values the calculation
    stored, exactly (a double holds every six-byte real), as fractions of
    one; None where it stored none.
    """

    outcome: str
    proportion: Union[float, str, None]
    lower: Union[float, str, None]
    upper: Union[float, str, None]
    reliability: Union[float, str, None]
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
