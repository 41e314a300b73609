"""Writes waldci-batch input rows with a fixed seed: a header, then mostly
computable entries, some below the minimums and some with the observed number
above the sample size, at the three levels. Plain decimal entries only, so
that every reader takes them the same way.

Usage: generate_batch_rows.py ROWS SEED > rows.csv
"""
import random
import sys


def main():
    rows, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = sys.stdout
    out.write("sample_size,observed_number,level\n")
    for _ in range(rows):
        kind = rng.random()
        if kind < 0.90:
            n = rng.randint(24, 10000)
            x = rng.randint(14, n)
        elif kind < 0.95:
            n = rng.randint(1, 23)
            x = rng.randint(0, 30)
        else:
            n = rng.randint(24, 10000)
            x = rng.randint(n + 1, 2 * n)
        out.write(f"{n},{x},{rng.choice((90, 95, 99))}\n")


if __name__ == "__main__":
    main()
