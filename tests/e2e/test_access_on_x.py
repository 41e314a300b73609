"""waldci for users who do not read the screen as drawn: a screen reader's
view of the program (AT-SPI, as Orca sees it), and the windows at twice the
size, as Qt's scaling shows them to a user who needs large text.

Run by ctest (label e2e), one TestCase class per ctest test; ScreenReaderTest
under dbus-run-session, on a session bus of its own.
"""

import os
import unittest
import xml.etree.ElementTree as ElementTree

from accessible_tree import StateEvents, enable_accessibility, read_tree
from desktop import Rect
from expected_look import EXAMPLE_LINES, WaldciTest
from program_on_x import ARTIFACTS
from screen_reading import scroll_bar_edges, text_width
from waldci_ui import DATA_ENTRY_TITLE, MAIN_WINDOW_TITLE, RESULT_LINE_LEFT, RESULT_LINE_TOPS, SCREEN_TIMEOUT, \
    read_result_band
from waiting import wait_for

LAYOUTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui")


class ScreenReaderTest(WaldciTest):
    """With the session's accessibility on before the program starts, as when
    a screen reader runs."""

    def setUp(self):
        enable_accessibility()
        super().setUp()

    def read_tree_when(self, condition, what):
        def read():
            tree = read_tree(self.program.pid)
            return tree if tree is not None and condition(tree) else None

        return wait_for(read, SCREEN_TIMEOUT, what)

    def test_the_names_the_example_lines_as_drawn_and_the_error_box_reach_a_screen_reader(self):
        self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        tree = self.read_tree_when(lambda tree: tree.find("frame"), "the program on the accessibility bus")
        # The blank caption gives way to the application title.
        self.assertEqual([frame.name for frame in tree.find("frame")], ["waldci"])

        announced = StateEvents("showing", "notification")
        self.addCleanup(announced.close)
        level_changes = StateEvents("checked", "check box")
        self.addCleanup(level_changes.close)
        _, data_entry, main = self.program.play_example()
        tree = self.read_tree_when(lambda tree: tree.find("notification"), "the result lines")
        self.assertEqual(sorted(frame.name for frame in tree.find("frame")), ["Confidence Interval", "waldci"])
        window = tree.find("frame", "Confidence Interval")[0]
        self.keep_text("tree", window.render())
        self.note("data-entry window after the example", "\n" + window.render())
        self.assertEqual([(field.name, field.text) for field in window.find("text")],
                         [("Enter sample size (24 or more)", "200"), ("Enter observed number (14 or more)", "56")])
        self.assertEqual([button.name for button in window.find("push button")], ["OK?"])
        notifications = window.find("notification")
        self.assertEqual(len(notifications), 1)
        self.assertEqual(notifications[0].name, "Result")
        self.assertEqual([line.name for line in notifications[0].find("label")], list(EXAMPLE_LINES))
        # The chosen level is its button's checked state, told as it changes.
        self.assertEqual(self.level_buttons(window), {"95%": True, "99%": False, "90%": False})
        self.press_keys_in(data_entry, "Tab", "space", "shift+Tab")
        tree = self.read_tree_when(lambda tree: self.level_buttons(tree)["90%"], "90% as the chosen level")
        self.note("level buttons after 90%", self.level_buttons(tree))
        self.assertEqual(self.level_buttons(tree), {"95%": False, "99%": False, "90%": True})
        # 95 % as the main window's button opened the window, then 90 %.
        self.assertEqual(wait_for(lambda: len(level_changes.pump()) >= 3 and level_changes.seen,
                                  SCREEN_TIMEOUT, "the level buttons' changes"),
                         [(1, "95%"), (1, "90%"), (0, "95%")])
        # Read out as it came up, once, with the five lines in it.
        self.assertEqual(wait_for(announced.pump, SCREEN_TIMEOUT, "the announcement"), [(1, list(EXAMPLE_LINES))])

        # Entries that give no result: the screen stays as it was, and a
        # screen reader is told why.
        lines = self.result_area(data_entry)
        self.calculate(data_entry, "200", "5")
        why = ["observed number 5 is below the minimum of 14"]
        self.assertEqual(wait_for(lambda: len(announced.pump()) == 2 and announced.seen, SCREEN_TIMEOUT,
                                  "the reason to be announced"), [(1, list(EXAMPLE_LINES)), (1, why)])
        tree = self.read_tree_when(lambda tree: len(tree.find("notification")) == 2, "the reason in the tree")
        self.note("notifications after 200 and 5",
                  "\n" + "\n".join(node.render() for node in tree.find("notification")))
        self.assertEqual([[label.name for label in node.find("label")] for node in tree.find("notification")],
                         [list(EXAMPLE_LINES), why])
        self.assertEqual(self.result_area(data_entry), lines, "the result lines changed")

        self.desktop.minimise(data_entry.id)
        self.program.wait_until_gone(DATA_ENTRY_TITLE)
        restore = main if MAIN_WINDOW_TITLE not in self.program.windows() else data_entry
        self.desktop.activate(restore.id)
        data_entry = self.program.wait_for_window(DATA_ENTRY_TITLE)
        tree = self.read_tree_when(lambda tree: tree.find("frame", "Confidence Interval"),
                                   "the data-entry window back")
        self.note("after minimise and restore", tree.find("frame", "Confidence Interval")[0].render())
        self.assertEqual(tree.find("notification"), [])
        self.assertEqual([label for label in tree.find("label") if label.name in EXAMPLE_LINES], [])
        self.assertEqual(announced.pump(), [(1, list(EXAMPLE_LINES)), (1, why)], "announced again")

        self.calculate(data_entry, "30", "40")
        self.program.wait_for_other_window({MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})
        tree = self.read_tree_when(lambda tree: tree.find("alert"), "the error box")
        alert = tree.find("alert")[0]
        self.note("error box", "\n" + alert.render())
        self.assertEqual(alert.name, "waldci")
        self.assertEqual([label.name for label in alert.find("label")], ["Invalid floating point operation."])
        self.assertEqual([button.name for button in alert.find("push button")], ["OK"])
        self.desktop.key("Return")
        self.program.wait_until_gone("waldci")

    @staticmethod
    def level_buttons(tree):
        """The level buttons, named, and whether each is checked. Qt 6.4 has
        no toggle-button role: its checkable buttons are check boxes."""
        return {button.name: button.checked for button in tree.find("check box")}

    def keep_text(self, name, text):
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, f"{self.id().split('.', 1)[1]}.{name}.txt")
        with open(path, "w") as kept:
            kept.write(text + "\n")


