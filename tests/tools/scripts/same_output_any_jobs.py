"""Runs waldci-batch on a large seeded file with one thread and with several,
in each output form, and checks that standard output, standard error and the
exit status are the same byte for byte; also when the output fails part way
(standard output on /dev/full), which then ends the run in whichever thread
writes. The file mixes what cuts into chunks
differently: quoted fields with line breaks, CR LF and empty lines, skipped
records, rows not computed and in error, and a few records far longer than a
chunk.

Usage: same_output_any_jobs.py WALDCI_BATCH [ROWS]   (default 150000)
"""
import os
import random
import subprocess
import sys
import tempfile

SEED = 20240611


def row(rng):
    kind = rng.random()
    n = rng.randint(24, 100000)
    x = rng.randint(14, n)
    level = rng.choice(("90", "95", "99", "0.95", "99 %"))
    remark = rng.choice(("", "a", "b c", '"quoted, with comma"', '"two\nlines"', '"a ""quote"""'))
    if kind < 0.80:
        return f"{n},{x},{level},{remark}\n"
    if kind < 0.84:
        return f"{n},{n + rng.randint(1, 50)},{level},{remark}\n"  # error
    if kind < 0.88:
        return f"{rng.randint(-5, 23)},{x},{level},\r\n"  # not computed, CR LF
    if kind < 0.90:
        return "\n"
    if kind < 0.92:
        return f"{n},{x},96,{remark}\n"  # a level without a tabled z
    if kind < 0.94:
        return f"{n},{x}\n"  # too few fields
    if kind < 0.95:
        return f'{n},2"0,{level},x\n'  # broken quoting
    if kind < 0.9502:
        return f'{n},{x},{level},"{"long " * rng.randint(5000, 60000)}"\n'
    if kind < 0.9503:
        return f"{n},{x},{level},{'y' * (1 << 20)}\n"  # longer than any record kept
    return f'"{n}","{x}","{level}",{remark}\n'


def write_input(path, rows, rng):
    with open(path, "w", newline="") as f:
        f.write("sample_size,observed_number,level,remark\n")
        for _ in range(rows):
            f.write(row(rng))


def run(tool, arguments, path, output=subprocess.PIPE):
    with open(path, "rb") as stdin:
        result = subprocess.run([tool, *arguments], stdin=stdin, stdout=output,
                                stderr=subprocess.PIPE, check=False)
    return result.stdout or b"", result.stderr, result.returncode


def run_full_disk(tool, arguments, path):
    with open("/dev/full", "wb") as output:
        return run(tool, arguments, path, output)


def main():
    tool = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 150000
    rng = random.Random(SEED)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        large = os.path.join(folder, "large.csv")
        small = os.path.join(folder, "small.csv")
        write_input(large, rows, rng)
        write_input(small, rows // 8, rng)
        for name, runner, arguments, path in (("table", run, [], large),
                                              ("--exact", run, ["--exact"], small),
                                              ("--lines", run, ["--lines"], small),
                                              ("--compare", run, ["--compare", "wilson,jeffreys"],
                                               small),
                                              ("table on /dev/full", run_full_disk, [], large)):
            one = runner(tool, ["--jobs", "1", *arguments], path)
            for jobs in ("3", "8"):
                several = runner(tool, ["--jobs", jobs, *arguments], path)
                same = one == several
                failures += not same
                print(f"{name}, --jobs {jobs}: "
                      f"{len(several[0])} bytes out, {len(several[1])} bytes of errors, "
                      f"status {several[2]}: {'same' if same else 'DIFFERENT'} as --jobs 1")
            if runner is run_full_disk:
                expected = one[2] == 2 and one[1].endswith(b"cannot write the output: "
                                                           b"No space left on device\n")
            else:
                expected = one[2] == 1 and one[0].count(b"\n") >= 1000
            if not expected:
                print(f"{name}: unexpected run, status {one[2]}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
