/*
 * Builds a QFont sized in whole pixels for one screen's resolution; the color is left to the
 * caller, as a QFont holds none.
 */
#include "DrawingFont.h"

#include "ScreenScaling.h"

namespace waldci {

QFont DrawingFont::at(int screenPpi) const {
  QFont font(face);
  font.setPixelSize(PointsToPixelHeight(points, screenPpi));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeOut);
  return font;
}

}  // namespace waldci
