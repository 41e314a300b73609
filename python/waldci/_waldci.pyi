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

# (row, "not a level" or "no tabled z", the level's text)
def level_problem(level: Column, rows: int,
                  other_levels: bool) -> Optional[tuple[int, str, str]]: ...

# (numbers, columns): a row of numbers for each column whose values are
# None, and (name, role, values) for each column; role: "outcome" (int8 codes
# of outcome_names()), "percent", "message", "note", "exact".
def compute_intervals(sample_size: Column, observed_number: Column, level: Column, rows: int,
                      as_typed: bool, percent_text: bool, jobs: int
                      ) -> tuple[npt.NDArray[np.float64],
                                 list[tuple[str, str, Optional[npt.NDArray[Any]]]]]: ...
def compute_lines(sample_size: Column, observed_number: Column, level: Column, rows: int,
                  as_typed: bool,
                  jobs: int) -> list[Optional[tuple[str, str, str, str, str]]]: ...
# (bounds in percent, a row for each column; (name, "lower" or "upper", method))
def compute_compared(sample_size: Column, observed_number: Column, level: Column, rows: int,
                     methods: list[str], jobs: int
                     ) -> tuple[npt.NDArray[np.float64], list[tuple[str, str, str]]]: ...

class BatchRunOptions:
    exact: bool
    compare: list[str]
    as_typed: bool
    decimal_comma: bool
    spreadsheet_safe: bool
    prefix: str
    delimiter: Optional[str]
    jobs: int
    def __init__(self) -> None: ...

# (output, summary, exit status, the delimiter used)
def run_batch(input: bytes, options: BatchRunOptions) -> tuple[bytes, str, int, str]: ...
def decimal_values(texts: npt.NDArray[np.object_],
                   decimal_comma: bool) -> npt.NDArray[np.float64]: ...
# (name, role): the roles of compute_intervals, and "hex", "lower", "upper".
def added_columns(exact: bool = ..., compare: list[str] = ...,
                  prefix: str = ...) -> list[tuple[str, str]]: ...
def outcome_names() -> list[str]: ...
def compare_methods() -> list[str]: ...
def compare_method(name: str) -> Optional[str]: ...
