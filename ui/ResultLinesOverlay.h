#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>

#include "ResultLines.h"

namespace waldci {

// Top-left corners of the text cells of the five result lines, in pixels from
// the top-left corner of the visible client area. Never rescaled.
inline constexpr std::array<QPoint, 5> kResultLinePositions{
    {{100, 15}, {100, 45}, {100, 75}, {100, 105}, {100, 135}}};

// One set of result lines standing over a window's visible client area, each
// a label on an opaque white band as wide as its text. The lines do not
// follow scrolling and take no mouse input. To a screen reader the overlay is
// a notification named "Result" holding the five lines as static texts, read
// out when it is shown; it lives exactly as long as the lines stand, so that nothing of them
// is left in the accessible tree once they are gone.
class ResultLinesOverlay : public QWidget {
  Q_OBJECT

 public:
  // Covers `surface`, above its other children, and follows its size. Built
  // hidden: showing it puts the lines on the screen and announces them.
  ResultLinesOverlay(QWidget* surface, const ResultLines& lines, const QFont& font,
                     const QColor& color);

  const std::array<QString, 5>& lines() const { return lines_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QString, 5> lines_;
};

}  // namespace waldci
