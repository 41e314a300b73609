#include "DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace waldci {

namespace {

// Whether an X server listens on the local socket of display `number`. A
// plain connection, with no exchange: the server answers a client's setup only
// when it gets to it, which on a busy machine costs the start-up
// milliseconds.
bool LocalServerListens(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool listens =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(socket);
  return listens;
}

bool CanOpenXDisplay(const QByteArray& display) {
  char* host = nullptr;
  int number = 0;
  if (xcb_parse_display(display.constData(), &host, &number, nullptr) == 0) return false;
  const bool local = host[0] == '\0' || std::strcmp(host, "unix") == 0;
  std::free(host);
  if (local && LocalServerListens(number)) return true;
  // Another host, or an X server that listens elsewhere: ask it.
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
