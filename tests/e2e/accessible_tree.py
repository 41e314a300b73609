"""waldci as a screen reader meets it: the accessible tree the program puts on
the session's accessibility bus, read through AT-SPI (python3-pyatspi) as
Orca reads it, and the events it sends there.

Needs a session bus (the tests run under dbus-run-session); the bus starts
the accessibility bus and its registry on demand (at-spi2-core).
"""

from dataclasses import dataclass, field

import pyatspi
from gi.repository import Atspi, Gio, GLib

from time_scale import scaled


def enable_accessibility():
    """Turns the session's accessibility on, as starting a screen reader does:
    toolkits that start afterwards put their windows on the accessibility
    bus."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, round(scaled(10000)), None)


@dataclass
class Node:
    """One object of the tree as read at one moment."""

    role: str
    name: str
    showing: bool
    text: str = None  # what a text object holds, for those that have text
    children: list = field(default_factory=list)
    description: str = ""
    checked: bool = False

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, role, name=None):
        """The showing objects of `role` (and `name`) in this subtree."""
        return [node for node in self.walk()
                if node.showing and node.role == role and (name is None or node.name == name)]

    def render(self, depth=0):
        """The subtree as text, one object a line: [role] 'name'."""
        lines = ["  " * depth + f"[{self.role}] {self.name!r}" + ("" if self.text is None else f" text {self.text!r}")
                 + (f" described {self.description!r}" if self.description else "")
                 + (" (checked)" if self.checked else "")
                 + ("" if self.showing else " (not showing)")]
        for child in self.children:
            lines.append(child.render(depth + 1))
        return "\n".join(lines)


def _read(accessible):
    states = accessible.getState()
    text = Atspi.Text.get_text(accessible, 0, -1) if "Text" in accessible.get_interfaces() else None
    return Node(accessible.getRoleName(), accessible.name or "", states.contains(pyatspi.STATE_SHOWING), text,
                [_read(child) for child in accessible if child is not None], accessible.description or "",
                states.contains(pyatspi.STATE_CHECKED))


def application_of(pid):
    """The accessible application of process `pid`, or None while it has not
    registered; read afresh on every use rather than from libatspi's cache,
    which only events keep up to date."""
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.get_process_id() == pid:
            application.set_cache_mask(Atspi.Cache.NONE)
            return application
    return None


def read_tree(pid):
    """The program's whole accessible tree now, or None before it has one."""
    application = application_of(pid)
    if application is None:
        return None
    application.clear_cache()
    return _read(application)


class StateEvents:
    """Records the object:state-changed events of one state that objects of a
    role send while it is open, as a screen reader hears of them: for
    "showing", what it reads out as it comes up, with the texts of the
    object's children at that moment; for "checked", the object's name."""

    def __init__(self, state, role):
        self.state, self.role = state, role
        self.seen = []  # (detail1, [child names]) for showing, (detail1, name) otherwise
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register(f"object:state-changed:{state}")

    def _on_event(self, event):
        source = event.source
        try:
            if source.getRoleName() == self.role:
                told = [child.name for child in source] if self.state == "showing" else source.name
                self.seen.append((event.detail1, told))
        except GLib.Error:
            pass  # gone before it could be read

    def pump(self):
        """Delivers the events that have arrived; gives those seen so far."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return self.seen

    def close(self):
        self._listener.deregister(f"object:state-changed:{self.state}")
