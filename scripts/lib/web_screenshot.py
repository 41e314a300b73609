"""Writes a screenshot of the web page after the example (200, 56, 95 %) to
the path given: the top of the page, 1100 by 760 pixels, light.

Usage: web_screenshot.py PAGE_DIR PNG
"""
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

browser = Browser()
try:
    browser.set_viewport(1100, 760)
    browser.open(page_url_on_disk())
    driver = browser.driver
    driver.find_element(By.ID, "sample-size").send_keys("200")
    driver.find_element(By.ID, "observed-number").send_keys("56", Keys.ENTER)
    browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, ".result-lines p"),
                     what="the result")
    driver.get_screenshot_as_file(sys.argv[2])
finally:
    browser.close()
print(sys.argv[2])
