#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace waldci {

// The font the result lines are drawn in. It belongs to the data-entry
// window's drawing surface; the main window's button sets it each time it
// brings that window up.
struct DrawingFont {
  QString face;
  int points = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QColor color;

  // The font on a screen of `screenPpi` pixels per inch, its size in whole
  // pixels as the screen's resolution gives it.
  QFont at(int screenPpi) const;
};

}  // namespace waldci
