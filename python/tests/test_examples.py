"""The examples in the docstrings show what the package gives."""
import doctest

import pytest

import waldci.dask
from waldci import _compare, _interval, _questions, _read_batch

MODULES = [_interval, _compare, _questions, _read_batch, waldci.dask]


@pytest.mark.parametrize("module", MODULES, ids=lambda m: m.__name__)
def test_docstring_examples_hold(module):
    failures, tried = doctest.testmod(module, optionflags=doctest.NORMALIZE_WHITESPACE)
    assert tried > 0
    assert failures == 0
