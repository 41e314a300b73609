#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>

#include "ResultLines.h"

class QScrollArea;

namespace waldci {

// Top-left corners of the text cells of the five result lines, in pixels from
// the top-left corner of the visible client area at the moment they are
// drawn. Never rescaled.
inline constexpr std::array<QPoint, 5> kResultLinePositions{
    {{100, 15}, {100, 45}, {100, 75}, {100, 105}, {100, 135}}};

// What a screen reader says of a result announcement before its text.
QString ResultAnnouncementName();

// One set of result lines drawn on a window's client area, each a label on
// an opaque white band as wide as its text. They are drawn at their places in
// the visible part of the client area; from then on they are part of the
// surface: they scroll with the controls, and whatever part of them leaves
// the visible area is gone, as a repaint would lose it. They take no mouse
// input. To a screen reader the overlay is a notification named "Result"
// holding the five lines as static texts, read out when it is shown; it lives
// exactly as long as the lines stand, so that nothing of them is left in the
// accessible tree once they are gone.
class ResultLinesOverlay : public QWidget {
  Q_OBJECT

 public:
  // On the scroll box's content, above the controls, over its visible part.
  // Built hidden: showing it puts the lines on the screen and announces
  // them.
  ResultLinesOverlay(const QScrollArea& clientArea, const ResultLines& lines, const QFont& font,
                     const QColor& color);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The content scrolled: keeps only what stayed in sight all along.
  void keepWhatIsInSight();

  const QWidget& viewport_;
  QRegion inSight_;  // in the overlay's coordinates
};

}  // namespace waldci
