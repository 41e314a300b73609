"""waldci's entry fields under long pastes, as a careful tester tries them:
texts of a megabyte put on the clipboard with xclip, pasted with Ctrl+V,
calculated and deleted again, while the resident memory of the program is
read from /proc.

Run by ctest (label e2e), one TestCase class per ctest test.
"""

import subprocess
import unittest

from expected_look import SAMPLE_FIELD, WaldciTest, field_inside
from screen_reading import white_rectangles
from waldci_ui import DATA_ENTRY_TITLE, RESULT_AREA_HEIGHT, SCREEN_TIMEOUT
from waiting import stop_process, wait_for

MEGABYTE = 1 << 20
PASTES = 10
# What ten pastes may leave behind: the fields' undo history is bounded, so
# what stays is the allocator's slack, not the texts.
ALLOWED_GROWTH_MB = 20


def resident_mb(pid):
    """The resident set of process `pid` in MB (VmRSS), and its peak (VmHWM)."""
    with open(f"/proc/{pid}/status") as status:
        fields = dict(line.split(":", 1) for line in status)
    return tuple(int(fields[name].split()[0]) / 1024 for name in ("VmRSS", "VmHWM"))


class Clipboard:
    """The X clipboard of a display, owned by an xclip that serves `text`
    until another owner takes it."""

    def __init__(self, display):
        self.display = display
        self._xclip = None
        self._atom = display.connection.get_atom("CLIPBOARD")

    def set(self, text):
        previous = self._xclip
        owner = self.display.connection.get_selection_owner(self._atom)
        self._xclip = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-in"], env=self.display.env(),
                                       stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._xclip.stdin.write(text.encode())
        self._xclip.stdin.close()
        wait_for(lambda: self.display.connection.get_selection_owner(self._atom) not in (0, owner), SCREEN_TIMEOUT,
                 "xclip to own the clipboard")
        if previous is not None:
            stop_process(previous)

    def stop(self):
        if self._xclip is not None:
            stop_process(self._xclip)


class LongPasteTest(WaldciTest):
    # Each paste is laid out and drawn as a line of a million characters.
    time_limit = 200

    def test_ten_pastes_of_a_megabyte_leave_the_memory_where_it_was(self):
        clipboard = Clipboard(self.display)
        self.addCleanup(clipboard.stop)
        _, data_entry, _ = self.program.play_example()
        field = field_inside(SAMPLE_FIELD)
        start, _ = resident_mb(self.program.pid)
        self.note("resident at the start", f"{start:.1f} MB")

        for paste in range(PASTES):
            # 200 written with leading zeros: a sample size the calculation
            # reads, so that its lines show the whole text arrived. Each
            # round another observed number, so that its lines differ.
            clipboard.set("0" * (MEGABYTE - 3) + "200")
            before = self.result_area(data_entry)
            # From "OK?" back to the sample-size field, which selects its
            # text; the paste takes its place.
            self.press_keys_in(data_entry, "shift+Tab", "shift+Tab")
            self.desktop.key("ctrl+v", "Tab")
            self.desktop.type(str(40 + paste))
            self.desktop.key("Tab", "Return")
            self.wait_for_result_area(data_entry, lambda area: area != before, f"the lines of paste {paste + 1}")
            data_entry = self.program.wait_for_window(DATA_ENTRY_TITLE, active=True)
            # Deleted again, and "OK?" on the empty field.
            self.press_keys_in(data_entry, "shift+Tab", "shift+Tab", "Delete", "Tab", "Tab", "Return")
            self.wait_for_empty_field(data_entry, field)
            resident, peak = resident_mb(self.program.pid)
            self.note(f"after paste {paste + 1}", f"{resident:.1f} MB resident, {peak:.1f} MB at the peak")

        end, peak = resident_mb(self.program.pid)
        self.note("growth after ten pastes", f"{end - start:.1f} MB ({start:.1f} MB to {end:.1f} MB)")
        self.assertLessEqual(end - start, ALLOWED_GROWTH_MB)

        # Undo in the emptied field brings nothing back (seen once the field
        # has lost the focus, and with it the text cursor).
        self.press_keys_in(data_entry, "shift+Tab", "shift+Tab", "ctrl+z", "Tab", "Tab")
        self.desktop.settled_screenshot()
        self.wait_for_empty_field(data_entry, field)

    def wait_for_empty_field(self, window, field):
        """The sample-size field's white inside with no text on it."""
        wait_for(lambda: field in white_rectangles(self.client(window), RESULT_AREA_HEIGHT), SCREEN_TIMEOUT,
                 "the sample-size field to be empty")


if __name__ == "__main__":
    unittest.main()
