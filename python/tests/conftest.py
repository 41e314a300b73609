"""What the module's tests share: the installed package (never the source
tree), and waldci-batch, which they compare it with."""
import csv
import io
import os
import subprocess
import sys
from pathlib import Path

import pandas as pd
import pytest

import waldci

SOURCE = Path(__file__).resolve().parents[1]
# The one factor of every test deadline, WALDCI_TIME_SCALE.
sys.path.insert(0, str(SOURCE.parent / "scripts" / "lib"))
from time_scale import scaled  # noqa: E402


def pytest_configure(config):
    # The tests are of the package as installed from its wheel.
    where = Path(waldci.__file__).resolve()
    if SOURCE in where.parents:
        raise pytest.UsageError(f"waldci was imported from the source tree ({where}); "
                                "run the tests against an installed wheel")


class Batch:
    """waldci-batch, run on CSV text."""

    def __init__(self, path):
        self.path = path

    def run(self, text, *options):
        """Standard output as bytes; fails the test unless the run ended with
        exit status 0 or 1."""
        result = subprocess.run([self.path, *options], input=text.encode("utf-8"),
                                capture_output=True, check=False)
        assert result.returncode in (0, 1), result.stderr.decode()
        return result.stdout

    def table(self, text, *options, delimiter=","):
        """The header and the rows of the table it writes, as texts."""
        rows = list(csv.reader(io.StringIO(self.run(text, *options).decode("utf-8"),
                                           newline=""), delimiter=delimiter))
        return rows[0], rows[1:]


@pytest.fixture(scope="session")
def batch():
    path = os.environ.get("WALDCI_BATCH")
    if not path:
        pytest.fail("WALDCI_BATCH must name the waldci-batch to compare with")
    return Batch(path)


def csv_text(header, rows):
    """Rows of Python values as pandas writes them: a float as its repr, a
    missing value empty."""
    def field(value):
        if value is None or value is pd.NA or (isinstance(value, float) and value != value):
            return ""
        if isinstance(value, str):
            return value
        return repr(float(value)) if isinstance(value, float) else str(int(value))

    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    writer.writerows([field(v) for v in row] for row in rows)
    return out.getvalue()
