"""The fixture of the e2e tests: for each test a fresh X server with openbox,
waldci started on it as a user starts it, all of them stopped afterwards by
their process ids, and the screen kept as an artefact.

The environment names the program (WALDCI_PROGRAM) and the folder for the
screenshots (WALDCI_E2E_ARTIFACTS).
"""

import os
import shutil
import signal
import tempfile
import unittest

from desktop import Desktop
from waldci_ui import RESULT_AREA_HEIGHT, SCREEN_TIMEOUT, Waldci
from time_scale import scaled
from waiting import wait_for
from xsession import VirtualDisplay

PROGRAM = os.environ.get("WALDCI_PROGRAM", "")
ARTIFACTS = os.environ.get("WALDCI_E2E_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "waldci-e2e")

# Every test method ends within this, cleanups included, unless its class
# allows itself more (time_limit); ctest's own timeout per test class is the
# backstop.
TEST_TIMEOUT = 100


class TimeLimitExceeded(Exception):
    """A test ran past TEST_TIMEOUT, or was told to stop."""


class AsSampleExe:
    """Mixin for a ProgramOnX test: the program runs as a copy named SAMPLE.EXE,
    whose application title is "Sample"."""

    def program_path(self):
        folder = tempfile.mkdtemp(prefix="waldci-sample-")
        self.addCleanup(shutil.rmtree, folder, True)
        copy = os.path.join(folder, "SAMPLE.EXE")
        shutil.copy2(PROGRAM, copy)
        return copy


class ProgramOnX(unittest.TestCase):
    """A test of the program on an X server of its own, at `dpi` pixels per
    inch, under `window_manager`."""

    dpi = 96
    screen_size = (1280, 1024)
    window_manager = "openbox"
    time_limit = TEST_TIMEOUT

    def program_path(self):
        return PROGRAM

    def program_environment(self):
        """Variables set for the program beyond the display's own."""
        return {}

    def setUp(self):
        if not PROGRAM:
            self.fail("WALDCI_PROGRAM names no program")
        self._arm_timeout()
        self.display = VirtualDisplay(*self.screen_size, dpi=self.dpi, window_manager=self.window_manager)
        self.addCleanup(self.display.stop)
        self.display.start()
        self.desktop = Desktop(self.display)
        self.program = Waldci(self.desktop, self.program_path(), self.program_environment())
        self.addCleanup(self.program.stop)
        self.addCleanup(self.keep_screen, "end")

    def _arm_timeout(self):
        def expire(signum, frame):
            raise TimeLimitExceeded(f"{self.id()} ran longer than {self.time_limit} s" if signum == signal.SIGALRM
                               else f"{self.id()} was told to stop")

        previous_alarm = signal.signal(signal.SIGALRM, expire)
        previous_term = signal.signal(signal.SIGTERM, expire)
        signal.alarm(round(scaled(self.time_limit)))
        self.addCleanup(signal.signal, signal.SIGTERM, previous_term)
        self.addCleanup(signal.signal, signal.SIGALRM, previous_alarm)
        self.addCleanup(signal.alarm, 0)

    def keep_screen(self, name, image=None, frame=None):
        """Saves the screen (or `image`), cut to `frame`, as a PNG among the
        artefacts; gives its path."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, f"{self.id().split('.', 1)[1]}.{name}.png")
        try:
            image = image if image is not None else self.desktop.screenshot()
        except Exception as error:  # a screen that is gone cannot be kept
            print(f"no screenshot for {path}: {error}")
            return None
        if frame is not None:
            image = image.crop(frame.box())
        image.save(path)
        return path

    def note(self, what, value):
        """Prints what the test saw, for the log of the run."""
        print(f"  seen: {what}: {value}", flush=True)

    # --- steps shared by the tests ------------------------------------------

    def client(self, window, screen=None):
        return self.program.client_image(window, screen)

    def result_area(self, window, screen=None):
        client = self.client(window, screen)
        return client.crop((0, 0, client.width, RESULT_AREA_HEIGHT))

    def press_keys_in(self, window, *keys):
        """Presses keys once the window has the keyboard."""
        self.program.wait_for_window(window.title, active=True)
        self.desktop.key(*keys)

    def calculate(self, window, sample, observed):
        """From "OK?" with the focus on it: back to the sample-size field,
        both entries typed, "OK?" pressed with Enter."""
        self.press_keys_in(window, "shift+Tab", "shift+Tab")
        self.program.type_entries(sample, observed)
        self.desktop.key("Return")

    def wait_for_result_area(self, window, predicate, what):
        def seen():
            area = self.result_area(window)
            return area if predicate(area) else None

        return wait_for(seen, SCREEN_TIMEOUT, what)
