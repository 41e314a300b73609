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

// Draws the result lines over a window's visible client area, each on an
// opaque white band as wide as its text. The lines do not follow scrolling
// and take no mouse input; they stay until cleared.
class ResultLinesOverlay : public QWidget {
  Q_OBJECT

 public:
  // Covers `surface`, above its other children, and follows its size.
  explicit ResultLinesOverlay(QWidget* surface);

  void setLines(const ResultLines& lines, const QFont& font, const QColor& color);
  void clear();
  // Empty texts when no lines stand.
  const std::array<QString, 5>& lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QString, 5> lines_;
  QFont font_;
  QColor color_;
};

}  // namespace waldci
