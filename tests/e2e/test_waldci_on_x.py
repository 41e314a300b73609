"""waldci tried as a person would: the built program on an X server of its own
(Xvfb with openbox), driven by xdotool keys and clicks, and checked by what
the screen shows.

Run by ctest (label e2e), one TestCase class per ctest test.
"""

import os
import shutil
import tempfile
import unittest

from program_on_x import PROGRAM, ProgramOnX
from screen_reading import scroll_bar_edges, text_width, white_rectangles
from waldci_ui import (
    DATA_ENTRY_TITLE,
    MAIN_WINDOW_TITLE,
    RESULT_AREA_HEIGHT,
    RESULT_LINE_LEFT,
    RESULT_LINE_TOPS,
    SCREEN_TIMEOUT,
    read_result_bands,
    white_pixels_in_result_area,
)
from desktop import Rect
from xsession import WaitTimeout, wait_for

# The stored places and outer sizes, frame included.
MAIN_WINDOW_FRAME = Rect(67, 117, 830, 300)
DATA_ENTRY_FRAME = Rect(130, 117, 815, 600)

# The window's example, 200 and 56 at 95 %: the five lines it must show.
EXAMPLE_LINES = (
    "Confidence level is: 95 %",
    "Confidence interval is: (  21.78%  ;    34.22% )",
    "The reliability is   6.22%",
    "Sample proportion is   28.00%",
    "Sample proportion plus or minus the reliability gives the confidence interval",
)

# The result lines' font: 12 points bold, that is a character height (em) of
# 16 pixels at 96 pixels per inch and 20 at 120. Its white cell is the
# font's full character cell, ascent plus descent of Liberation Sans Bold
# rounded to pixels: 14 + 3 at 16 pixels, 18 + 4 at 20.
LINE_FONT = {96: {"em": 16, "cell": 17}, 120: {"em": 20, "cell": 22}}

# The sample-size field in the stored layout (left, top, width, height), and
# the frame the style draws inside it: the field's white inside is inset 1
# pixel at the sides and 2 at top and bottom.
SAMPLE_FIELD = Rect(424, 400, 121, 21)
FIELD_FRAME = (1, 2)


def mul_div(a, b, c):
    """a * b / c rounded to the nearest whole number, halves away from zero."""
    return (2 * a * b + c) // (2 * c)


def field_inside(field, numerator=1, denominator=1):
    """The white inside of an entry field placed by the layout, its position
    and width scaled by numerator/denominator and its height kept."""
    side, top = FIELD_FRAME
    return Rect(mul_div(field.x, numerator, denominator) + side,
                mul_div(field.y, numerator, denominator) + top,
                mul_div(field.width, numerator, denominator) - 2 * side,
                field.height - 2 * top)


class WaldciTest(ProgramOnX):
    def assert_result_lines(self, bands, dpi, window_client_width):
        """Five bands at x = 100, y = 15 ... 135, as high as the font's cell,
        as wide as their text (cut at the right edge of the visible area),
        each with black text on it."""
        font = LINE_FONT[dpi]
        for band, top, text in zip(bands, RESULT_LINE_TOPS, EXAMPLE_LINES):
            self.note(f"band of {text[:24]!r}", band)
            with self.subTest(line=text):
                self.assertIsNotNone(band, "no white band")
                self.assertEqual((band.left, band.top), (RESULT_LINE_LEFT, top))
                self.assertEqual(band.height, font["cell"])
                expected = min(text_width(text, font["em"]), window_client_width - RESULT_LINE_LEFT)
                self.assertAlmostEqual(band.width, expected, delta=2,
                                       msg=f"band width {band.width}, text {expected:.1f} wide")
                self.assertGreater(band.ink, band.width, "no text on the band")


class StartTest(WaldciTest):
    def test_only_the_main_window_shows_then_enter_opens_the_data_entry_window(self):
        main = self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.note("windows at start", [repr(title) if title.strip() else f"{len(title)} blanks"
                                       for title in self.program.windows()])
        self.note("main window", main)
        self.assertEqual(list(self.program.windows()), [MAIN_WINDOW_TITLE])
        self.assertEqual(main.outer, MAIN_WINDOW_FRAME)
        self.assertIn("NORMAL", main.types)
        self.assertEqual(main.transient_for, 0)
        self.assertEqual(scroll_bar_edges(self.client(main)), set())

        self.desktop.key("Return")
        data_entry = self.program.wait_for_window(DATA_ENTRY_TITLE, active=True)
        self.note("data-entry window", data_entry)
        self.assertEqual(set(self.program.windows()), {MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})
        self.assertEqual(data_entry.outer, DATA_ENTRY_FRAME)
        # An owned window: the window manager keeps it with the main window
        # and gives it no task-bar entry of its own.
        self.assertEqual(data_entry.types[0], "DIALOG")
        self.assertEqual(data_entry.transient_for, main.id)

        client = self.client(data_entry)
        self.assertEqual(white_pixels_in_result_area(client), 0, "result lines on a fresh window")
        self.assertEqual(scroll_bar_edges(client), set())
        # The two empty entry fields, at their stored places at 96 pixels
        # per inch; the second stands 48 pixels below the first.
        sample_field = field_inside(SAMPLE_FIELD)
        observed_field = Rect(sample_field.x, sample_field.y + 48, sample_field.width, sample_field.height)
        fields = white_rectangles(client, RESULT_AREA_HEIGHT)
        self.note("white insides of the entry fields", fields)
        self.assertEqual(fields, [sample_field, observed_field])


