"""Ctrl+C during a long call: KeyboardInterrupt arrives while the extension
works, in each of its phases, and no thread is left running afterwards.

Each case runs in a child process that marks, through a profile hook, when
the extension's function is running; its SIGINT handler raises only when
the signal is handled inside that function and in the phase the case is
about (worker threads running beside the interpreter, or the interpreter
held), and lets every other signal pass. The test sends SIGINT every few
milliseconds until the child reports, so that a call that never looks for
signals runs to its end and says so."""
import json
import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import scaled

CHILD = r"""
import json, os, signal, sys
import numpy as np
import waldci
from waldci import _waldci

case = sys.argv[1]
rows = np.full(3_000_000, 200)
counts = np.arange(500_000) + 1000
calls = {
    "interval, computing": (_waldci.compute_intervals, "threads",
                            lambda: waldci.interval(rows, 56, 95, jobs=1)),
    "compare, computing": (_waldci.compute_compared, "threads",
                           lambda: waldci.compare(counts, counts // 3, 95, jobs=1,
                                                  methods=["clopper-pearson", "jeffreys"])),
    "result_lines, making the lines": (_waldci.compute_lines, "held",
                                       lambda: waldci.result_lines(rows[:1_000_000], 56, 95)),
    "interval, reading a list": (_waldci.Column.cells, "held",
                                 lambda: waldci.interval([200] * 5_000_000, 56, 95)),
}
target, phase, call = calls[case]

def threads():
    return len(os.listdir("/proc/self/task"))

alone = threads()
state = {"in_target": False, "raised": False}

def profile(frame, event, argument):
    if argument is target and event in ("c_call", "c_return", "c_exception"):
        state["in_target"] = event == "c_call"

def on_sigint(number, frame):
    # Once, inside the target, and not in the hook that follows it.
    if state["raised"] or not state["in_target"] or frame.f_code is profile.__code__:
        return
    if (threads() > alone) == (phase == "threads"):
        state["raised"] = True
        raise KeyboardInterrupt

signal.signal(signal.SIGINT, on_sigint)
print("calling", flush=True)
sys.setprofile(profile)
try:
    call()
    outcome = "finished"
except KeyboardInterrupt:
    outcome = "interrupted"
sys.setprofile(None)
print(json.dumps({"outcome": outcome, "threads_after": threads() - alone}), flush=True)
"""

CASES = ["interval, computing", "compare, computing", "result_lines, making the lines",
         "interval, reading a list"]


@pytest.mark.parametrize("case", CASES)
def test_ctrl_c_stops_the_call_and_leaves_no_thread(case):
    child = subprocess.Popen([sys.executable, "-c", CHILD, case], stdout=subprocess.PIPE,
                             text=True)
    try:
        assert child.stdout.readline().strip() == "calling"
        deadline = time.monotonic() + scaled(60)
        while child.poll() is None:
            assert time.monotonic() < deadline, "the child neither finished nor stopped"
            child.send_signal(signal.SIGINT)
            time.sleep(0.005)
        report = json.loads(child.stdout.read())
    finally:
        child.kill()
        child.wait()
    assert report == {"outcome": "interrupted", "threads_after": 0}
