"""The one place that starts virtual X displays: a private Xvfb server
(through pyvirtualdisplay) at a chosen resolution, with a window manager on
it when asked (openbox by default; fluxbox, xfwm4 or IceWM), and for xfwm4
the settings daemon it reads. Every process started here is stopped here, by
its process id.

scripts/run, scripts/screenshot and the e2e tests use it as a module; shell
scripts run a command on a display of its own through its command line:

    /usr/bin/python3 scripts/lib/xsession.py run [--window-manager] [--dpi N] -- COMMAND...
"""

import argparse
import configparser
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from pyvirtualdisplay import Display
from Xlib import X, Xatom
from Xlib import display as xlib_display
from Xlib.error import XError

# Debian's own openbox configuration, so that a user's ~/.config/openbox does
# not change key bindings or placement under the tests.
OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"

# fluxbox with its task bar (the toolbar's icon bar) alone along the bottom,
# listing the windows of the workspace; its background setter (fbsetbg) is
# replaced by one that does nothing, as the real one puts up a message box
# where it finds no wallpaper program.
FLUXBOX_INIT = """session.screen0.toolbar.visible: true
session.screen0.toolbar.tools: iconbar
session.screen0.toolbar.placement: BottomCenter
session.screen0.toolbar.widthPercent: 100
session.screen0.iconbar.mode: {{static groups}} (workspace)
session.screen0.rootCommand:
session.styleFile: {folder}/style
session.keyFile: {folder}/keys
session.menuFile: {folder}/menu
session.appsFile: {folder}/apps
"""
FLUXBOX_FILES = {"style": "background: none\n", "keys": "", "menu": "", "apps": ""}


ICEWM_PREFERENCES = """ShowTaskBar=1
TaskBarShowClock=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarShowApm=0
TaskBarShowTray=0
TaskBarShowWorkspaces=0
TaskBarShowStartMenu=0
TaskBarShowWindowListMenu=0
TaskBarShowShowDesktopButton=0
ShowPopupsAbovePointer=0
"""

# xfwm4, and xfce4-panel beside it, read their settings from xfconf's daemon
# on the session bus, which the bus would start on the first request with the
# settings of the user who runs the tests.
XFCONF_BUS_NAME = "org.xfce.Xfconf"


