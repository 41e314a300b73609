"""Another program's accessible tree read with plain D-Bus calls on the
session's accessibility bus, as AT-SPI defines them, for programs that send a
stream of events while they are read, such as a panel filling itself.
libatspi handles those events inside its own calls and, with its cache turned
off, makes calls from its event handler again, which hangs its D-Bus
connection.

Needs a session bus (the tests run under dbus-run-session), which starts the
accessibility bus on demand (at-spi2-core).
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402 (after the version is chosen)

from accessible_tree import Node
from time_scale import scaled

REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
ACCESSIBLE = "org.a11y.atspi.Accessible"
CALL_TIMEOUT_MS = round(scaled(5000))


class AccessibilityBusError(ConnectionError):
    """The accessibility bus, or a program on it, did not answer."""


class AccessibilityBus:
    """A connection of its own to the session's accessibility bus."""

    def __init__(self):
        try:
            session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                        GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS,
                                        None).unpack()[0]
            self._bus = Gio.DBusConnection.new_for_address_sync(
                address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        except GLib.Error as error:
            raise AccessibilityBusError(f"no accessibility bus: {error.message}") from error

    def _call(self, name, path, interface, method, arguments, reply):
        try:
            return self._bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                                       Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None).unpack()
        except GLib.Error as error:
            raise AccessibilityBusError(f"{method} of {name}{path}: {error.message}") from error

    def read_tree(self, pid):
        """The accessible tree of the application of process `pid` now, or
        None while it has not registered."""
        for name, path in self._call(*REGISTRY, ACCESSIBLE, "GetChildren", None, "(a(so))")[0]:
            owner_pid = self._call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), "(u)")[0]
            if owner_pid == pid:
                return self._read(name, path)
        return None

    def _read(self, name, path):
        role = self._call(name, path, ACCESSIBLE, "GetRoleName", None, "(s)")[0]
        low, high = self._call(name, path, ACCESSIBLE, "GetState", None, "(au)")[0]
        states = low | high << 32
        label = self._call(name, path, "org.freedesktop.DBus.Properties", "Get",
                           GLib.Variant("(ss)", (ACCESSIBLE, "Name")), "(v)")[0]
        children = self._call(name, path, ACCESSIBLE, "GetChildren", None, "(a(so))")[0]
        return Node(role, label, bool(states >> int(Atspi.StateType.SHOWING) & 1),
                    children=[self._read(child_name, child_path) for child_name, child_path in children])
