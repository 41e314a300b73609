"""Writes the table the sample sizes are checked against: Cochran's
n0 = z^2 p (1 - p) / E^2 with z = 1.645, 1.96 or 2.576, and the answer
ceil(n0), or ceil(n0 / (1 + (n0 - 1) / N)) with a population N, computed in
Python's exact fractions from the texts as written, for a seeded set of
plans: every plan on a grid of margins and proportions whose n0 or answer is
a whole number (where double arithmetic often overshoots it by an ulp and
rounds up one too many), then random plans with margins and proportions
written as fractions, percentages and in exponent form, with and without a
population. The table is kept in the repository; run this again to renew it.

Usage: /usr/bin/python3 make_sample_size_reference.py > ../sample-size-reference.csv
"""
import math
import random
import sys
from fractions import Fraction

SEED = 20240611
Z = {90: Fraction(1645, 1000), 95: Fraction(196, 100), 99: Fraction(2576, 1000)}


def value(text):
    """The exact fraction of one a margin or proportion text writes."""
    if text.endswith("%"):
        return Fraction(text[:-1]) / 100
    return Fraction(text)


def needed(margin, level, proportion, population):
    z, e, p = Z[level], value(margin), value(proportion)
    n0 = z * z * p * (1 - p) / (e * e)
    n = n0 if population is None else n0 / (1 + (n0 - 1) / population)
    return math.ceil(n)


def whole_plans(rng):
    """Plans whose n0, or whose answer with a population, is whole, found on
    a grid of margins in 0.01 % steps and proportions in 1 % steps."""
    whole = []
    for level, z in Z.items():
        for pk in range(1, 100):
            p = Fraction(pk, 100)
            for ek in range(1, 1001):
                n0 = z * z * p * (1 - p) / Fraction(ek, 10000) ** 2
                if n0.denominator == 1:
                    whole.append((f"{ek / 100:g}%", level, f"{pk / 100:g}", None))
    plans = rng.sample(whole, 150)
    for margin, level, proportion, _ in rng.sample(whole, 150):
        n0 = Z[level] ** 2 * value(proportion) * (1 - value(proportion)) / value(margin) ** 2
        # Populations where the answer n0 N / (N + n0 - 1) is whole: N = n0 - 1
        # gives n0 / 2, and N = k (n0 - 1) / (n0 - k) gives k.
        for k in range(2, min(int(n0), 5000)):
            population = Fraction(k * (n0 - 1), n0 - k)
            if population.denominator == 1:
                plans.append((margin, level, proportion, int(population)))
                break
    return plans


def random_plans(rng, count):
    spellings = [lambda v: f"{v:g}", lambda v: f"{v * 100:g}%", lambda v: f"{v:e}"]
    for _ in range(count):
        margin = round(10 ** rng.uniform(-4, -0.5), rng.randint(2, 7))
        proportion = round(rng.uniform(0.001, 0.999), rng.randint(1, 4))
        if margin <= 0 or not 0 < proportion < 1:
            continue
        population = rng.choice([None, None, rng.randint(1, 10 ** rng.randint(1, 9))])
        yield (rng.choice(spellings)(margin), rng.choice(list(Z)),
               rng.choice(spellings)(proportion), population)


def main():
    rng = random.Random(SEED)
    plans = whole_plans(rng) + list(random_plans(rng, 2000))
    out = sys.stdout
    out.write(f"# Python {sys.version.split()[0]} fractions, seed {SEED}\n")
    out.write("margin,level,proportion,population,sample_size\n")
    for margin, level, proportion, population in plans:
        answer = needed(margin, level, proportion, population)
        out.write(f"{margin},{level},{proportion},{'' if population is None else population},"
                  f"{answer}\n")


if __name__ == "__main__":
    main()