class WindowManager:
    """How to start one window manager on a display, and the name it
    announces (_NET_SUPPORTING_WM_CHECK) once it manages the screen. Each
    runs with a home folder of its own, so that no user's settings count;
    `settings_bus_name` names the settings daemon it asks on the session bus,
    if any."""

    def __init__(self, name, announced, settings_bus_name=None):
        self.name, self.announced, self.settings_bus_name = name, announced, settings_bus_name

    def environment(self, home):
        """Variables set for the window manager beyond the display's own."""
        if self.name != "fluxbox":
            return {"HOME": home}
        tools = os.path.join(home, "bin")
        os.makedirs(tools, exist_ok=True)
        setter = os.path.join(tools, "fbsetbg")
        with open(setter, "w") as file:
            file.write("#!/bin/sh\nexit 0\n")
        os.chmod(setter, 0o755)
        return {"HOME": home, "PATH": tools + os.pathsep + os.environ.get("PATH", "")}

    def command(self, home):
        if self.name == "openbox":
            return ["openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG]
        if self.name == "fluxbox":
            folder = os.path.join(home, ".fluxbox")
            os.makedirs(folder, exist_ok=True)
            for name, text in {**FLUXBOX_FILES, "init": FLUXBOX_INIT.format(folder=folder)}.items():
                with open(os.path.join(folder, name), "w") as file:
                    file.write(text)
            return ["fluxbox", "-rc", os.path.join(folder, "init")]
        if self.name == "xfwm4":
            return ["xfwm4", "--compositor=off", "--sm-client-disable"]
        if self.name == "icewm":
            # Its task bar alone: no clock or monitors, which would keep
            # the screen changing.
            preferences = os.path.join(home, "preferences")
            with open(preferences, "w") as file:
                file.write(ICEWM_PREFERENCES)
            return ["icewm", "--config", preferences]
        raise XSessionError(f"no window manager named {self.name}")


WINDOW_MANAGERS = {manager.name: manager for manager in
                   [WindowManager("openbox", "Openbox"), WindowManager("fluxbox", "Fluxbox"),
                    WindowManager("xfwm4", "Xfwm4", XFCONF_BUS_NAME), WindowManager("icewm", "IceWM")]}

# Variables that would pick another platform or rescale the program behind
# the screen's back; a person's desktop session does not set them.
SCALING_VARIABLES = (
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

START_TIMEOUT = 30


class XSessionError(RuntimeError):
    """The virtual display could not be set up, or a tool on it failed."""


class WaitTimeout(AssertionError):
    """A bounded wait ran out before its condition held."""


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
        except (XSessionError, XError, subprocess.SubprocessError, OSError, ValueError) as error:
            last_error = error
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"gave up after {timeout} s waiting for {what}") from last_error
        time.sleep(interval)


def wait_until_steady(read, timeout, what, interval=0.1):
    """Polls `read` until two readings `interval` seconds apart are the same
    and not None, and returns that reading: a window that has just come up
    may still be moved, resized and repainted."""
    last = [None]

    def same_as_last():
        reading = read()
        steady = reading is not None and reading == last[0]
        last[0] = reading
        return reading if steady else None

    return wait_for(same_as_last, timeout, what, interval)


class StartedForTheBlock:
    """A context manager for a server with start() and stop(): started on
    entry, stopped on exit, and stopped too when starting failed half-way."""

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()


class VirtualDisplay(StartedForTheBlock):
    """Xvfb on a free display number, with a window manager when
    `window_manager` names one (True: openbox). Use as a context manager;
    everything is stopped on exit, also when starting failed half-way.

    dpi sets the screen's physical resolution (Xvfb -dpi) and the Xft.dpi X
    resource together, as a desktop set to that resolution does: Qt 6 takes
    its logical resolution on X11 from Xft.dpi and falls back to 96, not to
    the screen's physical size."""

    def __init__(self, width=1280, height=1024, dpi=96, window_manager=True):
        self.width, self.height, self.dpi = width, height, dpi
        self.window_manager = "openbox" if window_manager is True else window_manager or None
        self.connection = None  # python3-xlib's connection to the server
        self._server = None
        self._manager = None  # the window manager's process
        self._settings_daemon = None  # the process that serves the window manager's settings bus name
        self._runtime_dir = None

    def start(self):
        for tool in ["Xvfb"] + ([self.window_manager] if self.window_manager else []):
            if shutil.which(tool) is None:
                raise XSessionError(f"{tool} is not installed (scripts/install-deps test)")
        self._runtime_dir = tempfile.mkdtemp(prefix="waldci-x-")
        self._server = Display(size=(self.width, self.height), dpi=self.dpi, manage_global_env=False)
        self._server.start()
        self.connection = xlib_display.Display(self.display)
        root = self.connection.screen().root
        self.set_dpi(self.dpi)
        # In a corner the pointer leaves no button looking hovered.
        root.warp_pointer(self.width - 1, self.height - 1)
        self.connection.sync()
        if self.window_manager:
            self.start_window_manager(self.window_manager)

    def set_dpi(self, dpi):
        """Sets the desktop's resolution (the Xft.dpi resource) for programs
        started from now on, as a desktop's scaling setting does."""
        self.dpi = dpi
        self.connection.screen().root.change_property(self.connection.get_atom("RESOURCE_MANAGER"), Xatom.STRING,
                                                      8, f"Xft.dpi:\t{dpi}\n".encode())
        self.connection.sync()

    @property
    def display(self):
        """The DISPLAY value of the server, such as ":1000"."""
        return self._server.new_display_var

    @property
    def config_home(self):
        """The settings folder (XDG_CONFIG_HOME) of the desktop's own
        services on this display: the settings daemon's, and a panel's."""
        return os.path.join(self._runtime_dir, "config")

    def desktop_env(self, name):
        """The environment of the desktop service `name` on this display,
        with a home folder of its own and the display's settings folder."""
        home = os.path.join(self._runtime_dir, name)
        os.makedirs(home, exist_ok=True)
        return {**self.env(), "HOME": home, "XDG_CONFIG_HOME": self.config_home}

    def start_window_manager(self, name):
        """Starts the window manager `name`, and before it the settings
        daemon it asks, and waits until it manages the screen."""
        manager = WINDOW_MANAGERS[name]
        if manager.settings_bus_name is not None and self._settings_daemon is None:
            self._start_settings_daemon(manager.settings_bus_name)
        home = os.path.join(self._runtime_dir, name)
        os.makedirs(home, exist_ok=True)
        self._log = os.path.join(self._runtime_dir, f"{name}.log")
        with open(self._log, "wb") as log:
            self._manager = subprocess.Popen(manager.command(home), env={**self.env(), **manager.environment(home)},
                                             stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        wait_for(lambda: self._manages_the_screen(manager), START_TIMEOUT, f"{name} to manage the screen")

    def stop_window_manager(self):
        if self._manager is not None:
            stop_process(self._manager)
            self._manager = None

    def _start_settings_daemon(self, bus_name):
        """Starts the daemon that the session bus would start for `bus_name`,
        reading and writing the display's settings folder, and waits until it
        holds the name. It lives as long as the display, as in a session that
        changes window managers."""
        if _session_bus_has_owner(bus_name):
            raise XSessionError(f"{bus_name} already runs on this session bus, with other settings: "
                                "run under a session bus of its own (dbus-run-session)")
        log_path = os.path.join(self._runtime_dir, f"{bus_name}.log")
        with open(log_path, "wb") as log:
            self._settings_daemon = subprocess.Popen(_bus_service_command(bus_name),
                                                     env=self.desktop_env(bus_name), stdin=subprocess.DEVNULL,
                                                     stdout=log, stderr=log)

        def serving():
            if self._settings_daemon.poll() is not None:
                with open(log_path, errors="replace") as log:
                    raise XSessionError(f"the daemon for {bus_name} ended: " + log.read()[-2000:])
            return _session_bus_has_owner(bus_name)

        wait_for(serving, START_TIMEOUT, f"{bus_name} on the session bus")

    def _manages_the_screen(self, manager):
        if self._manager.poll() is not None:
            with open(self._log, errors="replace") as log:
                raise XSessionError(f"{manager.name} ended: " + log.read()[-2000:])
        root = self.connection.screen().root
        check = root.get_full_property(self.connection.get_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
        if check is None:
            return False
        window = self.connection.create_resource_object("window", check.value[0])
        name = window.get_full_property(self.connection.get_atom("_NET_WM_NAME"), X.AnyPropertyType)
        return name is not None and bytes(name.value).decode(errors="replace").startswith(manager.announced)

    def stop(self):
        """Stops the window manager, then Xvfb, each by its process id;
        removes the session's private files."""
        self.stop_window_manager()
        if self._settings_daemon is not None:
            stop_process(self._settings_daemon)
            self._settings_daemon = None
        if self.connection is not None:
            self.connection.close()
            self.connection = None
        if self._server is not None and self._server.is_alive():
            self._server.stop()
        self._server = None
        if self._runtime_dir is not None:
            shutil.rmtree(self._runtime_dir, ignore_errors=True)
            self._runtime_dir = None

    def env(self):
        """The environment of a client of this display."""
        env = dict(os.environ)
        for name in SCALING_VARIABLES:
            env.pop(name, None)
        env["DISPLAY"] = self.display
        env["XDG_RUNTIME_DIR"] = self._runtime_dir
        return env


def _session_bus_has_owner(name):
    """Whether some process holds `name` on the session bus."""
    from gi.repository import Gio, GLib  # python3-gi, for the window managers that use the bus

    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                              Gio.DBusCallFlags.NONE, 10000, None)
    except GLib.Error as error:
        raise XSessionError(f"no session bus to ask for {name}: {error.message}") from error
    return reply.unpack()[0]


def _bus_service_command(name):
    """The command the session bus runs to start the service `name`, read
    from its service file."""
    folders = (os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share").split(os.pathsep)
    for folder in folders:
        path = os.path.join(folder, "dbus-1", "services", f"{name}.service")
        if os.path.exists(path):
            service = configparser.ConfigParser(interpolation=None)
            service.read(path)
            return shlex.split(service["D-BUS Service"]["Exec"])
    raise XSessionError(f"no D-Bus service file for {name} in {':'.join(folders)}")


def stop_process(process):
    """Ends a child process that may still run: asks first, then kills."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description="Runs a command on a virtual X display of its own.")
    commands = parser.add_subparsers(dest="command", required=True)
    run = commands.add_parser("run", help="start the display, run COMMAND with DISPLAY set, stop the display")
    run.add_argument("--window-manager", action="store_true", help="start openbox on the display")
    run.add_argument("--dpi", type=int, default=96, help="pixels per inch (default 96)")
    run.add_argument("program", metavar="COMMAND", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    program = arguments.program[1:] if arguments.program[:1] == ["--"] else arguments.program
    if not program:
        parser.error("no COMMAND given")

    # A terminated run stops its display on the way out, as an interrupted one does.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    try:
        with VirtualDisplay(dpi=arguments.dpi, window_manager=arguments.window_manager) as display:
            return subprocess.run(program, env=display.env()).returncode
    except (XSessionError, WaitTimeout) as error:
        print(f"xsession: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
