#include "ResultLinesOverlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace waldci {

ResultLinesOverlay::ResultLinesOverlay(QWidget* surface) : QWidget(surface) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(surface->rect());
  surface->installEventFilter(this);
  raise();
}

void ResultLinesOverlay::setLines(const ResultLines& lines, const QFont& font,
                                  const QColor& color) {
  std::transform(lines.begin(), lines.end(), lines_.begin(), [](const std::string& line) {
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  });
  font_ = font;
  color_ = color;
  raise();
  update();
}

void ResultLinesOverlay::clear() {
  if (std::all_of(lines_.begin(), lines_.end(), [](const QString& line) { return line.isEmpty(); }))
    return;
  lines_ = {};
  update();
}

void ResultLinesOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font_);
  painter.setPen(color_);
  const QFontMetrics metrics(font_, this);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].isEmpty()) continue;
    const QRect cell(kResultLinePositions[i],
                     QSize(metrics.horizontalAdvance(lines_[i]), metrics.height()));
    painter.fillRect(cell, Qt::white);
    painter.drawText(cell.left(), cell.top() + metrics.ascent(), lines_[i]);
  }
}

bool ResultLinesOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

}  // namespace waldci
