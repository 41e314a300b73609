"""A private virtual X session (Xvfb with openbox) and the means to look at it
and drive it as a person would: windows through xdotool, xwininfo and xprop,
pixels through ImageMagick's import, input through xdotool keys and clicks.

Shared by scripts/run (no display), scripts/screenshot and the e2e tests.
Every wait is a bounded poll; every process started here is stopped here, by
its process id.
"""

import io
import os
import re
import secrets
import select
import shutil
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass

# The tools a session needs, with the Debian package that brings each.
REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "xauth": "xauth",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "xwininfo": "x11-utils",
    "xprop": "x11-utils",
    "xdpyinfo": "x11-utils",
    "xrdb": "x11-xserver-utils",
    "import": "imagemagick",
}

# Debian's own openbox configuration, so that a user's ~/.config/openbox does
# not change key bindings or placement under the tests.
OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"

# Variables that would pick another platform or rescale the program behind
# the screen's back; a person's desktop session does not set them.
_SCALING_VARIABLES = (
    "WAYLAND_DISPLAY",
    "QT_QPA_PLATFORM",
    "QT_FONT_DPI",
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_STYLE_OVERRIDE",
)


class XSessionError(RuntimeError):
    """The virtual session could not be set up, or a tool in it failed."""


class ServerEnded(RuntimeError):
    """A server of the session ended while it was starting; no wait goes on."""


class WaitTimeout(AssertionError):
    """A bounded wait ran out before its condition held."""


def missing_tools():
    """The required tools not on PATH, as {tool: Debian package}."""
    return {tool: package for tool, package in REQUIRED_TOOLS.items() if shutil.which(tool) is None}


def wait_for(predicate, timeout, what, interval=0.05):
    """Polls `predicate` until it returns something truthy and returns that.
    Raises WaitTimeout naming `what` after `timeout` seconds; the last
    exception the predicate raised, if any, is chained."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
            last_error = None
        except (XSessionError, subprocess.SubprocessError, OSError, ValueError) as error:
            last_error = error
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"gave up after {timeout} s waiting for {what}") from last_error
        time.sleep(interval)


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    def union(self, other):
        x, y = min(self.x, other.x), min(self.y, other.y)
        return Rect(x, y, max(self.right, other.right) - x, max(self.bottom, other.bottom) - y)

    def box(self):
        """(left, top, right, bottom) as PIL's crop takes it."""
        return (self.x, self.y, self.right, self.bottom)


@dataclass(frozen=True)
class WindowInfo:
    """A top-level client window as the window manager shows it."""

    id: int
    title: str
    client: Rect  # the client area, in screen coordinates
    frame_extents: tuple  # left, right, top, bottom, in pixels
    types: tuple  # _NET_WM_WINDOW_TYPE atoms, without the prefix
    transient_for: int  # 0 when the window names no owner
    states: tuple  # _NET_WM_STATE atoms, without the prefix
    viewable: bool

    def __str__(self):
        title = repr(self.title) if self.title.strip() else f"{len(self.title)} blanks"
        return (f"window {self.id:#x} titled {title}, outer {self.outer}, client {self.client}, "
                f"type {'/'.join(self.types)}, transient for {self.transient_for:#x}, "
                f"state {'/'.join(self.states) or 'none'}")

    @property
    def outer(self):
        """The window with its frame, as the user sees it on the screen."""
        left, right, top, bottom = self.frame_extents
        return Rect(self.client.x - left, self.client.y - top,
                    self.client.width + left + right, self.client.height + top + bottom)


