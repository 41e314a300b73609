"""waldci's calculation tried as a person would: the built program on an X
server of its own (Xvfb with openbox), the example and other entries typed
by xdotool keys, and the result lines and the error box checked by what the
screen shows.

Run by ctest (label e2e), one TestCase class per ctest test.
"""

import unittest

from Xlib import X
from Xlib import display as xlib_display

from expected_look import DATA_ENTRY_FRAME, WaldciTest
from program_on_x import AsSampleExe
from waldci_ui import DATA_ENTRY_TITLE, MAIN_WINDOW_TITLE, read_result_bands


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


class OkInPlaceTest(WaldciTest):
    """"OK?" clears the window and draws the new lines without taking it off
    the screen: no other window is activated on the way, the focus stays on
    "OK?"."""

    def test_OK_leaves_the_window_on_the_screen_and_active(self):
        _, data_entry, _ = self.program.play_example()
        example = self.result_area(data_entry)
        # A connection of its own that hears of every change of the active
        # window and of the window's mapping.
        watcher = xlib_display.Display(self.display.display)
        self.addCleanup(watcher.close)
        watcher.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
        watcher.create_resource_object("window", data_entry.id).change_attributes(
            event_mask=X.StructureNotifyMask | X.FocusChangeMask)
        watcher.sync()

        self.calculate(data_entry, "24", "14")
        self.wait_for_result_area(data_entry, lambda area: area != example and all(read_result_bands(area)),
                                  "the lines of 24 and 14")
        active = watcher.get_atom("_NET_ACTIVE_WINDOW")
        seen = []
        while watcher.pending_events():
            event = watcher.next_event()
            if event.type == X.PropertyNotify and event.atom == active:
                seen.append("active window changed")
            elif event.type in (X.UnmapNotify, X.MapNotify):
                seen.append("unmapped" if event.type == X.UnmapNotify else "mapped")
            elif event.type == X.FocusOut and event.mode == X.NotifyNormal:
                seen.append("focus left")
        self.note("events while OK? was pressed", seen)
        self.assertEqual(seen, [])
        self.assertTrue(self.desktop.has_keyboard(data_entry.id))
        self.keep_screen("lines-of-24-and-14")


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


class SampleExeTest(AsSampleExe, WaldciTest):
    """The application title comes from the executable's file name."""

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


if __name__ == "__main__":
    unittest.main()
