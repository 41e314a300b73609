/*
 * Settles the platform plug-in and the scale rounding through process-wide settings that Qt reads
 * as the application object is constructed, so PrepareQtEnvironment must come before that. A
 * platform already chosen is left alone.
 */
#include "QtEnvironment.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstring>

namespace waldci {

std::optional<QByteArray> PreferredPlatform(const PlatformSetting& setting) {
  if (!setting.qpaPlatform.isEmpty() || setting.platformArgument) return std::nullopt;
  // Either sign of Wayland is enough. With WAYLAND_DISPLAY at wayland-0 and DISPLAY at :0 the
  // answer is xcb; with DISPLAY empty no X server is offered and Qt chooses.
  const bool wayland = setting.sessionType == "wayland" || !setting.waylandDisplay.isEmpty();
  if (wayland && !setting.display.isEmpty()) return QByteArray("xcb");
  return std::nullopt;
}

PlatformSetting ReadPlatformSetting(int argc, const char* const* argv) {
  PlatformSetting setting{qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                          qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      setting.platformArgument = true;
    if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
      setting.displayArgument = true;
  }
  return setting;
}

void PrepareQtEnvironment(int argc, const char* const* argv) {
  if (const auto platform = PreferredPlatform(ReadPlatformSetting(argc, argv)))
    qputenv("QT_QPA_PLATFORM", *platform);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(kDevicePixelRounding);
}

}  // namespace waldci
