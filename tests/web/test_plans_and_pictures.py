"""The sample-size form and the pictures, used as a person would and read
as a screen reader reads them: the plans worked out by hand at the rounding
edges typed into the form and every plan of the table made in exact
fractions through window.waldci.plan; the coverage against the table summed
in exact fractions; the pictures present, labelled with their numbers, drawn
at their place's width with text at a readable size, at 320 pixels and in
dark."""
import csv
import decimal
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_session import SOURCE_DIR, ModuleSession, page_url_on_disk

session = ModuleSession()
setUpModule = session.start
tearDownModule = session.stop

REFERENCES = SOURCE_DIR / "tests" / "calc"


def reference_rows(name):
    with open(REFERENCES / name) as table:
        return list(csv.DictReader(line for line in table if not line.startswith("#")))


def in_percent(text):
    """A share as the page's percent fields take it: "3%" as it is, a
    fraction 0.03 as 3, exactly."""
    if text.endswith("%"):
        return text
    return format(decimal.Decimal(text) * 100, "f")


def luminance(colour):
    """The relative luminance of a CSS rgb() colour, as WCAG defines it."""
    channels = [int(c) / 255 for c in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3]]
    linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


class PlanFormTest(unittest.TestCase):
    def setUp(self):
        session.browser.open(page_url_on_disk())
        self.driver = session.browser.driver

    def tearDown(self):
        self.assertEqual(session.browser.errors_logged(), [])

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def submit_plan(self, margin, proportion, population, level):
        for name, text in (("plan-margin", margin), ("plan-proportion", proportion),
                           ("plan-population", population)):
            self.element(name).clear()
            self.element(name).send_keys(text)
        self.driver.find_element(By.CSS_SELECTOR, f"input[name=plan-level][value='{level}']").click()
        self.driver.execute_script("document.getElementById('plan-result').textContent = ''")
        self.element("plan-margin").send_keys(Keys.ENTER)

    def problem(self, entry):
        message = self.element(f"plan-{entry}-problem")
        return message.text if message.is_displayed() else ""

    # Worked out by hand: n0 = z^2 p (1 - p) / E^2, rounded up, or
    # n0 / (1 + (n0 - 1) / N) rounded up; where n0 is whole, double
    # arithmetic overshoots it and would round up one too many.
    BY_HAND = [
        ("3 % at 95 %", "3", "50", "", "95", "1068"),
        ("5 % at 95 %", "5", "50", "", "95", "385"),
        ("3 % of 10,000", "3", "50", "10000", "95", "965"),
        ("a whole n0 at 90 %", "0.2", "20", "", "90", "108241"),
        ("a whole n0 at 99 %", "3.22%", "5", "", "99", "304"),
        ("a whole answer with a population", "4.7", "40", "1465", "90", "245"),
    ]

    def test_plans_worked_out_by_hand(self):
        for name, margin, proportion, population, level, expected in self.BY_HAND:
            with self.subTest(name):
                self.submit_plan(margin, proportion, population, level)
                answer = session.browser.wait_for(lambda: self.element("plan-result").text,
                                                  what="the answer")
                self.assertEqual(answer, f"Sample size needed: {expected}")
                self.assertEqual(self.element("plan-result").get_attribute("role"), "status")

    def test_each_refusal_next_to_its_field(self):
        self.submit_plan("abc", "100", "12.5", "95")
        session.browser.wait_for(lambda: self.problem("margin"), what="the margin's problem")
        self.assertEqual(
            [self.problem(entry) for entry in ("margin", "proportion", "population")],
            ["margin 'abc' is not a number", "proportion '100' is not above 0 and below 100 %",
             "population '12.5' is not a whole number"])
        self.assertEqual(self.element("plan-margin").get_attribute("aria-invalid"), "true")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "plan-margin")
        self.submit_plan("1e-30", "50", "", "95")
        session.browser.wait_for(lambda: self.element("plan-result").text, what="the answer")
        self.assertEqual(self.element("plan-result").text,
                         "No sample size: the sample size needed is above 2^53")
        self.assertEqual(self.problem("margin"), "")

    def test_every_plan_of_the_exact_fractions(self):
        rows = reference_rows("sample-size-reference.csv")
        plans = [[in_percent(r["margin"]), r["level"], in_percent(r["proportion"]), r["population"]]
                 for r in rows]
        answers = self.driver.execute_script(
            "return arguments[0].map(plan => waldci.plan(...plan).sampleSize)", plans)
        self.assertEqual(answers, [r["sample_size"] for r in rows])


