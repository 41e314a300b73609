"""waldci as a person meets it on an X display: its windows found by title,
the keys that play the data-entry window's example, and the result lines read
back from the screen's pixels.

Shared by scripts/run (no display), scripts/screenshot and the e2e tests.
"""

import os
import subprocess
import tempfile
from dataclasses import dataclass

from waiting import WaitTimeout, stop_process, wait_for, wait_for_exit, wait_until_steady

MAIN_WINDOW_TITLE = " " * 86  # blank, so that the title bar shows no text
DATA_ENTRY_TITLE = "Confidence Interval"

# Where the five result lines stand, in pixels from the top-left corner of the
# data-entry window's client area: the top-left corner of each text cell.
RESULT_LINE_LEFT = 100
RESULT_LINE_TOPS = (15, 45, 75, 105, 135)
# Rows of the client area that hold the result lines and nothing else.
RESULT_AREA_HEIGHT = RESULT_LINE_TOPS[-1] + 30

WHITE = (255, 255, 255)

# Generous bounds: a loaded machine with two cores may take seconds to map a
# window, and a screenshot of a screen of several million pixels takes
# seconds too (one run at 288 pixels per inch, with the whole test suite
# running beside it, waited 20 s for the result lines in vain); nothing here
# waits longer than it has to.
WINDOW_TIMEOUT = 30
SCREEN_TIMEOUT = 60


class ProgramEnded(AssertionError):
    """The program ended while it was expected to run; no wait goes on."""


@dataclass(frozen=True)
class Band:
    """A white band in the data-entry window, in client-area pixels."""

    left: int
    top: int
    width: int
    height: int
    ink: int  # dark pixels of text on it


def read_result_band(client_image, line_top, scale=1):
    """The white band standing at or near `line_top` of the client area, or
    None. Its width is the widest white run near the line (its top row, above
    the letters, is all white); its rows are the adjacent rows with white
    across that width: the blanks between the words keep every row of a
    band white somewhere, while the window's face around it has none."""
    pixels = client_image.load()
    width, height = client_image.size
    rows = range(max(0, line_top - 10 * scale), min(height, line_top + 26 * scale))
    widest = (0, 0, 0)  # length, start, row
    for row in rows:
        run_start, run = 0, 0
        for x in range(width):
            if pixels[x, row] == WHITE:
                if run == 0:
                    run_start = x
                run += 1
                if run > widest[0]:
                    widest = (run, run_start, row)
            else:
                run = 0
    band_width, left, widest_row = widest
    if band_width < 8:
        return None

    def has_white(row):
        return any(pixels[x, row] == WHITE for x in range(left, left + band_width))

    top = widest_row
    while top - 1 in rows and has_white(top - 1):
        top -= 1
    bottom = widest_row + 1
    while bottom in rows and has_white(bottom):
        bottom += 1
    ink = sum(1 for y in range(top, bottom) for x in range(left, left + band_width)
              if max(pixels[x, y]) < 128)
    return Band(left, top, band_width, bottom - top, ink)


def read_result_bands(client_image, scale=1):
    """The five bands, on a screen with `scale` device pixels to a pixel of
    the window."""
    return [read_result_band(client_image, scale * top, scale) for top in RESULT_LINE_TOPS]


def white_pixels_in_result_area(client_image):
    area = client_image.crop((0, 0, client_image.width, min(RESULT_AREA_HEIGHT, client_image.height)))
    return sum(1 for pixel in area.getdata() if pixel == WHITE)


