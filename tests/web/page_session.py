"""The page in headless Chromium, driven by Selenium with Debian's
chromium-driver: one browser for a test module, the page opened from disk
(file://) or from a server on 127.0.0.1, and the native waldci-batch the
page's output is compared with.

The environment names what the tests use: WALDCI_PAGE_DIR (the built page),
WALDCI_NATIVE_BATCH (waldci-batch built natively), WALDCI_NODE_MODULES (the
pinned npm packages, for axe-core) and WALDCI_ARTIFACTS (where screenshots go).
"""
import functools
import http.server
import os
import pathlib
import shutil
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from time_scale import scaled

PAGE_DIR = pathlib.Path(os.environ["WALDCI_PAGE_DIR"])
NATIVE_BATCH = pathlib.Path(os.environ["WALDCI_NATIVE_BATCH"])
NODE_MODULES = pathlib.Path(os.environ.get("WALDCI_NODE_MODULES", ""))
ARTIFACTS = pathlib.Path(os.environ.get("WALDCI_ARTIFACTS", tempfile.gettempdir()))
SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]

# Chromium as root in a container without a display or a network: no sandbox,
# no GPU, no shared-memory files, and none of its own connections.
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-dev-shm-usage",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
]

# How long the page may take for what it does at once, and for a large file,
# on a loaded machine (times WALDCI_TIME_SCALE); never a measure of speed.
WAIT_SECONDS = 30
FILE_WAIT_SECONDS = 180


def page_url_on_disk():
    return (PAGE_DIR / "index.html").as_uri()


class PageServer:
    """The page's folder on 127.0.0.1 at a free port, as any static server
    would serve it."""

    def __init__(self):
        handler = functools.partial(Handler, directory=str(PAGE_DIR))
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self._server.server_address[1]}/"

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    """One headless Chromium with a fresh profile, downloading into a folder
    of its own."""

    def __init__(self):
        if not NATIVE_BATCH.is_file():
            raise RuntimeError(
                f"{NATIVE_BATCH} is missing: build waldci-batch natively first "
                "(cmake --preset release && cmake --build --preset release), or name "
                "another with -DWALDCI_NATIVE_BATCH=PATH")
        self._profile = tempfile.mkdtemp(prefix="waldci-chromium-")
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="waldci-downloads-"))
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self._profile}",
                                      "--window-size=1280,1000"]:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                       options=options)
        self.driver.set_script_timeout(scaled(FILE_WAIT_SECONDS))

    def open(self, url):
        """Opens the page and waits until its core is ready."""
        self.driver.get(url)
        self.run_async("waldci.ready.then(() => done(true))")

    def run_async(self, body, *arguments):
        """Runs `body` in the page with `done` to call with the result and
        `args` for the arguments."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const args = Array.from(arguments).slice(0, -1);" + body, *arguments)

    def errors_logged(self):
        """What the page wrote to the console as errors, and forgets it."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def wait_for(self, condition, seconds=WAIT_SECONDS, what="the page"):
        limit = scaled(seconds)
        deadline = time.monotonic() + limit
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {limit:g} s for {what}")
            time.sleep(0.05)

    def wait_for_download(self, name, seconds=FILE_WAIT_SECONDS):
        path = self.downloads / name
        partial = self.downloads / (name + ".crdownload")
        self.wait_for(lambda: path.exists() and not partial.exists(), seconds,
                      f"the download {name}")
        return path

    def set_viewport(self, width, height, dark=False):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})

    def set_font_size(self, pixels):
        """The browser's font size, as a person sets it for larger text."""
        self.driver.execute_cdp_cmd("Page.setFontSizes", {
            "fontSizes": {"standard": pixels, "fixed": round(pixels * 13 / 16)}})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self._profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)


class ModuleSession:
    """The browser and the page server a test module shares: its
    setUpModule starts them, its tearDownModule stops them."""

    def __init__(self):
        self.browser = None
        self.server = None

    def start(self):
        self.browser = Browser()
        self.server = PageServer()

    def stop(self):
        self.browser.close()
        self.server.close()


def native_batch(arguments, input_path):
    """waldci-batch's output bytes, standard error and exit status."""
    run = subprocess.run([str(NATIVE_BATCH), *arguments, str(input_path)],
                         capture_output=True, check=False)
    return run.stdout, run.stderr.decode(), run.returncode
