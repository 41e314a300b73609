"""waldci's one task-bar entry under the window managers of light desktops,
each with its own task bar: openbox with tint2 (which reads the Extended
Window Manager Hints as lxpanel does), xfwm4 with xfce4-panel's task list,
fluxbox and IceWM with the task bars they draw themselves. The window manager
and its bar run before the program starts, as on a running desktop, and
start after it, as in a session that starts them all at once.

Run by ctest (label e2e), one TestCase class per ctest test, each on an X
server of its own; the xfwm4 test on a session bus of its own, as xfwm4 and
the panel read their settings through it and the panel's task buttons are
read on its accessibility bus.
"""

import re
import unittest

from PIL import Image
from Xlib import X

from expected_look import WaldciTest
from task_bar import TaskBar, WindowManagersBar, XfcePanel
from test_desktop_on_x import MAIN_ICON
from waldci_ui import DATA_ENTRY_TITLE, MAIN_WINDOW_TITLE, WINDOW_TIMEOUT, Waldci
from waiting import wait_for


# The task bar of each desktop that has one of its own.
OWN_BARS = {
    "fluxbox": lambda display: WindowManagersBar(display, "fluxbox"),
    "icewm": lambda display: WindowManagersBar(display, "icewm"),
    "xfwm4": XfcePanel,
}


class OneEntryUnderTheWindowManager(WaldciTest):
    """The program's task-bar entry under `window_manager`: tint2's list, or
    the desktop's own bar, shows one button for it, captioned with the
    application title and showing the program icon."""

    window_manager = None
    title = "waldci"

    def setUp(self):
        super().setUp()
        self.facts = TaskBar(self.display)  # the hints, and tint2 where the desktop has no bar
        self.own_bar = OWN_BARS[self.window_manager](self.display) if self.window_manager in OWN_BARS else None
        self.bar = self.facts if self.own_bar is None else self.own_bar  # the bar that is started
        self.addCleanup(self.bar.stop)
        self.bar.start()

    def test_one_entry_with_the_window_manager_started_before_or_after_the_program(self):
        self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.assert_one_entry("window manager first, main window")
        self.program.play_example()
        self.assert_one_entry("window manager first, both windows after the example")

        # A session that starts the program and the window manager at once.
        self.program.stop()
        self.bar.stop()
        self.display.stop_window_manager()
        self.program = Waldci(self.desktop, self.program_path())
        self.addCleanup(self.program.stop)
        wait_for(self._program_shows_a_window, WINDOW_TIMEOUT, "the main window without a window manager")
        self.display.start_window_manager(self.window_manager)
        self.bar.start()
        main = self.program.wait_for_window(MAIN_WINDOW_TITLE)
        self.assert_one_entry("program first, main window")
        # A window manager that comes later need not activate a window.
        self.desktop.activate(main.id)
        self.program.open_data_entry_window()
        self.assert_one_entry("program first, both windows")
        self.assertEqual(set(self.program.windows()), {MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})

    def _program_shows_a_window(self):
        root = self.display.connection.screen().root
        pid = self.display.connection.get_atom("_NET_WM_PID")
        for window in root.query_tree().children:
            value = window.get_full_property(pid, X.AnyPropertyType)
            if value is not None and value.value[0] == self.program.pid and \
                    window.get_attributes().map_state == X.IsViewable:
                return True
        return False

    def assert_one_entry(self, moment):
        def one_entry():
            entries = self.facts.entries_of(self.program.pid)
            buttons = self.own_bar.buttons() if self.own_bar is not None else len(entries)
            return (entries, buttons) if len(entries) == 1 and buttons == 1 else None

        try:
            entries, buttons = wait_for(one_entry, WINDOW_TIMEOUT, f"one task-bar entry ({moment})")
        finally:
            area = self.own_bar.area if self.own_bar is not None else self.facts.area
            self.note(f"task bar, {moment}", self.keep_screen(re.sub(r"[^a-z]+", "-", moment.lower()),
                                                                frame=area))
            self.note(f"managed windows, {moment}",
                      [str(window) for window in self.facts.managed_windows_of(self.program.pid)])
        entry = entries[0]
        self.assertEqual(entry.title, self.title)
        expected_icon = Image.open(MAIN_ICON).convert("RGBA")
        self.assertEqual(list(entry.icons[(32, 32)].getdata()), list(expected_icon.getdata()))


class OpenboxTest(OneEntryUnderTheWindowManager):
    window_manager = "openbox"


class FluxboxTest(OneEntryUnderTheWindowManager):
    window_manager = "fluxbox"


class Xfwm4Test(OneEntryUnderTheWindowManager):
    window_manager = "xfwm4"


class IceWMTest(OneEntryUnderTheWindowManager):
    window_manager = "icewm"


del OneEntryUnderTheWindowManager  # a base, not a test of its own

if __name__ == "__main__":
    unittest.main()
