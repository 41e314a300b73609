"""Checks what waldci-batch -o does with each kind of target: the exit
status and message, what the target and whoever reads it get, and that
nothing else on disk changed (every name, its kind, mode, owner, links,
inode and contents).

Usage: output_targets.py WALDCI_BATCH

Rows that need root (files of another user, runs as another user, device
nodes made with mknod) are skipped, saying so, when the test is not run as
root or the temporary folder is mounted nodev. The device nodes are made in
the test's own folder: the system's own are never touched.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
from dataclasses import dataclass, field

from output_checks import HEADER, ROW, Tally, deadline, snapshot

NOBODY = 65534
UMASK = 0o027
OLD = b"the old results\n"
IS_THE_INPUT = "it is the input file, which the output would overwrite"


# What a row makes in its folder before the run, beside the input rows.csv.
def old_results(mode):
    def make(folder):
        path = os.path.join(folder, "results.csv")
        with open(path, "wb") as f:
            f.write(OLD)
        os.chmod(path, mode)
    return make


def owned_by_nobody(make):
    def make_and_give(folder):
        make(folder)
        os.chown(os.path.join(folder, "results.csv"), NOBODY, NOBODY)
    return make_and_give


def also(make, name, action):
    def make_both(folder):
        make(folder)
        action(folder, name)
    return make_both


def nothing(folder):
    pass


def symlink_to(destination):
    return lambda folder, name: os.symlink(destination, os.path.join(folder, name))


def hard_link_to(existing):
    return lambda folder, name: os.link(os.path.join(folder, existing), os.path.join(folder, name))


def fifo(folder, name):
    os.mkfifo(os.path.join(folder, name))


def device(major, minor):
    return lambda folder, name: os.mknod(os.path.join(folder, name), 0o20666,
                                         os.makedev(major, minor))


def folder_with_a_file(folder, name):
    os.mkdir(os.path.join(folder, name))
    with open(os.path.join(folder, name, "kept.csv"), "wb") as f:
        f.write(OLD)


def log_file(folder, name):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(b"before\n")


@dataclass
class Case:
    name: str
    make: object               # makes what the row needs in its folder
    target: str                # the path given with -o, from the folder
    status: int
    message: str = ""          # a part of standard error; empty: no standard error
    written: dict = field(default_factory=dict)  # name -> what it holds afterwards
    keeps_inode: bool = False  # the written names keep their inode
    received: bytes = b""      # what a reader of standard output or the FIFO gets
    stdin: bool = False        # the input comes on standard input
    stdout: str = "pipe"       # or "append" to log.txt, or "socket"
    fifo: str = ""             # a FIFO that a reader empties during the run
    as_nobody: bool = False    # run as user nobody
    needs_root: bool = False
    needs_devices: bool = False
    folder_mode: int = 0o700


def cases(output):
    both = {"results.csv": output, "twin.csv": output}
    return [
        Case("a new file", nothing, "results.csv", 0, written={"results.csv": output}),
        Case("a regular file: replaced, its mode kept", old_results(0o604), "results.csv", 0,
             written={"results.csv": output}),
        Case("another user's file, as root: its owner kept",
             owned_by_nobody(old_results(0o604)), "results.csv", 0,
             written={"results.csv": output}, needs_root=True),
        Case("a symbolic link: its target written, the link kept",
             also(old_results(0o604), "link.csv", symlink_to("results.csv")), "link.csv", 0,
             written={"results.csv": output}),
        Case("a hard link: written over, both names keep one file",
             also(old_results(0o604), "twin.csv", hard_link_to("results.csv")), "results.csv", 0,
             written=both, keeps_inode=True),
        Case("a read-only file, as root: written, as cp writes it", old_results(0o444),
             "results.csv", 0, written={"results.csv": output}, needs_root=True),
        Case("a read-only file, as another user: refused", old_results(0o444), "results.csv", 2,
             "cannot write to 'results.csv': Permission denied", as_nobody=True, folder_mode=0o777),
        Case("a file of root that nobody may write: written over, owner kept", old_results(0o666),
             "results.csv", 0, written={"results.csv": output}, keeps_inode=True, as_nobody=True,
             folder_mode=0o777),
        Case("a file in a folder the caller can't write: written over", old_results(0o666),
             "results.csv", 0, written={"results.csv": output}, keeps_inode=True,
             as_nobody=True, folder_mode=0o755),
        Case("a new file, as another user", nothing, "results.csv", 0,
             written={"results.csv": output}, as_nobody=True, folder_mode=0o777),
        Case("a new file in a folder the caller can't write: refused", nothing, "results.csv", 2,
             "cannot write to 'results.csv': Permission denied", as_nobody=True,
             folder_mode=0o755),
        Case("the input itself", nothing, "rows.csv", 2, IS_THE_INPUT),
        Case("the input through a symbolic link", also(nothing, "link.csv", symlink_to("rows.csv")),
             "link.csv", 2, IS_THE_INPUT),
        Case("the input through a hard link", also(nothing, "twin.csv", hard_link_to("rows.csv")),
             "twin.csv", 2, IS_THE_INPUT),
        Case("the input on standard input", nothing, "rows.csv", 2, IS_THE_INPUT, stdin=True),
        Case("a FIFO: written straight into", also(nothing, "fifo", fifo), "fifo", 0,
             received=output, fifo="fifo"),
        Case("a character device like /dev/null", also(nothing, "null", device(1, 3)), "null", 0,
             needs_root=True, needs_devices=True),
        Case("a character device like /dev/full", also(nothing, "full", device(1, 7)), "full", 2,
             "No space left on device", needs_root=True, needs_devices=True),
        Case("a directory", also(nothing, "results", folder_with_a_file), "results", 2,
             "cannot write to 'results': Is a directory"),
        Case("a missing folder", nothing, "missing/results.csv", 2,
             "cannot write to 'missing/results.csv': No such file or directory"),
        Case("a symbolic link to nothing", also(nothing, "link.csv", symlink_to("nothing.csv")),
             "link.csv", 2, "it is a symbolic link to a file that does not exist"),
        # A link of its own to where /dev/stdout leads, so that a fault
        # could replace only that link, never the system's.
        Case("standard output by name, appending to a file",
             also(also(nothing, "stdout", symlink_to("/proc/self/fd/1")), "log.txt", log_file),
             "stdout", 0, written={"log.txt": b"before\n" + output}, keeps_inode=True,
             stdout="append"),
        Case("standard output by name, a socket", also(nothing, "stdout",
                                                       symlink_to("/proc/self/fd/1")),
             "stdout", 0, received=output, stdout="socket"),
    ]


def reasons_to_skip(case):
    root = os.geteuid() == 0
    if (case.needs_root or case.as_nobody) and not root:
        return "needs root"
    if case.needs_devices and os.statvfs(tempfile.gettempdir()).f_flag & os.ST_NODEV:
        return "the temporary folder is mounted nodev"
    return ""


def read_all(stream):
    """Reads a file object, or a socket, to its end."""
    chunks = []
    while chunk := (stream.recv(65536) if isinstance(stream, socket.socket) else stream.read()):
        chunks.append(chunk)
    return b"".join(chunks)


class Reader(threading.Thread):
    """Empties a FIFO or a socket while waldci-batch writes to it."""

    def __init__(self, opener):
        super().__init__(daemon=True)
        self.opener = opener
        self.got = b""

    def run(self):
        with self.opener() as stream:
            self.got = read_all(stream)


def run(tool, case, folder, spare):
    env = dict(os.environ, TMPDIR=spare)
    argv = [tool, "-o", case.target] + ([] if case.stdin else ["rows.csv"])
    as_user = dict(user=NOBODY, group=NOBODY, extra_groups=[]) if case.as_nobody else {}
    stdin = open(os.path.join(folder, "rows.csv"), "rb") if case.stdin else subprocess.DEVNULL
    reader, stdout = None, subprocess.PIPE
    if case.stdout == "append":
        stdout = open(os.path.join(folder, "log.txt"), "ab")
    elif case.stdout == "socket":
        ours, stdout = socket.socketpair()
        reader = Reader(lambda: ours)
    elif case.fifo:
        reader = Reader(lambda: open(os.path.join(folder, case.fifo), "rb"))
    if reader:
        reader.start()
    process = subprocess.Popen(argv, cwd=folder, stdin=stdin, stdout=stdout,
                               stderr=subprocess.PIPE, env=env, **as_user)
    if stdout is not subprocess.PIPE:
        stdout.close()
    piped, errors = process.communicate(timeout=deadline(60))
    if reader:
        reader.join(deadline(60))
    if stdin is not subprocess.DEVNULL:
        stdin.close()
    received = reader.got if reader else piped or b""
    return process.returncode, received, errors.decode()


def check_case(tally, tool, case, parent, rows):
    folder = tempfile.mkdtemp(dir=parent)
    spare = tempfile.mkdtemp(dir=parent)
    with open(os.path.join(folder, "rows.csv"), "wb") as f:
        f.write(rows)
    os.chmod(os.path.join(folder, "rows.csv"), 0o644)
    case.make(folder)
    os.chmod(folder, case.folder_mode)
    os.chmod(spare, 0o777)
    before = snapshot(folder)
    status, received, errors = run(tool, case, folder, spare)
    after = snapshot(folder)
    if errors:
        print(errors.strip())

    tally.check(status == case.status and (case.message in errors if case.message else not errors),
                f"{case.name}: exit status {status}, standard error as expected")
    tally.check(received == case.received, f"{case.name}: the reader got what it should")
    tally.check(set(after) == set(before) | set(case.written),
                f"{case.name}: names {sorted(after)} (before: {sorted(before)})")
    changed = [name for name in before if name not in case.written and after.get(name) != before[name]]
    tally.check(changed == [], f"{case.name}: nothing else changed {changed}")
    tally.check(os.listdir(spare) == [], f"{case.name}: nothing left in the temporary folder")
    for name, content in case.written.items():
        now = after.get(name)
        tally.check(now is not None and now.content == content, f"{case.name}: {name} holds the output")
        if now is None:
            continue
        old = before.get(name)
        if old is None:
            owner = NOBODY if case.as_nobody else os.geteuid()
            tally.check((now.mode, now.uid) == (0o666 & ~UMASK, owner),
                        f"{case.name}: {name} is new, mode {now.mode:o}, owner {now.uid}")
            continue
        tally.check((now.kind, now.mode, now.uid, now.gid, now.links) ==
                    (old.kind, old.mode, old.uid, old.gid, old.links),
                    f"{case.name}: {name} keeps its kind, mode, owner and links")
        if case.keeps_inode:
            tally.check(now.inode == old.inode, f"{case.name}: {name} keeps its inode")


def main():
    tool = sys.argv[1]
    os.umask(UMASK)
    rows = HEADER + ROW * 3
    output = subprocess.run([tool], input=rows, capture_output=True, check=True).stdout
    tally = Tally()
    with tempfile.TemporaryDirectory() as parent:
        os.chmod(parent, 0o755)
        # A copy that user nobody may run, wherever the build tree is.
        tool = shutil.copy(tool, os.path.join(parent, "waldci-batch"))
        for case in cases(output):
            skip = reasons_to_skip(case)
            if skip:
                print(f"skipped: {case.name}: {skip}")
                continue
            check_case(tally, tool, case, parent, rows)
    return 1 if tally.failed() else 0


if __name__ == "__main__":
    sys.exit(main())
