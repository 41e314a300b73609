"""A virtual display seen and driven as a person would: the windows the window
manager shows (python3-xlib and python3-ewmh), the pixels on the screen
(XGetImage into PIL), and keys through xdotool."""

import subprocess
from dataclasses import dataclass

from ewmh import EWMH
from PIL import Image
from Xlib import X
from Xlib.error import XError

from time_scale import scaled
from waiting import XSessionError, wait_until_steady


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


class Desktop:
    """What a person sees and does on a VirtualDisplay with a window manager."""

    def __init__(self, display):
        self.display = display
        self._x = display.connection
        self._ewmh = EWMH(self._x)
        self._root = self._x.screen().root

    # --- looking ------------------------------------------------------------

    def windows_of(self, pid):
        """The viewable top-level windows of the process `pid`, as
        WindowInfo, in the order they were first shown."""
        shown = []
        for window in self._clients():
            try:
                if self._ewmh.getWmPid(window) == pid and \
                        window.get_attributes().map_state == X.IsViewable:
                    shown.append(self._info(window))
            except (XError, TypeError):
                continue  # gone since the list was read, or it names no process
        return shown

    def _info(self, window):
        geometry = window.get_geometry()
        origin = self._root.translate_coords(window, 0, 0)
        extents = self._property(window, "_NET_FRAME_EXTENTS")
        owner = window.get_wm_transient_for()
        return WindowInfo(
            id=window.id,
            title=(self._ewmh.getWmName(window) or b"").decode(),
            client=Rect(origin.x, origin.y, geometry.width, geometry.height),
            frame_extents=tuple(extents) if extents is not None else (0, 0, 0, 0),
            types=_without_prefix(self._ewmh.getWmWindowType(window, str=True), "_NET_WM_WINDOW_TYPE_"),
            transient_for=owner.id if owner else 0,
            states=_without_prefix(self._ewmh.getWmState(window, str=True), "_NET_WM_STATE_"),
        )

    def _clients(self):
        """The windows the window manager manages; it names none until it
        manages one."""
        ids = self._property(self._root, "_NET_CLIENT_LIST") or []
        return [self._x.create_resource_object("window", id) for id in ids]

    def _property(self, window, name):
        value = window.get_full_property(self._x.get_atom(name), X.AnyPropertyType)
        return value.value if value is not None else None

    def has_keyboard(self, window_id):
        """Whether keys pressed now go to the window, which is active too:
        the server takes the focus away from a window as soon as it is
        unmapped, the window manager's idea of the active window may lag."""
        active = self._ewmh.getActiveWindow()
        focus = self._x.get_input_focus().focus  # a window, or a number for none
        return getattr(active, "id", 0) == window_id and getattr(focus, "id", 0) == window_id

    def describe_windows_of(self, pid):
        """Every window of process `pid` that the window manager lists, shown
        or not, with the active window and the input focus: what a wait for
        a window reports when it gives up."""
        active = self._ewmh.getActiveWindow()
        focus = self._x.get_input_focus().focus
        listed = []
        for window in self._clients():
            try:
                if self._ewmh.getWmPid(window) == pid:
                    viewable = window.get_attributes().map_state == X.IsViewable
                    listed.append(f"{self._info(window)}{'' if viewable else ', not viewable'}")
            except (XError, TypeError):
                continue
        return (f"active window {getattr(active, 'id', 0):#x}, input focus {getattr(focus, 'id', 0):#x}; "
                + ("; ".join(listed) or "no window of the program listed"))

    def screenshot(self):
        """The whole screen, as an RGB PIL image."""
        width, height = self.display.width, self.display.height
        image = self._root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        # Xvfb's 24-bit screen keeps 32 bits a pixel, blue first.
        return Image.frombytes("RGB", (width, height), image.data, "raw", "BGRX")

    def settled_screenshot(self, timeout=20):
        """The screen once it stays the same: repaints that follow a change
        of focus are done."""
        return wait_until_steady(self.screenshot, timeout, "the screen to settle", interval=0.2)

    # --- acting -------------------------------------------------------------

    def key(self, *keys):
        """Presses keys, one after the other, on the window that has the focus."""
        self._xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        self._xdotool("type", "--delay", "40", text)

    def activate(self, window_id):
        """Asks the window manager to bring the window up, as a task bar does."""
        self._xdotool("windowactivate", str(window_id))

    def minimise(self, window_id):
        self._xdotool("windowminimize", str(window_id))

    def click(self, x, y):
        """Clicks the left mouse button at (x, y) on the screen."""
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def _xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env=self.display.env(), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=scaled(30))
        if result.returncode != 0:
            raise XSessionError(f"xdotool {' '.join(arguments)} failed ({result.returncode}): "
                                f"{result.stderr.strip()}")


def _without_prefix(atoms, prefix):
    return tuple(atom.removeprefix(prefix) for atom in atoms)
