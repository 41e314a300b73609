"""The window managers the virtual displays can run, one row each: how to
start it in a home folder of its own (so that no user's settings count), the
name it announces (_NET_SUPPORTING_WM_CHECK) once it manages the screen, and
the settings daemon it asks on the session bus, if any."""

import os
from dataclasses import dataclass, field

# Debian's own openbox configuration, so that a user's ~/.config/openbox does
# not change key bindings or placement under the tests.
OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"

# fluxbox with its task bar (the toolbar's icon bar) alone along the bottom,
# listing the windows of the workspace.
FLUXBOX_INIT = """session.screen0.toolbar.visible: true
session.screen0.toolbar.tools: iconbar
session.screen0.toolbar.placement: BottomCenter
session.screen0.toolbar.widthPercent: 100
session.screen0.iconbar.mode: {{static groups}} (workspace)
session.screen0.rootCommand:
session.styleFile: {home}/.fluxbox/style
session.keyFile: {home}/.fluxbox/keys
session.menuFile: {home}/.fluxbox/menu
session.appsFile: {home}/.fluxbox/apps
"""

# IceWM's task bar alone: no clock or monitors, which would keep the screen
# changing.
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

# fluxbox's background setter, replaced by one that does nothing: the real
# one puts up a message box where it finds no wallpaper program.
NO_BACKGROUND_SETTER = "#!/bin/sh\nexit 0\n"

# xfwm4, and xfce4-panel beside it, read their settings from xfconf's daemon
# on the session bus, which the bus would start on the first request with the
# settings of the user who runs the tests.
XFCONF_BUS_NAME = "org.xfce.Xfconf"


@dataclass(frozen=True)
class WindowManager:
    name: str
    announced: str  # what its _NET_WM_NAME starts with
    command: tuple  # "{home}" stands for its home folder
    files: dict = field(default_factory=dict)  # path in the home folder -> text ("{home}" as above)
    executables: tuple = ()  # files of `files` to make executable and find first on the PATH
    settings_bus_name: str = None
    # Whether it answers _NET_REQUEST_FRAME_EXTENTS for a window never shown,
    # by which the display learns that it reads its events (manager_ping.py).
    answers_pings: bool = False

    def prepare(self, home):
        """Writes the files into `home`; gives the command and the
        variables set for the window manager beyond the display's own."""
        for path, text in self.files.items():
            full = os.path.join(home, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as file:
                file.write(text.format(home=home))
            if path in self.executables:
                os.chmod(full, 0o755)
        env = {"HOME": home}
        folders = sorted({os.path.join(home, os.path.dirname(path)) for path in self.executables})
        if folders:
            env["PATH"] = os.pathsep.join(folders + [os.environ.get("PATH", "")])
        return [part.format(home=home) for part in self.command], env


WINDOW_MANAGERS = {manager.name: manager for manager in [
    WindowManager("openbox", "Openbox", ("openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG),
                  answers_pings=True),
    WindowManager("fluxbox", "Fluxbox", ("fluxbox", "-rc", "{home}/.fluxbox/init"),
                  files={".fluxbox/init": FLUXBOX_INIT, ".fluxbox/style": "background: none\n",
                         ".fluxbox/keys": "", ".fluxbox/menu": "", ".fluxbox/apps": "",
                         "bin/fbsetbg": NO_BACKGROUND_SETTER},
                  executables=("bin/fbsetbg",)),
    WindowManager("xfwm4", "Xfwm4", ("xfwm4", "--compositor=off", "--sm-client-disable"),
                  settings_bus_name=XFCONF_BUS_NAME),
    WindowManager("icewm", "IceWM", ("icewm", "--config", "{home}/preferences"),
                  files={"preferences": ICEWM_PREFERENCES}, answers_pings=True),
]}
