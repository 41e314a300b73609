#pragma once

#include <QByteArray>
#include <optional>

namespace waldci {

// What decides the Qt platform plug-in, as the process found it. An empty
// variable counts as unset, as Qt treats it.
struct PlatformSetting {
  QByteArray qpaPlatform;         // QT_QPA_PLATFORM
  QByteArray sessionType;         // XDG_SESSION_TYPE
  QByteArray waylandDisplay;      // WAYLAND_DISPLAY
  QByteArray display;             // DISPLAY
  bool platformArgument = false;  // -platform or --platform on the command line
  bool displayArgument = false;   // -display or --display on the command line
};

// "xcb" on a Wayland session that also offers X11, when the user has chosen no
// platform: only X11 lets a program place its windows on the screen.
std::optional<QByteArray> PreferredPlatform(const PlatformSetting& setting);

PlatformSetting ReadPlatformSetting(int argc, const char* const* argv);

// Prepares the process environment before the application object exists:
// prefers X11 as above, and turns Qt's own high-DPI scaling off unless the
// user has set it, since the windows rescale themselves for the screen.
void PrepareQtEnvironment(int argc, const char* const* argv);

}  // namespace waldci
