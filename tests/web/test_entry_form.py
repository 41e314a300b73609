"""The form for one sample, used as a person would: typed into, with the
mouse and with the keyboard alone, opened from disk and from a server."""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_session import ModuleSession, page_url_on_disk

EXAMPLE_LINES = [
    "Confidence level is: 95 %",
    "Confidence interval is: (  21.78%  ;    34.22% )",
    "The reliability is   6.22%",
    "Sample proportion is   28.00%",
    "Sample proportion plus or minus the reliability gives the confidence interval",
]

session = ModuleSession()
setUpModule = session.start
tearDownModule = session.stop


class EntryFormTest(unittest.TestCase):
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

    def wait_for_lines(self, first_line):
        return session.browser.wait_for(lambda: self.shown_lines()[:1] == [first_line] and self.shown_lines(),
                                what=f"the line {first_line!r}")

    def problem(self, entry):
        """The message next to the field, if shown, and how the field is tied to it."""
        message = self.element(f"{entry}-problem")
        field = self.element(entry)
        return {
            "text": message.text if message.is_displayed() else "",
            "invalid": field.get_attribute("aria-invalid"),
            "described by": field.get_attribute("aria-describedby"),
        }

    def test_example_from_disk_and_from_a_server(self):
        for url in (page_url_on_disk(), session.server.url):
            with self.subTest(url=url):
                session.browser.open(url)
                self.type_entries("200", "56")
                self.element("entry-form").find_element(By.CSS_SELECTOR, "button").click()
                self.assertEqual(self.wait_for_lines(EXAMPLE_LINES[0]), EXAMPLE_LINES)
                region = self.driver.find_element(By.CSS_SELECTOR, ".result-live")
                self.assertEqual(region.get_attribute("aria-live"), "polite")
                self.assertFalse(self.element("result").find_element(
                    By.CSS_SELECTOR, ".result-note").is_displayed())
                rows = self.driver.find_elements(By.CSS_SELECTOR, ".result-compare tbody tr")
                self.assertEqual(rows[0].text, "Wilson score 22.24 34.59")
                self.assertEqual(len(rows), 5)

    # Each kind of wrong entry, in the core's words next to the field it
    # concerns; nothing is computed and the first field at fault has the focus.
    WRONG_ENTRIES = [
        ("not a number", "abc", "56",
         "sample size 'abc' is not a number", ""),
        ("not whole", "200", "56.5",
         "", "observed number '56.5' is not a whole number"),
        ("no sample", "0", "0",
         "sample size 0 is below the minimum of 24", "observed number 0 is below the minimum of 14"),
        ("above a small sample", "10", "13",
         "", "observed number 13 exceeds the sample size 10"),
        ("above the sample size", "24", "25",
         "", "observed number 25 exceeds the sample size 24 (Invalid floating point operation)"),
        ("missing", "", "NA",
         "sample size is missing", "observed number is missing"),
        ("out of range", "3e9", "56",
         "sample size '3e9' is out of range: the largest whole number taken is 2147483647", ""),
        ("control characters shown, not obeyed", "2\t4", "\u001e",
         "sample size '2\\t4' is not a number", "observed number '\\x1E' is not a number"),
    ]

    def test_each_wrong_entry_is_explained_next_to_its_field(self):
        for name, sample_size, observed_number, sample_problem, observed_problem in self.WRONG_ENTRIES:
            with self.subTest(name):
                self.type_entries("200", "56")
                self.element("observed-number").send_keys(Keys.ENTER)
                self.wait_for_lines(EXAMPLE_LINES[0])
                # Typed with JavaScript: a tab typed into a field moves the focus.
                self.driver.execute_script(
                    "document.getElementById('sample-size').value = arguments[0];"
                    "document.getElementById('observed-number').value = arguments[1];",
                    sample_size, observed_number)
                self.element("entry-form").find_element(By.CSS_SELECTOR, "button").click()
                session.browser.wait_for(lambda: self.shown_lines() == [], what="the lines to go")
                for entry, expected in (("sample-size", sample_problem),
                                        ("observed-number", observed_problem)):
                    self.assertEqual(self.problem(entry), {
                        "text": expected,
                        "invalid": "true" if expected else None,
                        "described by": f"{entry}-problem counts-hint",
                    })
                first_at_fault = "sample-size" if sample_problem else "observed-number"
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"),
                                 first_at_fault)

    def test_a_huge_paste_is_cut_to_the_fields_room_and_answered(self):
        # A pasted text of many megabytes once froze the page while the
        # browser edited and laid it out; the fields take what any count
        # needs and far more, and no more.
        room = int(self.element("sample-size").get_attribute("maxlength"))
        self.element("sample-size").clear()
        self.element("sample-size").click()
        self.driver.execute_cdp_cmd("Input.insertText", {"text": "2" * (10 << 20)})
        self.assertEqual(len(self.element("sample-size").get_property("value")), room)
        self.element("sample-size").send_keys(Keys.ENTER)
        session.browser.wait_for(lambda: self.problem("sample-size")["text"], what="the problem")
        self.assertEqual(self.problem("sample-size")["text"],
                         "sample size '" + "2" * 40 + "...' is out of range: "
                         "the largest whole number taken is 2147483647")

    def test_note_where_the_normal_approximation_is_poor(self):
        self.type_entries("40", "37")
        self.element("observed-number").send_keys(Keys.ENTER)
        self.wait_for_lines("Confidence level is: 95 %")
        note = self.element("result").find_element(By.CSS_SELECTOR, ".result-note")
        self.assertTrue(note.is_displayed())
        self.assertEqual(note.text, "Note: normal approximation poor: n*(1-p) = 3 is below 5; "
                                    "see the wilson or clopper-pearson interval")

    def test_level_choice_and_enter_in_either_field(self):
        self.type_entries("200", "56")
        for level, field in (("90", "sample-size"), ("99", "observed-number"), ("95", "sample-size")):
            with self.subTest(level=level):
                self.driver.find_element(By.CSS_SELECTOR, f"input[name=level][value='{level}']").click()
                self.element(field).send_keys(Keys.ENTER)
                self.wait_for_lines(f"Confidence level is: {level} %")
                caption = self.driver.find_element(By.CSS_SELECTOR, ".compare-level").text
                self.assertEqual(caption, f"{level} %")

    def test_keyboard_alone_from_load_to_result(self):
        # The focus is in the first field at load.
        active = self.driver.switch_to.active_element
        self.assertEqual(active.get_attribute("id"), "sample-size")
        active.send_keys("200", Keys.TAB)
        active = self.driver.switch_to.active_element
        self.assertEqual(active.get_attribute("id"), "observed-number")
        active.send_keys("56", Keys.TAB)
        # The level group holds the focus on its chosen button; arrows choose.
        active = self.driver.switch_to.active_element
        self.assertEqual(active.get_attribute("value"), "95")
        active.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("value"), "99")
        for expected in ("other-level", "alternative=two-sided", "show-compare"):
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
            active = self.driver.switch_to.active_element
            name = active.get_attribute("id") or active.get_attribute("name")
            if active.get_attribute("type") == "radio":
                name += "=" + active.get_attribute("value")
            self.assertEqual(name, expected)
        self.driver.switch_to.active_element.send_keys(Keys.TAB)
        button = self.driver.switch_to.active_element
        self.assertEqual(button.text, "Compute")
        self.assertNotEqual(button.value_of_css_property("outline-style"), "none")
        button.send_keys(Keys.ENTER)
        self.assertEqual(self.wait_for_lines("Confidence level is: 99 %")[1],
                         "Confidence interval is: (  19.82%  ;    36.18% )")

    def test_tab_reaches_every_control_with_a_visible_focus(self):
        controls = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('input, button, a[href]'))"
            ".filter(e => !e.disabled && e.offsetParent !== null)"
            ".filter(e => e.type !== 'radio' || e.checked)"
            ".map(e => e.id || e.name + '=' + e.value)")
        reached = []
        for _ in range(len(controls)):
            active = self.driver.switch_to.active_element
            reached.append(active.get_attribute("id") or
                           f"{active.get_attribute('name')}={active.get_attribute('value')}")
            self.assertNotEqual(active.value_of_css_property("outline-style"), "none", reached[-1])
            self.assertGreaterEqual(float(active.value_of_css_property("outline-width")[:-2]), 2)
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(reached, controls)


if __name__ == "__main__":
    unittest.main()
