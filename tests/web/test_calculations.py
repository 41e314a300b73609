"""Seeded cases through the page's own entry point, window.waldci.calculate,
against the native waldci-batch --lines on the same cases: the same five
lines, byte for byte, and no lines where the tool shows none."""
import csv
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
                self.assertNotEqual(result["sampleSize"] + result["observedNumber"], "", case)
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


if __name__ == "__main__":
    unittest.main()
