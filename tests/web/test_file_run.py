"""A whole file through the page: chosen or dropped, computed in a worker with
the options of the form, and downloaded; the same bytes as the native
waldci-batch with the same options, and the same summary of what it could
not compute."""
import csv
import io
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By

from page_session import ModuleSession, SOURCE_DIR, native_batch, page_url_on_disk

LARGE_ROWS = 100000
FIXTURES = SOURCE_DIR / "tests" / "tools" / "fixtures"

session = ModuleSession()
files = pathlib.Path(tempfile.mkdtemp(prefix="waldci-web-files-"))


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()
    shutil.rmtree(files, ignore_errors=True)


def generated_rows(rows, seed):
    path = files / f"rows-{rows}-{seed}.csv"
    with path.open("wb") as out:
        subprocess.run([sys.executable, str(SOURCE_DIR / "bench" / "generate_batch_rows.py"),
                        str(rows), str(seed)], stdout=out, check=True)
    return path


class FileRunTest(unittest.TestCase):
    def run_on_page(self, path, output="table", options=(), methods=()):
        """Sets the form, chooses the file, and returns the downloaded bytes
        (None when the run stopped), the messages shown and the status line."""
        driver = session.browser.driver
        driver.find_element(By.CSS_SELECTOR, f"input[name=output][value={output}]").click()
        for box in driver.find_elements(By.CSS_SELECTOR, "#file-form input[type=checkbox]"):
            wanted = box.get_attribute("value") in (*options, *methods)
            if box.is_selected() != wanted:
                box.click()
        previous = driver.execute_script("return document.getElementById('file-download').href")
        driver.find_element(By.ID, "file-input").send_keys(str(path))
        status = driver.find_element(By.ID, "file-status")
        session.browser.wait_for(lambda: status.text.endswith(("done.", "as listed below.", "computed:")),
                         seconds=180, what=f"the run on {path.name}")
        messages = driver.find_element(By.ID, "file-messages").get_attribute("textContent")
        link = driver.find_element(By.ID, "file-download")
        if not link.is_displayed():
            return None, messages, status.text
        self.assertNotEqual(link.get_attribute("href"), previous)
        link.click()
        name = link.get_attribute("download")
        downloaded = session.browser.wait_for_download(name)
        content = downloaded.read_bytes()
        downloaded.unlink()
        return content, messages, status.text

    def assert_same_as_native(self, path, arguments, **form):
        expected, errors, exit_status = native_batch(arguments, path)
        content, messages, status = self.run_on_page(path, **form)
        self.assertEqual(messages, errors)
        if exit_status == 2:
            self.assertIsNone(content)
            self.assertTrue(status.endswith("could not be computed:"), status)
            return
        self.assertEqual(status.endswith("as listed below."), exit_status == 1, status)
        methods = len(form.get("methods", ()))
        if methods == 0:
            self.assertEqual(len(content), len(expected))
            self.assertTrue(content == expected, f"{path.name} {arguments}: other bytes than waldci-batch")
            return
        # The compared bounds step through the C library's exp, log, pow, log1p
        # and asin, whose last bits differ between glibc (with and without FMA)
        # and emscripten's musl: the same to the last digits, every other byte
        # the same.
        page_rows = list(csv.reader(io.StringIO(content.decode())))
        native_rows = list(csv.reader(io.StringIO(expected.decode())))
        self.assertEqual(len(page_rows), len(native_rows))
        for page_row, native_row in zip(page_rows, native_rows):
            self.assertEqual(page_row[:-2 * methods], native_row[:-2 * methods])
            for page_bound, native_bound in zip(page_row[-2 * methods:], native_row[-2 * methods:]):
                if page_bound != native_bound:
                    self.assertAlmostEqual(float(page_bound), float(native_bound),
                                           delta=abs(float(native_bound)) * 1e-13, msg=native_row)

    def test_a_large_file_from_disk_and_from_a_server(self):
        path = generated_rows(LARGE_ROWS, 11)
        for url in (page_url_on_disk(), session.server.url):
            with self.subTest(url=url):
                session.browser.open(url)
                self.assertEqual(session.browser.driver.find_element(By.ID, "file-progress")
                                 .get_attribute("hidden"), "true")
                self.assert_same_as_native(path, [])
                self.assertEqual(session.browser.driver.find_element(By.ID, "file-progress")
                                 .get_attribute("value"), "1")
        self.assertEqual(session.browser.errors_logged(), [])

    # The options of the form, each as the tool's options, on files as data
    # tools write them.
    OPTION_CASES = [
        ("every method and the stored bytes", "r-write-csv.csv",
         ["--exact", "--compare", "wilson,wilson-cc,agresti-coull,clopper-pearson,jeffreys"],
         {"options": ["exact"],
          "methods": ["wilson", "wilson-cc", "agresti-coull", "clopper-pearson", "jeffreys"]}),
        ("two methods in the order listed", "compare.csv", ["--compare", "wilson-cc,jeffreys"],
         {"methods": ["wilson-cc", "jeffreys"]}),
        ("the lines", "levels.csv", ["--lines"], {"output": "lines"}),
        ("as typed", "entry-texts.csv", ["--as-typed"], {"options": ["as-typed"]}),
        ("decimal commas", "european-export.csv", ["--decimal-comma"],
         {"options": ["decimal-comma"]}),
        ("records skipped", "bad-field-count.csv", [], {}),
        # A file chosen again is no change to its field: the same file
        # comes again only after another.
        ("a table of plans", "plans.csv", [], {}),
        ("a header that is not one", "missing-column.csv", [], {}),
        ("a column the output adds", "columns-reordered.csv", [], {}),
        ("decimal commas in a comma file", "levels.csv", ["--decimal-comma"],
         {"options": ["decimal-comma"]}),
        ("a table of plans with the stored bytes", "plans.csv", ["--exact"],
         {"options": ["exact"]}),
    ]

    def test_options_as_the_tool_takes_them(self):
        session.browser.open(page_url_on_disk())
        for name, fixture, arguments, form in self.OPTION_CASES:
            with self.subTest(name):
                self.assert_same_as_native(FIXTURES / fixture, arguments, **form)
        self.assertEqual(session.browser.errors_logged(), [])

    def test_a_dropped_file(self):
        session.browser.open(page_url_on_disk())
        path = FIXTURES / "levels.csv"
        expected, _, _ = native_batch([], path)
        # A drop as the browser delivers it, with the file's bytes.
        session.browser.driver.execute_script(
            "const transfer = new DataTransfer();"
            "transfer.items.add(new File([arguments[0]], 'levels.csv', {type: 'text/csv'}));"
            "document.querySelector('.drop-zone').dispatchEvent("
            "  new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));",
            path.read_text())
        link = session.browser.driver.find_element(By.ID, "file-download")
        session.browser.wait_for(link.is_displayed, what="the download link")
        self.assertEqual(link.get_attribute("download"), "levels-waldci.csv")
        link.click()
        self.assertEqual(session.browser.wait_for_download("levels-waldci.csv").read_bytes(), expected)


if __name__ == "__main__":
    unittest.main()
