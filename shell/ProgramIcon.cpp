#include "ProgramIcon.h"

#include <QImage>
#include <QPixmap>

namespace waldci {

namespace {
#include "MAINICON.xpm"
}  // namespace

QIcon ProgramIcon() {
  // Read from the compiled-in XPM data: an image file would have Qt look
  // through its image-format plug-ins first, which costs the start-up
  // milliseconds.
  return QIcon(QPixmap::fromImage(QImage(MAINICON)));
}

}  // namespace waldci
