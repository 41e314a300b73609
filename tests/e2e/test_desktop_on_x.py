"""waldci as a citizen of the desktop: one task-bar entry for the program
under openbox with a tint2 task bar, windows that stand in front of each other
and are minimised and restored as a person expects, the end of a session by
signal, the command line, and the lines it writes where it cannot show its
windows.

Run by ctest (label e2e), one TestCase class per ctest test.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from PIL import Image

from expected_look import EXAMPLE_LINES, WaldciTest
from program_on_x import PROGRAM, AsSampleExe
from task_bar import TaskBar
from waldci_ui import DATA_ENTRY_TITLE, MAIN_WINDOW_TITLE, WINDOW_TIMEOUT, Waldci, read_result_bands
from time_scale import scaled
from waiting import wait_for

MAIN_ICON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell", "MAINICON.xpm")
NO_FONT_LINE = "waldci: no usable font: the windows need Liberation Sans (install the package fonts-liberation)"


class WithTaskBar(WaldciTest):
    """The program on openbox with tint2 along the bottom of the screen."""

    title = "waldci"

    def setUp(self):
        super().setUp()
        self.task_bar = TaskBar(self.display)
        self.addCleanup(self.task_bar.stop)
        self.task_bar.start()

    def entries(self):
        return self.task_bar.entries_of(self.program.pid)

    def the_entry(self):
        """The program's one task-bar entry, once the window manager shows it."""
        entries = wait_for(self.entries, WINDOW_TIMEOUT, "the program's task-bar entry")
        self.assertEqual(len(entries), 1, [str(entry) for entry in entries])
        return entries[0]

    def choose_the_entry(self):
        """Clicks the program's task button, the only one on the bar."""
        self.desktop.click(*self.task_bar.button_centre(0))

    def keep_task_bar(self, name):
        return self.keep_screen(name, frame=self.task_bar.area)


class TaskBarEntryTest(WithTaskBar):
    def test_one_entry_with_the_title_and_the_icon_for_both_windows(self):
        main = self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        expected_icon = Image.open(MAIN_ICON).convert("RGBA")
        for moment in ("main window alone", "both windows"):
            with self.subTest(moment):
                if moment == "both windows":
                    self.desktop.key("Return")
                    self.program.wait_for_window(DATA_ENTRY_TITLE, active=True)
                entry = self.the_entry()
                managed = self.task_bar.managed_windows_of(self.program.pid)
                self.note(f"managed windows, {moment}", [str(window) for window in managed])
                self.assertEqual(entry.title, self.title)
                self.assertIn((32, 32), entry.icons)
                self.assertEqual(list(entry.icons[(32, 32)].getdata()), list(expected_icon.getdata()))
                shown = {info.id for info in self.program.windows().values()}
                self.assertNotIn(entry.id, shown, "the entry's own window is on the screen")
                for window in managed:
                    if window.id in shown:
                        self.assertIn("SKIP_TASKBAR", window.states, str(window))
                self.note("task bar", self.keep_task_bar(moment.replace(" ", "-")))
        self.assertNotIn(NO_FONT_LINE, self.program.output())
        self.assertEqual(main.transient_for, 0)


class TaskBarEntrySampleExeTest(AsSampleExe, TaskBarEntryTest):
    """A copy named SAMPLE.EXE: its entry reads "Sample"."""

    title = "Sample"


class WindowsOnTheTaskBarTest(WithTaskBar):
    def test_the_main_window_can_stand_in_front_of_the_data_entry_window(self):
        data_entry, main = self.program.open_data_entry_window()
        self.assertGreater(self.task_bar.stacking().index(data_entry.id), self.task_bar.stacking().index(main.id))
        # The strip of the main window left of the data-entry window.
        self.desktop.click(main.outer.x + 20, main.outer.y + 150)
        self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        stacking = self.task_bar.stacking()
        self.note("stacking, bottom to top", [hex(window) for window in stacking])
        self.assertGreater(stacking.index(main.id), stacking.index(data_entry.id))
        self.assertEqual(set(self.program.windows()), {MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})

    def test_the_data_entry_window_is_minimised_alone_and_the_entry_brings_it_back(self):
        data_entry, main = self.program.open_data_entry_window()
        self.desktop.minimise(data_entry.id)
        self.program.wait_until_gone(DATA_ENTRY_TITLE)
        self.program.wait_for_window(MAIN_WINDOW_TITLE, active=True)
        self.assertNotIn("HIDDEN", self.program.windows()[MAIN_WINDOW_TITLE].states)

        self.choose_the_entry()
        self.program.wait_for_window(DATA_ENTRY_TITLE)
        self.assertEqual(set(self.program.windows()), {MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})

    def test_the_entry_minimises_the_program_and_restores_it_with_the_focus_where_it_was(self):
        cases = [
            # (what minimises, the window active before, which is active again)
            ("a click on the entry", DATA_ENTRY_TITLE),
            ("the main window's minimise", DATA_ENTRY_TITLE),
            ("a click on the entry", MAIN_WINDOW_TITLE),
        ]
        data_entry, main = self.program.open_data_entry_window()
        windows = {DATA_ENTRY_TITLE: data_entry, MAIN_WINDOW_TITLE: main}
        for how, active in cases:
            with self.subTest(how=how, active=active.strip() or "main window"):
                self.desktop.activate(windows[active].id)
                self.program.wait_for_window(active, active=True)
                if how == "a click on the entry":
                    self.choose_the_entry()
                else:
                    self.desktop.minimise(main.id)
                wait_for(lambda: not self.program.windows(), WINDOW_TIMEOUT, "both windows to go")
                self.assertIn("HIDDEN", self.the_entry().states)
                self.keep_task_bar("minimised")

                self.choose_the_entry()
                self.program.wait_for_window(active, active=True)
                self.assertEqual(set(self.program.windows()), {MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})