class VirtualDisplay:
    """Xvfb on a free display number with openbox on it. Use as a context
    manager; both servers are stopped by their process ids on exit, also when
    starting failed half-way.

    dpi sets the screen's physical resolution (Xvfb -dpi) and the Xft.dpi X
    resource together, as a desktop set to that resolution does: Qt 6 takes
    its logical resolution on X11 from Xft.dpi and falls back to 96, not to
    the screen's physical size."""

    def __init__(self, width=1280, height=1024, dpi=96, start_timeout=30):
        self.width, self.height, self.dpi = width, height, dpi
        self.start_timeout = start_timeout
        self.display = None
        self._workdir = None
        self._xvfb = None
        self._openbox = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- life cycle ---------------------------------------------------------

    def start(self):
        missing = missing_tools()
        if missing:
            raise XSessionError("missing tools: " + ", ".join(
                f"{tool} (package {package})" for tool, package in sorted(missing.items())))
        self._workdir = tempfile.mkdtemp(prefix="waldci-x-")
        os.chmod(self._workdir, 0o700)
        runtime = os.path.join(self._workdir, "runtime")
        os.mkdir(runtime, 0o700)
        self._runtime_dir = runtime
        cookie = secrets.token_hex(16)
        self._start_xvfb(cookie)
        self._authorise_clients(cookie)
        wait_for(lambda: self._answers(), self.start_timeout, f"X server {self.display} to answer")
        self.run("xrdb", "-nocpp", "-merge", input=f"Xft.dpi: {self.dpi}\n")
        self._start_openbox()
        # The pointer starts in the middle of the screen, over the windows to
        # come; in a corner it leaves no button looking hovered.
        self.run("xdotool", "mousemove", "--sync", str(self.width - 1), str(self.height - 1))

    def _start_xvfb(self, cookie):
        # The server takes the cookie from a file of its own; it reads every
        # entry whatever display it names, and -noreset keeps it from
        # rereading the file when the last client leaves.
        server_auth = os.path.join(self._workdir, "server.xauth")
        open(server_auth, "wb").close()
        subprocess.run(["xauth", "-q", "-f", server_auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie],
                       check=True, timeout=30, stdin=subprocess.DEVNULL)
        read_end, write_end = os.pipe()
        log = open(os.path.join(self._workdir, "xvfb.log"), "wb")
        try:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-auth", server_auth, "-dpi", str(self.dpi),
                 "-screen", "0", f"{self.width}x{self.height}x24"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        finally:
            os.close(write_end)
            log.close()
        number = self._read_display_number(read_end)
        self.display = f":{number}"

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + self.start_timeout
        try:
            while not text.endswith(b"\n"):
                if time.monotonic() >= deadline:
                    raise XSessionError("Xvfb gave no display number in time: " + self._log("xvfb.log"))
                ready, _, _ = select.select([read_end], [], [], 0.1)
                if ready:
                    chunk = os.read(read_end, 64)
                    if not chunk:
                        raise ServerEnded("Xvfb did not start: " + self._log("xvfb.log"))
                    text += chunk
        finally:
            os.close(read_end)
        return int(text.strip())

    def _authorise_clients(self, cookie):
        self._client_auth = os.path.join(self._workdir, "client.xauth")
        open(self._client_auth, "wb").close()
        subprocess.run(["xauth", "-q", "-f", self._client_auth, "add", self.display,
                        "MIT-MAGIC-COOKIE-1", cookie],
                       check=True, timeout=30, stdin=subprocess.DEVNULL)

    def _answers(self):
        return subprocess.run(["xdpyinfo"], env=self.env(), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=10).returncode == 0

    def _start_openbox(self):
        log = open(os.path.join(self._workdir, "openbox.log"), "wb")
        try:
            self._openbox = subprocess.Popen(
                ["openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG],
                env=self.env(), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        finally:
            log.close()
        wait_for(self._window_manager_running, self.start_timeout, "openbox to manage the screen")

    def _window_manager_running(self):
        if self._openbox.poll() is not None:
            raise ServerEnded("openbox ended: " + self._log("openbox.log"))
        check = self.root_property("_NET_SUPPORTING_WM_CHECK")
        match = re.search(r"window id # (0x[0-9a-f]+)", check)
        if not match:
            return False
        name = self.run("xprop", "-id", match.group(1), "_NET_WM_NAME", check=False)
        return '"Openbox"' in name

    def stop(self):
        """Stops openbox, then Xvfb, each by its process id; removes the
        session's private files."""
        for name in ("_openbox", "_xvfb"):
            process = getattr(self, name)
            if process is not None and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=10)
            setattr(self, name, None)
        if self._workdir is not None:
            shutil.rmtree(self._workdir, ignore_errors=True)
            self._workdir = None

    def _log(self, name):
        try:
            with open(os.path.join(self._workdir, name), errors="replace") as log:
                return log.read()[-2000:]
        except OSError:
            return "(no log)"

    # --- running clients ----------------------------------------------------

    def env(self, base=None):
        """The environment of a client of this display."""
        env = dict(os.environ if base is None else base)
        for name in _SCALING_VARIABLES:
            env.pop(name, None)
        env["DISPLAY"] = self.display
        env["XAUTHORITY"] = self._client_auth
        env["XDG_RUNTIME_DIR"] = self._runtime_dir
        return env

    def run(self, *command, input=None, check=True, timeout=30):
        """Runs a client to its end and gives its standard output."""
        result = subprocess.run(command, env=self.env(), input=input, text=True,
                                stdin=None if input is not None else subprocess.DEVNULL,
                                capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise XSessionError(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def root_property(self, name):
        return self.run("xprop", "-root", name, check=False)

    # --- looking ------------------------------------------------------------

    def visible_windows(self, pid):
        """Ids of the viewable top-level windows of the process `pid`."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                env=self.env(), stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=30)
        # xdotool says 1 when nothing matched.
        if result.returncode not in (0, 1):
            raise XSessionError(f"xdotool search failed: {result.stderr.strip()}")
        return [int(line) for line in result.stdout.split()]

    def window_info(self, window_id):
        geometry = self.run("xwininfo", "-id", str(window_id))
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", geometry).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", geometry).group(1))
        width = int(re.search(r"Width:\s+(\d+)", geometry).group(1))
        height = int(re.search(r"Height:\s+(\d+)", geometry).group(1))
        viewable = "IsViewable" in geometry
        properties = self.run("xprop", "-id", str(window_id), "_NET_WM_NAME", "WM_NAME",
                              "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR",
                              "_NET_WM_STATE")
        return WindowInfo(
            id=window_id,
            title=_title(properties),
            client=Rect(x, y, width, height),
            frame_extents=tuple(_numbers(_property_line(properties, "_NET_FRAME_EXTENTS"))) or (0, 0, 0, 0),
            types=_atoms(_property_line(properties, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_"),
            transient_for=_transient_for(properties),
            states=_atoms(_property_line(properties, "_NET_WM_STATE"), "_NET_WM_STATE_"),
            viewable=viewable,
        )

    def active_window(self):
        """The window the window manager shows as active, 0 if none."""
        return self._window_id("getactivewindow")

    def focused_window(self):
        """The top-level window that has the X input focus, where keys go; the
        server takes the focus away from a window as soon as it is unmapped."""
        return self._window_id("getwindowfocus")

    def has_keyboard(self, window_id):
        """Whether keys pressed now go to the window, which is active too."""
        return self.focused_window() == window_id and self.active_window() == window_id

    def _window_id(self, command):
        result = subprocess.run(["xdotool", command], env=self.env(), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else 0

    def screenshot_png(self):
        """The whole screen, as PNG bytes."""
        result = subprocess.run(["import", "-window", "root", "png:-"], env=self.env(),
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        if result.returncode != 0:
            raise XSessionError("import failed: " + result.stderr.decode(errors="replace").strip())
        return result.stdout

    def screenshot(self):
        """The whole screen, as an RGB PIL image."""
        from PIL import Image  # only the callers that read pixels need PIL

        return Image.open(io.BytesIO(self.screenshot_png())).convert("RGB")

    def settled_screenshot(self, timeout=20, interval=0.2):
        """The screen once two screenshots `interval` seconds apart are the
        same: repaints that follow a change of focus are done."""
        previous = [self.screenshot()]

        def same_as_before():
            time.sleep(interval)
            current = self.screenshot()
            if current == previous[0]:
                return current
            previous[0] = current
            return None

        return wait_for(same_as_before, timeout, "the screen to settle")

    # --- acting -------------------------------------------------------------

    def key(self, *keys):
        """Presses keys, one after the other, on the window that has the focus."""
        self.run("xdotool", "key", "--delay", "40", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "40", text)

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))

    def activate(self, window_id):
        """Asks the window manager to bring the window up, as a task bar does."""
        self.run("xdotool", "windowactivate", str(window_id))

    def minimise(self, window_id):
        self.run("xdotool", "windowminimize", str(window_id))


def _property_line(properties, name):
    for line in properties.splitlines():
        if line.startswith(name + "(") or line.startswith(name + ":"):
            return line
    return ""


def _numbers(line):
    return [int(value) for value in re.findall(r"(?<![\w#])(\d+)", line.partition("=")[2])]


def _atoms(line, prefix):
    if "=" not in line:
        return ()
    return tuple(atom.strip().removeprefix(prefix) for atom in line.partition("=")[2].split(",") if atom.strip())


def _transient_for(properties):
    match = re.search(r"WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", properties)
    return int(match.group(1), 16) if match else 0


def _title(properties):
    for name in ("_NET_WM_NAME", "WM_NAME"):
        match = re.search(rf'^{name}\([^)]*\) = "(.*)"$', properties, re.MULTILINE)
        if match:
            return re.sub(r"\\(.)", r"\1", match.group(1))
    return ""
