"""A rounding mode another library loaded changes no number: the calls run
in a child process that rounds upward (fesetround, as a library might), and
give bit for bit the numbers they give here, while Python's own float()
there reads some of their texts differently."""
import json
import subprocess
import sys
from pathlib import Path

FIXTURE = Path(__file__).resolve().parents[2] / "tests" / "tools" / "fixtures" / "levels.csv"

# Every float the calls give, as the same code here and in the child.
NUMBERS = r"""
import numpy as np
import waldci

def numbers(fixture):
    frames = [waldci.read_batch(fixture, exact=True, compare=["wilson", "jeffreys"]),
              waldci.interval([200, 40, 1000, 31], [56, 37, 17, 29], [95, 90, 99, 95]),
              waldci.compare([200, 40], [56, 37], 97.5)]
    return np.concatenate([f.select_dtypes("float64").to_numpy().ravel() for f in frames])
"""

CHILD = NUMBERS + r"""
import ctypes, json, platform, sys

# <fenv.h>'s FE_UPWARD of each processor.
FE_UPWARD = {"x86_64": 0x800, "i686": 0x800, "aarch64": 0x400000}[platform.machine()]
libm = ctypes.CDLL("libm.so.6")
assert libm.fesetround(FE_UPWARD) == 0
found = numbers(sys.argv[1])
print(json.dumps({"numbers": [value.hex() for value in found],
                  "float_of_texts": [float(text).hex() for text in sys.argv[2:]],
                  "mode_after": libm.fegetround() == FE_UPWARD}))
"""


def test_numbers_are_the_same_under_a_foreign_rounding_mode():
    namespace = {}
    exec(NUMBERS, namespace)
    here = namespace["numbers"](FIXTURE)
    texts = [repr(value) for value in here if value == value]
    run = subprocess.run([sys.executable, "-c", CHILD, str(FIXTURE), *texts],
                         capture_output=True, text=True, check=True)
    there = json.loads(run.stdout)
    assert there["numbers"] == [value.hex() for value in here]
    assert there["mode_after"]  # given back as found
    # The mode was in force there: Python's float() reads some texts otherwise.
    assert there["float_of_texts"] != [float(text).hex() for text in texts]
