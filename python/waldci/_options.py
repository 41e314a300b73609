"""The keyword arguments of the calls, checked: every wrong one raises
TypeError or ValueError naming it and what it takes."""
from __future__ import annotations

from collections.abc import Iterable, Mapping
from typing import Any, Optional

import numpy as np

from . import _waldci

MAX_JOBS: int = _waldci.MAX_JOBS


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
    """The threads for a large calculation as the extension takes them: 0
    lets the engine choose from the processors other work leaves."""
    if value is None:
        return 0
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (int, np.integer)):
        raise TypeError(f"jobs must be a whole number from 1 to {MAX_JOBS}, or None for as "
                        f"many as the processors allow; not {value!r}")
    problem = _waldci.option_problem("jobs", str(value))
    if problem is not None:
        raise ValueError(problem)
    return int(value)


def method_names(name: str, methods: Any, *, at_least_one: bool) -> list:
    """The methods' own names for those given (a str, or a list, tuple or
    array of str), in order, as waldci-batch --compare reads them."""
    if isinstance(methods, str):
        methods = [methods]
    elif isinstance(methods, Iterable) and not isinstance(methods, (bytes, Mapping)):
        methods = list(methods)
    known = ", ".join(_waldci.compare_methods())
    if not isinstance(methods, list) or not all(isinstance(m, str) for m in methods):
        raise TypeError(f"{name} must be a method's name or a sequence of them ({known}), "
                        f"not {methods!r}")
    if at_least_one and not methods:
        raise ValueError(f"{name} is empty: give one or more of {known}")
    return _waldci.methods_named(methods) if methods else []


def delimiter(value: Optional[str]) -> Optional[str]:
    """A delimiter's word for the engine, which reads and refuses it."""
    if value is None or isinstance(value, str):
        return value
    raise TypeError(f"delimiter must be a str such as ',', ';' or 'tab', or None to find it "
                    f"in the header line; not {value!r}")


def alternative(value: Any) -> str:
    """The bounds of the compared intervals, as R and scipy name them:
    "two-sided", "less" or "greater"."""
    if not isinstance(value, str):
        raise TypeError(f"alternative must be 'two-sided', 'less' or 'greater', not {value!r}")
    problem = _waldci.option_problem("alternative", value)
    if problem is not None:
        raise ValueError(problem)
    return value
