"""The keyword arguments of the calls, checked: every wrong one raises
TypeError or ValueError naming it and what it takes."""
from __future__ import annotations

import os
from collections.abc import Iterable, Mapping
from typing import Any, Optional

import numpy as np

from . import _waldci

MAX_JOBS: int = _waldci.MAX_JOBS

# The delimiters waldci-batch takes, by the names it takes them under.
DELIMITERS = {",": ",", ";": ";", "\t": "\t", "|": "|", ":": ":", "tab": "\t",
              "comma": ",", "semicolon": ";"}


def flag(name: str, value: Any) -> bool:
    """A keyword that is True or False."""
    if isinstance(value, (bool, np.bool_)):
        return bool(value)
    raise TypeError(f"{name} must be True or False, not {value!r}")


def text(name: str, value: Any) -> str:
    if isinstance(value, str):
        return value
    raise TypeError(f"{name} must be a str, not {value!r}")


def jobs(value: Optional[int]) -> int:
    """The threads for a large calculation: as given, or one per core this
    process may use."""
    if value is None:
        try:
            cores = len(os.sched_getaffinity(0))
        except AttributeError:  # no affinity outside Linux
            cores = os.cpu_count() or 1
        return min(cores, MAX_JOBS)
    taken = f"jobs must be a whole number from 1 to {MAX_JOBS}, or None for one per core"
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (int, np.integer)):
        raise TypeError(f"{taken}; not {value!r}")
    if not 1 <= value <= MAX_JOBS:
        raise ValueError(f"{taken}; not {value}")
    return int(value)


def method_names(name: str, methods: Any, *, at_least_one: bool) -> list:
    """The canonical names of the methods given (a str, or a list, tuple or
    array of str), in order."""
    known = ", ".join(_waldci.compare_methods())
    if isinstance(methods, str):
        methods = [methods]
    elif isinstance(methods, Iterable) and not isinstance(methods, (bytes, Mapping)):
        methods = list(methods)
    if not isinstance(methods, list) or not all(isinstance(m, str) for m in methods):
        raise TypeError(f"{name} must be a method's name or a sequence of them ({known}), "
                        f"not {methods!r}")
    if at_least_one and not methods:
        raise ValueError(f"{name} is empty: give one or more of {known}")
    names = []
    for given in methods:
        canonical = _waldci.compare_method(given)
        if canonical is None:
            raise ValueError(f"{name}: no interval method named {given!r}: give any of {known} "
                             "(beta for clopper-pearson)")
        if canonical in names:
            raise ValueError(f"{name}: the method {canonical} is named twice")
        names.append(canonical)
    return names


def delimiter(value: Optional[str]) -> Optional[str]:
    if value is None:
        return None
    if isinstance(value, str) and value in DELIMITERS:
        return DELIMITERS[value]
    raise ValueError(f"delimiter must be ',', ';', '|', ':' or a tab ('\\t' or 'tab'), "
                     f"or None to find it in the header line; not {value!r}")
