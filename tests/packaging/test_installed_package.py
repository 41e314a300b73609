"""The program as the Debian package installs it, started the way the menu
starts it: the desktop entry's command looked up among the unpacked package's
programs, then the window's example played on an X server of its own and the
program closed.

WALDCI_PACKAGE_ROOT names the folder the package was unpacked into.
"""

import configparser
import glob
import os
import shlex
import unittest

from expected_look import DATA_ENTRY_FRAME, WaldciTest
from waldci_ui import read_result_bands

ROOT = os.environ.get("WALDCI_PACKAGE_ROOT", "")


def menu_command():
    """The program the package's desktop entry starts, in the unpacked root,
    and the entry's icon name."""
    entries = glob.glob(os.path.join(ROOT, "usr/share/applications/*.desktop"))
    if len(entries) != 1:
        raise AssertionError(f"expected one desktop entry, found {entries}")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(entries[0])
    section = entry["Desktop Entry"]
    command = shlex.split(section["Exec"])[0]
    return os.path.join(ROOT, "usr/bin", command), section["Icon"]


class InstalledPackageTest(WaldciTest):
    def program_path(self):
        program, _ = menu_command()
        return program

    def test_started_from_the_menu_entry_the_example_draws_its_lines_and_closing_ends_it(self):
        program, icon = menu_command()
        self.note("program of the menu entry", program)
        self.assertTrue(os.access(program, os.X_OK), program)
        self.assertTrue(glob.glob(os.path.join(ROOT, f"usr/share/icons/hicolor/*/apps/{icon}.png")),
                        f"no icon named {icon!r} in the hicolor theme")

        screen, data_entry, main = self.program.play_example()
        self.assertEqual(data_entry.outer, DATA_ENTRY_FRAME)
        self.assert_result_lines(read_result_bands(self.client(data_entry, screen)), 96,
                                 data_entry.client.width)
        self.keep_screen("example", screen, data_entry.outer.union(main.outer))

        self.program.close_main_window(main)
        self.assertEqual(self.program.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()
