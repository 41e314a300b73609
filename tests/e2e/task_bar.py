"""Task bars on the virtual display: tint2, which follows the Extended Window
Manager Hints, the ones fluxbox and IceWM draw themselves, and xfce4-panel's
task list beside xfwm4; and the task-bar facts of a program as the window
manager holds them: the windows it manages, their skip-taskbar state, and the
title and icon of the windows that get an entry."""

import os
import subprocess
from dataclasses import dataclass

from ewmh import EWMH
from PIL import Image
from Xlib import X
from Xlib.error import XError

from accessibility_bus import AccessibilityBus
from desktop import Rect
from waiting import XSessionError, stop_process, wait_for

TINT2_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tint2rc")
TASK_BAR_HEIGHT = 30  # panel_size in tint2rc
TASK_BUTTON_WIDTH = 200  # task_maximum_size in tint2rc

# xfce4-panel's settings as xfconf keeps them: one panel along the bottom
# (snap position 10), as wide as the screen and 30 pixels high inside its
# border, holding the task list alone.
XFCE_PANEL_CHANNEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
  </property>
</channel>
"""


@dataclass(frozen=True)
class ManagedWindow:
    """A window of the program that the window manager manages, shown or not."""

    id: int
    title: str
    states: tuple  # _NET_WM_STATE atoms, without the prefix
    icons: dict  # (width, height) -> RGBA PIL image, from _NET_WM_ICON

    @property
    def has_task_bar_entry(self):
        return "SKIP_TASKBAR" not in self.states

    def __str__(self):
        title = repr(self.title) if self.title.strip() else f"{len(self.title)} blanks"
        return (f"window {self.id:#x} titled {title}, state {'/'.join(self.states) or 'none'}, "
                f"icons {sorted(self.icons)}")


class TaskBar:
    """tint2 along the bottom of the display, started and stopped by its
    process id."""

    def __init__(self, display):
        self.display = display
        self._x = display.connection
        self._ewmh = EWMH(self._x)
        self._process = None

    def start(self):
        self._process = subprocess.Popen(["tint2", "-c", TINT2_CONFIG], env=self.display.env(),
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        wait_for(self._panel_is_managed, 30, "tint2's panel")

    def stop(self):
        if self._process is not None:
            stop_process(self._process)
            self._process = None

    def _panel_is_managed(self):
        if self._process.poll() is not None:
            raise XSessionError(f"tint2 ended with exit code {self._process.returncode}")
        return any(self._ewmh.getWmName(window) == b"tint2" for window in self._clients())

    @property
    def area(self):
        return Rect(0, self.display.height - TASK_BAR_HEIGHT, self.display.width, TASK_BAR_HEIGHT)

    def button_centre(self, index=0):
        """Where a person clicks the task button at `index`, counted from the left."""
        return (index * TASK_BUTTON_WIDTH + TASK_BUTTON_WIDTH // 2, self.area.y + TASK_BAR_HEIGHT // 2)

    # --- what the window manager holds ----------------------------------------

    def managed_windows_of(self, pid):
        """Every window of the process `pid` in the window manager's client
        list, minimised ones included."""
        found = []
        for window in self._clients():
            try:
                if self._ewmh.getWmPid(window) != pid:
                    continue
                found.append(ManagedWindow(
                    id=window.id,
                    title=(self._ewmh.getWmName(window) or b"").decode(),
                    states=tuple(state.removeprefix("_NET_WM_STATE_")
                                 for state in self._ewmh.getWmState(window, str=True)),
                    icons=self._icons(window)))
            except (XError, TypeError):
                continue  # gone since the list was read, or it names no process
        return found

    def entries_of(self, pid):
        return [window for window in self.managed_windows_of(pid) if window.has_task_bar_entry]

    def stacking(self):
        """Window ids from the bottom of the stack to the top."""
        return [window.id for window in self._ewmh.getClientListStacking()]

    def _clients(self):
        try:
            return self._ewmh.getClientList()
        except TypeError:  # no list yet: the window manager manages no window
            return []

    def _icons(self, window):
        value = window.get_full_property(self._x.get_atom("_NET_WM_ICON"), X.AnyPropertyType)
        data = list(value.value) if value is not None else []
        icons = {}
        while len(data) >= 2:
            width, height = data[0], data[1]
            pixels = data[2:2 + width * height]
            data = data[2 + width * height:]
            image = Image.new("RGBA", (width, height))
            image.putdata([((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255) for p in pixels])
            icons[(width, height)] = image
        return icons


class WindowManagersBar:
    """The task bar a window manager draws itself, whose buttons are X
    windows of their own: fluxbox's toolbar (holding its icon bar alone, as
    xsession sets it up) and IceWM's task pane."""

    def __init__(self, display, window_manager):
        self.display = display
        self.window_manager = window_manager
        self._x = display.connection

    def start(self):
        """Nothing to start: the bar comes and goes with its window manager."""

    def stop(self):
        pass

    def _viewable_children(self, window):
        return [child for child in window.query_tree().children
                if child.get_attributes().map_state == X.IsViewable]

    def _bar(self):
        """The bar's window and the window whose children are its buttons."""
        root = self._x.screen().root
        for child in self._viewable_children(root):
            geometry = child.get_geometry()
            if geometry.y + geometry.height < self.display.height - 2 or geometry.width < self.display.width // 2:
                continue
            if self.window_manager == "fluxbox":
                tools = self._viewable_children(child)
                return child, tools[0] if tools else None
            for window in _descendants(child):
                if window.get_wm_name() == "TaskPane":
                    return child, window
        return None, None

    def buttons(self):
        """How many task buttons the bar shows."""
        _, holder = self._bar()
        if holder is None:
            raise XSessionError(f"no task bar of {self.window_manager} on the screen")
        return len(self._viewable_children(holder))

    @property
    def area(self):
        bar, _ = self._bar()
        return _on_screen(self._x, bar)


