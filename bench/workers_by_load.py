"""Times waldci-batch with the workers it chooses from the idle cores against
fixed numbers of workers and against the floor of its input and output
copied by cat, interleaved: each round runs every command once, in an order
that turns from round to round, so that all of them meet the same load. The
load average and the threads runnable now are recorded before every run.
Prints each command's median, and the medians (with quartiles) of its ratios
to the floor and to the reference (the build before, when given, else the
most workers) in the same round; then the same for the rounds by the load
they met. Not a test.

Usage: workers_by_load.py TOOL ROWS_CSV OUT_DIR [--rounds 20] [--jobs 1,2,4,8]
                          [--before OTHER_TOOL]
OUT_DIR receives the outputs (overwritten) and rounds.json, every run.
"""
import argparse
import json
import os
import statistics
import subprocess
import time


def load_now():
    with open("/proc/loadavg") as f:
        fields = f.read().split()
    return float(fields[0]), int(fields[3].split("/")[0])


def timed(command, output):
    """Wall time of the command with its output into a file, truncated as a
    shell's redirection does, after everything earlier has reached the disk."""
    os.sync()
    start = time.perf_counter()
    with open(output, "wb") as out:
        subprocess.run(command, stdout=out, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("rows")
    parser.add_argument("out_dir")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--jobs", default="1,2,4,8")
    parser.add_argument("--before", help="another build, run with the workers it chooses")
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)

    def out(name):
        return os.path.join(args.out_dir, name.replace(" ", "_") + ".csv")

    # The floor: the input and the tool's own output through one cat.
    reference = out("reference")
    subprocess.run([args.tool, args.rows], stdout=open(reference, "wb"),
                   stderr=subprocess.DEVNULL, check=False)
    commands = {"floor": ["cat", args.rows, reference], "chosen": [args.tool, args.rows]}
    for jobs in args.jobs.split(","):
        commands[f"--jobs {jobs}"] = [args.tool, "--jobs", jobs, args.rows]
    if args.before:
        commands["before"] = [args.before, args.rows]
    names = list(commands)

    rounds = []
    timed(commands["chosen"], out("chosen"))  # warm-up
    for number in range(args.rounds):
        turn = number % len(names)
        record = {}
        for name in names[turn:] + names[:turn]:
            average, runnable = load_now()
            record[name] = {"seconds": timed(commands[name], out(name)),
                            "average": average, "runnable": runnable}
        rounds.append(record)
        print(f"round {number + 1}: load {record['chosen']['average']:.2f}, "
              + ", ".join(f"{n} {record[n]['seconds'] * 1000:.0f} ms" for n in names), flush=True)
    with open(os.path.join(args.out_dir, "rounds.json"), "w") as f:
        json.dump(rounds, f, indent=1)

    reference = "before" if args.before else f"--jobs {args.jobs.split(',')[-1]}"

    def ratios(chosen_rounds, name, to):
        values = [r[name]["seconds"] / r[to]["seconds"] for r in chosen_rounds]
        quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
        return (f"{statistics.median(values):5.2f} x {to} "
                f"({quartiles[0]:.2f} to {quartiles[-1]:.2f})")

    def report(title, chosen_rounds):
        if not chosen_rounds:
            return
        loads = [r["chosen"]["average"] for r in chosen_rounds]
        print(f"== {title}: {len(chosen_rounds)} rounds, load average "
              f"{min(loads):.2f} to {max(loads):.2f}")
        for name in names:
            seconds = [r[name]["seconds"] for r in chosen_rounds]
            print(f"  {name:12} median {statistics.median(seconds) * 1000:6.0f} ms, "
                  f"{ratios(chosen_rounds, name, 'floor')}, "
                  f"{ratios(chosen_rounds, name, reference)}")

    report("all rounds", rounds)
    cores = len(os.sched_getaffinity(0))
    report(f"load average below {cores / 2:g}",
           [r for r in rounds if r["chosen"]["average"] < cores / 2])
    report(f"load average {cores / 2:g} or more",
           [r for r in rounds if r["chosen"]["average"] >= cores / 2])


if __name__ == "__main__":
    main()