class SessionEndTest(WaldciTest):
    """A log-off or shut-down, and Ctrl+C in a terminal, end the program at
    once with exit code 0."""

    def test_sigterm_sighup_and_sigint_end_the_program_with_exit_code_0(self):
        cases = [
            ("SIGTERM", signal.SIGTERM, "main window"),
            ("SIGHUP", signal.SIGHUP, "main window"),
            ("SIGTERM", signal.SIGTERM, "error box"),
            # Ctrl+C in the terminal the program was started from.
            ("SIGINT", signal.SIGINT, "main window"),
        ]
        for name, number, showing in cases:
            with self.subTest(signal=name, showing=showing):
                program = self.program if self.program.process.poll() is None else self._start_again()
                data_entry, _ = program.open_data_entry_window()
                if showing == "error box":
                    self.desktop.key("Tab", "Tab")
                    program.type_entries("30", "40")
                    self.desktop.key("Return")
                    program.wait_for_other_window({MAIN_WINDOW_TITLE, DATA_ENTRY_TITLE})
                program.process.send_signal(number)
                code = program.wait_for_exit()
                self.note(f"exit code after {name} with the {showing}", code)
                self.assertEqual(code, 0, program.output())

    def test_sigint_while_start_up_waits_for_the_x_server_ends_the_program_with_exit_code_0(self):
        # The fixture's program first, so that the window manager and the
        # server have settled before the server stops.
        self.program.wait_for_window(MAIN_WINDOW_TITLE)
        with self.display.server_stopped():
            # A server that does not answer holds the program's start-up at
            # its first request; a signal there used to end it by the signal.
            program = self._start_again()
            wait_for(lambda: catches(program.pid, signal.SIGINT), WINDOW_TIMEOUT,
                     "the program to catch SIGINT while the X server does not answer")
            program.process.send_signal(signal.SIGINT)
        code = program.wait_for_exit()
        self.note("exit code after SIGINT during start-up", code)
        self.assertEqual(code, 0, program.output())

    def _start_again(self):
        program = Waldci(self.desktop, self.program_path())
        self.addCleanup(program.stop)
        return program


def catches(pid, number):
    """Whether process `pid` has a handler of its own for signal `number`
    (the SigCgt mask of /proc/PID/status)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("SigCgt:"):
                return bool(int(line.split()[1], 16) >> (number - 1) & 1)
    return False


class NoFontTest(WaldciTest):
    """No font installed at all: one line says what is missing, and the
    program runs on."""

    def setUp(self):
        super().setUp()
        folder = tempfile.mkdtemp(prefix="waldci-fonts-")
        self.addCleanup(shutil.rmtree, folder, True)
        config = os.path.join(folder, "fonts.conf")
        with open(config, "w") as file:
            file.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                       f"<fontconfig><cachedir>{folder}</cachedir></fontconfig>\n")
        self.without_fonts = Waldci(self.desktop, self.program_path(), {"FONTCONFIG_FILE": config})
        self.addCleanup(self.without_fonts.stop)

    def test_without_any_font_one_line_names_the_font_and_the_package(self):
        self.without_fonts.wait_for_window(MAIN_WINDOW_TITLE)
        lines = [line for line in self.without_fonts.output().splitlines() if line.startswith("waldci")]
        self.note("lines of the program without fonts", lines)
        self.assertEqual(lines, [NO_FONT_LINE])
        self.assertIsNone(self.without_fonts.process.poll())
        # With the fonts of the system: no such line.
        self.program.wait_for_window(MAIN_WINDOW_TITLE)
        self.assertNotIn(NO_FONT_LINE, self.program.output())


class CommandLineTest(unittest.TestCase):
    """The command line and the start without a display: no window, no X
    server needed, one clear answer and an exit code."""

    def run_program(self, arguments, env_changes):
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(env_changes)
        return subprocess.run([PROGRAM, *arguments], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=scaled(60))

    def test_help_version_and_no_display(self):
        cases = [
            # arguments, environment, exit code, standard output, standard error
            (["--help"], {}, 0, "Usage: ", ""),
            (["-h"], {}, 0, "Usage: ", ""),
            (["--version"], {}, 0, "waldci 1.0\n", ""),
            (["-v", "--frobnicate"], {}, 0, "waldci 1.0\n", ""),
            ([], {}, 1, "", "waldci: no display to show the windows on (DISPLAY is not set)\n"),
            (["--frobnicate"], {}, 1, "", "waldci: no display to show the windows on (DISPLAY is not set)\n"),
            ([], {"DISPLAY": ":65000"}, 1, "", 'waldci: cannot open the X display ":65000"\n'),
        ]
        for arguments, env, code, stdout, stderr in cases:
            with self.subTest(arguments=arguments, env=env):
                result = self.run_program(arguments, env)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertTrue(result.stdout.startswith(stdout), result.stdout)
                self.assertEqual(result.stderr, stderr)
                if stdout == "Usage: ":
                    self.assertIn("--version", result.stdout)


if __name__ == "__main__":
    unittest.main()