class PicturesTest(unittest.TestCase):
    def setUp(self):
        session.browser.open(page_url_on_disk())
        self.driver = session.browser.driver

    def tearDown(self):
        session.browser.set_viewport(1280, 1000)
        self.assertEqual(session.browser.errors_logged(), [])

    def compute(self, sample_size, observed_number):
        self.driver.find_element(By.ID, "sample-size").send_keys(sample_size)
        self.driver.find_element(By.ID, "observed-number").send_keys(observed_number, Keys.ENTER)
        return session.browser.wait_for(
            lambda: self.driver.find_elements(By.CSS_SELECTOR, ".coverage-panel svg"),
            what="the coverage pictures")

    def test_coverage_against_exact_fractions(self):
        rows = reference_rows("coverage-reference.csv")
        steps = 10000
        groups = sorted({(r["sample_size"], r["level"]) for r in rows})
        coverages = self.driver.execute_script(
            "return arguments[0].map(([n, level]) => waldci.coverage(n, level, {steps: arguments[1]}))",
            groups, steps)
        by_group = {group: {m["name"]: m for m in coverage["methods"]}
                    for group, coverage in zip(groups, coverages)}
        for row in rows:
            method = by_group[(row["sample_size"], row["level"])][row["method"]]
            k = round(float(row["proportion"]) * steps)
            self.assertEqual(k / steps, float(row["proportion"]))
            shown = decimal.Decimal(method["values"][k])
            exact = decimal.Decimal(float(row["coverage"])) * 100
            self.assertLessEqual(abs(shown - exact), decimal.Decimal("0.005000001"), row)

    def test_pictures_are_labelled_with_their_numbers(self):
        self.compute("40", "37")
        intervals = self.driver.find_element(By.CSS_SELECTOR, ".interval-picture [role=img]")
        label = intervals.get_attribute("aria-label")
        self.assertIn("the sample proportion 92.50 % marked", label)
        self.assertIn("Normal approximation (the lines) from 84.34 to 100.66 %", label)
        self.assertIn("Clopper-Pearson, exact from 79.61 to 98.43 %", label)
        panels = self.driver.find_elements(By.CSS_SELECTOR, ".coverage-panel")
        self.assertEqual(len(panels), 6)
        for panel in panels:
            self.assertEqual(panel.get_attribute("role"), "img")
            self.assertRegex(panel.get_attribute("aria-label"),
                             r"^.+: coverage from \d+\.\d\d % at its lowest, \d+\.\d\d % on "
                             r"average, against the nominal 95 %$")
        caption = self.driver.find_element(By.CSS_SELECTOR, ".coverage-picture figcaption").text
        self.assertIn("at a sample size of 40 and 95 %", caption)
        table = self.driver.find_element(By.CSS_SELECTOR, ".coverage-table")
        self.driver.find_element(By.CSS_SELECTOR, ".coverage-picture summary").click()
        self.assertEqual(len(table.find_elements(By.CSS_SELECTOR, "tbody tr")), 21)
        self.assertEqual(len(table.find_elements(By.CSS_SELECTOR, "thead th")), 7)

    def test_normal_interval_has_no_coverage_at_another_level(self):
        self.driver.find_element(By.ID, "other-level").send_keys("97.5")
        self.compute("40", "37")
        first = self.driver.find_elements(By.CSS_SELECTOR, ".coverage-panel")[0]
        self.assertEqual(first.text, "Normal approximation (Wald): no coverage, as the normal "
                                     "interval has a tabled z only at 90, 95 and 99 %")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".coverage-panel svg")), 5)

    # Drawn at a desktop's width, then the window narrowed to a phone's: the
    # pictures are drawn again at their new width.
    def test_readable_at_320_pixels_light_and_dark(self):
        for dark in (False, True):
            with self.subTest(dark=dark):
                session.browser.set_viewport(1280, 900, dark)
                session.browser.open(page_url_on_disk())
                self.compute("200", "56")
                session.browser.set_viewport(320, 900, dark)
                session.browser.wait_for(lambda: self.driver.execute_script(
                    "return Array.from(document.querySelectorAll('.picture-svg'))"
                    ".every(s => s.getBoundingClientRect().right <= 320)"),
                    what="the pictures drawn again at 320 pixels")
                background = self.driver.execute_script(
                    "return getComputedStyle(document.querySelector('.panel')).backgroundColor")
                pictures = self.driver.execute_script("""
                  return Array.from(document.querySelectorAll('.picture-svg')).map(s => {
                    const box = s.getBoundingClientRect();
                    const place = s.parentElement.getBoundingClientRect();
                    const tick = s.querySelector('.picture-tick');
                    const curve = s.querySelector('.picture-curve, .picture-bar');
                    return {right: box.right, placeRight: place.right + 1,
                            tickPixels: tick ? parseFloat(getComputedStyle(tick).fontSize) : 16,
                            stroke: curve ? getComputedStyle(curve).stroke : null};
                  })""")
                self.assertGreater(len(pictures), 6)
                for picture in pictures:
                    self.assertLessEqual(picture["right"], min(picture["placeRight"], 320))
                    self.assertGreaterEqual(picture["tickPixels"], 12)
                    if picture["stroke"]:
                        # Lines that carry the numbers stand out from the
                        # panel by 3:1, as graphics must.
                        self.assertGreaterEqual(contrast(picture["stroke"], background), 3)


if __name__ == "__main__":
    unittest.main()
