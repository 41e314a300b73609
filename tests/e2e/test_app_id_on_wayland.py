"""waldci in a Wayland session: its window's app id is the id of its menu
entry, by which compositors and their task bars find the entry's name and
icon. The compositor is weston without a screen, the session has no X
display, and what the program asks of the compositor is read from its own
protocol log (WAYLAND_DEBUG=client), kept among the artefacts.

Run by ctest (label e2e); the environment names the program (WALDCI_PROGRAM)
and the menu entry the package installs (WALDCI_DESKTOP_ENTRY).
"""

import os
import re
import signal
import subprocess
import unittest

from headless_weston import HeadlessWeston
from program_on_x import ARTIFACTS, PROGRAM
from waldci_ui import MAIN_WINDOW_TITLE, WINDOW_TIMEOUT
from waiting import stop_process, wait_for, wait_for_exit

DESKTOP_ENTRY = os.environ.get("WALDCI_DESKTOP_ENTRY", "")

# The window acknowledged the compositor's first configuration and then put
# a buffer of content on its surface: it is on the screen.
SHOWN = re.compile(r"-> xdg_surface@\d+\.ack_configure\(.*?-> wl_surface@\d+\.attach\(wl_buffer@\d+,"
                   r".*?-> wl_surface@\d+\.commit\(\)", re.DOTALL)


def requests(log, interface, request):
    """The arguments of each `request` the program sent to an object of
    `interface`, as its protocol log writes them: -> xdg_toplevel@14.set_app_id("...")."""
    return re.findall(rf"-> {interface}@\d+\.{request}\((.*)\)$", log, re.MULTILINE)


class WaylandAppIdTest(unittest.TestCase):
    def test_app_id_is_the_menu_entrys_id(self):
        if not PROGRAM or not DESKTOP_ENTRY:
            self.fail("WALDCI_PROGRAM or WALDCI_DESKTOP_ENTRY names no file")
        entry_id = os.path.basename(DESKTOP_ENTRY).removesuffix(".desktop")
        os.makedirs(ARTIFACTS, exist_ok=True)
        log_path = os.path.join(ARTIFACTS, "WaylandAppIdTest.wayland-protocol.log")

        with HeadlessWeston() as compositor:
            with open(log_path, "wb") as log:
                program = subprocess.Popen([PROGRAM], env={**compositor.env(), "WAYLAND_DEBUG": "client"},
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            self.addCleanup(stop_process, program)

            def shown():
                if program.poll() is not None:
                    raise AssertionError(f"waldci ended with exit code {program.returncode}; see {log_path}")
                with open(log_path, errors="replace") as log:
                    text = log.read()
                return text if SHOWN.search(text) else None

            protocol = wait_for(shown, WINDOW_TIMEOUT, f"the main window on the screen (see {log_path})")
            program.send_signal(signal.SIGTERM)
            self.assertEqual(wait_for_exit(program, WINDOW_TIMEOUT), 0)

        self.assertEqual(set(requests(protocol, "xdg_toplevel", "set_app_id")), {f'"{entry_id}"'})
        self.assertIn(f'"{MAIN_WINDOW_TITLE}"', requests(protocol, "xdg_toplevel", "set_title"))


if __name__ == "__main__":
    unittest.main()