def stored_controls(layout, kind):
    """The controls of `kind` (QLabel, QPushButton) in a stored layout: their
    place and size at 96 pixels per inch, and their text."""
    controls = []
    for widget in ElementTree.parse(os.path.join(LAYOUTS, layout)).iter("widget"):
        if widget.get("class") != kind:
            continue
        rect = widget.find("property[@name='geometry']/rect")
        place = Rect(*(int(rect.find(side).text) for side in ("x", "y", "width", "height")))
        controls.append((place, widget.find("property[@name='text']/string").text))
    return controls


def is_ink(pixel):
    return max(pixel) < 100


class LargeScaleTest(WaldciTest):
    """Qt's scaling at twice the size (QT_SCALE_FACTOR=2): the windows keep
    their layouts and outer sizes in points, twice as many pixels each way."""

    SCALE = 2
    screen_size = (2560, 1600)

    def program_environment(self):
        return {"QT_SCALE_FACTOR": str(self.SCALE)}

    def test_at_twice_the_size_nothing_is_clipped(self):
        main = self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.note("main window", main)
        self.assert_nothing_clipped(self.client(main), "MainWindow.ui")

        screen, data_entry, main = self.program.play_example()
        self.note("data-entry window", data_entry)
        path = self.keep_screen("example", screen, data_entry.outer.union(main.outer))
        self.note("screenshot at twice the size", path)
        client = self.client(data_entry, screen)
        self.assert_nothing_clipped(client, "DataEntryWindow.ui")
        for top, text in zip(RESULT_LINE_TOPS, EXAMPLE_LINES):
            band = read_result_band(client, self.SCALE * top)
            self.note(f"band of {text[:24]!r}", band)
            self.assertEqual((band.left, band.top), (self.SCALE * RESULT_LINE_LEFT, self.SCALE * top))
            self.assertAlmostEqual(band.width, text_width(text, self.SCALE * 16), delta=2)

    def assert_nothing_clipped(self, client, layout):
        """No scroll bars; every label's text drawn from its first letter to
        its last; every button's caption whole and centred inside it."""
        self.assertEqual(scroll_bar_edges(client), set())
        scale = self.SCALE
        for place, text in stored_controls(layout, "QLabel"):
            width = text_width(text, scale * 16, "regular")
            left, top = scale * place.x, scale * place.y
            ink = self.ink_columns(client, range(left - 4, min(client.width, round(left + width) + 8)),
                                   range(top, top + scale * 20))
            with self.subTest(label=text):
                self.assertLessEqual(left + width, client.width)
                self.assertTrue(ink, "no text")
                self.assertLessEqual(abs(ink[0] - left), 4)
                self.assertLessEqual(abs(ink[-1] + 1 - (left + width)), 6, f"text ends at {ink[-1]}")
        for place, text in stored_controls(layout, "QPushButton"):
            inside = Rect(scale * place.x + 6, scale * place.y + 6, scale * place.width - 12,
                          scale * place.height - 12)
            ink = self.ink_columns(client, range(inside.x, inside.right), range(inside.y, inside.bottom))
            with self.subTest(button=text):
                self.assertTrue(ink, "no caption")
                self.assertAlmostEqual(ink[-1] + 1 - ink[0], text_width(text, scale * 16, "regular"), delta=6)
                margins = ink[0] - inside.x, inside.right - 1 - ink[-1]
                self.assertGreater(min(margins), 0)
                self.assertLessEqual(abs(margins[0] - margins[1]), 6)

    @staticmethod
    def ink_columns(image, columns, rows):
        pixels = image.load()
        return [x for x in columns if any(is_ink(pixels[x, y]) for y in rows if y < image.height)]


if __name__ == "__main__":
    unittest.main()