class XfcePanel:
    """xfce4-panel along the bottom of the display, holding its task list
    alone, started and stopped by its process id. Its settings go where the
    display's settings daemon (xfconf, which xfwm4 uses too) reads them when
    the panel first asks. Its task buttons are GTK widgets inside the panel's
    one window, so they are read as a screen reader reads them (AT-SPI; GTK
    programs put their tree on the session's accessibility bus unasked)."""

    def __init__(self, display):
        self.display = display
        self._process = None
        self._accessibility = None
        folder = os.path.join(display.config_home, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "xfce4-panel.xml"), "w") as file:
            file.write(XFCE_PANEL_CHANNEL)

    def start(self):
        if self._accessibility is None:
            self._accessibility = AccessibilityBus()
        self._process = subprocess.Popen(["xfce4-panel", "--sm-client-disable"],
                                         env=self.display.desktop_env("xfce4-panel"), stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self._tree().find("frame"), 30, "xfce4-panel's window")

    def stop(self):
        if self._process is not None:
            stop_process(self._process)
            self._process = None

    def _tree(self):
        if self._process.poll() is not None:
            raise XSessionError(f"xfce4-panel ended with exit code {self._process.returncode}")
        tree = self._accessibility.read_tree(self._process.pid)
        if tree is None:
            raise XSessionError("xfce4-panel is not on the accessibility bus")
        return tree

    def buttons(self):
        """How many task buttons the task list shows (its toggle buttons; the
        panel holds nothing else)."""
        return len(self._tree().find("toggle button"))

    @property
    def area(self):
        """Where the panel's window stands, its border included."""
        x = self.display.connection
        windows = TaskBar(self.display).managed_windows_of(self._process.pid)
        if not windows:
            raise XSessionError("xfce4-panel has no window on the screen")
        return _on_screen(x, x.create_resource_object("window", windows[0].id))


def _on_screen(x, window):
    """The rectangle a window covers on the screen."""
    geometry = window.get_geometry()
    origin = window.translate_coords(x.screen().root, 0, 0)
    return Rect(-origin.x, -origin.y, geometry.width, geometry.height)


def _descendants(window):
    for child in window.query_tree().children:
        yield child
        yield from _descendants(child)
