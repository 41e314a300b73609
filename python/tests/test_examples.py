"""The examples in the docstrings show what the package gives."""
import doctest

import pytest

import waldci
import waldci.dask


@pytest.mark.parametrize("module", [waldci, waldci.dask], ids=lambda m: m.__name__)
def test_docstring_examples_hold(module):
    failures, tried = doctest.testmod(module, optionflags=doctest.NORMALIZE_WHITESPACE)
    assert tried > 0
    assert failures == 0
