"""The one factor of every deadline in the scripts and the e2e, ui and web
tests: WALDCI_TIME_SCALE (default 1). A slow or loaded machine gets more time
in one place: WALDCI_TIME_SCALE=3 triples every wait. The ui tests, in C++,
read the same variable (tests/ui/TimeScale.h), and CMake reads it when it
configures, for ctest's own time limits (cmake/TimeScale.cmake)."""

import os

TIME_SCALE_VARIABLE = "WALDCI_TIME_SCALE"


def time_scale():
    """The factor: WALDCI_TIME_SCALE, 1 when unset or empty."""
    text = os.environ.get(TIME_SCALE_VARIABLE, "").strip()
    if not text:
        return 1.0
    try:
        factor = float(text)
    except ValueError:
        raise ValueError(f"{TIME_SCALE_VARIABLE}={text!r} is not a number") from None
    if not factor > 0:
        raise ValueError(f"{TIME_SCALE_VARIABLE}={text!r} is not above 0")
    return factor


def scaled(seconds):
    """A deadline of `seconds` on an unhurried machine, as this machine gets it."""
    return seconds * time_scale()
