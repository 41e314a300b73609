#include "DisplayCheck.h"

#include <xcb/xcb.h>

namespace waldci {

namespace {

bool CanOpenXDisplay(const QByteArray& display) {
  xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
  const bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return opened;
}

}  // namespace

std::optional<QString> DisplayProblem(const PlatformSetting& setting, const QString& programName) {
  if (setting.platformArgument || setting.displayArgument) return std::nullopt;
  const bool x11Chosen = setting.qpaPlatform.startsWith("xcb");
  if (!setting.qpaPlatform.isEmpty() && !x11Chosen) return std::nullopt;
  if (!x11Chosen && !setting.waylandDisplay.isEmpty()) return std::nullopt;
  if (setting.display.isEmpty()) {
    return programName + QStringLiteral(": no display to show the windows on (DISPLAY is not set)");
  }
  if (!CanOpenXDisplay(setting.display)) {
    return programName + QStringLiteral(": cannot open the X display \"%1\"")
                             .arg(QString::fromLocal8Bit(setting.display));
  }
  return std::nullopt;
}

}  // namespace waldci
