"""Checks waldci-batch -o FILE against signals and a file-size limit part
way through a run: a signal the caller ignores stays ignored and the run
finishes; any other ends the run by that signal, with FILE as it was and
nothing else left in its folder.

Usage: output_signals.py WALDCI_BATCH [NO_UNNAMED_FILES_LIBRARY]

With the library (tests/tools/NoUnnamedFiles.cpp, loaded with LD_PRELOAD)
the kernel seems to offer no unnamed files, and the output under way has a
hidden name: every catchable signal still leaves nothing, SIGKILL leaves
that name.
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

from output_checks import HEADER, ROW, Tally, deadline, no_core_files, wait_until

OLD = b"the old results\n"

# name, signal, whether the caller ignores it
SIGNAL_ROWS = [
    ("SIGHUP ignored by the caller, as under nohup", signal.SIGHUP, True),
    ("SIGHUP", signal.SIGHUP, False),
    ("SIGINT", signal.SIGINT, False),
    ("SIGTERM", signal.SIGTERM, False),
    ("SIGQUIT", signal.SIGQUIT, False),
    ("SIGUSR1", signal.SIGUSR1, False),
    ("SIGALRM", signal.SIGALRM, False),
    ("SIGKILL", signal.SIGKILL, False),
]

# name, whether the caller ignores SIGXFSZ
LIMIT_ROWS = [
    ("a file-size limit", False),
    ("a file-size limit, SIGXFSZ ignored", True),
]


def output_under_way(pid, folder, hidden):
    """The path in /proc of the file the run writes its output to, once it
    holds some: unnamed (shown as deleted), or with a hidden name."""
    fds = f"/proc/{pid}/fd"
    for fd in os.listdir(fds):
        try:
            link = os.readlink(os.path.join(fds, fd))
            size = os.stat(os.path.join(fds, fd)).st_size
        except FileNotFoundError:
            continue
        name = os.path.basename(link)
        if os.path.dirname(link) != folder or size == 0:
            continue
        if (name.startswith(".results.csv.waldci-") if hidden else link.endswith(" (deleted)")):
            return link
    return None


def start(tool, folder, env, ignored=()):
    def prepare():
        no_core_files()
        for number in ignored:
            signal.signal(number, signal.SIG_IGN)
    return subprocess.Popen([tool, "-o", os.path.join(folder, "results.csv"), "--jobs", "1"],
                            stdin=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                            cwd=folder, preexec_fn=prepare)


def check_signal(tally, tool, parent, env, hidden, row):
    name, number, ignored = row
    folder = tempfile.mkdtemp(dir=parent)
    target = os.path.join(folder, "results.csv")
    with open(target, "wb") as f:
        f.write(OLD)
    rows = HEADER + ROW * 2000
    process = start(tool, folder, env, [number] if ignored else [])
    process.stdin.write(rows)
    process.stdin.flush()
    under_way = wait_until(lambda: output_under_way(process.pid, folder, hidden), 30,
                           "the output under way")
    print(f"{name}: the output goes to {under_way}")
    process.send_signal(number)
    if ignored:
        process.stdin.write(ROW * 2000)
    process.stdin.close()
    status = process.wait(deadline(60))
    errors = process.stderr.read().decode().strip()
    left = sorted(os.listdir(folder))
    with open(target, "rb") as f:
        now = f.read()
    if ignored:
        expected = subprocess.run([tool], input=rows + ROW * 2000, capture_output=True).stdout
        tally.check(status == 0 and now == expected,
                    f"{name}: the run finishes (status {status}), FILE holds it {errors}")
        tally.check(left == ["results.csv"], f"{name}: nothing else in the folder {left}")
        return
    tally.check(status == -number, f"{name}: the run ends by the signal (status {status}) {errors}")
    tally.check(now == OLD, f"{name}: FILE is as it was")
    if number == signal.SIGKILL and hidden:
        tally.check(len(left) == 2 and left[0].startswith(".results.csv.waldci-"),
                    f"{name}: only the hidden name is left, as SIGKILL can't be caught {left}")
    else:
        tally.check(left == ["results.csv"], f"{name}: nothing else in the folder {left}")


def check_limit(tally, tool, parent, env, row):
    name, ignored = row
    folder = tempfile.mkdtemp(dir=parent)
    target = os.path.join(folder, "results.csv")
    with open(target, "wb") as f:
        f.write(OLD)
    rows = os.path.join(parent, "rows.csv")

    def limit_file_size():
        no_core_files()
        resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, 1 << 20))
        if ignored:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    run = subprocess.run([tool, "-o", target, rows], capture_output=True, env=env, cwd=folder,
                         preexec_fn=limit_file_size, timeout=deadline(120))
    errors = run.stderr.decode().strip()
    if ignored:
        tally.check(run.returncode == 2 and "File too large" in errors,
                    f"{name}: exit status 2, saying why ({errors})")
    else:
        tally.check(run.returncode == -signal.SIGXFSZ,
                    f"{name}: the run ends by SIGXFSZ (status {run.returncode})")
    with open(target, "rb") as f:
        tally.check(f.read() == OLD, f"{name}: FILE is as it was")
    left = sorted(os.listdir(folder))
    tally.check(left == ["results.csv"], f"{name}: nothing else in the folder {left}")


def main():
    tool = sys.argv[1]
    env = dict(os.environ)
    hidden = len(sys.argv) > 2
    if hidden:
        env["LD_PRELOAD"] = sys.argv[2]
        # The sanitizers' runtime would otherwise insist on being loaded first.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    tally = Tally()
    with tempfile.TemporaryDirectory() as parent:
        with open(os.path.join(parent, "rows.csv"), "wb") as f:
            f.write(HEADER + ROW * 200000)
        for row in SIGNAL_ROWS:
            check_signal(tally, tool, parent, env, hidden, row)
        for row in LIMIT_ROWS:
            check_limit(tally, tool, parent, env, row)
    return 1 if tally.failed() else 0


if __name__ == "__main__":
    sys.exit(main())
