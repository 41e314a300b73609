"""The other methods on the page beyond the window's interval, used as a
person would: counts the window refuses (0 of 100, 1 of 1, 20 of 20) with
the table and why the lines are missing, a level typed beside the three
buttons and levels that are none, and one-sided bounds with what the result
says of the lines."""
import unittest

from selenium.webdriver.common.by import By

from page_session import ModuleSession, page_url_on_disk

session = ModuleSession()
setUpModule = session.start
tearDownModule = session.stop


class OtherMethodsTest(unittest.TestCase):
    def setUp(self):
        session.browser.open(page_url_on_disk())
        self.driver = session.browser.driver

    def tearDown(self):
        self.assertEqual(session.browser.errors_logged(), [])

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def type_entries(self, sample_size, observed_number):
        for element_id, text in (("sample-size", sample_size), ("observed-number", observed_number)):
            field = self.element(element_id)
            field.clear()
            field.send_keys(text)

    def shown_lines(self):
        return [line.get_attribute("textContent")
                for line in self.driver.find_elements(By.CSS_SELECTOR, ".result-lines p")]

    def problem(self, entry):
        """The message next to the field, if shown, and whether the field is marked wrong."""
        message = self.element(f"{entry}-problem")
        return {"text": message.text if message.is_displayed() else "",
                "invalid": self.element(entry).get_attribute("aria-invalid")}

    def compute(self, sample_size, observed_number):
        self.type_entries(sample_size, observed_number)
        self.element("entry-form").find_element(By.CSS_SELECTOR, "button").click()

    def shown_text(self, selector):
        """The text of a part of the result where it is shown, else ''."""
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        return element.text if element.is_displayed() else ""

    def compared_rows(self):
        """The other methods' rows as shown, none where the table is hidden."""
        if not self.driver.find_element(By.CSS_SELECTOR, ".result-compare").is_displayed():
            return []
        return [row.text for row in
                self.driver.find_elements(By.CSS_SELECTOR, ".result-compare tbody tr")]

    # Counts the window refuses but the other methods take: the table shows,
    # no field is marked wrong, and where the lines would be the result says
    # in the core's words why there are none.
    SMALL_COUNTS = [
        ("nothing observed", "100", "0",
         "No normal interval: observed number 0 is below the minimum of 14",
         "Wilson score 0.00 3.70"),
        ("a sample of one", "1", "1",
         "No normal interval: sample size 1 is below the minimum of 24 and observed number 1 "
         "is below the minimum of 14",
         "Wilson score 20.65 100.00"),
        ("everything observed", "20", "20",
         "No normal interval: sample size 20 is below the minimum of 24",
         "Wilson score 83.89 100.00"),
    ]

    def test_small_counts_show_the_other_methods_and_why_there_are_no_lines(self):
        for name, sample_size, observed_number, why, first_row in self.SMALL_COUNTS:
            with self.subTest(name):
                self.compute(sample_size, observed_number)
                session.browser.wait_for(lambda: self.shown_text(".result-why") == why,
                                         what=f"the reason {why!r}")
                self.assertEqual(self.shown_lines(), [])
                rows = self.compared_rows()
                self.assertEqual((len(rows), rows[0]), (5, first_row))
                for entry in ("sample-size", "observed-number"):
                    self.assertEqual(self.problem(entry)["invalid"], None)
                self.assertTrue(self.driver.find_element(
                    By.CSS_SELECTOR, ".interval-picture").is_displayed())

    def test_another_level_for_the_other_methods(self):
        other = self.element("other-level")
        other.send_keys("97.5")
        # Typing a level chooses it.
        self.assertTrue(self.driver.find_element(
            By.CSS_SELECTOR, "input[name=level][value=other]").is_selected())
        self.compute("200", "56")
        why = "No normal interval: level '97.5' has no tabled z: only 90, 95 and 99 have one"
        session.browser.wait_for(lambda: self.shown_text(".result-why") == why, what="the reason")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, ".compare-level").text,
                         "97.5 %")
        self.assertEqual(self.compared_rows()[0], "Wilson score 21.49 35.59")
        # A level that is none is the level field's fault, and nothing is shown.
        for text, problem in (("abc", "level 'abc' is not a level between 0 and 100, such as 95, "
                                      "0.95 or 95%"),
                              ("", "level is missing")):
            with self.subTest(level=text):
                other.clear()
                other.send_keys(text or " ")
                self.driver.find_element(By.CSS_SELECTOR,
                                         "input[name=level][value=other]").click()
                if not text:
                    other.clear()
                self.element("entry-form").find_element(By.CSS_SELECTOR, "button").click()
                session.browser.wait_for(lambda: self.problem("other-level")["text"] == problem,
                                         what="the level's problem")
                self.assertEqual(self.problem("other-level")["invalid"], "true")
                self.assertEqual(self.compared_rows(), [])
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"),
                                 "other-level")

    # One bound of each other method, the other at the edge, and the same
    # bound as the two-sided interval at twice the tail; the lines stay
    # two-sided, and the result says so.
    ONE_SIDED = [
        ("less", "95", ["Wilson score 0.00 33.49", "Clopper-Pearson, exact 0.00 33.70"]),
        ("greater", "95", ["Wilson score 23.10 100.00", "Clopper-Pearson, exact 22.80 100.00"]),
    ]

    def test_one_sided_bounds(self):
        for alternative, level, rows in self.ONE_SIDED:
            with self.subTest(alternative):
                self.driver.find_element(
                    By.CSS_SELECTOR, f"input[name=alternative][value={alternative}]").click()
                self.driver.find_element(By.CSS_SELECTOR,
                                         f"input[name=level][value='{level}']").click()
                self.compute("200", "56")
                session.browser.wait_for(lambda: self.shown_text(".result-sides"),
                                         what="the one-sided remark")
                self.assertEqual(self.shown_lines()[1],
                                 "Confidence interval is: (  21.78%  ;    34.22% )")
                shown = self.compared_rows()
                self.assertEqual([shown[0], shown[3]], rows)
                self.assertIn("the normal interval has no one-sided form",
                              self.shown_text(".result-sides"))



if __name__ == "__main__":
    unittest.main()