class ExampleTest(WaldciTest):
    def test_the_example_typed_by_keys_draws_five_result_lines(self):
        screen, data_entry, main = self.program.play_example()
        self.assertEqual(data_entry.outer, DATA_ENTRY_FRAME)
        self.assert_result_lines(read_result_bands(self.client(data_entry, screen)), 96,
                                 data_entry.client.width)
        path = self.keep_screen("example", screen, data_entry.outer.union(main.outer))
        self.note("screenshot of the example", path)

    def test_tab_runs_on_from_OK_to_90_then_95_and_enter_presses_a_level_button(self):
        _, data_entry, _ = self.program.play_example()
        example = self.result_area(data_entry)

        # From "OK?": Tab to "90%", Enter; back to "OK?", Enter.
        self.press_keys_in(data_entry, "Tab", "Return", "shift+Tab", "Return")
        self.wait_for_result_area(data_entry, lambda area: area != example and all(read_result_bands(area)),
                                  "other lines at 90 %")
        # From "OK?": Tab, Tab wraps round to "95%", Enter; back past "90%"
        # to "OK?", Enter: the example's lines again.
        self.press_keys_in(data_entry, "Tab", "Tab", "Return", "shift+Tab", "shift+Tab", "Return")
        self.wait_for_result_area(data_entry, lambda area: area == example, "the example's lines at 95 %")


class ErrorBoxTest(WaldciTest):
    def test_observed_above_sample_shows_the_error_box_and_the_program_goes_on(self):
        _, data_entry, _ = self.program.play_example()
        example = self.result_area(data_entry)

        # Other lines first, so that the example drawn again shows.
        self.calculate(data_entry, "24", "14")
        other = self.wait_for_result_area(
            data_entry, lambda area: area != example and all(read_result_bands(area)),
            "the lines of 24 and 14")

        self.calculate(data_entry, "30", "40")
        box = self.program.wait_for_other_window({MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})
        self.note("error box", box)
        self.assertEqual(box.title, "waldci")
        self.assertEqual(box.types[0], "DIALOG")
        self.assertEqual(box.transient_for, data_entry.id)
        self.assertIn("MODAL", box.states)
        screen = self.desktop.settled_screenshot()
        self.assertEqual(self.result_area(data_entry, screen), other, "the lines changed under the box")
        self.keep_screen("error-box", screen)

        self.desktop.key("Return")
        self.program.wait_until_gone("waldci")
        self.program.wait_for_window(DATA_ENTRY_TITLE, active=True)
        screen = self.desktop.settled_screenshot()
        self.assertEqual(self.result_area(data_entry, screen), other, "the lines changed after the box")

        self.calculate(data_entry, "200", "56")
        self.wait_for_result_area(data_entry, lambda area: area == example, "the example's lines again")


class MinimiseRestoreTest(WaldciTest):
    def test_minimise_and_restore_loses_the_lines_and_brings_the_controls_back(self):
        screen, data_entry, main = self.program.play_example()
        client = self.client(data_entry, screen)
        controls = client.crop((0, RESULT_AREA_HEIGHT, client.width, client.height))

        self.desktop.minimise(data_entry.id)
        self.program.wait_until_gone(DATA_ENTRY_TITLE)
        # openbox minimises an owned window together with its owner; the
        # program is then brought back through its main window.
        restore = main if MAIN_WINDOW_TITLE not in self.program.windows() else data_entry
        self.note("minimised with the data-entry window", "the main window too" if restore is main else "nothing else")
        self.desktop.activate(restore.id)
        data_entry = self.program.wait_for_window(DATA_ENTRY_TITLE)
        self.assertEqual(data_entry.outer, DATA_ENTRY_FRAME)

        def seen_after_restore():
            client = self.client(data_entry)
            lower = client.crop((0, RESULT_AREA_HEIGHT, client.width, client.height))
            return white_pixels_in_result_area(client), lower == controls

        try:
            wait_for(lambda: seen_after_restore() == (0, True), SCREEN_TIMEOUT,
                     "the window back without lines and with its controls")
        except WaitTimeout:
            white, same_controls = seen_after_restore()
            self.fail(f"after restoring: {white} white pixels where the lines stood; the controls' "
                      f"rows {'as before' if same_controls else 'differ from before'}")
        self.note("restored", f"{data_entry.outer}, no white in the lines' rows, controls' rows as before")


