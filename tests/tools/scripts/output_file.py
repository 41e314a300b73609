"""Checks -o FILE: the output appears under the name only when the run
succeeds, with the permissions a new file gets (or those of the file it
replaces); a run that fails part way, or is ended by a signal part way,
leaves no file of its own behind and whatever held the name untouched.

Usage: output_file.py WALDCI_BATCH
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

HEADER = b"sample_size,observed_number,level\n"
ROW = b"200,56,95\n"


def leftovers(folder, keep):
    return sorted(name for name in os.listdir(folder) if name not in keep)


def check(failures, condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    return failures + (not condition)


def main():
    tool = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        rows = os.path.join(folder, "rows.csv")
        with open(rows, "wb") as f:
            f.write(HEADER + ROW * 200000)
        expected = subprocess.run([tool, rows], capture_output=True, check=True).stdout
        target = os.path.join(folder, "results.csv")

        # Success: the whole output under the name, with the mode a new file gets.
        os.umask(0o027)
        run = subprocess.run([tool, "-o", target, rows], capture_output=True)
        failures = check(failures, run.returncode == 0 and run.stdout == b"", "a run writes -o FILE")
        failures = check(failures, open(target, "rb").read() == expected, "FILE holds the output")
        failures = check(failures, os.stat(target).st_mode & 0o777 == 0o640,
                         "FILE has the mode of a new file under the umask")
        failures = check(failures, leftovers(folder, {"rows.csv", "results.csv"}) == [],
                         "nothing else is left in the folder")

        # A replaced file keeps its mode.
        os.chmod(target, 0o604)
        run = subprocess.run([tool, "--output", target, rows], capture_output=True)
        failures = check(failures, run.returncode == 0 and os.stat(target).st_mode & 0o777 == 0o604,
                         "a replaced FILE keeps its mode")

        # A write that fails part way (the file size limit of the process):
        # exit status 2, the old file untouched, no new file left.
        with open(target, "wb") as f:
            f.write(b"the old results\n")

        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, 1 << 20))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

        run = subprocess.run([tool, "-o", target, rows], capture_output=True,
                             preexec_fn=limit_file_size)
        print(run.stderr.decode().strip())
        failures = check(failures, run.returncode == 2, "a failed write exits with status 2")
        failures = check(failures, open(target, "rb").read() == b"the old results\n",
                         "the old FILE is untouched")
        failures = check(failures, leftovers(folder, {"rows.csv", "results.csv"}) == [],
                         "no half-written file is left")

        # Ended by a signal part way, while the input is still coming.
        for name in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            fresh = os.path.join(folder, "fresh.csv")
            process = subprocess.Popen([tool, "-o", fresh, "--jobs", "1"], stdin=subprocess.PIPE)
            process.stdin.write(HEADER + ROW * 1000)
            process.stdin.flush()
            time.sleep(0.3)
            process.send_signal(name)
            status = process.wait(10)
            process.stdin.close()
            failures = check(failures, status == -name, f"{name.name} ends the run by the signal")
            failures = check(failures, leftovers(folder, {"rows.csv", "results.csv"}) == [],
                             f"after {name.name} no file is left")

        # A folder that does not exist: nothing is read, exit status 2.
        run = subprocess.run([tool, "-o", os.path.join(folder, "no", "such.csv"), rows],
                             capture_output=True)
        print(run.stderr.decode().strip())
        failures = check(failures, run.returncode == 2, "an impossible -o exits with status 2")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
