from typing import Any

import dask.dataframe as dd

def interval(frame: dd.DataFrame, sample_size: str = ..., observed_number: str = ...,
             level: Any = ..., *, as_typed: bool = ...) -> dd.DataFrame: ...
