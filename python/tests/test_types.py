"""The type stubs hold: those of the extension name what it has, and the
package's front calls it as they say."""
import subprocess
import sys
from pathlib import Path

import pytest

import waldci

HERE = Path(__file__).resolve().parent
PACKAGE = Path(waldci.__file__).resolve().parent

CHECKS = [
    ("the extension's stubs", ["-m", "mypy.stubtest", "waldci._waldci",
                               "--allowlist", str(HERE / "stubtest-allowlist.txt")]),
    # pandas comes without stubs from Debian.
    ("the front against them", ["-m", "mypy", "--ignore-missing-imports", "--no-incremental",
                                str(PACKAGE)]),
]


@pytest.mark.parametrize("arguments", [check[1] for check in CHECKS],
                         ids=[check[0] for check in CHECKS])
def test_types_hold(arguments, tmp_path):
    run = subprocess.run([sys.executable, *arguments], capture_output=True, text=True,
                         cwd=tmp_path, check=False)
    assert run.returncode == 0, run.stdout + run.stderr