class CloseTest(WaldciTest):
    def test_closing_the_data_entry_window_keeps_the_program_closing_the_main_window_ends_it(self):
        data_entry, main = self.program.open_data_entry_window()
        self.desktop.key("alt+F4")
        self.program.wait_until_gone(DATA_ENTRY_TITLE)
        self.assertIsNone(self.program.process.poll(), "the program ended")
        self.assertEqual(list(self.program.windows()), [MAIN_WINDOW_TITLE])

        # Still running: the main window's button brings the window back.
        self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.desktop.key("Return")
        self.program.wait_for_window(DATA_ENTRY_TITLE, active=True)
        self.desktop.key("alt+F4")
        self.program.wait_until_gone(DATA_ENTRY_TITLE)

        self.program.close_main_window(main)
        code = self.program.wait_for_exit()
        self.note("exit code", code)
        self.assertEqual(code, 0)

    def test_closing_the_main_window_while_the_data_entry_window_shows_ends_the_program(self):
        data_entry, main = self.program.open_data_entry_window()
        self.assertIn(DATA_ENTRY_TITLE, self.program.windows())
        self.program.close_main_window(main)
        code = self.program.wait_for_exit()
        self.note("exit code", code)
        self.assertEqual(code, 0)


class SampleExeTest(WaldciTest):
    """The application title comes from the executable's file name."""

    def program_path(self):
        folder = tempfile.mkdtemp(prefix="waldci-sample-")
        self.addCleanup(shutil.rmtree, folder, True)
        copy = os.path.join(folder, "SAMPLE.EXE")
        shutil.copy2(PROGRAM, copy)
        return copy

    def test_a_copy_named_SAMPLE_EXE_captions_its_error_box_Sample(self):
        data_entry, _ = self.program.open_data_entry_window()
        self.desktop.key("Tab", "Tab")
        self.program.type_entries("30", "40")
        self.desktop.key("Return")
        box = self.program.wait_for_other_window({MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})
        self.note("error box", box)
        self.assertEqual(box.title, "Sample")
        self.assertEqual(box.transient_for, data_entry.id)
        self.keep_screen("error-box")
        self.desktop.key("Return")
        self.program.wait_until_gone("Sample")


class HighResolutionTest(WaldciTest):
    """A desktop set to 120 pixels per inch."""

    dpi = 120

    def test_controls_rescale_scroll_bars_appear_lines_keep_their_places(self):
        main = self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.note("main window", main)
        self.assertEqual(main.outer, MAIN_WINDOW_FRAME)
        self.assertEqual(scroll_bar_edges(self.client(main)), {"right", "bottom"})

        self.desktop.key("Return")
        data_entry = self.program.wait_for_window(DATA_ENTRY_TITLE, active=True)
        self.note("data-entry window", data_entry)
        self.assertEqual(data_entry.outer, DATA_ENTRY_FRAME)
        client = self.client(data_entry)
        self.assertEqual(scroll_bar_edges(client), {"right", "bottom"})
        # A line of the window font, 14 pixels at 120 pixels per inch, is 16
        # pixels high where the layout counts 13: places and widths grow by
        # 16/13, the entry field keeps its height.
        sample_field = field_inside(SAMPLE_FIELD, 16, 13)
        fields = white_rectangles(client, RESULT_AREA_HEIGHT)
        self.note("white insides of the entry fields", fields)
        self.assertEqual(fields[0], sample_field)

        self.desktop.key("Tab", "Tab")
        self.program.type_entries("200", "56")
        self.desktop.key("Return")
        screen, bands = self.program.wait_for_result_lines(data_entry)
        self.keep_screen("example", screen, data_entry.outer.union(main.outer))
        viewport_width = data_entry.client.width - self._vertical_bar_width(self.client(data_entry, screen))
        self.note("visible width of the client area", viewport_width)
        self.assert_result_lines(bands, 120, viewport_width)
        # The focus went down to "OK?", below the visible part: the content
        # scrolled up under the lines, which stayed where they were.
        # (The white rows of the sample-size field above its text.)
        moved = [rect for rect in white_rectangles(self.client(data_entry, screen), RESULT_AREA_HEIGHT, 1)
                 if (rect.x, rect.width) == (sample_field.x, sample_field.width)]
        self.assertTrue(moved, "the sample-size field is not in sight")
        self.note("sample-size field after the tabs", moved[0])
        self.assertLess(moved[0].y, sample_field.y)

    @staticmethod
    def _vertical_bar_width(client):
        """Columns at the right edge that the vertical scroll bar takes: from
        the bar's edge line to the client area's edge."""
        pixels = client.load()
        face = pixels[5, 5]
        for x in range(client.width - 40, client.width):
            column = [pixels[x, y] for y in range(client.height // 4, client.height // 2)]
            if len(set(column)) == 1 and column[0] != face:
                return client.width - x
        raise AssertionError("no vertical scroll bar")


if __name__ == "__main__":
    unittest.main()
