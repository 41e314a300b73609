"""Seeded cases through the page's own entry point, window.waldci.calculate,
against the native waldci-batch --lines on the same cases: the same five
lines, byte for byte, and no lines where the tool shows none; and the other
methods' intervals of small counts (every x of the smallest samples, x = 0
and x = n), two-sided and one-sided, against waldci-batch --compare, whose
bounds the tests of tools check against R and statsmodels."""
import csv
import decimal
import io
import random
import tempfile
import unittest

from page_session import Browser, native_batch, page_url_on_disk

CASES = 10000
SEED = 17
INVALID_OPERATION = "Invalid floating point operation"


def seeded_cases(count, seed):
    """Entries over the whole range, written as data tools write them, with
    the stops among them: below the minimums, the observed number above the
    sample size, and texts that are no whole number."""
    rng = random.Random(seed)
    spellings = [str, lambda v: f"{v}.0", lambda v: f" {v} ", lambda v: f"+{v}",
                 lambda v: f"{v:.6e}" if v >= 10 else str(v)]
    cases = []
    for _ in range(count):
        kind = rng.random()
        n = int(10 ** rng.uniform(1.3, 9.33))
        if kind < 0.80:
            x = rng.randint(0, n)
        elif kind < 0.88:
            n, x = rng.randint(1, 30), rng.randint(0, 30)
        elif kind < 0.95:
            x = rng.randint(n + 1, 2 * n)
        else:
            x = rng.choice(["", "NA", "12.5", "abc", "1e99"])
        sample_size = rng.choice(spellings)(n)
        observed = x if isinstance(x, str) else rng.choice(spellings)(x)
        cases.append((sample_size, observed, rng.choice((90, 95, 99))))
    return cases


def native_line_blocks(cases):
    """waldci-batch --lines on the cases: each record's six lines."""
    with tempfile.NamedTemporaryFile("w", suffix=".csv", newline="") as table:
        writer = csv.writer(table)
        writer.writerow(["sample_size", "observed_number", "level"])
        writer.writerows(cases)
        table.flush()
        output, errors, status = native_batch(["--lines"], table.name)
    assert status == 0, errors
    lines = output.decode().split("\n")
    return [lines[6 * i:6 * i + 6] for i in range(len(cases))]


class CalculationsTest(unittest.TestCase):
    def test_seeded_cases_give_waldci_batch_lines(self):
        browser = Browser()
        self.addCleanup(browser.close)
        browser.open(page_url_on_disk())
        cases = seeded_cases(CASES, SEED)
        results = browser.driver.execute_script(
            "return arguments[0].map(([n, x, level]) => waldci.calculate(n, x, level))", cases)
        blocks = native_line_blocks(cases)
        computed = 0
        for case, result, block in zip(cases, results, blocks):
            if block[0] == "":
                self.assertEqual((case, result["lines"], block), (case, [], [""] * 6))
                # Why: next to a field, or, where the other methods take the
                # counts, in place of the lines.
                self.assertNotEqual(
                    result["sampleSize"] + result["observedNumber"] + result["whyNoLines"], "",
                    case)
            elif block[0] == INVALID_OPERATION:
                self.assertEqual((case, result["lines"]), (case, []))
                self.assertTrue(result["observedNumber"].endswith(f"({INVALID_OPERATION})"), case)
            else:
                computed += 1
                self.assertEqual((case, result["lines"]), (case, block[:5]))
                self.assertEqual(result["sampleSize"] + result["observedNumber"], "", case)
        # Most cases compute; the stops are there too.
        self.assertGreater(computed, CASES * 0.7)
        self.assertLess(computed, CASES)
        self.assertEqual(browser.errors_logged(), [])

    def test_small_counts_give_waldci_batch_compare_bounds(self):
        browser = Browser()
        self.addCleanup(browser.close)
        browser.open(page_url_on_disk())
        rng = random.Random(SEED)
        levels = ["90", "95", "99", "80", "97.5"]
        cases = [(n, x, rng.choice(levels)) for n in range(1, 31) for x in range(n + 1)]
        cases += [(n, x, rng.choice(levels)) for n in (100, 2147483647) for x in (0, 1, n - 1, n)]
        for alternative in ("two-sided", "less", "greater"):
            with self.subTest(alternative=alternative):
                results = browser.driver.execute_script(
                    "return arguments[0].map(([n, x, level]) => waldci.calculate(String(n), "
                    "String(x), level, {compare: true, alternative: arguments[1]}).compare)",
                    cases, alternative)
                expected = native_compare_bounds(cases, alternative)
                for case, shown, bounds in zip(cases, results, expected):
                    self.assertEqual((case, [(m["name"], m["lower"], m["upper"]) for m in shown]),
                                     (case, bounds))
        self.assertEqual(browser.errors_logged(), [])


METHODS = ["wilson", "wilson-cc", "agresti-coull", "clopper-pearson", "jeffreys"]


def two_decimals(text):
    """A bound as the page shows it: the double's exact value rounded half
    away from zero to two decimals."""
    exact = decimal.Decimal(float(text))
    return str(exact.quantize(decimal.Decimal("0.01"), rounding=decimal.ROUND_HALF_UP))


def native_compare_bounds(cases, alternative):
    """waldci-batch --compare with every method on the cases: for each case,
    [(method, lower, upper)] to two decimals."""
    with tempfile.NamedTemporaryFile("w", suffix=".csv", newline="") as table:
        writer = csv.writer(table)
        writer.writerow(["sample_size", "observed_number", "level"])
        writer.writerows(cases)
        table.flush()
        output, errors, status = native_batch(
            ["--compare", ",".join(METHODS), "--alternative", alternative], table.name)
    assert status == 0, errors
    rows = list(csv.DictReader(io.StringIO(output.decode())))
    return [[(m, two_decimals(row[m.replace("-", "_") + "_lower"]),
              two_decimals(row[m.replace("-", "_") + "_upper"])) for m in METHODS]
            for row in rows]


if __name__ == "__main__":
    unittest.main()
