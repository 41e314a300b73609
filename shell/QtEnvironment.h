#pragma once

#include <QByteArray>
#include <Qt>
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

// How the toolkit turns a screen's resolution into its device-pixel factor:
// the resolution over 96 pixels per inch, rounded to a whole number with
// halves down, at least 1. Up to 144 pixels per inch the factor is 1; 192 and
// 240 give 2, 288 gives 3. The windows rescale their stored layouts for what
// remains, the resolution over the factor, which lies between 72 and 144
// pixels per inch: there the result lines' 12-point font is at most 24 pixels
// high, its cell 28, and the lines stand 30 apart.
inline constexpr Qt::HighDpiScaleFactorRoundingPolicy kDevicePixelRounding =
    Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor;

// Prepares the process before the application object exists: prefers X11 as
// above, and has the toolkit scale whole windows by a whole device-pixel
// factor (kDevicePixelRounding), so that they stay sharp.
void PrepareQtEnvironment(int argc, const char* const* argv);

}  // namespace waldci
