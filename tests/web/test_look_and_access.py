"""The page as everyone meets it: an accessibility audit with axe-core in
light and dark, nothing clipped or overlapping from 320 pixels to a desktop,
at twice the zoom and with large fonts, and screenshots of each look kept
as test artifacts."""
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_session import ARTIFACTS, NODE_MODULES, SOURCE_DIR, ModuleSession, page_url_on_disk

# Every element that shows text or takes input, for the overlap check.
SHOWN_ELEMENTS = ("h1, h2, h3, p, legend, label > span, input, button, th, td, caption, a, "
                  "progress, pre")

# In the page: elements that overlap one another (neither inside the other),
# and elements whose content is cut off.
LAYOUT_FAULTS = """
const shown = Array.from(document.querySelectorAll(arguments[0]))
  .filter(e => e.getClientRects().length > 0 && e.offsetWidth > 0 && e.offsetHeight > 0);
const faults = [];
const name = e => e.id || e.tagName.toLowerCase() + ':' + e.textContent.trim().slice(0, 30);
for (let i = 0; i < shown.length; i++) {
  const a = shown[i].getBoundingClientRect();
  for (let j = i + 1; j < shown.length; j++) {
    if (shown[i].contains(shown[j]) || shown[j].contains(shown[i])) continue;
    const b = shown[j].getBoundingClientRect();
    const width = Math.min(a.right, b.right) - Math.max(a.left, b.left);
    const height = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
    if (width > 1 && height > 1) faults.push('overlap: ' + name(shown[i]) + ' / ' + name(shown[j]));
  }
}
for (const e of document.querySelectorAll('body *')) {
  if (e.tagName === 'INPUT' || e.offsetWidth === 0) continue;
  const style = getComputedStyle(e);
  const cuts = ['hidden', 'clip'].includes(style.overflowX) || ['hidden', 'clip'].includes(style.overflowY);
  if (cuts && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
    faults.push('clipped: ' + name(e));
}
const page = document.documentElement;
if (page.scrollWidth > page.clientWidth) faults.push('wider than the window: ' + page.scrollWidth);
return faults;
"""

session = ModuleSession()
setUpModule = session.start
tearDownModule = session.stop


class LookAndAccessTest(unittest.TestCase):
    def show_everything(self, url=None):
        """The page with everything it can show at once: a result with its
        note, table, one-sided remark and pictures, the coverage table open,
        a plan's answer, and a file's summary and download."""
        session.browser.open(url or page_url_on_disk())
        driver = session.browser.driver
        driver.find_element(By.CSS_SELECTOR, "input[name=alternative][value=less]").click()
        driver.find_element(By.ID, "sample-size").send_keys("40")
        driver.find_element(By.ID, "observed-number").send_keys("37", Keys.ENTER)
        session.browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, ".coverage-panel svg"),
                         what="the result and its pictures")
        driver.find_element(By.CSS_SELECTOR, ".coverage-picture summary").click()
        driver.find_element(By.ID, "plan-margin").send_keys("3", Keys.ENTER)
        session.browser.wait_for(lambda: driver.find_element(By.ID, "plan-result").text,
                         what="the plan's answer")
        driver.find_element(By.ID, "file-input").send_keys(
            str(SOURCE_DIR / "tests" / "tools" / "fixtures" / "bad-field-count.csv"))
        session.browser.wait_for(driver.find_element(By.ID, "file-download").is_displayed,
                         what="the file's result")

    def show_wrong_entries(self):
        driver = session.browser.driver
        driver.find_element(By.ID, "sample-size").clear()
        driver.find_element(By.ID, "sample-size").send_keys("a sample size far too long to be one")
        driver.find_element(By.ID, "observed-number").clear()
        driver.find_element(By.ID, "observed-number").send_keys("13", Keys.ENTER)
        session.browser.wait_for(driver.find_element(By.ID, "observed-number-problem").is_displayed,
                         what="the wrong entries' messages")

    def fit_height_to_page(self, width, dark):
        height = session.browser.driver.execute_script("return document.documentElement.scrollHeight")
        session.browser.set_viewport(width, height, dark)

    def audit(self):
        """axe-core's violations on the page as it is, as text."""
        session.browser.driver.execute_script((NODE_MODULES / "axe-core" / "axe.min.js").read_text())
        result = session.browser.run_async(
            "axe.run(document, {resultTypes: ['violations']})"
            ".then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' at ' +"
            " v.nodes.map(n => n.target.join(' ')).join(', '))))"
            ".catch(e => done(['axe failed: ' + e]))")
        return result

    def test_no_accessibility_violation_light_and_dark(self):
        for dark in (False, True):
            with self.subTest(dark=dark):
                session.browser.set_viewport(1280, 900, dark)
                # Served: axe reads the style sheets, which a page from disk
                # may not read as data.
                session.browser.open(session.server.url)
                self.assertEqual(self.audit(), [], "on opening")
                self.show_everything(session.server.url)
                self.assertEqual(self.audit(), [], "with a result, its note and table, and a file")
                self.show_wrong_entries()
                self.assertEqual(self.audit(), [], "with wrong entries")
        self.assertEqual(session.browser.errors_logged(), [])

    # Widths in CSS pixels and the browser's font size: 640 pixels is a
    # 1280-pixel window at 200 % zoom; 32 pixels is twice the usual size, more
    # than the largest font setting browsers offer.
    LAYOUTS = [
        ("320 px", 320, 16),
        ("1280 px at 200 % zoom", 640, 16),
        ("1280 px", 1280, 16),
        ("1280 px, large fonts", 1280, 32),
        ("1280 px at 200 % zoom, larger fonts", 640, 24),
    ]

    def test_nothing_clipped_or_overlapping(self):
        for name, width, font_size in self.LAYOUTS:
            for state in ("result", "wrong entries"):
                with self.subTest(layout=name, state=state):
                    session.browser.set_viewport(width, 900)
                    session.browser.set_font_size(font_size)
                    self.show_everything()
                    if state == "wrong entries":
                        self.show_wrong_entries()
                    self.assertEqual(session.browser.driver.execute_script(LAYOUT_FAULTS, SHOWN_ELEMENTS), [])
        session.browser.set_font_size(16)

    def test_screenshots_320_and_1280_light_and_dark(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        for width in (320, 1280):
            for dark in (False, True):
                with self.subTest(width=width, dark=dark):
                    session.browser.set_viewport(width, 900, dark)
                    self.show_everything()
                    self.fit_height_to_page(width, dark)
                    shot = ARTIFACTS / f"page-{width}-{'dark' if dark else 'light'}.png"
                    self.assertTrue(session.browser.driver.get_screenshot_as_file(str(shot)))
                    background = session.browser.driver.execute_script(
                        "return getComputedStyle(document.body).backgroundColor")
                    self.assertEqual(background,
                                     "rgb(18, 19, 22)" if dark else "rgb(255, 255, 255)")


if __name__ == "__main__":
    unittest.main()
