"""Writes screenshots of the web page, light: the top of the page after the
example (200, 56, 95 %), 1100 by 1150 pixels, to the first path given; and,
where a second is given, the coverage picture for a sample of 50 at 95 %,
the case Brown, Cai and DasGupta (2001) drew, 760 pixels wide.

Usage: web_screenshot.py PAGE_DIR PNG [COVERAGE_PNG]
"""
import base64
import os
import pathlib
import sys

os.environ["WALDCI_PAGE_DIR"] = sys.argv[1]
# The browser helpers want a native waldci-batch named; nothing runs it here.
os.environ.setdefault("WALDCI_NATIVE_BATCH", "/bin/true")
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_session import Browser, page_url_on_disk  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def compute(browser, sample_size, observed_number, wait_for):
    driver = browser.driver
    driver.find_element(By.ID, "sample-size").send_keys(sample_size)
    driver.find_element(By.ID, "observed-number").send_keys(observed_number, Keys.ENTER)
    browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, wait_for), what="the result")


browser = Browser()
try:
    browser.set_viewport(1100, 1150)
    browser.open(page_url_on_disk())
    compute(browser, "200", "56", ".result-lines p")
    browser.driver.get_screenshot_as_file(sys.argv[2])
    print(sys.argv[2])
    if len(sys.argv) > 3:
        browser.set_viewport(800, 2000)
        browser.open(page_url_on_disk())
        compute(browser, "50", "10", ".coverage-panel svg")
        # The figure whole, taller than the window: cut from the page as drawn.
        box = browser.driver.execute_script(
            "const r = document.querySelector('.coverage-picture').getBoundingClientRect();"
            "return {x: r.left + scrollX - 8, y: r.top + scrollY - 8, width: r.width + 16,"
            " height: r.height + 16, scale: 1};")
        shot = browser.driver.execute_cdp_cmd(
            "Page.captureScreenshot", {"format": "png", "clip": box, "captureBeyondViewport": True})
        pathlib.Path(sys.argv[3]).write_bytes(base64.b64decode(shot["data"]))
        print(sys.argv[3])
finally:
    browser.close()
