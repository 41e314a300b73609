"""Bounded waits for what a virtual display and the programs on it do: each
polls for the event it waits for (a window mapped or active, a property set,
a process ended) and gives up at a deadline.

Every deadline is multiplied by the one factor of time_scale.py
(WALDCI_TIME_SCALE).
"""

import subprocess
import time

from Xlib.error import XError

from time_scale import scaled


class XSessionError(RuntimeError):
    """The virtual display could not be set up, or a tool on it failed; a
    wait polls again after it, as the tool may answer next time."""


class WaitTimeout(AssertionError):
    """A bounded wait ran out before its condition held."""


# What a poll may meet while the event it waits for is still on its way.
RETRIED_ERRORS = (XSessionError, XError, subprocess.SubprocessError, OSError, ValueError)


def wait_for(predicate, timeout, what, interval=0.05):
    """Polls `predicate` until it returns something truthy and returns that.
    Raises WaitTimeout naming `what` after `timeout` seconds (scaled); the
    last exception the predicate raised, if any, is chained."""
    limit = scaled(timeout)
    deadline = time.monotonic() + limit
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
            last_error = None
        except RETRIED_ERRORS as error:
            last_error = error
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"gave up after {limit:g} s waiting for {what}") from last_error
        time.sleep(interval)


def wait_until_steady(read, timeout, what, interval=0.1):
    """Polls `read` until two readings `interval` seconds apart are the same
    and not None, and returns that reading: a window that has just come up
    may still be moved, resized and repainted."""
    last = [None]

    def same_as_last():
        reading = read()
        steady = reading is not None and reading == last[0]
        last[0] = reading
        return reading if steady else None

    return wait_for(same_as_last, timeout, what, interval)


def wait_for_exit(process, timeout, what="the process to end"):
    """The exit code of `process` once it has ended, within `timeout`
    seconds (scaled)."""
    limit = scaled(timeout)
    try:
        return process.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        raise WaitTimeout(f"gave up after {limit:g} s waiting for {what}") from None


def stop_process(process):
    """Ends a child process that may still run: asks first, then kills."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=scaled(10))
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=scaled(10))
