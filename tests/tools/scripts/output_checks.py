"""What the checks of waldci-batch -o share: deadlines that scale, the state
of a folder on disk, and a tally of checks that prints each one.

Every deadline is scaled by the one factor of the tests' deadlines,
WALDCI_TIME_SCALE (scripts/lib/time_scale.py), for slow or busy machines.
"""
import os
import pathlib
import stat
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "lib"))
from time_scale import scaled  # noqa: E402

HEADER = b"sample_size,observed_number,level\n"
ROW = b"200,56,95\n"


def deadline(seconds):
    return scaled(seconds)


def wait_until(condition, seconds, what):
    """Returns condition()'s first true value, polled until the deadline."""
    end = time.monotonic() + deadline(seconds)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"waited {deadline(seconds):.0f} s for {what}")
        time.sleep(0.01)


def no_core_files():
    """For a child that a signal may end: no core file in the folder."""
    import resource
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


@dataclass(frozen=True)
class Entry:
    """One name in a folder: what it is, its attributes and what it holds
    (a file's bytes, a link's text, a device's numbers)."""
    kind: int
    mode: int
    uid: int
    gid: int
    links: int
    inode: int
    content: object


def entry(path):
    status = os.lstat(path)
    kind = stat.S_IFMT(status.st_mode)
    if stat.S_ISREG(status.st_mode):
        with open(path, "rb") as f:
            content = f.read()
    elif stat.S_ISLNK(status.st_mode):
        content = os.readlink(path)
    elif stat.S_ISCHR(status.st_mode) or stat.S_ISBLK(status.st_mode):
        content = status.st_rdev
    else:
        content = None
    return Entry(kind, stat.S_IMODE(status.st_mode), status.st_uid, status.st_gid,
                 status.st_nlink, status.st_ino, content)


def snapshot(folder):
    """Every name below folder, by its path relative to folder."""
    state = {}
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(root, name)
            state[os.path.relpath(path, folder)] = entry(path)
    return state


class Tally:
    """Checks that print as they go; failed() says whether any failed."""

    def __init__(self):
        self.failures = 0

    def check(self, condition, what):
        print(("ok: " if condition else "FAILED: ") + what)
        self.failures += not condition
        return condition

    def failed(self):
        return self.failures > 0