class Waldci:
    """The program started on a Desktop as a user would start it."""

    def __init__(self, desktop, program, environment=None):
        self.desktop = desktop
        program = os.path.abspath(program)
        self._log = tempfile.NamedTemporaryFile(prefix="waldci-", suffix=".log", delete=False)
        env = {**desktop.display.env(), **(environment or {})}
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT,
                                        cwd=os.path.dirname(program))

    @property
    def pid(self):
        return self.process.pid

    def output(self):
        """What the program wrote to its standard output and error."""
        with open(self._log.name, errors="replace") as log:
            return log.read()

    def stop(self):
        """Ends the program if it still runs; removes its log."""
        stop_process(self.process)
        self._log.close()
        if os.path.exists(self._log.name):
            os.unlink(self._log.name)

    def describe_process(self):
        """What the program is doing, as the kernel tells it: its state, what
        its main thread waits in, the processor time it took, and the last
        of what it wrote."""
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{self.pid}/wchan") as wchan:
                waits_in = wchan.read().strip() or "-"
        except OSError as error:
            return f"not readable ({error})"
        ticks = os.sysconf("SC_CLK_TCK")
        cpu = (int(fields[11]) + int(fields[12])) / ticks
        return f"state {fields[0]}, waiting in {waits_in}, {cpu:.2f} s of processor time, output {self.output()[-300:]!r}"

    def wait_for_exit(self, timeout=WINDOW_TIMEOUT):
        return wait_for_exit(self.process, timeout, "the program to end")

    # --- windows ------------------------------------------------------------

    def windows(self):
        """The program's windows on the screen, by title."""
        if self.process.poll() is not None:
            raise ProgramEnded(f"the program ended with exit code {self.process.returncode}: "
                               + self.output()[-2000:])
        return {info.title: info for info in self.desktop.windows_of(self.pid)}

    def wait_for_window(self, title, timeout=WINDOW_TIMEOUT, active=False):
        """The window with `title` once the window manager has framed it and
        it keeps its place and size (and, with active, once it is active and
        has the keyboard)."""
        return self._wait_for_framed(lambda info: info.title == title, active, timeout,
                                     f"window {title.strip() or '(blank title)'!r}"
                                     + (" to be active" if active else ""))

    def wait_for_other_window(self, known_titles, timeout=WINDOW_TIMEOUT):
        """The first window to show whose title is none of `known_titles`,
        once it has the keyboard."""
        return self._wait_for_framed(lambda info: info.title not in known_titles, True, timeout,
                                     "a new window")

    def _wait_for_framed(self, wanted, active, timeout, what):
        def shown():
            for info in self.windows().values():
                if wanted(info) and info.frame_extents != (0, 0, 0, 0) and \
                        (not active or self.desktop.has_keyboard(info.id)):
                    return info
            return None

        # Once framed, the program fits its window into its stored outer size.
        try:
            return wait_until_steady(shown, timeout, what, interval=0.2)
        except WaitTimeout as timed_out:
            raise WaitTimeout(f"{timed_out}; seen last: {self.desktop.describe_windows_of(self.pid)}; "
                              f"the program: {self.describe_process()}") from timed_out.__cause__

    def wait_until_gone(self, title, timeout=WINDOW_TIMEOUT):
        wait_for(lambda: title not in self.windows(), timeout,
                 f"window {title.strip() or '(blank title)'!r} to go")

    def client_image(self, window, screen=None):
        """The window's client area on `screen`, or else on the screen once
        it has settled: a window that has just come up may not be drawn yet."""
        screen = screen if screen is not None else self.desktop.settled_screenshot()
        return screen.crop(window.client.box())

    # --- the example --------------------------------------------------------

    def open_data_entry_window(self):
        """Presses Enter on the main window's one button; gives the
        data-entry window once it is up and active."""
        main = self.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.desktop.key("Return")
        return self.wait_for_window(DATA_ENTRY_TITLE, active=True), main

    def type_entries(self, sample, observed):
        """From the sample-size field: types both entries and tabs on to "OK?"."""
        self.desktop.type(sample)
        self.desktop.key("Tab")
        self.desktop.type(observed)
        self.desktop.key("Tab")

    def wait_for_result_lines(self, window, timeout=SCREEN_TIMEOUT, scale=1):
        """The screen once five text-bearing white bands stand at the result
        lines' places, and the bands."""

        def drawn():
            screen = self.desktop.screenshot()
            bands = read_result_bands(self.client_image(window, screen), scale)
            if all(band is not None and band.ink > 0 for band in bands):
                return screen, bands
            return None

        return wait_for(drawn, timeout, "the five result lines")

    def play_example(self, scale=1):
        """Opens the data-entry window and calculates its example, 200 and 56
        at 95 %, by keys alone; gives (screen, data-entry window, main window)
        once the five lines are drawn."""
        data_entry, main = self.open_data_entry_window()
        # The focus starts on "95%"; the tab order goes on to "99%", then to
        # the sample-size field.
        self.desktop.key("Tab", "Tab")
        self.type_entries("200", "56")
        self.desktop.key("Return")
        # "OK?" hides the window and shows it again before it draws.
        self.wait_for_result_lines(data_entry, scale=scale)
        data_entry = self.wait_for_window(DATA_ENTRY_TITLE, active=True)
        self.wait_for_result_lines(data_entry, scale=scale)
        return self.desktop.settled_screenshot(), data_entry, main

    def close_main_window(self, main):
        """Closes the main window with the window manager's Alt+F4."""
        self.desktop.activate(main.id)
        self.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.desktop.key("alt+F4")
