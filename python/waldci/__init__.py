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
sample_size
    How many to ask: the sample size a margin of error needs, exactly.
coverage
    How often each interval really holds the true proportion.

``waldci.dask.interval`` computes a Dask DataFrame partition by partition.
"""
from __future__ import annotations

import importlib
from importlib import metadata
from typing import TYPE_CHECKING, Any

from ._compare import compare
from ._interval import interval, result_lines
from ._questions import coverage, sample_size
from ._read_batch import read_batch
from ._results import Bounds, Interval

if TYPE_CHECKING:
    from . import dask

__all__ = ["Bounds", "Interval", "compare", "coverage", "interval", "read_batch", "result_lines",
           "sample_size"]

try:
    __version__ = metadata.version("waldci")
except metadata.PackageNotFoundError:  # pragma: no cover - not installed
    __version__ = "unknown"


def __getattr__(name: str) -> Any:
    # waldci.dask needs Dask, which only its users need to have.
    if name == "dask":
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
