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
import contextlib
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile

from pyvirtualdisplay import Display
from Xlib import X, Xatom
from Xlib import display as xlib_display

from time_scale import scaled
from manager_ping import wait_until_the_manager_answers
from waiting import WaitTimeout, XSessionError, stop_process, wait_for
from window_managers import WINDOW_MANAGERS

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

    @contextlib.contextmanager
    def server_stopped(self):
        """Stops the X server (SIGSTOP) for the block, as a server too busy to
        answer: a client that connects meanwhile waits for its first reply."""
        os.kill(self._server.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self._server.pid, signal.SIGCONT)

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
        manager = WINDOW_MANAGERS.get(name)
        if manager is None:
            raise XSessionError(f"no window manager named {name}")
        if manager.settings_bus_name is not None and self._settings_daemon is None:
            self._start_settings_daemon(manager.settings_bus_name)
        home = os.path.join(self._runtime_dir, name)
        os.makedirs(home, exist_ok=True)
        self._log = os.path.join(self._runtime_dir, f"{name}.log")
        command, environment = manager.prepare(home)
        with open(self._log, "wb") as log:
            self._manager = subprocess.Popen(command, env={**self.env(), **environment},
                                             stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        wait_for(lambda: self._manages_the_screen(manager), START_TIMEOUT, f"{name} to manage the screen")
        if manager.answers_pings:
            wait_until_the_manager_answers(self.connection, START_TIMEOUT, name)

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
                              Gio.DBusCallFlags.NONE, round(scaled(10000)), None)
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
