"""Feeds waldci-batch one row at a time through a pipe, as a slow producer
does, and checks that each row's result comes out before the next row is
written, while the input stays open.

Usage: slow_producer.py WALDCI_BATCH [ARGUMENT...]
"""
import select
import subprocess
import sys

TIMEOUT_SECONDS = 5


def read_line(process):
    ready, _, _ = select.select([process.stdout], [], [], TIMEOUT_SECONDS)
    if not ready:
        return None
    return process.stdout.readline()


def main():
    tool = sys.argv[1]
    process = subprocess.Popen([tool, *sys.argv[2:]], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, bufsize=0)
    failures = 0
    try:
        process.stdin.write(b"sample_size,observed_number,level\n")
        header = read_line(process)
        print(f"header: {header!r}")
        failures += header is None
        for entries, expected in ((b"200,56,95\n", b"200,56,95,computed,28.00,21.78,34.22,6.22,,\n"),
                                  (b"24,14,90\n", b"24,14,90,computed,58.33,41.78,74.89,16.55,,\n")):
            process.stdin.write(entries)
            line = read_line(process)
            print(f"after {entries!r}: {line!r}")
            failures += line != expected
    finally:
        process.stdin.close()
        rest = process.stdout.read()
        status = process.wait(TIMEOUT_SECONDS)
    failures += rest != b"" or status != 0
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
