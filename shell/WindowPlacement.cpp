/*
 * Keeps a frame inside an area: the size is cut first, so that neither clamp gets an upper bound
 * below its lower one.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace waldci {

QRect FitIntoArea(const QRect& outer, const QRect& area) {
  if (area.isEmpty()) return outer;
  const QSize size = outer.size().boundedTo(area.size());
  const int x = std::clamp(outer.x(), area.x(), area.x() + area.width() - size.width());
  const int y = std::clamp(outer.y(), area.y(), area.y() + area.height() - size.height());
  return {QPoint(x, y), size};
}

}  // namespace waldci
