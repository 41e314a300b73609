#include "ResultLinesOverlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace waldci {

namespace {

// A line drawn in `font` and `color` on white, its cell as wide as its text
// and as high as the font's character cell.
QLabel* LineLabel(const QString& text, const QFont& font, const QColor& color, QPoint topLeft,
                  QWidget* overlay) {
  auto* label = new QLabel(text, overlay);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
  const QFontMetrics metrics(font, label);
  label->setGeometry(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())));
  return label;
}

}  // namespace

ResultLinesOverlay::ResultLinesOverlay(QWidget* surface, const ResultLines& lines,
                                       const QFont& font, const QColor& color)
    : QWidget(surface) {
  hide();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(surface->rect());
  // What a screen reader says of the notification before its lines.
  setAccessibleName(tr("Result"));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines_[i] = QString::fromLatin1(lines[i].data(), static_cast<qsizetype>(lines[i].size()));
    LineLabel(lines_[i], font, color, kResultLinePositions[i], this);
  }
  surface->installEventFilter(this);
  raise();
}

bool ResultLinesOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

}  // namespace waldci
