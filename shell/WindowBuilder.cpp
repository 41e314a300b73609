/*
 * Fits a window's controls to the screen by the height of its text. RescaleForScreen records the
 * controls as laid out, sets the window font, measures it and scales the records by the result, so
 * the order of its steps matters. It expects fonts still sized in points, as a second run on the
 * same window would not find them.
 */
#include "WindowBuilder.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

#include "ScreenScaling.h"

namespace waldci {

namespace {

QList<QWidget*> Controls(const ProgramWindow& window) {
  return window.clientContents()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// The character height in pixels of a control's own font, 0 when it uses the
// window's.
int OwnFontHeight(const QWidget& control, int layoutPpi) {
  if (!control.testAttribute(Qt::WA_SetFont)) return 0;
  return PointsToPixelHeight(control.font().pointSize(), layoutPpi);
}

void SetFontPixelHeight(QWidget& widget, int pixelHeight) {
  QFont font = widget.font();
  font.setPixelSize(pixelHeight);
  widget.setFont(font);
}

void SizeLabelsToText(const ProgramWindow& window) {
  for (QWidget* control : Controls(window)) {
    if (auto* label = qobject_cast<QLabel*>(control);
        label != nullptr && label->property("autoSize").toBool())
      label->adjustSize();
  }
}

QSize ControlsExtent(const ProgramWindow& window) {
  QRect extent;
  for (const QWidget* control : Controls(window)) extent |= control->geometry();
  // right() is left + width - 1, so a control at x 10 and 50 wide gives 59 + 1 = 60. With no
  // controls the extent is 0 × 0.
  return {extent.right() + 1, extent.bottom() + 1};
}

}  // namespace

int ScreenPixelsPerInch(const QWidget& window) {
  return qRound(window.screen()->logicalDotsPerInch());
}

void RescaleForScreen(ProgramWindow& window, int screenPpi) {
  const int layoutPpi = window.property("PixelsPerInch").toInt();
  const int storedTextHeight = window.property("TextHeight").toInt();

  struct Placed {
    QWidget* control;
    ControlMetrics metrics;
    HeightRule heightRule;
  };
  // Recorded before the window font changes, because controls inherit what their own font leaves
  // unset and a font sized in pixels reports a point size of -1.
  std::vector<Placed> placed;
  for (QWidget* control : Controls(window)) {
    const QRect geometry = control->geometry();
    placed.push_back({control,
                      {geometry.x(), geometry.y(), geometry.width(), geometry.height(),
                       OwnFontHeight(*control, layoutPpi)},
                      qobject_cast<QLineEdit*>(control) ? HeightRule::Kept : HeightRule::Scaled});
  }

  // Rounded twice: 8 points at 96 give 11 pixels, and 11 × 120 / 96 gives 14, where a single step
  // would give 13.
  const int windowFontHeight = RescaledWindowFontHeight(
      PointsToPixelHeight(window.font().pointSize(), layoutPpi), screenPpi, layoutPpi);
  SetFontPixelHeight(window, windowFontHeight);
  const LayoutScale scale =
      ControlScale(screenPpi, layoutPpi, QFontMetrics(window.font()).height(), storedTextHeight);

  for (const Placed& entry : placed) {
    const ControlMetrics metrics = ScaleControl(entry.metrics, scale, entry.heightRule);
    entry.control->setGeometry(metrics.left, metrics.top, metrics.width, metrics.height);
    if (metrics.fontPixelHeight != 0) SetFontPixelHeight(*entry.control, metrics.fontPixelHeight);
  }
  // Labels are sized from their final fonts, and before the extent that must cover them.
  SizeLabelsToText(window);
  window.clientContents()->setMinimumSize(ControlsExtent(window));
}

}  // namespace waldci
