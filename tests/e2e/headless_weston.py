"""A Wayland compositor without a screen: weston with its headless backend and
its desktop shell, on a runtime folder of its own (XDG_RUNTIME_DIR, mode
0700) that holds its socket, without a configuration file, started and
stopped by its process id. Use as a context manager; everything is stopped
on exit, also when starting failed half-way."""

import os
import shutil
import subprocess
import tempfile

from waiting import XSessionError, stop_process, wait_for
from xsession import SCALING_VARIABLES, StartedForTheBlock

SOCKET = "waldci-wayland"
START_TIMEOUT = 30

# Variables of the caller's own session that would send a client elsewhere,
# or make Qt keep to X11 on a Wayland session of GNOME.
SESSION_VARIABLES = ("DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP")


class HeadlessWeston(StartedForTheBlock):
    def __init__(self, width=1280, height=1024):
        self.width, self.height = width, height
        self._process = None
        self._runtime_dir = None

    def start(self):
        if shutil.which("weston") is None:
            raise XSessionError("weston is not installed (scripts/install-deps test)")
        self._runtime_dir = tempfile.mkdtemp(prefix="waldci-wayland-")
        log_path = os.path.join(self._runtime_dir, "weston.log")
        base = {name: value for name, value in self.env().items() if name != "WAYLAND_DISPLAY"}
        with open(log_path, "wb") as log:
            self._process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--no-config", "--idle-time=0",
                 f"--width={self.width}", f"--height={self.height}"],
                env=base, stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def listening():
            if self._process.poll() is not None:
                with open(log_path, errors="replace") as log:
                    raise XSessionError("weston ended: " + log.read()[-2000:])
            return os.path.exists(os.path.join(self._runtime_dir, SOCKET))

        wait_for(listening, START_TIMEOUT, "weston's socket")

    def stop(self):
        if self._process is not None:
            stop_process(self._process)
            self._process = None
        if self._runtime_dir is not None:
            shutil.rmtree(self._runtime_dir, ignore_errors=True)
            self._runtime_dir = None

    def env(self):
        """The environment of a client in a Wayland session on this
        compositor, with no X display."""
        env = {name: value for name, value in os.environ.items()
               if name not in SCALING_VARIABLES + SESSION_VARIABLES}
        env.update(XDG_RUNTIME_DIR=self._runtime_dir, XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY=SOCKET)
        return env
