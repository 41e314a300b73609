"""waldci's windows tried as a person would: the built program on an X server
of its own (Xvfb with openbox), driven by xdotool keys, and checked by what
the screen shows: which windows come up where, minimising, closing, and a
desktop at 120 pixels per inch.

Run by ctest (label e2e), one TestCase class per ctest test.
"""

import unittest

from desktop import Rect
from expected_look import (
    DATA_ENTRY_FRAME,
    EXAMPLE_LINES,
    MAIN_WINDOW_FRAME,
    SAMPLE_FIELD,
    WaldciTest,
    field_inside,
)
from screen_reading import scroll_bar_edges, text_width, white_bands, white_rectangles
from waldci_ui import (
    DATA_ENTRY_TITLE,
    MAIN_WINDOW_TITLE,
    RESULT_AREA_HEIGHT,
    RESULT_LINE_LEFT,
    RESULT_LINE_TOPS,
    SCREEN_TIMEOUT,
    Waldci,
    white_pixels_in_result_area,
)
from waiting import WaitTimeout, wait_for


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
        # An ordinary top-level window, owned by no other; like the main
        # window it has no task-bar entry of its own.
        self.assertEqual(data_entry.types[0], "NORMAL")
        self.assertEqual(data_entry.transient_for, 0)
        self.assertIn("SKIP_TASKBAR", data_entry.states)
        self.assertIn("SKIP_TASKBAR", self.program.windows()[MAIN_WINDOW_TITLE].states)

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


class MinimiseRestoreTest(WaldciTest):
    def test_minimise_and_restore_loses_the_lines_and_brings_the_controls_back(self):
        screen, data_entry, _ = self.program.play_example()
        client = self.client(data_entry, screen)
        controls = client.crop((0, RESULT_AREA_HEIGHT, client.width, client.height))

        self.desktop.minimise(data_entry.id)
        self.program.wait_until_gone(DATA_ENTRY_TITLE)
        # The data-entry window goes alone.
        self.assertIn(MAIN_WINDOW_TITLE, self.program.windows())
        self.desktop.activate(data_entry.id)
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

        self.assert_closing_ends_the_program(main)

    def test_closing_the_main_window_while_the_data_entry_window_shows_ends_the_program(self):
        data_entry, main = self.program.open_data_entry_window()
        self.assertIn(DATA_ENTRY_TITLE, self.program.windows())
        self.assert_closing_ends_the_program(main)

    def assert_closing_ends_the_program(self, main):
        self.program.close_main_window(main)
        code = self.program.wait_for_exit()
        self.note("exit code", code)
        self.assertEqual(code, 0)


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


class AtScreenResolutions(WaldciTest):
    """The desktop's resolution set (Xft.dpi) to each of `RESOLUTIONS`, the
    program started afresh at each on one large screen: the toolkit doubles
    or triples every pixel from 168 pixels per inch on, and the layouts are
    rescaled for the rest."""

    screen_size = (2560, 1600)
    time_limit = 200
    # Pixels per inch: the device-pixel factor, and the height of the
    # result lines' 12-point font in the resolution the factor leaves.
    RESOLUTIONS = {}
    # (doubled, single): the first shows the lines of the second at twice
    # the size.
    DOUBLED = ()

    def test_the_lines_stand_apart_inside_the_window_at_every_resolution(self):
        seen = {}
        for dpi, (factor, em) in self.RESOLUTIONS.items():
            with self.subTest(dpi=dpi):
                seen[dpi] = self.example_at(dpi, factor, em)
        for doubled, single in self.DOUBLED:
            with self.subTest(doubled=doubled):
                self.assertEqual([self.doubled(band) for band in seen[single]], seen[doubled])

    @staticmethod
    def doubled(rect):
        return Rect(2 * rect.x, 2 * rect.y, 2 * rect.width, 2 * rect.height)

    def example_at(self, dpi, factor, em):
        self.program.stop()
        self.display.set_dpi(dpi)
        self.program = Waldci(self.desktop, self.program_path())
        self.addCleanup(self.program.stop)
        screen, data_entry, main = self.program.play_example(factor)
        self.keep_screen(f"example-at-{dpi}", screen, data_entry.outer.union(main.outer))
        self.note(f"data-entry window at {dpi}", data_entry)
        screen_rect = Rect(0, 0, *self.screen_size)
        self.assertEqual(data_entry.outer.union(screen_rect), screen_rect, "the window leaves the screen")
        client = self.client(data_entry, screen)
        bands = white_bands(client, factor * RESULT_AREA_HEIGHT)
        self.note(f"bands at {dpi}", bands)
        self.assertEqual(len(bands), 5, "the lines run into each other")
        for band, top, text in zip(bands, RESULT_LINE_TOPS, EXAMPLE_LINES):
            self.assertEqual((band.x, band.y), (factor * RESULT_LINE_LEFT, factor * top))
            self.assertLessEqual(band.right, client.width)
            width = text_width(text, factor * em)
            if text != EXAMPLE_LINES[-1]:  # the longest, cut at the edge from 120 on
                self.assertAlmostEqual(band.width, width, delta=2 * factor + 1, msg=f"{text!r} is cut")
        return bands


class ScreenResolutionsTest(AtScreenResolutions):
    RESOLUTIONS = {96: (1, 16), 192: (2, 16), 288: (3, 16)}
    DOUBLED = ((192, 96),)


class MoreScreenResolutionsTest(AtScreenResolutions):
    RESOLUTIONS = {120: (1, 20), 240: (2, 20), 144: (1, 24), 168: (2, 14)}
    DOUBLED = ((240, 120),)


class FittedToTheScreenTest(WaldciTest):
    """Qt's scaling at twice the size on a 1600 × 1200 screen, where the
    data-entry window's stored size does not fit: it is fitted to the screen,
    and "OK?" is reached and pressed by keys."""

    screen_size = (1600, 1200)

    def program_environment(self):
        return {"QT_SCALE_FACTOR": "2"}

    def test_the_window_fits_the_screen_and_OK_is_reached_by_keys(self):
        screen, data_entry, main = self.program.play_example()
        self.keep_screen("example", screen)
        self.note("data-entry window", data_entry)
        screen_rect = Rect(0, 0, *self.screen_size)
        for window in (data_entry, main):
            self.assertEqual(window.outer.union(screen_rect), screen_rect, f"{window} leaves the screen")


del AtScreenResolutions  # a base, not a test of its own

if __name__ == "__main__":
    unittest.main()
