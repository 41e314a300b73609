# The compiled extension under the package's front; use the front.
from typing import Any, Optional

import numpy as np
import numpy.typing as npt

MAX_JOBS: int

class Column:
    @staticmethod
    def integers(values: npt.NDArray[np.int64],
                 missing: Optional[npt.NDArray[np.bool_]] = ...) -> Column: ...
    @staticmethod
    def reals(values: npt.NDArray[np.float64]) -> Column: ...
    @staticmethod
    def cells(name: str, values: npt.NDArray[np.object_], missing_markers: tuple[Any, ...],
              refused_types: tuple[type, ...], real_types: tuple[type, ...],
              one_value: bool = ...) -> Column: ...
    def __len__(self) -> int: ...

# Raises ValueError in the core's words for a level the calculation does not take.
def check_levels(level: Column, rows: int, other_levels: bool) -> None: ...

# (numbers, columns): a row of numbers for each column whose values are
# None, and (name, role, values) for each column, roles as the engine names
# them: "outcome", "proportion", "lower", "upper", "reliability", "message",
# "note", "stored_exact".
def compute_intervals(sample_size: Column, observed_number: Column, level: Column, rows: int,
                      as_typed: bool, percent_text: bool, jobs: int
                      ) -> tuple[npt.NDArray[np.float64],
                                 list[tuple[str, str, Optional[npt.NDArray[Any]]]]]: ...
def compute_lines(sample_size: Column, observed_number: Column, level: Column, rows: int,
                  as_typed: bool,
                  jobs: int) -> list[Optional[tuple[str, str, str, str, str]]]: ...
# (bounds in percent, a row for each column; (name, "compared_lower" or
# "compared_upper", method))
def compute_compared(sample_size: Column, observed_number: Column, level: Column, rows: int,
                     methods: list[str], alternative: str, jobs: int
                     ) -> tuple[npt.NDArray[np.float64], list[tuple[str, str, str]]]: ...

class BatchRunOptions:
    exact: bool
    compare: list[str]
    as_typed: bool
    decimal_comma: bool
    spreadsheet_safe: bool
    prefix: str
    delimiter: Optional[str]  # a word the engine reads: ",", "tab", ...
    jobs: int
    alternative: str  # a word the engine reads: "two-sided", "less", "greater"
    def __init__(self) -> None: ...

# (output, summary, exit status, the delimiter used, "intervals" or "plans")
def run_batch(input: bytes, options: BatchRunOptions) -> tuple[bytes, str, int, str, str]: ...
def decimal_values(texts: npt.NDArray[np.object_],
                   decimal_comma: bool) -> npt.NDArray[np.float64]: ...
# (name, role): the roles of compute_intervals, and "stored_hex", "compared_lower",
# "compared_upper".
def added_columns(exact: bool = ..., compare: list[str] = ...,
                  prefix: str = ...) -> list[tuple[str, str]]: ...
# (name, role): "outcome", "needed_size" and "message".
def plan_columns(prefix: str = ...) -> list[tuple[str, str]]: ...
def compare_methods() -> list[str]: ...

NO_ONE_SIDED_NORMAL: str
# (outcomes, sample sizes or None, messages) of each plan, from texts as
# waldci-batch reads its fields; None for a value left out (its default).
def plan_sizes(margins: list[str], levels: list[Optional[str]],
               proportions: list[Optional[str]], populations: list[Optional[str]]
               ) -> tuple[list[str], list[Optional[int]], list[str]]: ...
def coverage(sample_size: int, proportions: npt.NDArray[np.float64], level: str, method: str,
             alternative: str) -> npt.NDArray[np.float64]: ...
def coverage_methods() -> list[str]: ...
def methods_named(names: list[str]) -> list[str]: ...
def option_problem(name: str, value: Optional[str]) -> Optional[str]: ...
